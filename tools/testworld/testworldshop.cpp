/*
 * Simulates the test world's in-game shop on the server side. The constructor builds the
 * categories, the offers and twenty past history entries, and registers drawn PNG pictures with
 * the test HTTP server. handleClientMessage routes client opcodes to openShop, sendOffers, buy,
 * the history pages and transfer. Each of these reads its payload with TPayloadReader and does
 * nothing when the read fails. Purchases and transfers go through spend, which lowers both
 * balances and puts a new entry at the front of m_History, so the first history page shows it
 * next. Answers go out through m_Send, and most handled requests are logged through m_Report.
 */
#include "testworldshop.h"

#include "payloadreader.h"
#include "support/testhttpserver.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace quelm::testworld
{

namespace
{

namespace shop_pp = protobuf::protocol;

// transfer accepts only positive multiples of this: 50 passes, while 30 or 0 is refused.
constexpr std::int32_t CreditPacketSize = 25;
// With this service type, buy reads a new name after the offer id. It is also the type requested
// back when the name change offer arrives without it.
constexpr std::uint32_t NameChangeServiceType = 1;
// Number of history entries made at construction, one per day going back from now.
constexpr std::uint32_t FirstHistoryEntries = 20;

// Encodes the image as PNG into a byte array through a QBuffer, giving the bodies the image server
// returns.
QByteArray pngBytes(const QImage& Image)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    return Bytes;
}

} // namespace

// Pictures are requested under the image server's /shop path, which imageBaseUrl hands on
// unchanged.
TTestWorldShop::TTestWorldShop(TSend Send, TReport Report, test::TTestHttpServer& ImageServer)
    : m_Send(std::move(Send)), m_Report(std::move(Report)),
      m_ImageBaseUrl(ImageServer.url(QStringLiteral("/shop")))
{
    // The picture names here match those servePictures registers, except two. "huge" is served at
    // 256 pixels, and "missing" has no response set.
    m_Categories = {
        {"Home", "The newest offers of the test world.", "", 1, {"home"}},
        {"Outfits", "Clothes for every vocation.", "", 0, {"huge"}},
        {"Knight Outfits", "Heavy and shiny.", "Outfits", 0, {"helmet"}},
        {"Mage Outfits", "Light and magical.", "Outfits", 3, {}},
        {"Extras", "Services for your character.", "", 2, {"missing"}},
    };
    // Offers are grouped under category names that sendOffers matches against the client's text.
    // openShop always sends the first group, "Home", together with the shop.
    m_Offers = {
        {"Home",
         {{CrownOfferId,
           "Crown of Coins",
           "A crown that shines.\nIt fits every head.",
           300,
           1,
           "",
           {"crown"},
           {}},
          {ChestOfferId,
           "Collector's Chest",
           "Paid with transferable coins only.",
           900,
           0,
           "",
           {"chest"},
           {}},
          {MountOfferId, "Royal Mount", "Faster than any horse.", 5000, 0, "", {"missing"}, {}}}},
        {"Knight Outfits",
         {{2001,
           "Knight Set",
           "Helmet and shield together.",
           500,
           0,
           "",
           {"helmet", "shield"},
           {{"Knight Helmet", "Keeps the head.", {"helmet"}},
            {"Knight Shield", "Keeps the rest.", {"shield"}}}}}},
        {"Mage Outfits",
         {{2002, "Mage Robe", "Blue and long.", 450, 3, "You own this outfit already.", {}, {}}}},
        {"Extras",
         {{NameChangeOfferId,
           "Name Change",
           "Choose a new name for your character.",
           250,
           0,
           "",
           {"crown"},
           {}}}},
    };
    // Entry Index is dated Index + 1 days before now, so the list stays newest first, as m_History
    // requires.
    const std::uint32_t Now = static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
    for (std::uint32_t Index = 0; Index < FirstHistoryEntries; ++Index)
    {
        // Amounts alternate. For example, Index 0 gives Now - 86400, +50, "Daily coins", and Index
        // 1 gives Now - 172800, -20, "Small service".
        m_History.push_back({Now - 86400 * (Index + 1), Index % 7 == 3 ? 1u : 0u, Index % 2 == 0 ? 50 : -20,
                             Index % 2 == 0 ? "Daily coins" : "Small service"});
    }
    servePictures(ImageServer);
}

