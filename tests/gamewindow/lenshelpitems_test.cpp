// The lens-help areas of the sidebar's buttons, panels and the cooldown bar, on the client's real
// documents in a shown window: each is there with its texts, and the mouse reaches it while lens
// help is on.
#include "qmlcomponents/lenshelpcontroller.h"
#include "qmlcomponents/lenshelpmanager.h"
#include "qmlcomponents/lenshelpquickitem.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>
#include <vector>

namespace
{

using quelm::qmlcomponents::TLenshelpManager;
using quelm::qmlcomponents::TLenshelpQuickItem;

// One row that expectReachable checks: the objectName of a TLenshelpQuickItem and the two text ids
// whose qtTrId translations its caption and content must equal.
struct TExpectedLenshelp
{
    const char* objectName;
    // Both ids go through qtTrId, which hands back the id itself when the catalogue lacks it; that
    // is why expectReachable also requires the result to differ from the raw id.
    const char* captionId;
    const char* contentId;
};

// Each test gets its own environment with a shown 800×600 window and a lens-help manager rooted at
// that window's content item. Documents made by create() and objects made by makeObject() are
// owned here and torn down before the destructor checks that nothing logged a QML warning.
class LenshelpItemsTest : public ::testing::Test
{
protected:
    LenshelpItemsTest()
    {
        // Registered on the engine before create() loads any document, so the providers are
        // already there when a document asks them for images.
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // The window must be shown for the later steps to work: settle() waits for frameSwapped,
        // and the mouse moves go to this window.
        EXPECT_TRUE(m_Environment.showWindow(800, 600));
        // The manager works on the same content item that create() parents every document to.
        m_pManager =
            std::make_unique<TLenshelpManager>(m_Environment.engine(), m_Environment.window()->contentItem());
        // Here the setter ignores the bool it is given.
        m_pManager->setCursorModeSetter([](bool) {});
    }

