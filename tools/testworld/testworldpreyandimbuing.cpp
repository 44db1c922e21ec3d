/*
 * Plays the server side of prey and imbuing for the test world. handleClientMessage reads each
 * request with TPayloadReader and hands it to one answer method. That method changes slot or ring
 * state, charges the shared purse, sends a full snapshot rebuilt by preySlotMessage or
 * shrineRefresh, and reports one line. sendAll delivers the starting snapshot and starts a timer
 * that flips the second prey slot until the player acts on it; stop halts that timer. Imbue and
 * clearing requests only succeed between useShrine and a close request or stop.
 */
#include "testworldpreyandimbuing.h"

#include "assetgenerator/generatedassets.h"
#include "payloadreader.h"

#include <algorithm>
#include <iterator>

// The imbuing dialog has a field named like Qt's "slots" keyword macro.
#pragma push_macro("slots")
#undef slots

namespace quelm::testworld
{

namespace
{

namespace pp = quelm::protobuf::protocol;

constexpr std::uint8_t ApplyImbuementOpcode = 213;
constexpr std::uint8_t ApplyClearingCharmOpcode = 214;
constexpr std::uint8_t CloseImbuingDialogOpcode = 215;
constexpr std::uint8_t PreyActionOpcode = 235;
constexpr std::uint8_t RequestResourceBalanceOpcode = 237;
constexpr std::uint32_t PreyListReroll = 0;
constexpr std::uint32_t PreyBonusReroll = 1;
constexpr std::uint32_t PreySelectMonster = 2;
// State values are cast straight to the protocol's prey state in preySlotMessage, so their numbers
// have to match it.
constexpr std::uint32_t StateLocked = 0;
constexpr std::uint32_t StateInactive = 1;
constexpr std::uint32_t StateActive = 2;
constexpr std::uint32_t StateSelection = 3;
constexpr std::uint32_t StateSelectionChangeMonster = 4;
constexpr std::uint32_t PreySecondsLeft = 7200;
constexpr std::uint32_t MinutesBetweenFreeRerolls = 1200;
constexpr std::uint32_t VampirismId = 9;
constexpr std::uint32_t ImbuementSeconds = 72000;
constexpr std::uint32_t ImbuingResultDialog = 1;
constexpr std::uint32_t PreyResultDialog = 20;
const char* const CrystalName = "Glowing Crystals";
// One creature of its own look per name, in the order of the generated creature outfits.
const char* const MonsterPool[] = {"Rat",      "Wolf",  "Spider", "Snake",  "Bat",
                                   "Skeleton", "Slime", "Bear",   "Dragon", "Rotworm"};
// Keeps MonsterPool and the generated creature outfits the same length, since fillMonster picks an
// outfit by the name's index in the pool.
static_assert(std::size(MonsterPool) == std::size(assetgenerator::outfit::Creatures));
// Nine consecutive names from a ten-name pool, so one list never repeats a monster.
constexpr std::size_t ListLength = 9;

// Both the type and the extension go on the same envelope, so the caller fills the returned
// message and sends the envelope.
template <typename TMessage>
TMessage* preyAndImbuingMessage(pp::GameserverMessage& Envelope, pp::EGameserverMessageType Type)
{
    Envelope.set_type(Type);
    return Envelope.MutableExtension(TMessage::extension);
}

void fillMonster(pp::PreyMonster* pMonster, const std::string& Name)
{
    pMonster->set_name(Name);
    // A name outside the pool gets the plain outfit instead of a creature's.
    const auto Found = std::find(std::begin(MonsterPool), std::end(MonsterPool), Name);
    pMonster->mutable_outfit()->set_outfit_id(
        Found == std::end(MonsterPool) ? assetgenerator::outfit::Plain
                                       : assetgenerator::outfit::Creatures[Found - std::begin(MonsterPool)]);
}

void fillImbuement(pp::ImbuementData* pData, std::uint32_t Id)
{
    // Only the texts, group and icon depend on the id; duration, crystals, success rate and costs
    // are the same for every id.
    const bool Strike = Id == TTestWorldPreyAndImbuing::StrikeId;
    pData->set_id(Id);
    pData->set_name(Strike ? "Basic Strike" : "Vampirism");
    pData->set_description(Strike ? "Raises the chance of a critical hit for 20 hours."
                                  : "Turns a part of the damage dealt into hit points for 20 hours.");
    pData->set_group(Strike ? "Strike" : "Vampirism");
    pData->set_icon_id(Strike ? 1 : 2);
    pData->set_duration(ImbuementSeconds);
    pData->set_premium_only(false);
    pp::ImbuementAstralSource* pSource = pData->add_astral_sources();
    pSource->mutable_object()->set_type_id(assetgenerator::object::Crystal);
    pSource->mutable_object()->set_amount(TTestWorldPreyAndImbuing::StrikeCrystals);
    pSource->set_name(CrystalName);
    pData->set_gold_cost(TTestWorldPreyAndImbuing::StrikeGoldCost);
    pData->set_success_rate(90);
    pData->set_protection_gold_cost(TTestWorldPreyAndImbuing::StrikeProtectionCost);
}

} // namespace

TTestWorldPreyAndImbuing::TTestWorldPreyAndImbuing(TSend Send, TReport Report, TTestWorldPurse& Purse,
                                                   int ToggleIntervalMilliseconds)
    : m_Send(std::move(Send)), m_Report(std::move(Report)), m_Purse(Purse)
{
    // Slot 0 starts hunting with a grade 6 bonus and 30 minutes until a free list, so its first
    // list reroll is paid. Slot 1 starts choosing from three names. Slot 2 is locked, and every
    // action on it ends as ignored.
    m_Slots[0] = TSlot{StateActive, "Rotworm", 0, 25, 6, 30, {}};
    m_Slots[1] = TSlot{StateSelection, {}, 0, 0, 0, 0, {"Rat", "Wolf", "Bear"}};
    m_Slots[2] = TSlot{StateLocked, {}, 0, 0, 0, 0, {}};
    // The second ring slot starts imbued with half the full duration, 36000 seconds, so clearing
    // can be tried at once.
    m_RingSlots[1] = TRingSlot{true, VampirismId, ImbuementSeconds / 2};
    // The timer is only configured here; sendAll starts it.
    m_ToggleTimer.setInterval(ToggleIntervalMilliseconds);
    connect(&m_ToggleTimer, &QTimer::timeout, this, &TTestWorldPreyAndImbuing::onToggleTimeout);
}

TTestWorldPreyAndImbuing::~TTestWorldPreyAndImbuing() = default;

pp::GameserverMessage TTestWorldPreyAndImbuing::preySlotMessage(std::uint32_t Slot) const
{
    const TSlot& Data = m_Slots.at(Slot);
    pp::GameserverMessage Envelope;
    auto* pMessage =
        preyAndImbuingMessage<pp::GameserverMessagePreyData>(Envelope, pp::GAMESERVER_MESSAGE_TYPE_PREY_DATA);
    pMessage->set_prey_slot(Slot);
    pMessage->set_state(static_cast<pp::PreyState>(Data.state));
    // Each state carries only its own fields: locked states carry the unlock option, active and
    // changing-monster states the bonus, active states their one monster and time, and the
    // selection states their list.
    if (Data.state == StateLocked)
    {
        pMessage->set_unlock_option(static_cast<pp::PreyUnlockOption>(0));
    }
    if (Data.state == StateActive || Data.state == StateSelectionChangeMonster)
    {
        pMessage->set_bonus_type(static_cast<pp::PreyBonusType>(Data.bonusType));
        pMessage->set_bonus_value(Data.bonusValue);
        pMessage->set_bonus_grade(Data.bonusGrade);
    }
    if (Data.state == StateActive)
    {
        fillMonster(pMessage->add_monsters(), Data.monster);
        pMessage->set_seconds_left(PreySecondsLeft);
    }
    if (Data.state == StateSelection || Data.state == StateSelectionChangeMonster)
    {
        for (std::size_t Index = 0; Index < Data.list.size(); ++Index)
        {
            fillMonster(pMessage->add_monsters(), Data.list[Index]);
        }
    }
    // Sent in every state, including zero, which answerPreyAction takes to mean the next list
    // reroll is free.
    pMessage->set_minutes_until_free_reroll(Data.minutesUntilFreeReroll);
    return Envelope;
}

test::TServerMessages TTestWorldPreyAndImbuing::balances() const
{
    test::TServerMessages Messages = m_Purse.balanceMessages();
    pp::GameserverMessage Envelope;
    auto* pMessage = preyAndImbuingMessage<pp::GameserverMessageResourceBalance>(
        Envelope, pp::GAMESERVER_MESSAGE_TYPE_RESOURCE_BALANCE);
    // Prey wildcards are the one balance kept here rather than in the purse.
    pMessage->set_resource_type(pp::RESOURCE_TYPE_PREY_BONUS_REROLLS);
    pMessage->set_amount(m_BonusRerolls);
    Messages.push_back(Envelope);
    return Messages;
}

void TTestWorldPreyAndImbuing::sendAll()
{
    test::TServerMessages Messages;
    for (std::uint32_t Slot = 0; Slot < m_Slots.size(); ++Slot)
    {
        Messages.push_back(preySlotMessage(Slot));
    }
    pp::GameserverMessage Price;
    preyAndImbuingMessage<pp::GameserverMessagePreyListRerollPrice>(
        Price, pp::GAMESERVER_MESSAGE_TYPE_PREY_LIST_REROLL_PRICE)
        ->set_price(ListRerollPrice);
    Messages.push_back(Price);
    const test::TServerMessages Balances = balances();
    Messages.insert(Messages.end(), Balances.begin(), Balances.end());
    m_Send(Messages);
    // QTimer::start restarts a running timer, so a second sendAll begins a fresh interval.
    m_ToggleTimer.start();
}

void TTestWorldPreyAndImbuing::stop()
{
    m_ToggleTimer.stop();
    // Closing the shrine makes later imbue and clearing requests be refused until useShrine opens
    // it again.
    m_ShrineOpen = false;
}

void TTestWorldPreyAndImbuing::onToggleTimeout()
{
    // Once the player has acted on slot 1, it keeps whatever state the player left it in.
    if (m_PlayerTookTheSecondSlot)
    {
        return;
    }
    TSlot& Second = m_Slots[1];
    // Flips between selection with the fixed three names and inactive with no list, sending one
    // slot message per tick.
    Second.state = Second.state == StateSelection ? StateInactive : StateSelection;
    Second.list = Second.state == StateSelection ? std::vector<std::string>{"Rat", "Wolf", "Bear"}
                                                 : std::vector<std::string>{};
    m_Send({preySlotMessage(1)});
}

void TTestWorldPreyAndImbuing::sendPreyMessage(std::uint32_t Slot, const std::string& Text)
{
    pp::GameserverMessage Envelope;
    auto* pMessage = preyAndImbuingMessage<pp::GameserverMessageShowMessageDialog>(
        Envelope, pp::GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG);
    pMessage->set_dialog_type(static_cast<pp::MessageDialogType>(PreyResultDialog));
    pMessage->set_text(Text);
    test::TServerMessages Messages{Envelope};
    // An out-of-range slot sends the dialog alone; otherwise the slot's snapshot goes before the
    // dialog.
    if (Slot < m_Slots.size())
    {
        Messages.insert(Messages.begin(), preySlotMessage(Slot));
    }
    m_Send(Messages);
}

bool TTestWorldPreyAndImbuing::handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload)
{
    switch (Opcode)
    {
    case PreyActionOpcode:
        answerPreyAction(Payload);
        return true;
    case RequestResourceBalanceOpcode:
    {
        TPayloadReader Reader(Payload);
        const auto Type = Reader.u8();
        // Other resources belong to other parts of the world.
        if (!Reader.ok() ||
            (Type != pp::RESOURCE_TYPE_BANK_BALANCE && Type != pp::RESOURCE_TYPE_INVENTORY_BALANCE &&
             Type != pp::RESOURCE_TYPE_PREY_BONUS_REROLLS))
        {
            return false;
        }
        m_Send(balances());
        m_Report(QStringLiteral("balance %1 asked").arg(Type));
        return true;
    }
    case ApplyImbuementOpcode:
        answerImbue(Payload);
        return true;
    case ApplyClearingCharmOpcode:
        answerClearing(Payload);
        return true;
    case CloseImbuingDialogOpcode:
        m_ShrineOpen = false;
        m_Report(QStringLiteral("imbuing closed"));
        return true;
    default:
        return false;
    }
}