QImage TTestWorldShop::picture(const QString& Name, int Size)
{
    // The transparent ARGB fill leaves everything outside the drawn shapes see-through.
    QImage Image(Size, Size, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64 x 64 grid.
    Painter.scale(Size / 64.0, Size / 64.0);
    // Sets the fill and a darker, rounded outline for the shapes drawn after it, until the next
    // call or a setPen.
    const auto outlined = [&Painter](const QColor& Fill)
    {
        Painter.setBrush(Fill);
        Painter.setPen(QPen(Fill.darker(180), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    if (Name == QLatin1String("crown"))
    {
        outlined(QColor(0xe0, 0xc0, 0x20));
        Painter.drawPolygon(
            QPolygonF({{10, 50}, {10, 18}, {22, 32}, {32, 12}, {42, 32}, {54, 18}, {54, 50}}));
        outlined(QColor(0xc0, 0x20, 0x30));
        Painter.drawEllipse(QPointF(32, 41), 4.5, 4.5);
    }
    else if (Name == QLatin1String("chest"))
    {
        outlined(QColor(0x80, 0x50, 0x20));
        Painter.drawRoundedRect(QRectF(8, 14, 48, 18), 8, 8);
        Painter.drawRect(QRectF(8, 30, 48, 24));
        outlined(QColor(0xe0, 0xc0, 0x20));
        Painter.drawRect(QRectF(28, 26, 8, 10));
    }
    else if (Name == QLatin1String("helmet"))
    {
        outlined(QColor(0xa0, 0xa0, 0xb0));
        // Angles are in sixteenths of a degree, so 0 to 180 * 16 keeps the upper half of the
        // ellipse as the helmet's dome.
        Painter.drawChord(QRectF(12, 8, 40, 48), 0, 180 * 16);
        Painter.drawRect(QRectF(12, 32, 10, 22));
        Painter.drawRect(QRectF(42, 32, 10, 22));
        outlined(QColor(0x30, 0x30, 0x38));
        Painter.drawRect(QRectF(22, 34, 20, 5));
    }
    else if (Name == QLatin1String("shield"))
    {
        outlined(QColor(0x30, 0x60, 0xc0));
        QPainterPath Outline;
        Outline.moveTo(12, 10);
        Outline.lineTo(52, 10);
        Outline.cubicTo(52, 36, 44, 50, 32, 58);
        Outline.cubicTo(20, 50, 12, 36, 12, 10);
        Painter.drawPath(Outline);
        // Replaces the outline pen, so the cross is drawn as thick light lines over the shield.
        Painter.setPen(QPen(QColor(0xf0, 0xf0, 0xf0), 5));
        Painter.drawLine(QPointF(32, 16), QPointF(32, 48));
        Painter.drawLine(QPointF(20, 26), QPointF(44, 26));
    }
    else
    {
        // A house: the shop's home page, and any picture without a shape of its own.
        outlined(QColor(0xf7, 0xaf, 0x48));
        Painter.drawRect(QRectF(12, 30, 40, 26));
        outlined(QColor(0xb0, 0x40, 0x30));
        Painter.drawPolygon(QPolygonF({{6, 32}, {32, 8}, {58, 32}}));
        outlined(QColor(0x60, 0x38, 0x18));
        Painter.drawRect(QRectF(28, 42, 8, 14));
    }
    // Painting on Image finishes before it is returned.
    Painter.end();
    return Image;
}

QUrl TTestWorldShop::imageBaseUrl() const
{
    return m_ImageBaseUrl;
}

// Registers ten responses, each of the five names at 64 and at 32 pixels, plus the oversized
// "huge". Any other name, such as "missing", gets no response.
void TTestWorldShop::servePictures(test::TTestHttpServer& ImageServer)
{
    for (const char* pName : {"home", "crown", "chest", "helmet", "shield"})
    {
        const QString Name = QString::fromLatin1(pName);
        ImageServer.setResponse(QByteArray("/shop/64/") + pName,
                                test::TScriptedHttpResponse::bytes(pngBytes(picture(Name, 64)), "image/png"));
        ImageServer.setResponse(QByteArray("/shop/32/") + pName,
                                test::TScriptedHttpResponse::bytes(pngBytes(picture(Name, 32)), "image/png"));
    }
    // Larger than any shop picture may be: the client shows its error picture.
    ImageServer.setResponse(
        "/shop/64/huge",
        test::TScriptedHttpResponse::bytes(pngBytes(picture(QStringLiteral("huge"), 256)), "image/png"));
}

bool TTestWorldShop::handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload)
{
    switch (Opcode)
    {
    case 250:
        openShop(Payload);
        return true;
    case 251:
        sendOffers(Payload);
        return true;
    case 252:
        buy(Payload);
        return true;
    case 253:
    {
        TPayloadReader Reader(Payload);
        // Opening the history always answers with page 0.
        const std::uint8_t EntriesPerPage = Reader.u8();
        if (Reader.ok())
        {
            sendHistoryPage(0, EntriesPerPage);
            m_Report(QStringLiteral("opened coin history"));
        }
        return true;
    }
    case 254:
    {
        TPayloadReader Reader(Payload);
        // Pages count from 0, and sendHistoryPage checks the range.
        const std::uint32_t Page = Reader.u32();
        const std::uint8_t EntriesPerPage = Reader.u8();
        if (Reader.ok())
        {
            sendHistoryPage(Page, EntriesPerPage);
            m_Report(QStringLiteral("coin history page %1").arg(Page));
        }
        return true;
    }
    case 239:
        transfer(Payload);
        return true;
    case 233:
    {
        TPayloadReader Reader(Payload);
        const std::uint8_t Event = Reader.u8();
        // The offer id is read only for event 0; other events are logged as offer 0.
        const std::uint32_t OfferId = Event == 0 ? Reader.u32() : 0;
        if (Reader.ok())
        {
            m_Report(QStringLiteral("viewed offer %1").arg(OfferId));
        }
        return true;
    }
    default:
        // Returning false lets the caller handle opcodes the shop does not know.
        return false;
    }
}

void TTestWorldShop::openShop(const QByteArray& Payload)
{
    TPayloadReader Reader(Payload);
    const std::uint8_t ServiceType = Reader.u8();
    // The text is read only so that a truncated payload fails the check below. Its value is not
    // used.
    Reader.text();
    if (!Reader.ok())
    {
        return;
    }
    // Both messages go out in one send: the balances with the category tree, then the offers of
    // "Home".
    m_Send({test::makeIngameShop(m_Coins, m_TransferableCoins, m_Categories),
            test::makeIngameShopOffers(m_Offers.front().category, m_Offers.front().offers)});
    m_Report(QStringLiteral("opened shop %1").arg(ServiceType));
}

void TTestWorldShop::sendOffers(const QByteArray& Payload)
{
    TPayloadReader Reader(Payload);
    Reader.u8();
    const std::string Category = Reader.text().toStdString();
    if (!Reader.ok())
    {
        return;
    }
    // An unknown category still gets an answer, with an empty offer list.
    const auto Found =
        std::find_if(m_Offers.begin(), m_Offers.end(),
                     [&Category](const TCategoryOffers& Offers) { return Offers.category == Category; });
    m_Send({test::makeIngameShopOffers(
        Category, Found == m_Offers.end() ? std::vector<test::TTestStoreOffer>{} : Found->offers)});
    m_Report(QStringLiteral("offers of %1").arg(QString::fromStdString(Category)));
}

void TTestWorldShop::buy(const QByteArray& Payload)
{
    TPayloadReader Reader(Payload);
    const std::uint32_t OfferId = Reader.u32();
    const std::uint8_t ServiceType = Reader.u8();
    // A name change bought with another service type gets a request for purchase data below
    // instead. A later buy with type 1 then carries the name.
    const QString NewName = ServiceType == NameChangeServiceType ? Reader.text() : QString();
    if (!Reader.ok())
    {
        return;
    }
    const test::TTestStoreOffer* pOffer = findOffer(OfferId);
    // The checks run in order: an unknown or disabled offer, then the balance, then the name
    // request. Only an offer that passes all three is paid for.
    if (pOffer == nullptr || !pOffer->disabledReason.empty())
    {
        m_Send(
            {test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_PURCHASE_0, "This offer cannot be bought.")});
        m_Report(QStringLiteral("refused purchase of %1").arg(OfferId));
        return;
    }
    const auto Price = static_cast<std::int32_t>(pOffer->price);
    // The chest is weighed against transferable coins only. At the start, 900 > 500 refuses it,
    // and the mount's 5000 > 1250 is refused against all coins.
    const bool LacksCoins = OfferId == ChestOfferId ? Price > m_TransferableCoins : Price > m_Coins;
    if (LacksCoins)
    {
        m_Send({test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_PURCHASE_0,
                                          OfferId == ChestOfferId
                                              ? "You do not have enough transferable coins for this offer."
                                              : "You do not have enough coins.")});
        m_Report(QStringLiteral("refused purchase of %1: not enough coins").arg(OfferId));
        return;
    }
    if (OfferId == NameChangeOfferId && ServiceType != NameChangeServiceType)
    {
        m_Send({test::makeRequestPurchaseData(OfferId, NameChangeServiceType)});
        return;
    }
    spend(Price, pOffer->name, OfferId == ChestOfferId);
    QString Text = QStringLiteral("  You bought %1.\n").arg(QString::fromStdString(pOffer->name));
    QString Line = QStringLiteral("bought %1").arg(OfferId);
    // A non-empty name replaces the usual text, for any offer bought with service type 1.
    if (!NewName.isEmpty())
    {
        Text = QStringLiteral("Your character will be called %1.").arg(NewName);
        Line = QStringLiteral("bought %1 named %2").arg(OfferId).arg(NewName);
    }
    m_Send({test::makeIngameShopSuccess(true, Text.toStdString(), m_Coins, m_TransferableCoins)});
    m_Report(Line);
}

void TTestWorldShop::sendHistoryPage(std::uint32_t Page, std::uint32_t EntriesPerPage)
{
    // A request for 0 entries per page is treated as 1.
    const std::size_t PerPage = std::max<std::uint32_t>(EntriesPerPage, 1);
    // The page count rounds up and is at least 1. For example, 20 entries at 8 per page give 3
    // pages, and an empty history still gives 1 page with no entries.
    const std::size_t Pages = std::max<std::size_t>((m_History.size() + PerPage - 1) / PerPage, 1);
    if (Page >= Pages)
    {
        m_Send({test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_TRANSACTION_HISTORY,
                                          "There is no such page.")});
        return;
    }
    const std::size_t First = Page * PerPage;
    // The last page may be short: page 2 of the example above holds entries 16 to 19.
    const std::size_t Last = std::min(First + PerPage, m_History.size());
    m_Send({test::makeTransactionHistory(
        Page, static_cast<std::uint32_t>(Pages),
        std::vector<test::TTestStoreHistoryEntry>(m_History.begin() + static_cast<std::ptrdiff_t>(First),
                                                  m_History.begin() + static_cast<std::ptrdiff_t>(Last)))});
}

