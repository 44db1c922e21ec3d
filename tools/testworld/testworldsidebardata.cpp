/*
 * Simulates the server side of the test world's sidebar. It seeds two VIPs and, through the send
 * callback, pushes the VIP groups, the VIP entries, the unjustified points and the PvP situations.
 * It also answers the client's add-VIP and edit-VIP requests. sendAll starts a timer whose every
 * tick flips the first friend between online and offline and sends that state, so toggling begins
 * only after sendAll, and stop halts it. All VIP entries live in m_Vips keyed by id, and every
 * reply is built from that map.
 */
#include "testworldsidebardata.h"

#include <QtCore/QDataStream>

namespace quelm::testworld
{

namespace
{

constexpr std::uint8_t AddVipOpcode = 220;
constexpr std::uint8_t EditVipOpcode = 222;
constexpr std::uint32_t VipOnline = 1;
constexpr std::uint32_t VipOffline = 0;

// A client message's fields after its opcode, little-endian as the client writes them.
class TVipRequestReader
{
public:
    explicit TVipRequestReader(const QByteArray& Payload) : m_Stream(Payload)
    {
        m_Stream.setByteOrder(QDataStream::LittleEndian);
        // Skips the first byte, the opcode, which the caller has already read, so every later read
        // starts at the first field.
        m_Stream.skipRawData(1);
    }

    template <typename TValue> TValue value()
    {
        TValue Value{};
        m_Stream >> Value;
        return Value;
    }

    std::string text()
    {
        // A string is a 16-bit little-endian length followed by that many raw bytes. A short read
        // marks the stream as past its end, so ok() turns false and the caller drops the whole
        // message.
        const auto Length = value<quint16>();
        QByteArray Bytes(Length, Qt::Uninitialized);
        if (m_Stream.readRawData(Bytes.data(), Length) != Length)
        {
            m_Stream.setStatus(QDataStream::ReadPastEnd);
        }
        return Bytes.toStdString();
    }

    bool ok() const { return m_Stream.status() == QDataStream::Ok; }

private:
    QDataStream m_Stream;
};

} // namespace

TTestWorldSidebarData::TTestWorldSidebarData(TSend Send, int FriendIntervalMilliseconds)
    : m_Send(std::move(Send))
{
    m_Vips[FriendId] = test::TTestVip{FriendId, FriendName, "An old friend", 2, true, VipOffline, {1}};
    m_Vips[FriendId + 1] = test::TTestVip{FriendId + 1, "Ulric", "", 5, false, VipOnline, {2}};
    // Ids for added VIPs continue after the two seeded ones, so the first added VIP gets FriendId
    // + 2 and the next gets FriendId + 3.
    m_NextVipId = FriendId + 2;
    m_FriendTimer.setInterval(FriendIntervalMilliseconds);
    connect(&m_FriendTimer, &QTimer::timeout, this, &TTestWorldSidebarData::onFriendTimeout);
}

TTestWorldSidebarData::~TTestWorldSidebarData() = default;

void TTestWorldSidebarData::sendAll()
{
    test::TServerMessages Messages{test::makeVipGroups({{1, "Friends", true}, {2, "Guild", true}}, 3)};
    for (const auto& Vip : m_Vips)
    {
        Messages.push_back(test::makeVipEntry(Vip.second));
    }
    Messages.push_back(test::makeUnjustifiedPoints({45, 70, 20}, {3, 2, 1}, 0));
    Messages.push_back(test::makePvpSituations(1));
    m_Send(Messages);
    m_FriendTimer.start();
}

void TTestWorldSidebarData::stop()
{
    m_FriendTimer.stop();
}

void TTestWorldSidebarData::onFriendTimeout()
{
    test::TTestVip& Friend = m_Vips[FriendId];
    Friend.state = Friend.state == VipOnline ? VipOffline : VipOnline;
    m_Send({test::makeVipState(FriendId, Friend.state)});
}

bool TTestWorldSidebarData::handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload)
{
    TVipRequestReader Reader(Payload);
    if (Opcode == AddVipOpcode)
    {
        const std::string Name = Reader.text();
        if (Reader.ok() && !Name.empty())
        {
            const std::uint32_t Id = m_NextVipId++;
            m_Vips[Id] = test::TTestVip{Id, Name, "", 0, false, VipOnline, {}};
            m_Send({test::makeVipEntry(m_Vips[Id])});
        }
        return true;
    }
    if (Opcode == EditVipOpcode)
    {
        const auto Id = Reader.value<quint32>();
        const std::string Description = Reader.text();
        const auto Icon = Reader.value<quint32>();
        const auto Notify = Reader.value<quint8>();
        const auto GroupCount = Reader.value<quint8>();
        std::vector<std::uint32_t> Groups;
        // Each group id is one byte. The loop stops at the first failed read, and any failure
        // leaves the VIP unchanged while the message still counts as handled.
        for (int Index = 0; Index < GroupCount && Reader.ok(); ++Index)
        {
            Groups.push_back(Reader.value<quint8>());
        }
        const auto Found = m_Vips.find(Id);
        if (Reader.ok() && Found != m_Vips.end())
        {
            Found->second.description = Description;
            Found->second.icon = Icon;
            Found->second.notify = Notify != 0;
            Found->second.groupIds = Groups;
            m_Send({test::makeVipEntry(Found->second)});
        }
        return true;
    }
    return false;
}

} // namespace quelm::testworld
