// The dialog base and the one stack, with real message dialog documents in a window.
#include "config/clientoptions.h"
#include "gamewindow/characterselectioncontroller.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/marketcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/waitdialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "qmldocumentenvironment.h"
#include "shared/ovconnectionmanager.h"
#include "support/documentinput.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

#include <functional>
#include <memory>

namespace
{

using quelm::gamewindow::okButton;
using quelm::gamewindow::TDialogControllerBase;
using quelm::gamewindow::TDialogStackController;
using quelm::gamewindow::TMessageDialogController;

class DialogStackTest : public ::testing::Test
{
protected:
    DialogStackTest()
        : m_pFilters(std::make_shared<quelm::input::TEventFilterManager>(nullptr, nullptr, nullptr)),
          m_pStack(std::make_shared<TDialogStackController>(m_pFilters))
    {
        TDialogControllerBase::setDialogStack(m_pStack);
    }

    ~DialogStackTest() override
    {
        TDialogControllerBase::setDialogStack(nullptr);
        TDialogControllerBase::setCloseContextMenu(nullptr);
    }

    std::unique_ptr<TMessageDialogController> makeDialog()
    {
        return std::make_unique<TMessageDialogController>(m_Environment.engine(),
                                                          m_Environment.dialogParent());
    }

    static bool shown(const TMessageDialogController& Dialog)
    {
        return Dialog.mouseShieldItem() != nullptr && Dialog.mouseShieldItem()->isVisible() &&
               Dialog.dialogQuickItem()->isVisible();
    }

    // A document of the test's own, in a folder that lasts as long as the test; empty when it
    // cannot be written.
    QUrl writeDocument(const QString& Name, const char* pText)
    {
        QFile File(m_Folder.filePath(Name));
        if (!File.open(QIODevice::WriteOnly) || File.write(pText) < 0)
        {
            return QUrl();
        }
        return QUrl::fromLocalFile(File.fileName());
    }