    // Teardown runs in a fixed order: lens help is switched off while the documents still exist,
    // then the manager goes, then the documents.
    ~LenshelpItemsTest() override
    {
        m_pManager->disableLenshelp();
        m_pManager.reset();
        // Clearing the documents here deletes them before m_Objects, which is destroyed only after
        // this body. No document outlives a controller object it was bound to.
        m_Documents.clear();
        // Delivers pending deleteLater events now, so those objects are destroyed before the
        // warning check and any warning they log counts against the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // Loads the document under the window's content item, hands ownership to m_Documents and
    // places it in scene coordinates. Every test here uses (10, 10).
    QQuickItem* create(const char* pUrl, const QPointF& Position)
    {
        QQuickItem* pItem =
            quelm::qmlcomponents::createQmlItem(QUrl(QString::fromLatin1(pUrl)), m_Environment.engine(),
                                                m_Environment.window()->contentItem(), nullptr);
        m_Documents.emplace_back(pItem);
        pItem->setPosition(Position);
        return pItem;
    }

    // A stand-in controller of the properties a document binds to.
    QObject* makeObject(const QByteArray& Document)
    {
        // The QML given as Document is compiled with a qrc URL as its base. That URL resolves
        // relative references and names the source in error messages.
        QQmlComponent Component(m_Environment.engine());
        Component.setData(Document, QUrl(QStringLiteral("qrc:/qml/TestController.qml")));
        QObject* pObject = Component.create();
        // EXPECT rather than ASSERT, because a fatal assertion cannot return a value. A failed
        // create still leaves a null in m_Objects and returns null.
        EXPECT_NE(pObject, nullptr) << Component.errorString().toStdString();
        m_Objects.emplace_back(pObject);
        return pObject;
    }

    // Returns null when the name matches no item, matches several, or the one match is not a
    // TLenshelpQuickItem. A duplicated objectName therefore fails like a missing one.
    static TLenshelpQuickItem* lenshelpNamed(QQuickItem* pRoot, const char* pName)
    {
        const QList<QQuickItem*> Found = quelm::test::itemsNamed(pRoot, QString::fromLatin1(pName));
        return Found.size() == 1 ? qobject_cast<TLenshelpQuickItem*>(Found.first()) : nullptr;
    }

    // The item's own rectangle mapped into window scene coordinates. Areas are compared with this,
    // and the mouse is aimed at its centre.
    static QRectF sceneRectOf(const QQuickItem* pItem)
    {
        return pItem->mapRectToScene(pItem->boundingRect());
    }

    // Runs the window until it has drawn a frame: layouts arrange their children when it polishes.
    void settle()
    {
        // The spy is connected before update() is called, so the swap that update triggers cannot
        // be missed; the wait gives up after 5000 ms.
        QSignalSpy Swapped(m_Environment.window(), &QQuickWindow::frameSwapped);
        m_Environment.window()->update();
        EXPECT_TRUE(Swapped.wait(5000));
    }

    // Puts the mouse on the middle of the item's area, away first so that it enters anew, and
    // returns the caption the popup shows then.
    QString captionUnderMouseAt(const QQuickItem* pItem)
    {
        settle();
        // (799, 599) is the bottom-right pixel of the 800×600 window shown in the constructor.
        QTest::mouseMove(m_Environment.window(), QPoint(799, 599));
        QTest::mouseMove(m_Environment.window(), sceneRectOf(pItem).center().toPoint());
        return m_pManager->lenshelpController().caption();
    }

    // Each named item is there with its texts and answers the mouse in the middle of its area.
    void expectReachable(QQuickItem* pRoot, const std::vector<TExpectedLenshelp>& Expected)
    {
        // The ASSERTs stop at the first missing or zero-sized area. The steps after them
        // dereference the item and aim at its centre.
        for (const TExpectedLenshelp& Lenshelp : Expected)
        {
            TLenshelpQuickItem* pItem = lenshelpNamed(pRoot, Lenshelp.objectName);
            ASSERT_NE(pItem, nullptr) << Lenshelp.objectName;
            EXPECT_EQ(pItem->caption(), qtTrId(Lenshelp.captionId)) << Lenshelp.objectName;
            EXPECT_EQ(pItem->content(), qtTrId(Lenshelp.contentId)) << Lenshelp.objectName;
            // Without these two checks, an id missing from the catalogue would pass the equality
            // checks above, since qtTrId returns the id unchanged.
            EXPECT_NE(pItem->caption(), QString::fromLatin1(Lenshelp.captionId)) << "not in the catalogue";
            EXPECT_NE(pItem->content(), QString::fromLatin1(Lenshelp.contentId)) << "not in the catalogue";
            // A zero-sized area can't be entered by the mouse. The tests below also use width or
            // height 0 to show that an area is hidden in a layout.
            ASSERT_GT(pItem->width(), 0) << Lenshelp.objectName;
            ASSERT_GT(pItem->height(), 0) << Lenshelp.objectName;
            EXPECT_EQ(captionUnderMouseAt(pItem), pItem->caption()) << Lenshelp.objectName;
        }
    }

    // Declared first, so the environment is destroyed after the manager, the objects and the
    // documents.
    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::unique_ptr<TLenshelpManager> m_pManager;
    // Declared before m_Documents, so by member order too the documents go before the objects they
    // bind to.
    std::vector<std::unique_ptr<QObject>> m_Objects;
    std::vector<std::unique_ptr<QQuickItem>> m_Documents;
};

// The remove button's scene rect and the root's size are taken before lens help is enabled. They
// are compared afterwards to show that the shown area changed no layout.
TEST_F(LenshelpItemsTest, TheSidebarManagerAnswersOverBothButtonsAndKeepsItsLayout)
{
    QQuickItem* pRoot = create("qrc:/qml/SidebarManager.qml", {10, 10});
    // Settled first, so the layout has arranged the column before the button and the root are
    // measured.
    settle();
    const QList<QQuickItem*> Remove = quelm::test::itemsNamed(pRoot, QStringLiteral("removeSidebarButton"));
    ASSERT_EQ(Remove.size(), 1);
    const QRectF RemoveBefore = sceneRectOf(Remove.first());
    const QSizeF SizeBefore = pRoot->size();

    m_pManager->enableLenshelp();
    expectReachable(
        pRoot, {{"sidebarManagerLenshelp", "sidebar_manager_lenshelp_caption", "sidebar_manager_lenshelp"}});
    // Shown, the area covers the column without taking a cell of it.
    EXPECT_EQ(sceneRectOf(Remove.first()), RemoveBefore);
    EXPECT_EQ(pRoot->size(), SizeBefore);
    EXPECT_EQ(sceneRectOf(lenshelpNamed(pRoot, "sidebarManagerLenshelp")), sceneRectOf(pRoot));
    // The button lies under the covering area, so the popup answers with the manager's caption and
    // not with anything belonging to the button.
    EXPECT_EQ(captionUnderMouseAt(Remove.first()), qtTrId("sidebar_manager_lenshelp_caption"));
}

// One document is checked in its default layout and then in its MINIMIZED state. Lens help stays
// enabled across the change, so the areas must follow the relayout.
TEST_F(LenshelpItemsTest, CombatControlsAnswerOverTheirFiveAreasInBothLayouts)
{
    QQuickItem* pRoot = create("qrc:/qml/CombatControls.qml", {10, 10});
    m_pManager->enableLenshelp();
    const TExpectedLenshelp Tactics{"tacticsLenshelp", "combatpanel_tactics_lenshelp_caption",
                                    "combatpanel_tactics_lenshelp"};
    const TExpectedLenshelp Expert{"expertModeLenshelp", "combatpanel_expert_mode_lenshelp_caption",
                                   "combatpanel_expert_mode_lenshelp"};
    const TExpectedLenshelp Secure{"secureModeLenshelp", "combatpanel_secure_mode_lenshelp_caption",
                                   "combatpanel_secure_mode_lenshelp"};
    // Shares the secure-mode texts but is a different item. Only one of the two secure areas has a
    // size in each layout.
    const TExpectedLenshelp SmallSecure{"smallSecureModeLenshelp", "combatpanel_secure_mode_lenshelp_caption",
                                        "combatpanel_secure_mode_lenshelp"};
    const TExpectedLenshelp Pvp{"pvpControlsLenshelp", "combatpanel_pvp_controls_lenshelp_caption",
                                "combatpanel_pvp_controls_lenshelp"};

    // Expert mode on shows the PvP buttons and so their area.
    pRoot->setProperty("expertModeEnabled", true);
    settle();
    expectReachable(pRoot, {Tactics, Expert, Secure, Pvp});
    EXPECT_EQ(lenshelpNamed(pRoot, SmallSecure.objectName)->width(), 0) << "hidden in the default layout";

    // expertModeEnabled is still true from above, so the PvP area is expected in the minimized
    // layout too.
    pRoot->setProperty("state", QStringLiteral("MINIMIZED"));
    settle();
    // Same item and caption as Tactics; only the content id changes with the layout.
    const TExpectedLenshelp MinimizedTactics{"tacticsLenshelp", "combatpanel_tactics_lenshelp_caption",
                                             "combatpanel_tactics_minimized_lenshelp"};
    expectReachable(pRoot, {MinimizedTactics, SmallSecure, Pvp});
    EXPECT_EQ(lenshelpNamed(pRoot, Expert.objectName)->width(), 0) << "hidden in the minimized layout";
}

// The tactics help tells where the stance and the chase buttons are; each layout puts them
// elsewhere, and the words must match what the player sees.
TEST_F(LenshelpItemsTest, TheTacticsHelpPlacesTheButtonsWhereTheLayoutShowsThem)
{
    // A state to apply, how the stance and chase buttons must be arranged in it, and two phrases
    // the tactics help must contain for that arrangement.
    struct TLayout
    {
        const char* state;
        bool chaseButtonsBesideStances;
        const char* stancesWhere;
        const char* chaseWhere;
    };
    const TLayout Layouts[] = {
        {"", true, "on the left", "On the right"},
        {"MINIMIZED", false, "upper row", "lower row"},
    };
    QQuickItem* pRoot = create("qrc:/qml/CombatControls.qml", {10, 10});
    // Gives an empty rectangle when the name matches no item or several.
    const auto rectNamed = [pRoot](const char* pName)
    {
        const QList<QQuickItem*> Found = quelm::test::itemsNamed(pRoot, QString::fromLatin1(pName));
        return Found.size() == 1 ? sceneRectOf(Found.first()) : QRectF();
    };
    // Both layouts are applied in turn to the same document, and each is settled before any
    // geometry is read.
    for (const TLayout& Layout : Layouts)
    {
        pRoot->setProperty("state", QString::fromLatin1(Layout.state));
        settle();
        const QRectF Offensive = rectNamed("combatButtonOffensive");
        const QRectF Defensive = rectNamed("combatButtonDefensive");
        const QRectF Stand = rectNamed("buttonStand");
        const QRectF Follow = rectNamed("buttonFollow");
        // Two columns, chase buttons to the right of the stances, with the tops of both columns
        // level.
        if (Layout.chaseButtonsBesideStances)
        {
            EXPECT_EQ(Offensive.x(), Defensive.x()) << "the stances stand in one column";
            EXPECT_EQ(Stand.x(), Follow.x()) << "the chase buttons stand in one column";
            EXPECT_GT(Stand.x(), Offensive.x()) << "the chase buttons stand on the right";
            EXPECT_EQ(Stand.y(), Offensive.y()) << "they start at the top";
        }
        else
        {
            // Two rows, chase buttons in the row below the stances.
            EXPECT_EQ(Offensive.y(), Defensive.y()) << "the stances stand in one row";
            EXPECT_EQ(Stand.y(), Follow.y()) << "the chase buttons stand in one row";
            EXPECT_GT(Stand.y(), Offensive.y()) << "the chase buttons stand below";
        }
        const QString Content = lenshelpNamed(pRoot, "tacticsLenshelp")->content();
        // QString::contains is case-sensitive here, so the capitalisation in Layouts must match
        // the content text exactly.
        EXPECT_TRUE(Content.contains(QLatin1String(Layout.stancesWhere))) << Content.toStdString();
        EXPECT_TRUE(Content.contains(QLatin1String(Layout.chaseWhere))) << Content.toStdString();
    }
}

TEST_F(LenshelpItemsTest, TheButtonBarItsShowButtonAndTheStoreButtonAnswer)
{
    // Every visibility flag starts false and no store button controller is set. The document's
    // bindings then start from the bar being hidden.
    QObject* pController = makeObject("import QtQuick 2.5\n"
                                      "QtObject {\n"
                                      "  property bool skillWidgetVisible: false\n"
                                      "  property bool battleListVisible: false\n"
                                      "  property bool vipWidgetVisible: false\n"
                                      "  property bool unjustifiedWidgetVisible: false\n"
                                      "  property bool preyWidgetVisible: false\n"
                                      "  property bool controllButtonsVisible: false\n"
                                      "  property QtObject storeButtonController: null\n"
                                      "}\n");
    QQuickItem* pRoot = create("qrc:/qml/ButtonBarPanel.qml", {10, 10});
    // Set after creation; the panel's bindings re-read the controller once it is assigned.
    pRoot->setProperty("panelController", QVariant::fromValue(pController));
    m_pManager->enableLenshelp();
    settle();
    const TExpectedLenshelp ShowButton{"dropDownButtonLenshelp", "buttonbar_lenshelp_caption",
                                       "buttonbar_lenshelp"};
    // Same texts as ShowButton but a separate item, which has a size only while the bar itself is
    // visible.
    const TExpectedLenshelp Bar{"buttonBarLenshelp", "buttonbar_lenshelp_caption", "buttonbar_lenshelp"};
    const TExpectedLenshelp Store{"storeButtonLenshelp", "store_button_lenshelp_caption",
                                  "store_button_lenshelp"};
    expectReachable(pRoot, {ShowButton, Store});
    EXPECT_EQ(lenshelpNamed(pRoot, Bar.objectName)->height(), 0) << "no area while the bar is hidden";

    // Flipping the controller's property re-evaluates the panel's bindings; settling lets the
    // layout give the bar area its height.
    pController->setProperty("controllButtonsVisible", true);
    settle();
    expectReachable(pRoot, {Bar});
    const QList<QQuickItem*> ButtonBar = quelm::test::itemsNamed(pRoot, QStringLiteral("buttonBar"));
    ASSERT_EQ(ButtonBar.size(), 1);
    // Once shown, the bar's area must cover exactly the buttonBar item.
    EXPECT_EQ(sceneRectOf(lenshelpNamed(pRoot, Bar.objectName)), sceneRectOf(ButtonBar.first()));
}

TEST_F(LenshelpItemsTest, TheHitpointsAndManaPanelPointsThePopupAtTheWholePanel)
{
    QQuickItem* pRoot = create("qrc:/qml/HitpointsManaPanel.qml", {10, 10});
    m_pManager->enableLenshelp();
    settle();
    expectReachable(pRoot, {{"hitpointsManaLenshelp", "hp_mana_lenshelp_caption", "hp_mana_lenshelp"}});
    // expectReachable left the mouse at the area's centre, so the controller's current target is
    // that area. It must span the whole panel.
    EXPECT_EQ(m_pManager->lenshelpController().targetRect(), sceneRectOf(pRoot));
}

TEST_F(LenshelpItemsTest, TheCooldownBarAnswersOverItsWholeLength)
{
    // Loaded from the qmlcomponents resource prefix, not the qml one the other documents use.
    QQuickItem* pRoot = create("qrc:///qmlcomponents/CooldownBar.qml", {10, 10});
    // Given a width of 600, so the check below shows that the area follows the bar's full length.
    pRoot->setWidth(600);
    m_pManager->enableLenshelp();
    settle();
    expectReachable(pRoot,
                    {{"cooldownBarLenshelp", "spellcooldown_lenshelp_caption", "spellcooldown_lenshelp"}});
    EXPECT_EQ(sceneRectOf(lenshelpNamed(pRoot, "cooldownBarLenshelp")), sceneRectOf(pRoot));
}

} // namespace
