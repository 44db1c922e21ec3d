/*
 * Translates between prey protobuf messages and the prey storage. The helpers below check and
 * narrow each incoming value before it is written to TPreyStorage through its per-slot setters:
 * enum values out of range throw, and slot ids and counts are clamped. Monster entries become
 * TPreyMonsterInformation with a capitalised name and, when a factory is present, an outfit
 * instance. Outgoing requests go through sendAction, which builds one GameclientMessagePreyAction
 * and hands it out through the sendPreyAction signal instead of sending it itself.
 */
#include "prey/preyprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/outfitappearanceinstance.h"
#include "prey/preystorage.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace quelm::prey
{

namespace
{

constexpr quint8 FacingSouth = 2;
constexpr std::int64_t PreyBonusRerollsResource = 10;
constexpr int ListRerollAction = 0;
constexpr int BonusRerollAction = 1;
constexpr int SelectMonsterAction = 2;

// Accepts 0 to Highest inclusive and throws std::invalid_argument otherwise. For example, with
// Highest 3 the values 4 and -1 are refused and 2 comes back as 2.
qint32 checkedEnum(std::int64_t Value, std::int64_t Highest)
{
    if (Value < 0 || Value > Highest)
    {
        throw std::invalid_argument("Invalid enum value");
    }
    return static_cast<qint32>(Value);
}

// Slot ids past 255 must not wrap onto a real slot; 255 is a slot every setter ignores.
quint8 slotFromWire(std::uint32_t Slot)
{
    return static_cast<quint8>(std::min<std::uint32_t>(Slot, std::numeric_limits<quint8>::max()));
}

qint32 int32FromWire(std::uint64_t Value)
{
    // Clamps instead of wrapping, so 3000000000 becomes 2147483647 and a huge wire value cannot
    // turn negative.
    return static_cast<qint32>(std::min<std::uint64_t>(Value, std::numeric_limits<qint32>::max()));
}

// Upper-cases the first character of the name and the first character after each space, and leaves
// every other character as it is. For example, "demon skeleton" becomes "Demon Skeleton" and
// "giant SPIDER" becomes "Giant SPIDER". Only a plain space starts a new word.
QString capitaliseWords(const QString& Name)
{
    QString Result = Name;
    bool AtWordStart = true;
    for (auto& Character : Result)
    {
        if (Character == QLatin1Char(' '))
        {
            AtWordStart = true;
        }
        else if (AtWordStart)
        {
            Character = Character.toUpper();
            AtWordStart = false;
        }
    }
    return Result;
}

} // namespace

TPreyProtocolMessageHandler::TPreyProtocolMessageHandler(
    std::shared_ptr<TPreyStorage> pPreyStorage,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory)
    : m_pPreyStorage(std::move(pPreyStorage)),
      m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory))
{
}

void TPreyProtocolMessageHandler::requestBonusReroll(quint8 Slot)
{
    sendAction(Slot, BonusRerollAction, 0);
}

void TPreyProtocolMessageHandler::requestListReroll(quint8 Slot)
{
    sendAction(Slot, ListRerollAction, 0);
}

void TPreyProtocolMessageHandler::selectMonsterFromList(quint8 Slot, quint8 Index)
{
    sendAction(Slot, SelectMonsterAction, Index);
}

// Action is one of the three constants above and is cast straight to the protobuf action type, so
// those constants must keep matching its values.
void TPreyProtocolMessageHandler::sendAction(quint8 Slot, int Action, quint8 Index)
{
    protobuf::protocol::GameclientMessagePreyAction Message;
    Message.set_slot(Slot);
    Message.set_action(static_cast<protobuf::protocol::PreyActionType>(Action));
    // The list index is set only for a monster choice; rerolls leave the field unset, whatever
    // Index holds.
    if (Action == SelectMonsterAction)
    {
        Message.set_list_index(Index);
    }
    emit sendPreyAction(Message);
}

TPreyMonsterInformation
TPreyProtocolMessageHandler::makeMonsterInformation(const protobuf::protocol::PreyMonster& Monster)
{
    TPreyMonsterInformation Information;
    Information.name = capitaliseWords(QString::fromStdString(Monster.name()));
    // Without a factory the outfit stays null and only the name is filled.
    if (m_pAppearanceInstanceFactory)
    {
        Information.pOutfit =
            m_pAppearanceInstanceFactory->createOutfitInstance(Monster.outfit(), FacingSouth);
    }
    return Information;
}

void TPreyProtocolMessageHandler::handlePreyFreeListRerollAvailabilityMessage(
    const protobuf::protocol::GameserverMessagePreyFreeListRerollAvailability& Message)
{
    m_pPreyStorage->setTimeUntilFreeListReroll(slotFromWire(Message.prey_slot()),
                                               int32FromWire(Message.minutes_until_free_reroll()));
}

