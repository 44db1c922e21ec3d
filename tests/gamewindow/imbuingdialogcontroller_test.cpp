// The imbuing dialog on its real document over a replayed session's imbuing storage: the slots and
// the two modes, the choice of an imbuement, the confirmations and the messages they send.
#include "assetgenerator/generatedassets.h"
#include "enteredworldreplay.h"
#include "game/playerdata.h"
#include "game/premiumtimestorage.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/imbuingdialogcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "imbuing/imbuingstorage.h"
#include "imbuing/qmlastralsource.h"
#include "imbuing/qmlexistingimbuement.h"
#include "imbuing/qmlimbuementdata.h"
#include "imbuing/qmlimbuementslots.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessionservices.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

namespace quelm::gamewindow
{
namespace
{

namespace objects = assetgenerator::object;
using imbuing::TImbuement;
using imbuing::TImbuementSlot;
using E = EMessageDialogButtonIdentifier;

TImbuement imbuementOf(quint32 Id, const QString& Group, double SuccessRate, bool PremiumOnly = false)
{
    TImbuement Imbuement;
    Imbuement.id = Id;
    Imbuement.name = QStringLiteral("Imbuement %1").arg(Id);
    Imbuement.description = QStringLiteral("What %1 does").arg(Id);
    Imbuement.group = Group;
    Imbuement.iconId = static_cast<qint32>(Id);
    Imbuement.durationSeconds = 72000;
    Imbuement.astralSourcesNeeded = {{objects::Crystal, 5, QStringLiteral("Crystals")}};
    Imbuement.goldCost = 3000;
    Imbuement.protectionGoldCost = 10000;
    Imbuement.successRate = SuccessRate;
    Imbuement.premiumOnly = PremiumOnly;
    return Imbuement;
}

// What the session's imbuing handler sends: apply (slot, id, protection), clear (slot) and close.
struct TSentImbuingMessages
{
    explicit TSentImbuingMessages(imbuing::TImbuingProtocolMessageHandler& Handler)
    {
        using THandler = imbuing::TImbuingProtocolMessageHandler;
        QObject::connect(
            &Handler, &THandler::sendApplyImbuement, &Handler,
            [this](const protobuf::protocol::GameclientMessageApplyImbuement& Message) {
                applied.push_back({Message.slot(), Message.imbuement_id(), Message.use_protection()});
            });
        QObject::connect(&Handler, &THandler::sendApplyClearingCharm, &Handler,
                         [this](const protobuf::protocol::GameclientMessageApplyClearingCharm& Message)
                         { cleared.push_back(Message.slot()); });
        QObject::connect(&Handler, &THandler::sendCloseImbuingDialog, &Handler,
                         [this](const protobuf::protocol::GameclientMessageCloseImbuingDialog&)
                         { ++closed; });
    }

