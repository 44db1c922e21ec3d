// The market dialog's controller against a stand-in document that only holds the model properties.
#include "gamewindow/marketcontroller.h"
#include "qmldocumentenvironment.h"

#include "game/playerdata.h"
#include "market/marketcategory.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "store/storestorage.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>

#include <memory>
#include <vector>

namespace
{

using quelm::market::TMarketCategoryItem;
using quelm::market::TMarketController;
using quelm::market::TMarketProtocolMessageHandler;
using quelm::market::TMarketStorage;

constexpr const char* StandInDocument = R"(import QtQuick 2.0
Item {
    property var controller
    property var categoryModel
    property var categoryItemModel
    property int itemIndexToSelect: -2
    property string itemDetailsModel
    property string itemStatisticsModel
    property var buyOffersModel
    property var sellOffersModel
    property var historicBuyOffersModel
    property var historicSellOffersModel
    property var ownBuyOffersModel
    property var ownSellOffersModel
    property var storeCreditBalance
    property bool canCreateNewOffer
    property string creationFee
    property var maximumOfferCreationAmount
    property int selectedAppearanceTypeID
    property int tradePacketSize
}
)";

class MarketControllerTest : public ::testing::Test
{
protected:
    MarketControllerTest()
    {
        QFile Document(m_Folder.filePath(QStringLiteral("market.qml")));
        Document.open(QIODevice::WriteOnly);
        Document.write(StandInDocument);
        Document.close();
        m_pController = std::make_unique<TMarketController>(
            m_Environment.engine(), m_Environment.dialogParent(), nullptr,
            QUrl::fromLocalFile(m_Folder.filePath(QStringLiteral("market.qml"))));
        m_pStoreStorage->setTradePacketSize(25);
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketLeave,
                         [this] { ++m_MarketLeaveCount; });
        QObject::connect(m_pHandler.get(), &TMarketProtocolMessageHandler::sendMarketBrowse,
                         [this] { ++m_MarketBrowseCount; });
        m_pController->connectToSessionParts({m_pStorage, m_pHandler, m_pStoreStorage, m_pPlayerData});
    }

    QVariant documentProperty(const char* pName) const
    {
        return m_pController->dialogQuickItem()->property(pName);
    }

    // A list the document holds in a var property, as objects.
    QList<QObject*> documentRows(const char* pName) const
    {
        QVariant Value = documentProperty(pName);
        if (Value.userType() == qMetaTypeId<QJSValue>())
        {
            Value = Value.value<QJSValue>().toVariant();
        }
        QList<QObject*> Rows;
        for (const QVariant& Row : Value.toList())
        {
            Rows.append(Row.value<QObject*>());
        }
        return Rows;
    }

    static TMarketCategoryItem item(qint32 TypeId)
    {
        TMarketCategoryItem Item;
        Item.appearanceTypeId = TypeId;
        Item.marketProperties.m_Name = QStringLiteral("Item %1").arg(TypeId);
        return Item;
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    QTemporaryDir m_Folder;
    std::shared_ptr<quelm::game::TPlayerData> m_pPlayerData =
        std::make_shared<quelm::game::TPlayerData>(0, 0);
    std::shared_ptr<TMarketStorage> m_pStorage = std::make_shared<TMarketStorage>(nullptr, m_pPlayerData);
    std::shared_ptr<TMarketProtocolMessageHandler> m_pHandler =
        std::make_shared<TMarketProtocolMessageHandler>(m_pStorage);
    std::shared_ptr<quelm::store::TStoreStorage> m_pStoreStorage =
        std::make_shared<quelm::store::TStoreStorage>();
    std::unique_ptr<TMarketController> m_pController;
    int m_MarketLeaveCount = 0;
    int m_MarketBrowseCount = 0;
};

