// The buttons of the dialogs, each dialog in its real document with the client's catalogue and
// the longest texts it shows: every button lies wholly inside its dialog, and its label inside the
// button, so the player can reach and read each one.
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/vipdata.h"
#include "gamewindow/deathdialogcontroller.h"
#include "gamewindow/editminimapmarkerdialogcontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "gamewindow/editvipdialogcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/openchatchanneldialogcontroller.h"
#include "gamewindow/recordkeyboardshortcutdialogcontroller.h"
#include "gamewindow/transfercreditsdialogcontroller.h"
#include "gamewindow/waitdialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "minimap/minimapmarkerstorage.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>

#include <functional>
#include <memory>

namespace quelm::gamewindow
{
namespace
{

// A Controls button, by the properties only buttons have.
bool isButton(const QQuickItem* pItem)
{
    return pItem->property("isDefault").isValid() && pItem->property("pressed").isValid() &&
           pItem->property("text").isValid();
}

// Walks the tree depth first and appends to the caller's list without clearing it. A hidden item
// ends the walk for its whole subtree, so buttons inside a hidden page are never collected. The
// walk goes on below a button that matched, so a button nested in another is collected too.
void collectVisibleButtons(QQuickItem* pRoot, QList<QQuickItem*>& Buttons)
{
    if (!pRoot->isVisible())
    {
        return;
    }
    if (isButton(pRoot))
    {
        Buttons.append(pRoot);
    }
    for (QQuickItem* pChild : pRoot->childItems())
    {
        collectVisibleButtons(pChild, Buttons);
    }
}

// boundingRect is the item's own rectangle from 0,0. Mapping it to the scene puts a dialog and
// buttons nested at any depth into one coordinate space, so they can be compared directly.
QRectF sceneRectOf(const QQuickItem* pItem)
{
    return pItem->mapRectToScene(pItem->boundingRect());
}

// Half a pixel of tolerance: layouts place items on fractions.
bool holds(const QRectF& Outer, const QRectF& Inner)
{
    // The outer rectangle grows by half a pixel on each side before the test. A dialog spanning 0
    // to 100 across still holds a button whose right edge falls at 100.3, but not one at 100.6.
    return Outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(Inner);
}

// Falls back to the word button when the item has no object name, giving for example button "Yes"
// in a failure message.
QString describe(const QQuickItem* pButton)
{
    const QString Name = pButton->objectName().isEmpty() ? QStringLiteral("button") : pButton->objectName();
    return QStringLiteral("%1 \"%2\"").arg(Name, pButton->property("text").toString());
}

// The cases open their dialogs through the fixture they are handed.
class DialogButtonsTest : public ::testing::Test
{
public:
    // The image providers are registered before the window shows, so images the dialogs request
    // can resolve. EXPECT rather than ASSERT: a failed show is recorded and construction goes on.
    DialogButtonsTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        EXPECT_TRUE(m_Environment.showWindow(1000, 800));
    }

