#pragma once

#include "support/servermessagescenarios.h"
#include "testworldpurse.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quelm::testworld
{

// The player's prey slots and the imbuing shrine, paid from the player's purse. The first slot
// hunts a prey with a bonus, the second offers a list to choose from (and, until the player acts
// on it, rests inactive and offers its list again by turns), the third is locked. The shrine
// imbues a ring with two slots, one imbued already. Every prey and imbuing request is answered
// as a server does and reported, one line each.
class TTestWorldPreyAndImbuing : public QObject
{
    Q_OBJECT

public:
    using TSend = std::function<void(const test::TServerMessages& Messages)>;
    using TReport = std::function<void(const QString& Line)>;

    static constexpr std::uint32_t ListRerollPrice = 2000;
    static constexpr std::uint32_t StartBonusRerolls = 2;
    static constexpr std::uint32_t ClearingCost = 15000;
    // The one imbuement the shrine offers, and what it costs.
    static constexpr std::uint32_t StrikeId = 1;
    static constexpr std::uint32_t StrikeGoldCost = 5000;
    static constexpr std::uint32_t StrikeProtectionCost = 10000;
    static constexpr std::uint32_t StrikeCrystals = 5;

    TTestWorldPreyAndImbuing(TSend Send, TReport Report, TTestWorldPurse& Purse,
                             int ToggleIntervalMilliseconds);
    ~TTestWorldPreyAndImbuing() override;

    // The slots, the list reroll price and the balances, as the player enters the world.
    void sendAll();
    void stop();
    // Answers the prey, balance and imbuing requests; false for every other message.
    bool handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload);
    // The shrine opens its dialog for the ring.
    void useShrine();

private slots:
    void onToggleTimeout();

private:
    struct TSlot
    {
        std::uint32_t state = 0;
        std::string monster;
        std::uint32_t bonusType = 0;
        std::uint32_t bonusValue = 0;
        std::uint32_t bonusGrade = 0;
        std::uint32_t minutesUntilFreeReroll = 0;
        std::vector<std::string> list;
    };
    struct TRingSlot
    {
        bool imbued = false;
        std::uint32_t imbuementId = 0;
        std::uint32_t remainingSeconds = 0;
    };

    protobuf::protocol::GameserverMessage preySlotMessage(std::uint32_t Slot) const;
    test::TServerMessages balances() const;
    test::TServerMessages shrineRefresh() const;
    void answerPreyAction(const QByteArray& Payload);
    void answerImbue(const QByteArray& Payload);
    void answerClearing(const QByteArray& Payload);
    void sendPreyMessage(std::uint32_t Slot, const std::string& Text);

    TSend m_Send;
    TReport m_Report;
    TTestWorldPurse& m_Purse;
    QTimer m_ToggleTimer;
    std::array<TSlot, 3> m_Slots;
    bool m_PlayerTookTheSecondSlot = false;
    std::uint32_t m_BonusRerolls = StartBonusRerolls;
    std::uint32_t m_Crystals = 7;
    std::array<TRingSlot, 2> m_RingSlots;
    bool m_ShrineOpen = false;
    std::size_t m_NextMonster = 3;
};

} // namespace quelm::testworld
