#pragma once

#include "support/servermessagescenarios.h"
#include "testworldpurse.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace quelm::testworld
{

// The market of the test world's depot: items of several categories in the player's depot, buy
// and sell offers of other traders, the player's own offers and history, details with price
// statistics. It answers the client's browse, accept, create and cancel requests as a market
// does, changing depot, gold and offers; one own offer refuses to be cancelled. Each request is
// reported in one line ("market ...").
class TTestWorldMarket
{
public:
    using TSend = std::function<void(const test::TServerMessages& Messages)>;
    using TReport = std::function<void(const QString& Line)>;

    // The own offer that the market refuses to cancel.
    static constexpr std::uint32_t LockedOfferTimestamp = 1893456000;
    static constexpr std::uint32_t LockedOfferCounter = 1;
    static constexpr const char* LockedOfferText = "This offer cannot be cancelled yet.";

    TTestWorldMarket(TSend Send, TReport Report, TTestWorldPurse& Purse);

    // The market opens: the player's gold, then the depot and the number of active offers.
    void open();
    // Answers the market's client messages; false for every other message.
    bool handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload);

private:
    struct TOffer
    {
        std::uint32_t timestamp;
        std::uint32_t counter;
        bool sell;
        std::uint16_t typeId;
        std::uint32_t amount;
        std::uint32_t piecePrice;
        std::string trader;
        // The history's final state: 0 active, 1 cancelled, 2 expired, 3 accepted.
        std::uint32_t state = 0;
    };

    test::TServerMessages balanceAndDepot() const;
    protobuf::protocol::GameserverMessage detailsOf(std::uint16_t TypeId) const;
    // The offers of the target; offers gone since the client's last look follow with amount 0,
    // which takes them out of the client's list.
    protobuf::protocol::GameserverMessage browseAnswer(std::uint16_t Target,
                                                       const std::vector<TOffer>& Gone = {}) const;
    void accept(std::uint32_t Timestamp, std::uint32_t Counter, std::uint32_t Amount);
    void create(bool Sell, std::uint16_t TypeId, std::uint32_t Amount, std::uint32_t PiecePrice,
                bool Anonymous);
    void cancel(std::uint32_t Timestamp, std::uint32_t Counter);
    std::uint32_t depotCount(std::uint16_t TypeId) const;

    TSend m_Send;
    TReport m_Report;
    TTestWorldPurse& m_Purse;
    std::map<std::uint16_t, std::uint32_t> m_Depot;
    std::vector<TOffer> m_Offers;
    std::vector<TOffer> m_OwnOffers;
    std::vector<TOffer> m_History;
    std::uint32_t m_NextCounter = 100;
};

} // namespace quelm::testworld