void TTestWorldPreyAndImbuing::answerPreyAction(const QByteArray& Payload)
{
    TPayloadReader Reader(Payload);
    const auto Slot = Reader.u8();
    const auto Action = Reader.u8();
    // Only selecting a monster carries a list index; other actions stop after two bytes.
    const auto Index = Action == PreySelectMonster ? Reader.u8() : quint8(0);
    // Malformed requests and unknown slots are dropped without a report line.
    if (!Reader.ok() || Slot >= m_Slots.size())
    {
        return;
    }
    TSlot& Data = m_Slots[Slot];
    // Set before any check, so even a refused or ignored action on slot 1 ends the timer's
    // flipping.
    if (Slot == 1)
    {
        m_PlayerTookTheSecondSlot = true;
    }
    // A locked slot matches no branch below and ends in the ignored report.
    if (Action == PreyListReroll &&
        (Data.state == StateInactive || Data.state == StateActive || Data.state == StateSelection ||
         Data.state == StateSelectionChangeMonster))
    {
        // Free only when the wait is zero. Slot 0 starts at 30, so its first reroll costs
        // ListRerollPrice, taken from the bank first.
        const bool Free = Data.minutesUntilFreeReroll == 0;
        if (!Free && !m_Purse.pay(ListRerollPrice, TTestWorldPurse::EPayFirst::Bank))
        {
            sendPreyMessage(Slot, "You cannot pay for a new list.");
            m_Report(QStringLiteral("prey list reroll slot %1 refused").arg(Slot));
            return;
        }
        // Each list starts where the last one of any slot ended, so that a new list looks new.
        Data.list.clear();
        for (std::size_t Count = 0; Count < ListLength; ++Count)
        {
            // m_NextMonster starts at 3, so the first list runs from Snake to Wolf (pool indices 3
            // to 11, wrapped). The next list starts at index 12 mod 10, which is Spider.
            Data.list.push_back(MonsterPool[m_NextMonster++ % std::size(MonsterPool)]);
        }
        // A slot that already hunts keeps its bonus while choosing anew; an inactive or choosing
        // slot becomes a plain selection.
        Data.state = Data.state == StateActive || Data.state == StateSelectionChangeMonster
                         ? StateSelectionChangeMonster
                         : StateSelection;
        // Every reroll, free or paid, sets the wait again, and nothing in this class counts it
        // down, so later rerolls of that slot are paid.
        Data.minutesUntilFreeReroll = MinutesBetweenFreeRerolls;
        m_Send({preySlotMessage(Slot)});
        m_Send(balances());
        m_Report(QStringLiteral("prey list reroll slot %1 %2").arg(Slot).arg(Free ? "free" : "paid"));
        return;
    }
    if (Action == PreySelectMonster &&
        (Data.state == StateSelection || Data.state == StateSelectionChangeMonster) &&
        Index < Data.list.size())
    {
        const std::string Monster = Data.list[Index];
        // Only a first choice gets the starting bonus of type 1, value 15, grade 3; a change of
        // monster keeps the bonus the slot had.
        if (Data.state == StateSelection)
        {
            Data.bonusType = 1;
            Data.bonusValue = 15;
            Data.bonusGrade = 3;
        }
        Data.state = StateActive;
        Data.monster = Monster;
        Data.list.clear();
        m_Send({preySlotMessage(Slot)});
        m_Report(QStringLiteral("prey slot %1 hunts %2").arg(Slot).arg(QString::fromStdString(Monster)));
        return;
    }
    if (Action == PreyBonusReroll && Data.state == StateActive)
    {
        // Wildcards start at StartBonusRerolls and nothing here adds to them, so once they are
        // spent every further bonus reroll is refused.
        if (m_BonusRerolls == 0)
        {
            sendPreyMessage(Slot, "You have no prey wildcards left.");
            m_Report(QStringLiteral("prey bonus reroll slot %1 refused").arg(Slot));
            return;
        }
        --m_BonusRerolls;
        // Type cycles from 0 to 3, grade rises to at most 10, and the value follows the grade:
        // slot 0's grade 6 becomes 7, with value 5 + 4 * 7 = 33.
        Data.bonusType = (Data.bonusType + 1) % 4;
        Data.bonusGrade = std::min<std::uint32_t>(Data.bonusGrade + 1, 10);
        Data.bonusValue = 5 + 4 * Data.bonusGrade;
        m_Send({preySlotMessage(Slot)});
        m_Send(balances());
        m_Report(QStringLiteral("prey bonus reroll slot %1 grade %2").arg(Slot).arg(Data.bonusGrade));
        return;
    }
    // Any other pairing of action and state, such as a bonus reroll while choosing, changes
    // nothing.
    m_Report(QStringLiteral("prey action %1 slot %2 ignored").arg(Action).arg(Slot));
}