    std::vector<std::tuple<quint32, quint32, bool>> applied;
    std::vector<quint32> cleared;
    int closed = 0;
};

class ImbuingDialogControllerTest : public ::testing::Test
{
protected:
    ImbuingDialogControllerTest()
        : m_ImageProvidersRegistered(
              (quelm::shared::registerImagestripImageProviders(*m_Environment.engine()), true)),
          m_Dialog(test::TSessionServices::factory(), m_Environment.makeClientOptions(),
                   m_Environment.engine(), m_Environment.dialogParent()),
          m_Sent(handler())
    {
        m_Dialog.connectToGameSession(m_Replay.session());
    }
    ~ImbuingDialogControllerTest() override
    {
        m_Dialog.connectToGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    imbuing::TImbuingProtocolMessageHandler& handler()
    {
        return *m_Replay.session()->getImbuingProtocolMessageHandler();
    }
    imbuing::TImbuingStorage& storage() { return *m_Replay.session()->getImbuingStorage(); }

    // A ring with two slots, the second imbued; two groups on offer; crystals in stock.
    void openShrine(quint32 CrystalsInStock = 5)
    {
        refreshShrine(CrystalsInStock);
        // The dialog is made once the messages of the turn are handled.
        QCoreApplication::processEvents();
    }
    // The server's refresh of that shrine, taken when the loop turns.
    void refreshShrine(quint32 CrystalsInStock)
    {
        TImbuementSlot Imbued;
        Imbued.imbuement = imbuementOf(9, QStringLiteral("Vampirism"), 0.9);
        Imbued.remainingSeconds = 36000;
        Imbued.clearingGoldCost = 15000;
        Imbued.empty = false;
        storage().setImbuingData(objects::Ring, {TImbuementSlot{}, Imbued},
                                 {imbuementOf(2, QStringLiteral("Void"), 0.505),
                                  imbuementOf(1, QStringLiteral("Strike"), 1.0, true),
                                  imbuementOf(3, QStringLiteral("Strike"), 0.7)},
                                 {{objects::Crystal, CrystalsInStock, {}}});
        emit handler().requestShowOrRefreshImbuingDialog();
    }
    imbuing::TQmlImbuementData* data() const
    {
        return qobject_cast<imbuing::TQmlImbuementData*>(m_Dialog.currentImbuementData());
    }
    imbuing::TQmlImbuementSlots* slotObject(int Index) const
    {
        return qobject_cast<imbuing::TQmlImbuementSlots*>(m_Dialog.imbuementSlots().at(Index));
    }
    QQuickItem* documentItem(const char* pName) const
    {
        return test::itemsNamed(m_Dialog.dialogQuickItem(), QString::fromLatin1(pName)).value(0);
    }
    static QString messageOf(const TMessageDialogController& Dialog)
    {
        return Dialog.dialogQuickItem() ? Dialog.dialogQuickItem()->property("message").toString()
                                        : QString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    bool m_ImageProvidersRegistered;
    TImbuingDialogController m_Dialog;
    TSentImbuingMessages m_Sent;
};

TEST_F(ImbuingDialogControllerTest, ShowsTheSlotsAndTheChoiceOfTheFirstCategory)
{
    openShrine();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Dialog.dialogQuickItem()->property("controller").value<QObject*>(), &m_Dialog);
    ASSERT_EQ(m_Dialog.imbuementSlots().size(), 3);
    struct TSlotRow
    {
        bool active, available;
        QString image;
    };
    const TSlotRow Rows[] = {{true, true, QStringLiteral("/images/imbuing/imbuing-slot-empty.png")},
                             {false, true, QStringLiteral("image://imbuement-icons/9")},
                             {false, false, QStringLiteral("/images/imbuing/imbuing-slot-locked.png")}};
    for (int Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(slotObject(Index)->slotId(), Index);
        EXPECT_EQ(slotObject(Index)->isActiveInUi(), Rows[Index].active) << Index;
        EXPECT_EQ(slotObject(Index)->isAvailableForImbuement(), Rows[Index].available) << Index;
        EXPECT_EQ(slotObject(Index)->imageSource(), Rows[Index].image) << Index;
    }
    EXPECT_TRUE(m_Dialog.imbuedItemAppearanceInstance().isValid());
    EXPECT_EQ(m_Dialog.imbuementCategories(),
              (QStringList{QStringLiteral("Strike"), QStringLiteral("Void")}));
    EXPECT_EQ(m_Dialog.imbuementNamesForCategory(),
              (QStringList{QStringLiteral("Imbuement 1") + qtTrId("imbuing_premium_mark"),
                           QStringLiteral("Imbuement 3")}));
    ASSERT_NE(data(), nullptr);
    EXPECT_EQ(data()->name(), QStringLiteral("Imbuement 1"));
    EXPECT_EQ(m_Dialog.existingImbuement(), nullptr);
    // One source needed, three shown.
    const QList<QObject*> Sources = data()->astralSources();
    ASSERT_EQ(Sources.size(), 3);
    EXPECT_EQ(Sources[0]->property("name").toString(), QStringLiteral("Crystals"));
    EXPECT_TRUE(Sources[0]->property("hasEnoughToImbue").toBool());
    EXPECT_TRUE(Sources[1]->property("name").toString().isEmpty());
    EXPECT_TRUE(Sources[2]->property("resourceString").toString().isEmpty());
    EXPECT_TRUE(data()->enoughAstralSourcesForImbuement());

    // The document shows the choice mode with the combo boxes set by the controller.
    EXPECT_FALSE(m_Dialog.dialogQuickItem()->property("editingExistingImbuement").toBool());
    EXPECT_EQ(documentItem("categoriesCombobox")->property("currentIndex").toInt(), 0);
    EXPECT_EQ(documentItem("imbuementCombobox")->property("currentIndex").toInt(), 0);
    EXPECT_TRUE(documentItem("imbueButton")->isVisible());
    EXPECT_FALSE(documentItem("clearButton")->isVisible());
}

TEST_F(ImbuingDialogControllerTest, ChoosingKeepsTheImbuementAcrossRefreshesAndFollowsTheCategory)
{
    openShrine();
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    // The second category, through its combo box as the player picks it.
    documentItem("categoriesCombobox")->setProperty("currentIndex", 1);
    ASSERT_NE(data(), nullptr);
    EXPECT_EQ(data()->name(), QStringLiteral("Imbuement 2"));
    EXPECT_EQ(m_Dialog.imbuementNamesForCategory(), QStringList{QStringLiteral("Imbuement 2")});
    EXPECT_EQ(documentItem("imbuementCombobox")->property("currentIndex").toInt(), 0);

    // A refresh that still offers it keeps it; one that does not falls back to the first category.
    openShrine();
    EXPECT_EQ(data()->name(), QStringLiteral("Imbuement 2"));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), pDocument);
    storage().setImbuingData(objects::Ring, {TImbuementSlot{}},
                             {imbuementOf(3, QStringLiteral("Strike"), 0.7)}, {});
    // The open dialog takes the storage's change once the loop turns.
    QCoreApplication::processEvents();
    EXPECT_EQ(data()->name(), QStringLiteral("Imbuement 3"));
    EXPECT_FALSE(data()->enoughAstralSourcesForImbuement());
    EXPECT_EQ(data()->astralSources().at(0)->property("resourceString").toString(),
              qtTrId("imbuing_resource_count").arg(QStringLiteral("0"), QStringLiteral("5")));