TEST_F(MarketControllerTest, TheServerOpensTheDialogWithItsModels)
{
    m_pStorage->setActiveOfferCount(99);
    emit m_pHandler->requestOpenMarketDialog();
    ASSERT_NE(m_pController->dialogQuickItem(), nullptr);
    EXPECT_EQ(documentProperty("controller").value<QObject*>(), m_pController.get());
    EXPECT_FALSE(documentRows("categoryModel").isEmpty());
    EXPECT_TRUE(documentProperty("canCreateNewOffer").toBool());
    QObject* pBalance = documentProperty("storeCreditBalance").value<QObject*>();
    ASSERT_NE(pBalance, nullptr);

    m_pStoreStorage->setBalance({1250, 1000, true});
    pBalance = documentProperty("storeCreditBalance").value<QObject*>();
    ASSERT_NE(pBalance, nullptr);
    // Plain numbers, without the coin word.
    EXPECT_EQ(pBalance->property("totalBalanceString").toString(), QStringLiteral("1,250"));

    m_pStorage->setActiveOfferCount(100);
    EXPECT_FALSE(documentProperty("canCreateNewOffer").toBool());
    m_pStorage->setActiveOfferCount(99);
    EXPECT_TRUE(documentProperty("canCreateNewOffer").toBool());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(MarketControllerTest, FeeAndPacketSizeOfTheOfferForm)
{
    m_pController->showDialog();
    struct TFee
    {
        int amount;
        int price;
        const char* fee;
    };
    for (const auto& Case :
         std::vector<TFee>{{0, 100, "20"}, {1, 0, "0"}, {-5, 100, "20"}, {100, 100000, "1,000"}})
    {
        SCOPED_TRACE(testing::Message() << Case.amount << " x " << Case.price);
        m_pController->onMarketFeeRequest(Case.amount, Case.price);
        EXPECT_EQ(documentProperty("creationFee").toString(), QString::fromUtf8(Case.fee));
    }

    m_pController->onMarketCategoryItemSelected(quelm::market::MarketCoinAppearanceTypeId);
    EXPECT_EQ(documentProperty("tradePacketSize").toInt(), 25);
    EXPECT_EQ(documentProperty("selectedAppearanceTypeID").toInt(),
              quelm::market::MarketCoinAppearanceTypeId);
    m_pController->onMarketCategoryItemSelected(3031);
    EXPECT_EQ(documentProperty("tradePacketSize").toInt(), 1);
    EXPECT_EQ(m_MarketBrowseCount, 2);

    // An unknown offer kind is logged, not thrown into the dialog.
    m_pController->onMarketOfferMaximumAmountRequest(QStringLiteral("swap"), 10);
    m_pController->onMarketOfferCreate(QStringLiteral("Buy"), 1, 10, false);
}

TEST_F(MarketControllerTest, ANewItemListKeepsTheSelectionOnlyWhileItHoldsTheItem)
{
    m_pController->showDialog();
    m_pController->onMarketCategoryItemSelected(quelm::market::MarketCoinAppearanceTypeId);

    emit m_pStorage->categoryItemListUpdated({item(3031), item(quelm::market::MarketCoinAppearanceTypeId)});
    EXPECT_EQ(documentProperty("itemIndexToSelect").toInt(), 1);
    EXPECT_EQ(documentRows("categoryItemModel").size(), 2);
    EXPECT_EQ(m_pController->selectedAppearanceTypeId(), quelm::market::MarketCoinAppearanceTypeId);
    EXPECT_EQ(documentProperty("tradePacketSize").toInt(), 25);

    emit m_pStorage->categoryItemListUpdated({item(3031), item(3032)});
    EXPECT_EQ(documentProperty("itemIndexToSelect").toInt(), -1);
    EXPECT_EQ(m_pController->selectedAppearanceTypeId(), 0);
    EXPECT_EQ(documentProperty("selectedAppearanceTypeID").toInt(), 0);
    EXPECT_EQ(documentProperty("tradePacketSize").toInt(), 1);
    const QList<QObject*> Rows = documentRows("categoryItemModel");
    ASSERT_EQ(Rows.size(), 2);
    EXPECT_EQ(Rows[1]->property("appearanceTypeID").toInt(), 3032);
}

TEST_F(MarketControllerTest, ClosingByThePlayerOrTheServerTellsTheServer)
{
    struct TCase
    {
        const char* pName;
        std::function<void()> close;
    };
    const std::vector<TCase> Cases{
        {"close button", [this] { m_pController->onCloseButtonPressed(); }},
        {"server leaves", [this] { m_pHandler->handleMarketLeaveMessage({}); }},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.pName);
        m_MarketLeaveCount = 0;
        m_pController->showDialog();
        m_pController->onMarketCategoryItemSelected(3031);
        ASSERT_NE(m_pController->dialogQuickItem(), nullptr);
        Case.close();
        EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
        EXPECT_EQ(m_MarketLeaveCount, 1);
        EXPECT_EQ(m_pController->selectedAppearanceTypeId(), 0);
    }
}

TEST_F(MarketControllerTest, ASessionChangeClosesTheDialogWithoutTellingTheServer)
{
    m_pController->showDialog();
    ASSERT_NE(m_pController->dialogQuickItem(), nullptr);
    EXPECT_EQ(m_pController->totalBalance(), QStringLiteral("0"));

    m_pController->connectToGameSession(nullptr);
    EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
    EXPECT_EQ(m_MarketLeaveCount, 0);
    for (const QString& Text :
         {m_pController->bankBalance(), m_pController->inventoryBalance(), m_pController->totalBalance()})
    {
        EXPECT_EQ(Text, QStringLiteral("-"));
    }
    // Without a session the old handler no longer reaches the controller.
    emit m_pHandler->requestOpenMarketDialog();
    EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
}

TEST_F(MarketControllerTest, MarketMessagesShowWhileTheMarketIsClosed)
{
    ASSERT_EQ(m_pController->dialogQuickItem(), nullptr);
    emit m_pHandler->requestMarketMessageDialog(QStringLiteral("Offer created."));
    auto* pMessageItem = m_pController->messageDialog().dialogQuickItem();
    ASSERT_NE(pMessageItem, nullptr);
    EXPECT_EQ(pMessageItem->property("message").toString(), QStringLiteral("Offer created."));

    emit m_pController->messageDialog().acceptClicked();
    EXPECT_EQ(m_pController->messageDialog().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_pController->dialogQuickItem(), nullptr);
}

} // namespace
