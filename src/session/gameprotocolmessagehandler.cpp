/*
 * Handles the server messages that frame the player's presence in the world and turns them into
 * signals. A login success configures the shared speed calculator and reports the server's
 * settings. Pending-state and death messages share the m_EnterWorld flag, so entering the world is
 * automatic until a death clears the flag and emitSendEnterWorldMessage sets it again. Inspection
 * lists become TInspectObjectData rows: each row gets a name, a checked category, its key/value
 * details, an appearance built through the factory and the imbuement icon ids.
 */
#include "session/gameprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
#include "creatures/creaturemovementspeedcalculator.h"
#include "shared/iclockservice.h"

#include <stdexcept>

namespace quelm::game
{

namespace
{

// Category given to an inspection entry whose information has no slot. A slot value is used only
// after checkedInspectionCategory accepts it.
constexpr qint32 CategoryWhenAbsent = 99;
constexpr quint8 FacingSouth = 2;
// A death with a fair fight factor below this limit is reported as unfair. A factor of 60 gives
// DEATH_TYPE_UNFAIR with factor 60. A factor of 100 or more stays DEATH_TYPE_REGULAR with factor
// 0.
constexpr quint32 FairFightFactorLimit = 100;

// Passes slots 1 through 13 unchanged. A slot of 0, 14 or any negative value throws, and nothing
// in inspectObjectData or handleInspectionListMessage catches the exception.
qint32 checkedInspectionCategory(qint32 Value)
{
    if (Value < 1 || Value > 13)
    {
        throw std::runtime_error("unhandled enum value");
    }
    return Value;
}

} // namespace

TGameProtocolMessageHandler::TGameProtocolMessageHandler(
    std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> pSpeedCalculator,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<::shared::IClockService> Clock)
    : m_pSpeedCalculator(std::move(pSpeedCalculator)),
      m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory)), m_Clock(std::move(Clock))
{
}

TGameProtocolMessageHandler::~TGameProtocolMessageHandler() = default;

void TGameProtocolMessageHandler::handleLoginSuccessMessage(
    const protobuf::protocol::GameserverMessageLoginSuccess& Message)
{
    // The speed calculator is configured before loginSuccess is emitted, so listeners of that
    // signal already see the server's speed constants and beat duration.
    m_pSpeedCalculator->setParameters(Message.speed_a(), Message.speed_b(), Message.speed_c());
    m_pSpeedCalculator->setTick(quint16(Message.beat_duration()));
    emit settingHintsFromServer(Message.can_change_pvp_frame_setting());
    emit canReportBugsSettingReceived(Message.can_report_bugs());
    emit loginSuccess();
}

void TGameProtocolMessageHandler::handlePendingStateEnteredMessage(
    const protobuf::protocol::GameserverMessagePendingStateEntered&)
{
    // m_EnterWorld starts true and a death clears it. A pending state therefore answers with an
    // enter-world message only until the first death, and again only once
    // emitSendEnterWorldMessage has run.
    if (m_EnterWorld)
    {
        emitSendEnterWorldMessage();
    }
}

void TGameProtocolMessageHandler::emitSendEnterWorldMessage()
{
    // Setting the flag lets later pending states enter the world again. expectDisconnect(false)
    // goes out before the message, so a connection loss from here on counts as unexpected.
    m_EnterWorld = true;
    emit expectDisconnect(false);
    emit sendEnterWorldMessage(protobuf::protocol::GameclientMessageEnterWorld());
}

void TGameProtocolMessageHandler::handleDeadMessage(const protobuf::protocol::GameserverMessageDead& Message)
{
    m_EnterWorld = false;
    EDeathType DeathType = DEATH_TYPE_REGULAR;
    TFairFightFactor FairFightFactor = 0;
    // The blessing and no-penalty kinds take precedence over the fair fight factor; the factor is
    // read only for other kinds of death.
    if (Message.death_kind() == protobuf::protocol::DEATH_KIND_ADVENTURERS_BLESSING)
    {
        DeathType = DEATH_TYPE_ADVENTURERS_BLESSING;
    }
    else if (Message.death_kind() == protobuf::protocol::DEATH_KIND_NO_PENALTY)
    {
        DeathType = DEATH_TYPE_NO_PENALTY;
    }
    else if (Message.has_fair_fight_factor() && Message.fair_fight_factor() < FairFightFactorLimit)
    {
        DeathType = DEATH_TYPE_UNFAIR;
        FairFightFactor = TFairFightFactor(Message.fair_fight_factor());
    }
    emit expectDisconnect(true);
    emit requestOpenDeathDialog(DeathType, FairFightFactor);
}

gamewindow::TInspectObjectData TGameProtocolMessageHandler::inspectObjectData(
    const protobuf::protocol::InspectObjectInformation& Information) const
{
    gamewindow::TInspectObjectData Data;
    Data.name = QString::fromStdString(Information.name());
    Data.category =
        Information.has_slot() ? checkedInspectionCategory(Information.slot()) : CategoryWhenAbsent;
    for (const auto& Detail : Information.details())
    {
        Data.details.emplace_back(QString::fromStdString(Detail.key()),
                                  QString::fromStdString(Detail.value()));
    }
    // An object with id 0 counts as absent and the outfit is tried instead. With neither present,
    // the entry has no appearance.
    if (Information.has_object() && Information.object().id() != 0)
    {
        Data.pAppearanceInstance = m_pAppearanceInstanceFactory->createInstanceFromProtobuf(
            Information.object(), ::shared::TCoordinate(0, 0, 0), m_Clock->getElapsedMilliseconds());
    }
    else if (Information.has_outfit())
    {
        Data.pAppearanceInstance =
            m_pAppearanceInstanceFactory->createOutfitInstance(Information.outfit(), FacingSouth);
    }
    // The cast yields null for outfits, for objects that are not cumulative and for a missing
    // appearance. A stack of 1 also gets no count text, while a stack of 5 shows "5".
    const auto pCumulative =
        std::dynamic_pointer_cast<appearances::TCumulativeObjectAppearanceInstance>(Data.pAppearanceInstance);
    if (pCumulative && pCumulative->count() > 1)
    {
        Data.countText = QString::number(pCumulative->count());
    }
    Data.numbers.assign(Information.imbuement_icon_ids().begin(), Information.imbuement_icon_ids().end());
    return Data;
}

void TGameProtocolMessageHandler::handleInspectionListMessage(
    const protobuf::protocol::GameserverMessageInspectionList& Message)
{
    std::vector<gamewindow::TInspectObjectData> InspectObjectList;
    InspectObjectList.reserve(std::size_t(Message.entries_size()));
    for (const auto& Information : Message.entries())
    {
        InspectObjectList.push_back(inspectObjectData(Information));
    }
    // An inspection list with no entries opens no dialog.
    if (InspectObjectList.empty())
    {
        return;
    }
    // Every inspection type other than object opens the player dialog.
    if (Message.inspection_type() != protobuf::protocol::INSPECTION_TYPE_OBJECT)
    {
        emit requestOpenInspectPlayerDialog(InspectObjectList);
    }
    else
    {
        emit requestOpenInspectObjectDialog(InspectObjectList);
    }
}

} // namespace quelm::game