    // A refresh without any imbuement gives the placeholder.
    storage().setImbuingData(objects::Ring, {TImbuementSlot{}}, {}, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Dialog.imbuementCategories(), QStringList{QStringLiteral("-")});
    ASSERT_NE(data(), nullptr);
    EXPECT_TRUE(data()->isDummyWhenNoImbuementAvailable());
    EXPECT_EQ(data()->description(), qtTrId("imbuing_nothing_available"));
    EXPECT_TRUE(pDocument->property("noImbuementAvailable").toBool());
    // The placeholder is never applied.
    m_Dialog.requestImbue(false);
    m_Dialog.imbueConfirmation().onDialogButtonClicked(static_cast<int>(E::Yes));
    EXPECT_TRUE(m_Sent.applied.empty());
}

TEST_F(ImbuingDialogControllerTest, ImbuingAsksWithTheChanceAndCostAndSendsOnlyOnYes)
{
    const test::TTestTranslator Translator(
        {{"imbuing_confirm_imbuing_text", "%1|%2|%3"}, {"imbuing_confirm_clearing_text", "%1|%2"}});
    openShrine();
    documentItem("categoriesCombobox")->setProperty("currentIndex", 1);
    struct TCase
    {
        bool protection;
        QString text;
    };
    for (const TCase& Case : {TCase{false, QStringLiteral("Imbuement 2|50|3,000")},
                              TCase{true, QStringLiteral("Imbuement 2|100|13,000")}})
    {
        m_Dialog.requestImbue(Case.protection);
        EXPECT_EQ(messageOf(m_Dialog.imbueConfirmation()), Case.text);
        m_Dialog.imbueConfirmation().onDialogButtonClicked(static_cast<int>(E::No));
        EXPECT_TRUE(m_Sent.applied.empty());
    }
    m_Dialog.requestImbue(true);
    m_Dialog.imbueConfirmation().onDialogButtonClicked(static_cast<int>(E::Yes));
    ASSERT_EQ(m_Sent.applied.size(), 1U);
    EXPECT_EQ(m_Sent.applied[0], std::make_tuple(0U, 2U, true));

    // The occupied slot shows its imbuement and offers to clear it; a new slot starts unprotected.
    documentItem("useProtectionButton")->setProperty("checked", true);
    m_Dialog.requestSelectImbuementSlot(1);
    EXPECT_FALSE(documentItem("useProtectionButton")->property("checked").toBool());
    ASSERT_NE(m_Dialog.existingImbuement(), nullptr);
    EXPECT_TRUE(m_Dialog.dialogQuickItem()->property("editingExistingImbuement").toBool());
    EXPECT_EQ(m_Dialog.imbuementCategories(), QStringList{QStringLiteral("Vampirism")});
    EXPECT_DOUBLE_EQ(m_Dialog.existingImbuement()->property("remainingDurationPercentage").toDouble(), 0.5);
    EXPECT_TRUE(documentItem("clearButton")->isVisible());
    m_Dialog.requestClearImbuement();
    EXPECT_EQ(messageOf(m_Dialog.clearingConfirmation()), QStringLiteral("15,000|Imbuement 9"));
    m_Dialog.clearingConfirmation().onDialogButtonClicked(static_cast<int>(E::Yes));
    EXPECT_EQ(m_Sent.cleared, std::vector<quint32>{1});
    // The locked third cell and the selected slot change nothing.
    m_Dialog.requestSelectImbuementSlot(1);
    m_Dialog.requestSelectImbuementSlot(3);
    EXPECT_TRUE(slotObject(1)->isActiveInUi());
}

TEST_F(ImbuingDialogControllerTest, TellsTheServerOfEveryCloseOfAnOpenDialogOnly)
{
    m_Dialog.closeDialog();
    m_Dialog.connectToGameSession(m_Replay.session());
    EXPECT_EQ(m_Sent.closed, 0);

    openShrine();
    emit handler().requestShowResultDialog(QStringLiteral("<b>Done</b>"));
    QCoreApplication::processEvents();
    EXPECT_EQ(messageOf(m_Dialog.resultDialog()), QStringLiteral("<b>Done</b>"));
    // The server's own close request is answered too.
    emit handler().requestCloseImbuingDialog();
    EXPECT_EQ(m_Sent.closed, 1);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Dialog.resultDialog().dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Dialog.imbuementSlots().isEmpty());
    EXPECT_EQ(m_Dialog.currentImbuementData(), nullptr);
    EXPECT_FALSE(m_Dialog.imbuedItemAppearanceInstance().isValid());