test::TServerMessages TTestWorldPreyAndImbuing::shrineRefresh() const
{
    pp::GameserverMessage Envelope;
    auto* pMessage = preyAndImbuingMessage<pp::GameserverMessageImbuingDialogRefresh>(
        Envelope, pp::GAMESERVER_MESSAGE_TYPE_IMBUING_DIALOG_REFRESH);
    pMessage->set_item_type(assetgenerator::object::Ring);
    // Both ring slots are listed; only imbued ones carry the imbuement, its remaining time and the
    // clearing cost.
    for (const TRingSlot& Slot : m_RingSlots)
    {
        pp::ImbuementSlotData* pSlot = pMessage->add_slots();
        pSlot->set_imbued(Slot.imbued);
        if (Slot.imbued)
        {
            fillImbuement(pSlot->mutable_imbuement(), Slot.imbuementId);
            pSlot->set_remaining_duration(Slot.remainingSeconds);
            pSlot->set_clearing_gold_cost(ClearingCost);
        }
    }
    // Strike is the only imbuement offered, and the crystal stock shown is the one answerImbue
    // draws from.
    fillImbuement(pMessage->add_imbuements(), StrikeId);
    pp::InventoryTypeInfo* pStock = pMessage->add_astral_sources();
    pStock->set_type_id(assetgenerator::object::Crystal);
    pStock->set_amount(m_Crystals);
    test::TServerMessages Messages{Envelope};
    const test::TServerMessages Balances = balances();
    Messages.insert(Messages.end(), Balances.begin(), Balances.end());
    return Messages;
}