    QTemporaryDir m_Folder;
    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::input::TEventFilterManager> m_pFilters;
    std::shared_ptr<TDialogStackController> m_pStack;
};

TEST_F(DialogStackTest, OnlyTheMostRecentlyShownDialogIsVisible)
{
    auto pA = makeDialog();
    auto pB = makeDialog();
    pA->showMessage("A", "first", okButton());
    pB->showMessage("B", "second", okButton());
    EXPECT_FALSE(shown(*pA));
    EXPECT_TRUE(shown(*pB));

    // Showing A again moves it up; B stays in the stack, hidden.
    pA->show();
    EXPECT_TRUE(shown(*pA));
    EXPECT_FALSE(shown(*pB));
    EXPECT_EQ(m_pStack->dialogs().size(), 2u);

    pA->closeDialog();
    EXPECT_TRUE(shown(*pB));
    EXPECT_EQ(m_pStack->dialogs(), std::vector<TDialogControllerBase*>{pB.get()});
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(DialogStackTest, FocusFollowsWhetherAnyDialogIsShown)
{
    QSignalSpy Request(m_pFilters.get(), &quelm::input::TEventFilterManager::requestDialogFocus);
    QSignalSpy Release(m_pFilters.get(), &quelm::input::TEventFilterManager::releaseDialogFocus);
    auto pA = makeDialog();
    auto pB = makeDialog();
    pA->showMessage("A", "first", okButton());
    pB->showMessage("B", "second", okButton());
    EXPECT_EQ(Request.count(), 2);

    // Hiding the lower one keeps the top visible and asks for the focus again.
    pA->hide();
    EXPECT_EQ(Request.count(), 3);
    EXPECT_EQ(Release.count(), 0);
    EXPECT_TRUE(shown(*pB));
    EXPECT_TRUE(TDialogControllerBase::isAnyDialogOpen());

    pB->closeDialog();
    EXPECT_EQ(Release.count(), 1);
    EXPECT_FALSE(TDialogControllerBase::isAnyDialogOpen());
}

TEST_F(DialogStackTest, DestroyingAShownControllerShowsTheDialogBelow)
{
    auto pA = makeDialog();
    auto pB = makeDialog();
    pA->showMessage("A", "first", okButton());
    pB->showMessage("B", "second", okButton());
    pB.reset();
    EXPECT_TRUE(shown(*pA));
    EXPECT_EQ(m_pStack->dialogs(), std::vector<TDialogControllerBase*>{pA.get()});
}

// The window closing at exit releases controllers whose dialogs are shown; their documents react
// to being hidden and must not reach the half-destroyed controller.
TEST_F(DialogStackTest, ReleasingAShownControllerOfEveryKindLeavesTheDocumentWithoutIt)
{
    using TMake = std::function<std::unique_ptr<TDialogControllerBase>()>;
    QQmlEngine* pEngine = m_Environment.engine();
    QQuickItem* pParent = m_Environment.dialogParent();
    const std::shared_ptr<quelm::config::TClientOptions> pOptions = m_Environment.makeClientOptions();
    const std::pair<const char*, TMake> Kinds[] = {
        {"message", [&] { return std::make_unique<TMessageDialogController>(pEngine, pParent); }},
        {"wait",
         [&]
         {
             return std::make_unique<quelm::gamewindow::TWaitDialogController>(
                 std::make_shared<quelm::test::TFakeClockService>(), pEngine, pParent);
         }},
        {"enter text",
         [&]
         {
             return std::make_unique<quelm::gamewindow::TGenericEnterTextDialogController>(
                 "Caption", "Text", 10, pEngine, pParent);
         }},
        {"character list",
         [&]
         {
             auto pController = std::make_unique<quelm::gamewindow::TCharacterSelectionController>(
                 pOptions, pEngine, pParent);
             quelm::authentication::TCharacterData Character;
             Character.name = QStringLiteral("Adam");
             Character.worldId = 1;
             quelm::authentication::TWorldData World;
             World.id = 1;
             World.name = QStringLiteral("World1");
             pController->setCharactersAndWorlds({Character}, {{1, World}});
             return pController;
         }},
        {"market", [&] { return std::make_unique<quelm::market::TMarketController>(pEngine, pParent); }},
    };
    for (const auto& [pName, make] : Kinds)
    {
        auto pBelow = makeDialog();
        pBelow->showMessage("Below", "below", okButton());
        std::unique_ptr<TDialogControllerBase> pController = make();
        pController->loadDialogQuickItem();
        pController->show();
        QPointer<QQuickItem> pDocument = pController->dialogQuickItem();
        ASSERT_TRUE(pDocument) << pName;
        ASSERT_TRUE(pDocument->isVisible()) << pName;

        // The document reacts to being hidden while the controller goes; it goes with it.
        pController.reset();
        EXPECT_TRUE(shown(*pBelow)) << pName;
        EXPECT_EQ(m_pStack->dialogs(), std::vector<TDialogControllerBase*>{pBelow.get()}) << pName;
        EXPECT_FALSE(pDocument) << pName;
        pBelow.reset();
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(DialogStackTest, ShowingADialogClosesAnOpenContextMenuFirst)
{
    int Closed = 0;
    std::size_t DialogsWhenClosed = 99;
    TDialogControllerBase::setCloseContextMenu(
        [&]()
        {
            ++Closed;
            DialogsWhenClosed = m_pStack->dialogs().size();
        });
    auto pA = makeDialog();
    pA->showMessage("A", "first", okButton());
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(DialogsWhenClosed, 0u);
}

TEST_F(DialogStackTest, ClosingWithoutItemsOnlyReportsTheClose)
{
    auto pA = makeDialog();
    QSignalSpy Closed(pA.get(), &TDialogControllerBase::closedDialog);
    QSignalSpy Release(m_pFilters.get(), &quelm::input::TEventFilterManager::releaseDialogFocus);
    pA->closeDialog();
    EXPECT_EQ(Closed.count(), 1);
    EXPECT_EQ(Release.count(), 0);
    EXPECT_EQ(pA->mouseShieldItem(), nullptr);
}

TEST_F(DialogStackTest, TheDocumentIsCreatedOnceAndAnewAfterAClose)
{
    auto pA = makeDialog();
    pA->loadDialogQuickItem();
    QQuickItem* pFirst = pA->dialogQuickItem();
    ASSERT_NE(pFirst, nullptr);
    pA->loadDialogQuickItem();
    EXPECT_EQ(pA->dialogQuickItem(), pFirst);
    EXPECT_EQ(pFirst->parentItem(), pA->dialogPlaceholderItem());
    EXPECT_EQ(pFirst->property("controller").value<QObject*>(), pA.get());

    pA->closeDialog();
    EXPECT_EQ(pA->dialogQuickItem(), nullptr);
    pA->loadDialogQuickItem();
    EXPECT_NE(pA->dialogQuickItem(), nullptr);
    EXPECT_NE(pA->mouseShieldItem(), nullptr);
}

TEST_F(DialogStackTest, TheShieldCoverFollowsTheFlagOnceTheShieldExists)
{
    auto pA = makeDialog();
    pA->setMouseShieldVisible(true);
    pA->loadDialogQuickItem();
    EXPECT_FALSE(pA->mouseShieldItem()->property("mouseShieldVisible").toBool());
    pA->setMouseShieldVisible(true);
    EXPECT_TRUE(pA->mouseShieldItem()->property("mouseShieldVisible").toBool());
    // A shield made anew takes the stored flag at once.
    pA->closeDialog();
    pA->loadDialogQuickItem();
    EXPECT_TRUE(pA->mouseShieldItem()->property("mouseShieldVisible").toBool());
}

TEST_F(DialogStackTest, WithoutAStackShowAndHideOnlySetTheVisibility)
{
    TDialogControllerBase::setDialogStack(nullptr);
    auto pA = makeDialog();
    pA->showMessage("A", "first", okButton());
    EXPECT_TRUE(shown(*pA));
    EXPECT_FALSE(TDialogControllerBase::isAnyDialogOpen());
    pA->hide();
    EXPECT_FALSE(pA->mouseShieldItem()->isVisible());
}

// A dialog showing a document that the test writes.
class TTestDocumentDialog : public TDialogControllerBase
{
public:
    TTestDocumentDialog(QUrl DocumentUrl, QQmlEngine* pEngine, QQuickItem* pParentItem)
        : TDialogControllerBase(pEngine, pParentItem), m_DocumentUrl(std::move(DocumentUrl))
    {
    }

    void loadDialogQuickItem() override { createDialogDocument(m_DocumentUrl); }

private:
    QUrl m_DocumentUrl;
};

// A dialog of three pages: a field on the first two, then on the first the field that takes the keys
// at opening, on the second another field; nothing that takes keys on the third.
const char PagedDialogDocument[] = R"(import QtQuick 2.5
import "qrc:/qmlcomponents"

QuelmDialog {
    property var controller: null
    property int page: 0
    initialFocusItem: first
    QuelmTextField { objectName: "both"; visible: page < 2 }
    QuelmTextField { id: first; objectName: "first"; visible: page === 0 }
    QuelmTextField { objectName: "second"; visible: page === 1 }
}
)";

// The page of a dialog may change while another dialog covers it. Shown again, it gives the keys to
// the item that had them while that is still shown, else to its first item while that is shown,
// else to the first shown item that takes keys, else to itself: never to an item out of sight.
TEST_F(DialogStackTest, ADialogShownAgainGivesTheKeysToAShownItemOfItsPageAsItIsNow)
{
    const QUrl Document = writeDocument(QStringLiteral("PagedDialog.qml"), PagedDialogDocument);
    ASSERT_FALSE(Document.isEmpty());
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    struct TCase
    {
        const char* name;
        int pageWhenCovered;
        const char* holderWhenCovered;
        int pageWhenShownAgain;
        // Null: the dialog itself.
        const char* holderShownAgain;
    };
    const TCase Cases[] = {
        {"the holder still shown", 1, "second", 1, "second"},
        {"the holder hidden, the first item shown", 1, "second", 0, "first"},
        {"the holder and the first item hidden", 0, "first", 1, "both"},
        {"nothing shown takes keys", 0, "first", 2, nullptr},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        TTestDocumentDialog Dialog(Document, m_Environment.engine(), m_Environment.dialogParent());
        Dialog.loadDialogQuickItem();
        QQuickItem* pDocument = Dialog.dialogQuickItem();
        pDocument->setProperty("page", Case.pageWhenCovered);
        Dialog.show();
        const auto item = [pDocument](const char* pName)
        { return pDocument->findChild<QQuickItem*>(QString::fromLatin1(pName)); };
        item(Case.holderWhenCovered)->forceActiveFocus();
        auto pCover = makeDialog();
        pCover->showMessage("B", "over", okButton());
        ASSERT_TRUE(quelm::test::holdsKeys(pCover->dialogQuickItem()));
        pDocument->setProperty("page", Case.pageWhenShownAgain);
        pCover->closeDialog();
        QQuickItem* pExpected = Case.holderShownAgain != nullptr ? item(Case.holderShownAgain) : pDocument;
        EXPECT_TRUE(quelm::test::holdsKeys(pExpected)) << quelm::test::keyHolder(m_Environment.window());
        EXPECT_TRUE(pExpected->isVisible());
        Dialog.closeDialog();
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// A dialog whose document moves the keys by itself, when told to: at once or on the next turn of a
// timer, to its second field or to itself; the second field can be hidden.
const char KeyMovingDialogDocument[] = R"(import QtQuick 2.5
import "qrc:/qmlcomponents"

QuelmDialog {
    id: keyMovingDialog
    property var controller: null
    property string keysTo: ""
    property bool later: false
    property bool moved: false
    property bool chosenShown: true
    function moveKeys() {
        (keysTo === "dialog" ? keyMovingDialog : chosen).forceActiveFocus()
        moved = true
    }
    initialFocusItem: first
    onKeysToChanged: later ? timer.start() : moveKeys()
    QuelmTextField { id: first; objectName: "first" }
    QuelmTextField { id: chosen; objectName: "chosen"; visible: chosenShown }
    Timer { id: timer; interval: 1; onTriggered: keyMovingDialog.moveKeys() }
}
)";

// A covered dialog whose document moves the keys (a timer, a model change) never takes them from the
// dialog on top: the letters typed go on into the field that had them there, or into a shown field of
// the top's page when that one was hidden meanwhile. Shown again, the covered dialog gives the keys to
// the item its document chose.
TEST_F(DialogStackTest, ACoveredDialogThatMovesTheKeysLeavesThemWithTheDialogOnTop)
{
    const QUrl Document = writeDocument(QStringLiteral("KeyMovingDialog.qml"), KeyMovingDialogDocument);
    ASSERT_FALSE(Document.isEmpty());
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        const char* name;
        const char* keysTo;
        bool later;
        // The top's field that had the keys is hidden before the dialog below moves them.
        bool topFieldHidden = false;
    };
    const TCase Cases[] = {
        {"a property set gives a field the keys", "chosen", false},
        {"a timer gives a field the keys", "chosen", true},
        {"a property set gives the dialog itself the keys", "dialog", false},
        {"a timer gives the dialog itself the keys", "dialog", true},
        {"a timer gives a field the keys while the top's field is hidden", "chosen", true, true},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        TTestDocumentDialog Below(Document, m_Environment.engine(), m_Environment.dialogParent());
        TTestDocumentDialog Top(Document, m_Environment.engine(), m_Environment.dialogParent());
        Below.loadDialogQuickItem();
        Top.loadDialogQuickItem();
        QQuickItem* pBelow = Below.dialogQuickItem();
        QQuickItem* pTop = Top.dialogQuickItem();
        const auto item = [](QQuickItem* pDocument, const char* pName)
        { return pDocument->findChild<QQuickItem*>(QString::fromLatin1(pName)); };
        Below.show();
        ASSERT_TRUE(quelm::test::holdsKeys(item(pBelow, "first"))) << quelm::test::keyHolder(pWindow);
        Top.show();
        // Not the top's first item: the keys stay where the player took them.
        quelm::test::pressKey(pWindow, Qt::Key_Tab);
        ASSERT_TRUE(quelm::test::holdsKeys(item(pTop, "chosen"))) << quelm::test::keyHolder(pWindow);
        pTop->setProperty("chosenShown", !Case.topFieldHidden);
        QQuickItem* pTopField = item(pTop, Case.topFieldHidden ? "first" : "chosen");

        pBelow->setProperty("later", Case.later);
        pBelow->setProperty("keysTo", QString::fromLatin1(Case.keysTo));
        ASSERT_TRUE(quelm::test::waitUntil([&] { return pBelow->property("moved").toBool(); }));
        EXPECT_TRUE(quelm::test::holdsKeys(pTopField)) << quelm::test::keyHolder(pWindow);
        quelm::test::typeText(pWindow, QStringLiteral("ab"));
        EXPECT_EQ(pTopField->property("text").toString(), QStringLiteral("ab"));
        for (const char* pName : {"first", "chosen"})
        {
            EXPECT_EQ(item(pBelow, pName)->property("text").toString(), QString()) << pName;
        }

        Top.closeDialog();
        QQuickItem* pChosen = std::string(Case.keysTo) == "dialog" ? pBelow : item(pBelow, "chosen");
        EXPECT_TRUE(quelm::test::holdsKeys(pChosen)) << quelm::test::keyHolder(pWindow);
        if (pChosen != pBelow)
        {
            quelm::test::typeText(pWindow, QStringLiteral("c"));
            EXPECT_EQ(pChosen->property("text").toString(), QStringLiteral("c"));
        }
        Below.closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST(OvConnectionManager, DisconnectsEveryHeldConnection)
{
    QObject Sender;
    int Delivered = 0;
    {
        shared::ZOvConnectionManager Connections;
        Connections.disconnectAll();
        Connections.add(QObject::connect(&Sender, &QObject::objectNameChanged, [&]() { ++Delivered; }));
        Connections.add(QObject::connect(&Sender, &QObject::objectNameChanged, [&]() { ++Delivered; }));
        Sender.setObjectName("one");
        EXPECT_EQ(Delivered, 2);
        Connections.disconnectAll();
        Sender.setObjectName("two");
        EXPECT_EQ(Delivered, 2);
        Connections.add(QObject::connect(&Sender, &QObject::objectNameChanged, [&]() { ++Delivered; }));
    }
    // The destructor drops what is left.
    Sender.setObjectName("three");
    EXPECT_EQ(Delivered, 2);
}

} // namespace