    openShrine();
    QTest::keyClick(m_Environment.window(), Qt::Key_Return);
    m_Dialog.requestClose();
    EXPECT_EQ(m_Sent.closed, 2);
    openShrine();
    m_Dialog.connectToGameSession(nullptr);
    EXPECT_EQ(m_Sent.closed, 3);
    // Without a session nothing is asked or sent.
    m_Dialog.requestImbue(false);
    m_Dialog.requestClearImbuement();
    EXPECT_EQ(m_Dialog.imbueConfirmation().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Dialog.totalGoldBalanceString(), qtTrId("dummy_unknown"));
    EXPECT_EQ(m_Dialog.totalGoldBalance(), 0U);
}

// The shrine's keys: the dialog has them at opening and keeps them on Tab; Return and Enter do
// nothing, Escape leaves the shrine as the close button does.
TEST_F(ImbuingDialogControllerTest, EscapeLeavesTheShrineAndReturnDoesNothing)
{
    ASSERT_TRUE(m_Environment.showWindow(900, 700));
    QQuickWindow* pWindow = m_Environment.window();
    openShrine();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(test::holdsKeys(m_Dialog.dialogQuickItem())) << test::keyHolder(pWindow);
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Return})
    {
        test::pressKey(pWindow, Key);
        EXPECT_NE(m_Dialog.dialogQuickItem(), nullptr) << Key;
        EXPECT_TRUE(test::holdsKeys(m_Dialog.dialogQuickItem())) << Key << ": " << test::keyHolder(pWindow);
    }
    EXPECT_EQ(m_Sent.closed, 0);
    EXPECT_TRUE(m_Sent.applied.empty());
    test::pressKey(pWindow, Qt::Key_Escape);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Sent.closed, 1);
}