    ~DialogButtonsTest() override
    {
        // Controllers are dropped and deferred deletions flushed here, while the environment and
        // its engine are still alive. The members are destroyed only after this body runs.
        m_Controllers.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename TController, typename... TArguments> TController& make(TArguments&&... Arguments)
    {
        // The controller lives on the heap, so the reference returned below stays valid while the
        // pointer moves into the vector. It stays valid until m_Controllers is cleared.
        // TController must derive from QObject to be held there.
        auto pController = std::make_unique<TController>(std::forward<TArguments>(Arguments)...);
        TController& controller = *pController;
        m_Controllers.push_back(std::move(pController));
        return controller;
    }

    QQmlEngine* engine() { return m_Environment.engine(); }
    QQuickItem* parent() { return m_Environment.dialogParent(); }

    test::TQmlDocumentEnvironment m_Environment;
    // By declaration order this is constructed after the environment and destroyed before it.
    test::TInstalledDialogStack m_DialogStack;
    // One manager, built with three null arguments, is shared by every hotkey recorder the cases
    // open.
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager =
        std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr);
    // Owns every controller that make creates. The loop clears it after each case, so only one
    // dialog is open at a time.
    std::vector<std::unique_ptr<QObject>> m_Controllers;
};

TEST_F(DialogButtonsTest, EveryButtonLiesInsideItsDialogWithItsWholeLabel)
{
    using TOpen = std::function<QQuickItem*(DialogButtonsTest&)>;
    // The name is appended to every failure message, so a failure says which case broke.
    struct TDialogCase
    {
        const char* name;
        TOpen open;
    };
    // Returns an opener that shows the recorder and then enters the given key. The dialog is
    // already open when the key arrives. pPressed is kept by pointer, which is sound only for
    // string literals like the two below.
    const auto recorderWith = [](const char* pPressed)
    {
        return [pPressed](DialogButtonsTest& Test) -> QQuickItem*
        {
            // The list of taken sequences holds only F5, so entering F5 matches it.
            auto& dialog = Test.make<TRecordKeyboardShortcutDialogController>(
                false, false, QKeySequence(), QStringLiteral("Show the skills window"),
                QList<QKeySequence>{QKeySequence(QStringLiteral("F5"))}, Test.m_pEventFilterManager,
                Test.engine(), Test.parent());
            dialog.showDialog();
            dialog.onKeySequenceEntered(QKeySequence(QString::fromLatin1(pPressed)));
            return dialog.dialogQuickItem();
        };
    };
    // Each opener creates its controller through make, so the fixture owns it. It returns the
    // dialog's root item, which the loop measures. A null return fails the whole test at the
    // ASSERT below.
    const TDialogCase Dialogs[] = {
        {"edit VIP: every type icon and the group list",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TEditVipDialogController>(Test.engine(), Test.parent());
             creatures::TVipData vip;
             vip.id = 7;
             vip.name = QStringLiteral("Wandering Bard of the Northern Marshes");
             vip.icon = 10;
             vip.description = QStringLiteral("met at the docks");
             creatures::TVipGroupData group;
             group.id = 1;
             group.name = QStringLiteral("Old friends from the first journey");
             group.editable = true;
             // The one group is passed under key 1, the same as its id.
             dialog.showDialog(vip, {{1, group}});
             return dialog.dialogQuickItem();
         }},
        {"hotkey recorder: a key another hotkey has", recorderWith("F5")},
        {"hotkey recorder: a key the game keeps", recorderWith("Num+Up")},
        {"message: yes, no and a long text",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TMessageDialogController>(Test.engine(), Test.parent());
             // The longer text is the translated string twice, joined by a space, which doubles
             // its length. yesNoButtons gives the dialog two buttons to check.
             dialog.showMessage(qtTrId("hotkey_already_in_use_hardcoded"),
                                QStringLiteral("%1 %1").arg(qtTrId("hotkey_already_in_use")), yesNoButtons());
             return dialog.dialogQuickItem();
         }},
        {"enter a name",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TGenericEnterTextDialogController>(
                 qtTrId("edit_hotkey_caption").arg(QStringLiteral("Show the skills window")),
                 qtTrId("hotkey_already_in_use"), 30, Test.engine(), Test.parent());
             dialog.showDialog(QStringLiteral("Knight"));
             return dialog.dialogQuickItem();
         }},
        {"read the licences",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TEditTextController>(Test.engine(), Test.parent());
             // Two hundred lines make the text far taller than the 800 pixel window, yet the
             // buttons must still lie inside the dialog.
             dialog.showReadOnlyText(qtTrId("aboutdialog_licenses"), QStringLiteral("line\n").repeated(200));
             return dialog.dialogQuickItem();
         }},
        {"minimap marker: every symbol",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TEditMinimapMarkerDialogController>(
                 std::make_shared<minimap::TMinimapMarkerStorage>(), Test.engine(), Test.parent());
             dialog.showDialog(QStringLiteral("The cave behind the waterfall"), 19);
             return dialog.dialogQuickItem();
         }},
        {"open a chat channel",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TOpenChatChannelDialogController>(Test.engine(), Test.parent());
             // One short channel name and one long one, so the list is as wide as these texts make
             // it.
             dialog.showDialog(
                 {std::make_shared<chat::TChannelIDChatChannelIdentifier>(3, QStringLiteral("World Chat")),
                  std::make_shared<chat::TChannelIDChatChannelIdentifier>(
                      40, QStringLiteral("Guild of the Northern Marshes and Beyond"))});
             return dialog.dialogQuickItem();
         }},
        {"wait before reconnecting",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TWaitDialogController>(std::make_shared<test::TFakeClockService>(),
                                                             Test.engine(), Test.parent());
             // The message fills in attempt number 3 and the wait lasts 30 seconds.
             dialog.startWait(qtTrId("login_wait_please_wait"),
                              qtTrId("gameserver_reconnection_attempt").arg(3), ::shared::TSeconds(30),
                              qtTrId("login_wait_delay"));
             return dialog.dialogQuickItem();
         }},
        {"transfer coins",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TTransferCreditsDialogController>(Test.engine(), Test.parent());
             dialog.showDialog(123456, 25);
             return dialog.dialogQuickItem();
         }},
        {"death: an unfair fight",
         [](DialogButtonsTest& Test) -> QQuickItem*
         {
             auto& dialog = Test.make<TDeathDialogController>(Test.engine(), Test.parent());
             dialog.showDeadMessage(1, 100);
             return dialog.dialogQuickItem();
         }},
    };
    for (const TDialogCase& Dialog : Dialogs)
    {
        QQuickItem* pDialog = Dialog.open(*this);
        ASSERT_NE(pDialog, nullptr) << Dialog.name;
        // Two frames, up to 5000 ms, so layouts settle before anything is measured. ASSERT ends
        // the whole test here, not just this case.
        ASSERT_TRUE(m_Environment.waitForFrames(2, 5000)) << Dialog.name;
        const QRectF DialogRect = sceneRectOf(pDialog);
        QList<QQuickItem*> Buttons;
        collectVisibleButtons(pDialog, Buttons);
        // A dialog with no visible button would pass every check below without testing anything.
        EXPECT_FALSE(Buttons.isEmpty()) << Dialog.name;
        for (const QQuickItem* pButton : Buttons)
        {
            const QRectF ButtonRect = sceneRectOf(pButton);
            EXPECT_TRUE(holds(DialogRect, ButtonRect))
                << Dialog.name << ": " << describe(pButton).toStdString() << " at " << ButtonRect.x() << ","
                << ButtonRect.y() << " " << ButtonRect.width() << "x" << ButtonRect.height() << " outside "
                << DialogRect.width() << "x" << DialogRect.height();
            const QString Label = pButton->property("text").toString();
            // An icon-only button has no label to measure. Its position was already checked above.
            if (Label.isEmpty())
            {
                continue;
            }
            // The helper takes a non-const item, hence the cast. The returned item is the one
            // showing this label.
            const QQuickItem* pLabel = test::textItemBelow(const_cast<QQuickItem*>(pButton), Label);
            ASSERT_NE(pLabel, nullptr) << Dialog.name << ": " << describe(pButton).toStdString();
            // contentWidth and contentHeight give the extent of the drawn text rather than the
            // item's size, which a layout may shrink or stretch. A label 84 pixels wide in an 80
            // pixel button fails the next check.
            const QRectF LabelRect = pLabel->mapRectToScene(QRectF(
                0, 0, pLabel->property("contentWidth").toReal(), pLabel->property("contentHeight").toReal()));
            EXPECT_LE(LabelRect.width(), ButtonRect.width() + 0.5)
                << Dialog.name << ": the label of " << describe(pButton).toStdString() << " is cut";
            // Any text the helper lists as truncated means the label shows with an ellipsis, even
            // when its width fits.
            EXPECT_TRUE(test::shownTexts(const_cast<QQuickItem*>(pButton)).truncated.isEmpty())
                << Dialog.name << ": the label of " << describe(pButton).toStdString() << " is elided";
        }
        EXPECT_TRUE(m_Environment.warnings().isEmpty())
            << Dialog.name << ": " << m_Environment.warnings().join('\n').toStdString();
        // The same teardown as the destructor runs here, so this dialog is deleted before the next
        // case opens its own.
        m_Controllers.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace quelm::gamewindow