void TTestWorldShop::transfer(const QByteArray& Payload)
{
    TPayloadReader Reader(Payload);
    const QString Recipient = Reader.text();
    const std::uint32_t Amount = Reader.u32();
    if (!Reader.ok())
    {
        return;
    }
    // The line is built before the checks, so refusals log it too.
    const QString Line = QStringLiteral("transfer of %1 coins to %2").arg(Amount).arg(Recipient);
    const auto refuse = [&](const char* pText)
    {
        m_Send({test::makeIngameShopError(shop_pp::SHOP_ERROR_TYPE_TRANSFER, pText)});
        m_Report(QStringLiteral("refused %1: %2").arg(Line, QLatin1String(pText)));
    };
    // Only the exact name TransferRecipient is accepted; any other name is treated as not
    // existing.
    if (Recipient != QLatin1String(TransferRecipient))
    {
        refuse("A character with this name does not exist.");
        return;
    }
    if (Amount == 0 || Amount % CreditPacketSize != 0 ||
        Amount > static_cast<std::uint32_t>(m_TransferableCoins))
    {
        refuse("You cannot give that many coins.");
        return;
    }
    // A transfer always comes out of the transferable coins as well as the total.
    spend(static_cast<std::int32_t>(Amount), "Gift to " + Recipient.toStdString(), true);
    m_Send({test::makeIngameShopSuccess(
        false, QStringLiteral("You gave %1 coins to %2.").arg(Amount).arg(Recipient).toStdString(), m_Coins,
        m_TransferableCoins)});
    m_Report(Line);
}

// Returns the first offer with the id across all categories, or null. The pointer points into
// m_Offers, which nothing changes after construction.
const test::TTestStoreOffer* TTestWorldShop::findOffer(std::uint32_t OfferId) const
{
    for (const TCategoryOffers& Category : m_Offers)
    {
        for (const test::TTestStoreOffer& Offer : Category.offers)
        {
            if (Offer.id == OfferId)
            {
                return &Offer;
            }
        }
    }
    return nullptr;
}

void TTestWorldShop::spend(std::int32_t Coins, const std::string& What, bool FromTransferableCoins)
{
    // The total always drops, whichever part pays.
    m_Coins -= Coins;
    // The transferable part is capped at the new total. For example, from 1250 and 500, spending
    // 900 of plain coins leaves 350 and min(500, 350) = 350. A transfer of 100 from the start
    // leaves 1150 and 400.
    m_TransferableCoins =
        std::min(FromTransferableCoins ? m_TransferableCoins - Coins : m_TransferableCoins, m_Coins);
    // The new entry goes to the front with a negative amount, keeping the history newest first.
    m_History.insert(m_History.begin(),
                     {static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()), 0, -Coins, What});
}

} // namespace quelm::testworld
