// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "enteredworldreplay.h"

#include "assetgenerator/generatedassets.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessiondumpgamesessionmetainfo.h"
#include "support/recordingbuilder.h"
#include "support/servermessagescenarios.h"

namespace quelm::test
{

namespace
{

// Far apart from the world's entry at 0 and before the closing packet, so that each delivery
// handles exactly one of the later packets.
constexpr std::uint32_t LaterPacketInterval = 1000;

} // namespace

TEnteredWorldReplay::TEnteredWorldReplay() : TEnteredWorldReplay(std::vector<TServerMessages>()) {}

TEnteredWorldReplay::TEnteredWorldReplay(TEnterLater)
    : TEnteredWorldReplay(std::vector<TServerMessages>(), false)
{
}

TEnteredWorldReplay::TEnteredWorldReplay(const std::vector<TServerMessages>& LaterPackets)
    : TEnteredWorldReplay(LaterPackets, true)
{
}

TEnteredWorldReplay::TEnteredWorldReplay(const std::vector<TServerMessages>& LaterPackets, bool EnterNow)
    : m_LaterPacketCount(LaterPackets.size())
{
    TTestPlayer player;
    player.creature.position = {PlayerX, PlayerY, PlayerZ};
    TTestWorldMap world;
    world.fillGround({PlayerX - 9, PlayerY - 6, PlayerZ}, 20, 16, assetgenerator::object::Ground);
    TRecordingBuilder builder(TSessionServices::wireObjectKinds());
    builder.packet(0);
    for (const auto& message : makeEnterGameSequence(player, world))
    {
        builder.server(message);
    }
    for (std::size_t index = 0; index < LaterPackets.size(); ++index)
    {
        builder.packet(static_cast<std::uint32_t>(index + 1) * LaterPacketInterval);
        for (const auto& message : LaterPackets[index])
        {
            builder.server(message);
        }
    }
    // The recording runs on, so that the replay stays in the world while a test works.
    builder.packet(600000).server(makeAmbientLight(250, 215));
    const QString recordingName = QStringLiteral("entered.dmp");
    m_Services.fileSystem->setTutorialResource(recordingName, builder.build());
    auto metaInfo = std::make_shared<game::TSessiondumpGameSessionMetaInfo>();
    metaInfo->fileName = recordingName;
    m_pSession = m_Services.make<game::TSessiondumpGameSession>();
    m_pSession->initialize(metaInfo);
    m_pSession->start();
    if (EnterNow)
    {
        enterWorld();
    }
}

void TEnteredWorldReplay::enterWorld()
{
    m_pSession->processPendingMessages();
}

bool TEnteredWorldReplay::deliverNextPacket()
{
    if (m_DeliveredPacketCount == m_LaterPacketCount)
    {
        return false;
    }
    ++m_DeliveredPacketCount;
    m_Services.clock->advanceMilliseconds(LaterPacketInterval);
    m_pSession->processPendingMessages();
    return true;
}

TEnteredWorldReplay::~TEnteredWorldReplay()
{
    m_pSession->stop();
}

} // namespace quelm::test