// The server opens and closes the shrine a thousand times in what the client reads at once: no
// dialog is made, though the server is told of each close as of an open dialog's. A burst that ends
// with the shrine open makes one dialog, which shows the last refresh.
TEST_F(ImbuingDialogControllerTest, AThousandShrinesOpenedAndClosedInOneReadMakeNoDialog)
{
    // What one dialog shown and closed again changes among the window's items.
    QSignalSpy Changed(m_Environment.dialogParent(), &QQuickItem::childrenChanged);
    openShrine();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    const int Slots = m_Dialog.imbuementSlots().size();
    emit handler().requestCloseImbuingDialog();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int OneDialog = Changed.count();
    ASSERT_GT(OneDialog, 0);
    Changed.clear();

    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        storage().setImbuingData(objects::Ring, {TImbuementSlot{}},
                                 {imbuementOf(2, QStringLiteral("Void"), 0.5)}, {});
        emit handler().requestShowOrRefreshImbuingDialog();
        emit handler().requestCloseImbuingDialog();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Changed.count(), 0);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Sent.closed, 1001);

    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        emit handler().requestShowOrRefreshImbuingDialog();
        emit handler().requestCloseImbuingDialog();
    }
    openShrine();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Dialog.imbuementSlots().size(), Slots);
    EXPECT_GT(Changed.count(), 0);
    EXPECT_LT(Changed.count(), OneDialog) << "more than one dialog was made";
}

// A thousand imbuing results in what the client reads at once show one message with the last.
TEST_F(ImbuingDialogControllerTest, AThousandResultsInOneReadShowOneMessageWithTheLast)
{
    openShrine();
    test::expectAThousandMessagesShowOnceWithTheLast(
        m_Dialog.resultDialog(), m_Environment.dialogParent(),
        [this](const QString& Text)
        {
            protobuf::protocol::GameserverMessageShowMessageDialog message;
            message.set_dialog_type(protobuf::protocol::MESSAGE_DIALOG_TYPE_IMBUING_1);
            message.set_text(Text.toStdString());
            handler().handleShowMessageDialogMessage(message);
        });
}

// The client's own closes (the player's, or another dialog's taking the place) of shrines the server
// opens again and again in one read are told once per turn; the server's own close requests are each
// answered, as above.
TEST_F(ImbuingDialogControllerTest, TheClientsOwnClosesOfOneTurnAreToldOnce)
{
    openShrine();
    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        m_Dialog.requestClose();
        emit handler().requestShowOrRefreshImbuingDialog();
    }
    EXPECT_EQ(m_Sent.closed, 1);
    QCoreApplication::processEvents();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << "the last request opens the shrine again";
    m_Dialog.requestClose();
    EXPECT_EQ(m_Sent.closed, 2);
}

