#pragma once

#include "support/servermessagescenarios.h"
#include "support/storemessages.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <cstdint>
#include <functional>
#include <vector>

namespace quelm::test
{
class TTestHttpServer;
}

namespace quelm::testworld
{

// The test world's in-game shop: a category tree with sub-categories, offers whose pictures the
// world's web service serves (one picture missing, one too large), a coin balance of which a part
// may be given away, purchases (one refused for want of transferable coins, one that asks for a new
// name), coin transfers to the world's answering player and a coin history of several pages.
class TTestWorldShop
{
public:
    static constexpr std::int32_t StartCoins = 1250;
    static constexpr std::int32_t StartTransferableCoins = 500;
    // Offers of the first category: one to buy, one the server refuses, one more than the balance.
    static constexpr std::uint32_t CrownOfferId = 1001;
    static constexpr std::uint32_t ChestOfferId = 1002;
    static constexpr std::uint32_t MountOfferId = 1003;
    static constexpr std::uint32_t NameChangeOfferId = 3001;
    static constexpr const char* TransferRecipient = "Helper";

    using TSend = std::function<void(const test::TServerMessages& Messages)>;
    using TReport = std::function<void(const QString& Line)>;

    TTestWorldShop(TSend Send, TReport Report, test::TTestHttpServer& ImageServer);

    // Where the shop's pictures are, as the login announces it.
    QUrl imageBaseUrl() const;
    // The picture the shop serves under a name ("home", "crown", "chest", "helmet", "shield"), of
    // the given side: each a shape of its own, so a player tells categories and offers apart.
    static QImage picture(const QString& Name, int Size);
    // Answers the shop's requests; false for every other message.
    bool handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload);

private:
    struct TCategoryOffers
    {
        std::string category;
        std::vector<test::TTestStoreOffer> offers;
    };

    void servePictures(test::TTestHttpServer& ImageServer);
    void openShop(const QByteArray& Payload);
    void sendOffers(const QByteArray& Payload);
    void buy(const QByteArray& Payload);
    void sendHistoryPage(std::uint32_t Page, std::uint32_t EntriesPerPage);
    void transfer(const QByteArray& Payload);
    const test::TTestStoreOffer* findOffer(std::uint32_t OfferId) const;
    // Transfers, and offers paid with transferable coins, take them from the transferable part too.
    void spend(std::int32_t Coins, const std::string& What, bool FromTransferableCoins);

    TSend m_Send;
    TReport m_Report;
    QUrl m_ImageBaseUrl;
    std::vector<test::TTestStoreCategory> m_Categories;
    std::vector<TCategoryOffers> m_Offers;
    std::int32_t m_Coins = StartCoins;
    std::int32_t m_TransferableCoins = StartTransferableCoins;
    // Newest first.
    std::vector<test::TTestStoreHistoryEntry> m_History;
};

} // namespace quelm::testworld