void TTestWorldPreyAndImbuing::useShrine()
{
    m_ShrineOpen = true;
    m_Send(shrineRefresh());
    m_Report(QStringLiteral("shrine used"));
}

void TTestWorldPreyAndImbuing::answerImbue(const QByteArray& Payload)
{
    TPayloadReader Reader(Payload);
    const auto Slot = Reader.u8();
    const auto Id = Reader.u32();
    const auto Protection = Reader.u8() != 0;
    // Refused when the shrine is closed, the slot is out of range or already imbued, or the id is
    // not Strike, so imbuing never replaces an existing imbuement.
    if (!Reader.ok() || !m_ShrineOpen || Slot >= m_RingSlots.size() || m_RingSlots[Slot].imbued ||
        Id != StrikeId)
    {
        m_Report(QStringLiteral("imbue refused"));
        return;
    }
    // Widened to 64 bits for the purse: 5000 without protection, 15000 with it.
    const std::uint64_t Cost = std::uint64_t(StrikeGoldCost) + (Protection ? StrikeProtectionCost : 0);
    // Crystals are checked before paying, so a crystal shortage costs no gold, and pay takes
    // nothing when it fails. With 7 crystals at the start, one imbuement leaves 2, which is too
    // few for a second.
    if (m_Crystals < StrikeCrystals || !m_Purse.pay(Cost, TTestWorldPurse::EPayFirst::Bank))
    {
        m_Report(QStringLiteral("imbue refused"));
        return;
    }
    m_Crystals -= StrikeCrystals;
    m_RingSlots[Slot] = TRingSlot{true, StrikeId, ImbuementSeconds};
    pp::GameserverMessage Result;
    auto* pResult = preyAndImbuingMessage<pp::GameserverMessageShowMessageDialog>(
        Result, pp::GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG);
    pResult->set_dialog_type(static_cast<pp::MessageDialogType>(ImbuingResultDialog));
    pResult->set_text("The imbuement took hold.");
    // The refreshed shrine and balances go before the result dialog.
    test::TServerMessages Messages = shrineRefresh();
    Messages.push_back(Result);
    m_Send(Messages);
    m_Report(QStringLiteral("imbued slot %1 with %2 %3")
                 .arg(Slot)
                 .arg(Id)
                 .arg(Protection ? "protected" : "unprotected"));
}