// An open shrine the server refreshes a thousand times in one read, the stock changing each time,
// shows the last refresh's stock in the sources it shows already; refreshes that change nothing
// change nothing, and the item keeps its picture. A refresh that offers another choice builds it.
TEST_F(ImbuingDialogControllerTest, AThousandRefreshesOfAnOpenShrineChangeOnlyTheStockItShows)
{
    openShrine();
    QSignalSpy Rebuilt(&m_Dialog, &TImbuingDialogController::imbuingQmlDataChanged);
    QSignalSpy Pictured(&m_Dialog, &TImbuingDialogController::imbuedItemAppearanceChanged);
    const QVariant Picture = m_Dialog.imbuedItemAppearanceInstance();
    QObject* const pSlot = m_Dialog.imbuementSlots().at(0);
    for (quint32 crystals = 1; crystals <= 1000; ++crystals)
    {
        refreshShrine(crystals);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(Rebuilt.count(), 0);
    EXPECT_EQ(Pictured.count(), 0);
    EXPECT_EQ(m_Dialog.imbuedItemAppearanceInstance(), Picture);
    EXPECT_EQ(m_Dialog.imbuementSlots().at(0), pSlot);
    ASSERT_NE(data(), nullptr);
    EXPECT_EQ(data()->astralSources().at(0)->property("resourceString").toString(),
              qtTrId("imbuing_resource_count").arg(QStringLiteral("1000"), QStringLiteral("5")));
    EXPECT_TRUE(data()->enoughAstralSourcesForImbuement());
    QObject* const pData = data();
    refreshShrine(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(data()->enoughAstralSourcesForImbuement());
    EXPECT_EQ(data()->astralSources().at(0)->property("resourceString").toString(),
              qtTrId("imbuing_resource_count").arg(QStringLiteral("1"), QStringLiteral("5")));
    for (int refresh = 0; refresh < 1000; ++refresh)
    {
        emit handler().requestShowOrRefreshImbuingDialog();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Rebuilt.count(), 0);
    EXPECT_EQ(data(), pData);
    storage().setImbuingData(objects::Ring, {TImbuementSlot{}},
                             {imbuementOf(3, QStringLiteral("Strike"), 0.7)}, {{objects::Crystal, 7, {}}});
    QCoreApplication::processEvents();
    EXPECT_EQ(Rebuilt.count(), 1);
    EXPECT_EQ(data()->name(), QStringLiteral("Imbuement 3"));
}

TEST_F(ImbuingDialogControllerTest, PremiumOnlyImbuementNeedsPremiumAndTheGoldItCosts)
{
    auto pPremium = std::make_shared<game::TPremiumTimeStorage>(m_Replay.session()->getClockService());
    m_Dialog.setPremiumTimeStorage(pPremium);
    EXPECT_FALSE(m_Dialog.isPremium());
    m_Replay.session()->getPlayerData()->setBankBalance(3000);
    ASSERT_TRUE(test::waitUntil([this] { return m_Dialog.totalGoldBalance() == 3000; }));
    openShrine();
    // The first imbuement is for premium characters only: its button leads to the shop.
    QQuickItem* pPremiumButton = documentItem("premiumStatusButton");
    QQuickItem* pImbueButton = documentItem("imbueButton");
    EXPECT_TRUE(pPremiumButton->property("enabled").toBool());
    EXPECT_FALSE(pImbueButton->property("enabled").toBool());
    pPremium->setPremiumTime(true, 0xFFFFFFFF);
    EXPECT_TRUE(m_Dialog.isPremium());
    EXPECT_FALSE(pPremiumButton->property("enabled").toBool());
    EXPECT_TRUE(pPremiumButton->property("checked").toBool());
    // Exactly the price is enough; the protection on top is not.
    EXPECT_TRUE(pImbueButton->property("enabled").toBool());
    EXPECT_FALSE(documentItem("imbuementPriceView")->property("tooLowBalance").toBool());
    m_Replay.session()->getPlayerData()->setBankBalance(2999);
    // The document learns of the gold at the next turn of the event loop.
    ASSERT_TRUE(test::waitUntil(
        [this] { return documentItem("imbuementPriceView")->property("tooLowBalance").toBool(); }));
    EXPECT_FALSE(pImbueButton->property("enabled").toBool());
    QSignalSpy Published(&m_Dialog, &TImbuingDialogController::publishGameAction);
    m_Dialog.requestOpenStoreWithPremiumCategory();
    ASSERT_EQ(Published.size(), 1);
    EXPECT_EQ(std::static_pointer_cast<input::TGameActionOpenStoreWithServiceType>(
                  Published.at(0).first().value<std::shared_ptr<input::IGameAction>>())
                  ->getServiceType(),
              2);
}

} // namespace
} // namespace quelm::gamewindow