void TPreyProtocolMessageHandler::handlePreyTimeLeftMessage(
    const protobuf::protocol::GameserverMessagePreyTimeLeft& Message)
{
    m_pPreyStorage->setTimeLeft(slotFromWire(Message.prey_slot()), int32FromWire(Message.seconds_left()), 0);
}

void TPreyProtocolMessageHandler::handlePreyDataMessage(
    const protobuf::protocol::GameserverMessagePreyData& Message)
{
    const quint8 Slot = slotFromWire(Message.prey_slot());
    // A state outside 0 to StateSelectionChangeMonster throws here, before any storage call, and
    // the exception propagates to the caller.
    const qint32 State = checkedEnum(Message.state(), TPreyData::StateSelectionChangeMonster);
    // Everything is read and checked before the storage changes, so a refused message leaves it as it was.
    const auto readBonusType = [&Message]() { return checkedEnum(Message.bonus_type(), 3); };
    // Bonus value and grade are clamped to their storage widths, so a bonus value of 70000 is
    // stored as 65535.
    const auto BonusValue = static_cast<quint16>(
        std::min<std::uint32_t>(Message.bonus_value(), std::numeric_limits<quint16>::max()));
    const auto BonusGrade = static_cast<quint8>(
        std::min<std::uint32_t>(Message.bonus_grade(), std::numeric_limits<quint8>::max()));
    // Runs only in the two selection states, so the other states create no outfit instances.
    const auto readMonsterList = [this, &Message]()
    {
        std::vector<TPreyMonsterInformation> MonsterList;
        MonsterList.reserve(static_cast<std::size_t>(Message.monsters_size()));
        for (const auto& Monster : Message.monsters())
        {
            MonsterList.push_back(makeMonsterInformation(Monster));
        }
        return MonsterList;
    };

    switch (State)
    {
    case TPreyData::StateLocked:
        // The unlock option is checked against 0 to 1 before setSlotLocked runs; the storage turns
        // NoUnlockOption into an inactive slot.
        m_pPreyStorage->setSlotLocked(Slot, checkedEnum(Message.unlock_option(), 1));
        break;
    case TPreyData::StateInactive:
        m_pPreyStorage->setSlotInactive(Slot);
        break;
    case TPreyData::StateActive:
    {
        const qint32 BonusType = readBonusType();
        // An active slot shows only the first monster of the list. An empty list gives a default
        // entry with no name and no outfit.
        const TPreyMonsterInformation Monster = Message.monsters_size() > 0
                                                    ? makeMonsterInformation(Message.monsters(0))
                                                    : TPreyMonsterInformation{};
        m_pPreyStorage->setSlotActive(Slot, BonusType, BonusValue, BonusGrade, Monster);
        // The active state also carries the seconds left, written after the slot has been set
        // active.
        m_pPreyStorage->setTimeLeft(Slot, int32FromWire(Message.seconds_left()), 0);
        break;
    }
    case TPreyData::StateSelection:
        m_pPreyStorage->setSlotSelection(Slot, readMonsterList());
        break;
    // Every remaining state in the checked range is handled as a monster change with a bonus. Its
    // bonus type is checked against 0 to 3 before the storage changes.
    default:
    {
        const qint32 BonusType = readBonusType();
        m_pPreyStorage->setSlotSelectionChangeMonster(Slot, BonusType, BonusValue, BonusGrade,
                                                      readMonsterList());
        break;
    }
    }
    // Runs for every accepted state, so each prey data message also refreshes the free list reroll
    // time.
    m_pPreyStorage->setTimeUntilFreeListReroll(Slot, int32FromWire(Message.minutes_until_free_reroll()));
}

void TPreyProtocolMessageHandler::handlePreyListRerollPriceMessage(
    const protobuf::protocol::GameserverMessagePreyListRerollPrice& Message)
{
    m_pPreyStorage->setListRerollPrice(int32FromWire(Message.price()));
}

void TPreyProtocolMessageHandler::handleResourceBalanceMessage(
    const protobuf::protocol::GameserverMessageResourceBalance& Message)
{
    if (Message.resource_type() == PreyBonusRerollsResource)
    {
        // The amount travels as 64 bits; the storage keeps its low 32.
        m_pPreyStorage->setBonusRerollAmount(static_cast<qint32>(static_cast<quint32>(Message.amount())));
    }
}

void TPreyProtocolMessageHandler::handleShowMessageDialogMessage(
    const protobuf::protocol::GameserverMessageShowMessageDialog& Message)
{
    // Only dialog types 20 and 21 are shown; every other dialog is ignored here.
    if (Message.dialog_type() == 20 || Message.dialog_type() == 21)
    {
        emit requestShowMessageDialog(QString::fromStdString(Message.text()));
    }
}

} // namespace quelm::prey