void TTestWorldPreyAndImbuing::answerClearing(const QByteArray& Payload)
{
    TPayloadReader Reader(Payload);
    const auto Slot = Reader.u8();
    // Paying is the last condition, so gold is taken only once the request is known to be valid
    // for an imbued slot.
    if (!Reader.ok() || !m_ShrineOpen || Slot >= m_RingSlots.size() || !m_RingSlots[Slot].imbued ||
        !m_Purse.pay(ClearingCost, TTestWorldPurse::EPayFirst::Bank))
    {
        m_Report(QStringLiteral("clearing refused"));
        return;
    }
    // A default slot is unimbued, so the cleared slot can be imbued again if enough crystals
    // remain.
    m_RingSlots[Slot] = TRingSlot{};
    pp::GameserverMessage Result;
    auto* pResult = preyAndImbuingMessage<pp::GameserverMessageShowMessageDialog>(
        Result, pp::GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG);
    pResult->set_dialog_type(static_cast<pp::MessageDialogType>(ImbuingResultDialog));
    pResult->set_text("The slot is empty again.");
    test::TServerMessages Messages = shrineRefresh();
    Messages.push_back(Result);
    m_Send(Messages);
    m_Report(QStringLiteral("cleared slot %1").arg(Slot));
}

} // namespace quelm::testworld

#pragma pop_macro("slots")
