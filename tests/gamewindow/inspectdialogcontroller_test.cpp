// The object and player inspections in their real documents: the escaped property table, the
// clipboard texts, the paper doll of ten slots and the player, and the animation that changes the
// picture only when another sprite shows.
#include "appearances/objectappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactioncopytrustedtexttoclipboard.h"
#include "gamewindow/inspectobjectdialogcontroller.h"
#include "gamewindow/inspectobjectqmldata.h"
#include "gamewindow/inspectplayerdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessionservices.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <functional>

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

TInspectObjectData inspectEntry(const char* pName, int Slot,
                                std::vector<std::pair<QString, QString>> Details = {},
                                std::vector<quint32> Imbuements = {})
{
    TInspectObjectData entry;
    entry.name = QString::fromLatin1(pName);
    entry.category = Slot;
    entry.details = std::move(Details);
    entry.numbers = std::move(Imbuements);
    return entry;
}

QString copiedText(const QSignalSpy& Published, int Index)
{
    const auto pAction = Published.at(Index).at(0).value<std::shared_ptr<input::IGameAction>>();
    const auto* pCopy = dynamic_cast<const input::TGameActionCopyTrustedTextToClipboard*>(pAction.get());
    return pCopy ? pCopy->getText() : QStringLiteral("<not a copy>");
}

class InspectDialogTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the options exist before the dialogs that take
    // them. Registering the image-strip providers lets image URLs in the QML resolve. Both dialogs
    // are attached to the replay's session so that the handler's request signals reach them.
    InspectDialogTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_ObjectDialog(m_pOptions, m_Environment.engine(), m_Environment.dialogParent()),
          m_PlayerDialog(m_pOptions, m_Environment.engine(), m_Environment.dialogParent())
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        m_ObjectDialog.setGameSession(m_Replay.session());
        m_PlayerDialog.setGameSession(m_Replay.session());
    }
    // Detaching the session closes any open dialog, as the last test checks. This happens while
    // the session and the QML environment still exist.
    ~InspectDialogTest() override
    {
        m_ObjectDialog.setGameSession(nullptr);
        m_PlayerDialog.setGameSession(nullptr);
    }

    // Tests open the dialogs by emitting this handler's request signals.
    game::TGameProtocolMessageHandler& handler()
    {
        return *m_Replay.session()->getGameProtocolMessageHandler();
    }
    // A Citizen outfit with default colours gives an entry a figure to draw, so the player dialog
    // has an outfit to show.
    static std::shared_ptr<appearances::TOutfitAppearanceInstance> citizen()
    {
        return test::TSessionServices::factory()->createOutfitInstanceWithColors(
            assetgenerator::outfit::Citizen, 2, appearances::TOutfitColors(), 0, 0);
    }
    static QQuickItem* child(const TDialogControllerBase& Dialog, const char* pName)
    {
        // findChild searches the whole QObject subtree by object name. Null means the dialog is
        // not open or the item is absent.
        return Dialog.dialogQuickItem() ? Dialog.dialogQuickItem()->findChild<QQuickItem*>(pName) : nullptr;
    }
    // Repeated items are the Repeater's visual children only: searched through the item tree.
    static QList<QQuickItem*> children(const TDialogControllerBase& Dialog, const char* pName)
    {
        QList<QQuickItem*> found;
        // std::function lets the lambda call itself, which a plain auto lambda cannot do by name.
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* pItem)
        {
            for (QQuickItem* pChild : pItem->childItems())
            {
                // A match is still descended into, so nested items of the same name are also
                // collected, in depth-first childItems order.
                if (pChild->objectName() == QLatin1String(pName))
                {
                    found.append(pChild);
                }
                visit(pChild);
            }
        };
        if (Dialog.dialogQuickItem())
        {
            visit(Dialog.dialogQuickItem());
        }
        return found;
    }
    void expectNoWarnings() const
    {
        // The environment gathers QML warnings; joining them puts every one into the failure
        // message.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    // Declared after m_Environment because its initializer calls makeClientOptions on it, and
    // before the dialogs that are built from it.
    std::shared_ptr<config::TClientOptions> m_pOptions;
    TInspectObjectDialogController m_ObjectDialog;
    TInspectPlayerDialogController m_PlayerDialog;
};

TEST(InspectObjectQMLDataTest, TheTableEscapesTheServersWordsAndPlacesEachOnce)
{
    // The heading format under test; the entry's name fills %1 exactly once.
    const test::TTestTranslator Translator({{"inspect_inspecting", "You see %1"}});
    TInspectObjectQMLData data;
    // The name and the values carry HTML and %-placeholders. The table must escape them, and no
    // second arg() may replace them. Slot 5 picks a background, and two imbuement ids give two
    // icons.
    data.fillFromEntry(inspectEntry("<b>sword</b> %2", 5,
                                    {{QStringLiteral("Attack"), QStringLiteral("%1 & <i>more</i>")},
                                     {QStringLiteral("Weight"), QStringLiteral("35 oz")}},
                                    {3, 12}));
    // Each detail is one row: a 150-pixel right-aligned label with a colon, then the escaped
    // value. The first row has padding-top 0px and later rows 5px. Here & < > become &amp; &lt;
    // &gt;.
    EXPECT_EQ(data.objectInformation(),
              QStringLiteral(
                  "<table width=\"100%\">"
                  "<tr>  <td width=\"150\" style=\"text-align:right; padding-right:5px; padding-top:0px\">"
                  "Attack:</td>  <td style=\"padding-top:0px\">%1 &amp; &lt;i&gt;more&lt;/i&gt;</td></tr>"
                  "<tr>  <td width=\"150\" style=\"text-align:right; padding-right:5px; padding-top:5px\">"
                  "Weight:</td>  <td style=\"padding-top:5px\">35 oz</td></tr>"
                  "</table>"));
    // The clipboard text is not escaped: the heading, then "label: value" lines, each ending in a
    // newline. The %2 in the name and the %1 in the value survive, showing a single substitution.
    EXPECT_EQ(data.clipboardReadyText(),
              QStringLiteral("You see <b>sword</b> %2\nAttack: %1 & <i>more</i>\nWeight: 35 oz\n"));
    EXPECT_EQ(data.objectName(), QStringLiteral("<b>sword</b> %2"));
    EXPECT_EQ(data.imbumentIcons().size(), 2);
    // Icons are served by the imbuement-icons image provider.
    EXPECT_TRUE(data.imbumentIcons().at(0).startsWith(QStringLiteral("image://imbuement-icons/")));
    // Slot 5 maps to the right-hand background.
    EXPECT_EQ(data.backgroundImageUrl(), QStringLiteral("/images/inventory-right-hand.png"));

    // No details: the bare table and the heading line; slots outside 1 to 11 have no background.
    for (int slot : {0, 12, 99})
    {
        // Fresh data for each slot, so nothing from the earlier loop pass remains.
        TInspectObjectQMLData empty;
        empty.fillFromEntry(inspectEntry("stone", slot));
        // With no details the table has no rows, and the clipboard text is the heading line alone.
        EXPECT_EQ(empty.objectInformation(), QStringLiteral("<table width=\"100%\"></table>"));
        EXPECT_EQ(empty.clipboardReadyText(), QStringLiteral("You see stone\n"));
        EXPECT_EQ(empty.backgroundImageUrl(), QString()) << slot;
    }
}

TEST(InspectObjectQMLDataTest, ThePictureChangesOnlyWhenTheAnimationShowsAnotherSprite)
{
    TInspectObjectQMLData data;
    // Slot 0 lies outside the equipment slots; only the appearance matters here.
    TInspectObjectData entry = inspectEntry("torch", 0);
    // Three phases of 200 ms.
    entry.pAppearanceInstance = test::TSessionServices::factory()->createObjectInstance(
        assetgenerator::object::Torch, 0, ::shared::TCoordinate(0, 0, 0), 0);
    data.fillFromEntry(entry);
    // An entry with an appearance yields a sprite at once, before any update.
    ASSERT_TRUE(data.displaySprite().isValid());
    QSignalSpy changed(&data, &TInspectObjectQMLData::displaySpriteChanged);
    std::vector<int> changes;
    for (qint64 time : {50, 150, 250, 350, 450})
    {
        // Phases last 200 ms. At 50 and 150 ms phase 0 is still shown, so there is no signal. At
        // 250 ms phase 1 appears (one signal), and 350 ms stays in it. At 450 ms phase 2 appears
        // (second signal), giving 0,0,1,1,2.
        data.updateSprite(time);
        changes.push_back(changed.count());
    }
    EXPECT_EQ(changes, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST_F(InspectDialogTest, TheObjectDialogListsEveryObjectAndCopiesAllTheirTexts)
{
    QSignalSpy published(&m_ObjectDialog, &TInspectObjectDialogController::publishGameAction);
    // Two objects: the sword has one detail and three imbuements, the shield has none.
    emit handler().requestOpenInspectObjectDialog(
        {inspectEntry("sword", 0, {{QStringLiteral("Attack"), QStringLiteral("12")}}, {1, 2, 3}),
         inspectEntry("shield", 0)});
    // The dialog is built on a turn of the event loop, not inside the emit (see the burst test).
    QCoreApplication::processEvents();
    ASSERT_NE(m_ObjectDialog.dialogQuickItem(), nullptr);
    // Headings live in Repeater delegates, which findChild does not reach, so the item tree is
    // searched.
    const QList<QQuickItem*> headings = children(m_ObjectDialog, "inspectObjectHeading");
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings[0]->property("text").toString(),
              qtTrId("inspect_inspecting").arg(QStringLiteral("sword")));
    // Three icon frames all come from the sword; there is one information text per object.
    EXPECT_EQ(children(m_ObjectDialog, "imbuementIconFrame").size(), 3);
    EXPECT_EQ(children(m_ObjectDialog, "objectInformation").size(), 2);

    // Invoking the button's clicked signal runs its handler, which publishes a copy action.
    ASSERT_TRUE(QMetaObject::invokeMethod(child(m_ObjectDialog, "copyButton"), "clicked"));
    ASSERT_EQ(published.count(), 1);
    // The copied text joins every object's clipboard text in list order, each already ending in a
    // newline.
    EXPECT_EQ(copiedText(published, 0),
              qtTrId("inspect_inspecting").arg(QStringLiteral("sword")) + QStringLiteral("\nAttack: 12\n") +
                  qtTrId("inspect_inspecting").arg(QStringLiteral("shield")) + QStringLiteral("\n"));

    // A new inspection replaces the list; Return closes and empties it.
    QSignalSpy closed(&m_ObjectDialog, &TInspectObjectDialogController::dialogClosed);
    // Opening again while open replaces the list with the single apple.
    emit handler().requestOpenInspectObjectDialog({inspectEntry("apple", 0)});
    QCoreApplication::processEvents();
    EXPECT_EQ(m_ObjectDialog.inspectObjectList().size(), 1);
    // Return is sent to the dialog root, which closes the dialog and empties its list.
    test::pressKey(m_ObjectDialog.dialogQuickItem(), Qt::Key_Return);
    EXPECT_EQ(m_ObjectDialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_ObjectDialog.inspectObjectList().isEmpty());
    // There are two closings: one when the apple's inspection replaced the open dialog, one from
    // Return.
    EXPECT_EQ(closed.count(), 2);
    expectNoWarnings();
}

// The keys of both inspection dialogs: the dialog has them at opening; Return and Escape close it,
// also while the keys are in an object's text, from which Tab brings them back to the dialog.
TEST_F(InspectDialogTest, ReturnOrEscapeCloseEitherDialogWhereverTheKeysAre)
{
    // Key focus and clicks need a shown window.
    ASSERT_TRUE(m_Environment.showWindow(900, 900));
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        const char* name;
        bool player;
        bool intoText;
        Qt::Key key;
    };
    // Keypad Enter is tried only on the object dialog, after a Tab. The player's keys in its text
    // are tried with Return only.
    const TCase Cases[] = {
        {"object, Return", false, false, Qt::Key_Return},
        {"object, Escape", false, false, Qt::Key_Escape},
        {"object, Tab then keypad Enter", false, false, Qt::Key_Enter},
        {"object, Return in its text", false, true, Qt::Key_Return},
        {"object, Escape in its text", false, true, Qt::Key_Escape},
        {"player, Return", true, false, Qt::Key_Return},
        {"player, Escape", true, false, Qt::Key_Escape},
        {"player, Return in its text", true, true, Qt::Key_Return},
    };
    for (const TCase& Case : Cases)
    {
        // Slot 99 with an outfit makes the entry the player in the player dialog; the object
        // dialog lists it as a plain object.
        TInspectObjectData entry =
            inspectEntry("Tester", 99, {{QStringLiteral("Level"), QStringLiteral("8")}});
        entry.pAppearanceInstance = citizen();
        if (Case.player)
        {
            emit handler().requestOpenInspectPlayerDialog({entry});
        }
        else
        {
            emit handler().requestOpenInspectObjectDialog({entry});
        }
        QCoreApplication::processEvents();
        const TDialogControllerBase& Dialog =
            Case.player ? static_cast<const TDialogControllerBase&>(m_PlayerDialog) : m_ObjectDialog;
        QQuickItem* pRoot = Dialog.dialogQuickItem();
        ASSERT_NE(pRoot, nullptr) << Case.name;
        // On opening, the root must hold the keys without any click.
        EXPECT_TRUE(test::holdsKeys(pRoot)) << Case.name << ": " << test::keyHolder(pWindow);
        if (Case.intoText)
        {
            QQuickItem* pText = children(Dialog, "objectInformation").value(0);
            ASSERT_NE(pText, nullptr) << Case.name;
            // A click at the centre needs the text laid out with a non-zero size.
            ASSERT_TRUE(test::waitUntil([pText] { return pText->width() > 0 && pText->height() > 0; }));
            // A click puts the keys into the player's text; the objects' texts lie in a page that
            // takes no clicks, and Tab from the dialog leads into them.
            const auto putKeysIntoText = [&]
            {
                test::clickCentre(pText);
                if (!test::holdsKeys(pText))
                {
                    test::pressKey(pWindow, Qt::Key_Tab);
                }
                return test::holdsKeys(pText);
            };
            // Into the text, Tab back to the root, then into the text again, so the closing key is
            // pressed while the text holds the keys.
            ASSERT_TRUE(putKeysIntoText()) << Case.name << ": " << test::keyHolder(pWindow);
            test::pressKey(pWindow, Qt::Key_Tab);
            EXPECT_TRUE(test::holdsKeys(pRoot))
                << Case.name << ": Tab from the text, " << test::keyHolder(pWindow);
            ASSERT_TRUE(putKeysIntoText()) << Case.name << ": " << test::keyHolder(pWindow);
        }
        else if (Case.key == Qt::Key_Enter)
        {
            // The keypad Enter case first moves the keys with Tab, then presses Enter from there.
            test::pressKey(pWindow, Qt::Key_Tab);
        }
        // Key_Enter is sent with KeypadModifier so it arrives as the keypad key rather than
        // Return.
        test::pressKey(pWindow, Case.key, Case.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(Dialog.dialogQuickItem(), nullptr) << Case.name << ": " << test::keyHolder(pWindow);
        // Both dialogs are closed, so a case that failed to close leaves nothing open for the
        // next.
        m_ObjectDialog.closeDialog();
        m_PlayerDialog.closeDialog();
    }
    expectNoWarnings();
}

// A server that sends a hundred inspections at once: each window lists only the last one it got, made
// once the event loop turns; one that was not shown when the session ends never is.
TEST_F(InspectDialogTest, OfABurstOfInspectionsOnlyTheLastIsShown)
{
    QSignalSpy listChanges(&m_ObjectDialog, &TInspectObjectDialogController::inspectObjectListChanged);
    for (int inspection = 1; inspection <= 100; ++inspection)
    {
        // Each pass sends a two-entry object inspection and a player inspection, a hundred times
        // over.
        emit handler().requestOpenInspectObjectDialog(
            {inspectEntry((QByteArray("object ") + QByteArray::number(inspection)).constData(), 0),
             inspectEntry("twin", 0)});
        emit handler().requestOpenInspectPlayerDialog({inspectEntry("nobody", 99)});
    }
    // Nothing is built inside the emits: no dialog exists and the list has not changed.
    EXPECT_EQ(m_ObjectDialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(listChanges.count(), 0);
    // One turn of the loop builds each dialog once, from the last request only.
    QCoreApplication::processEvents();
    ASSERT_NE(m_ObjectDialog.dialogQuickItem(), nullptr);
    ASSERT_NE(m_PlayerDialog.dialogQuickItem(), nullptr);
    // Emptied once by the closing before, then filled.
    EXPECT_EQ(listChanges.count(), 2);
    const QList<QQuickItem*> headings = children(m_ObjectDialog, "inspectObjectHeading");
    ASSERT_EQ(headings.size(), 2);
    // The first heading names object 100, the last one sent.
    EXPECT_EQ(headings[0]->property("text").toString(),
              qtTrId("inspect_inspecting").arg(QStringLiteral("object 100")));

    // This request is still waiting for the event loop when the session is detached, so the later
    // loop turn must not show it.
    emit handler().requestOpenInspectObjectDialog({inspectEntry("late", 0)});
    m_ObjectDialog.setGameSession(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_ObjectDialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_ObjectDialog.inspectObjectList().isEmpty());
    expectNoWarnings();
}

TEST_F(InspectDialogTest, ManyObjectsScrollWithinTheCappedPage)
{
    ASSERT_TRUE(m_Environment.showWindow(900, 900));
    emit handler().requestOpenInspectObjectDialog({inspectEntry("one", 0)});
    QCoreApplication::processEvents();
    // One object; the scroll view stays under the cap of 460 and the content fills its full width.
    QQuickItem* pScrollView = child(m_ObjectDialog, "inspectObjectScrollView");
    QQuickItem* pViews = child(m_ObjectDialog, "inspectObjectViews");
    ASSERT_NE(pScrollView, nullptr);
    // Heights are known only after the layout has run, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pViews->height() > 0; }, 2000));
    EXPECT_LT(pScrollView->height(), 460);
    EXPECT_EQ(pViews->width(), pScrollView->width());

    emit handler().requestOpenInspectObjectDialog(
        {inspectEntry("one", 0), inspectEntry("two", 0), inspectEntry("three", 0), inspectEntry("four", 0)});
    QCoreApplication::processEvents();
    // Reopening closes and rebuilds the dialog, so the old item pointers are fetched again.
    pScrollView = child(m_ObjectDialog, "inspectObjectScrollView");
    pViews = child(m_ObjectDialog, "inspectObjectViews");
    // Four objects are taller than 460, so the view is capped at 460 and the content is 17 pixels
    // narrower than it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pViews->height() > 460; }, 2000));
    EXPECT_EQ(pScrollView->height(), 460);
    EXPECT_EQ(pViews->width(), pScrollView->width() - 17);
    expectNoWarnings();
}

TEST_F(InspectDialogTest, ThePlayerDialogLaysOutTheTenSlotsAndSelectsThePlayer)
{
    QSignalSpy published(&m_PlayerDialog, &TInspectPlayerDialogController::publishGameAction);
    // Slot 99 with an outfit: this entry becomes the player, kept last and shown as the figure.
    TInspectObjectData player = inspectEntry("Tester", 99, {{QStringLiteral("Level"), QStringLiteral("8")}});
    player.pAppearanceInstance = citizen();
    emit handler().requestOpenInspectPlayerDialog(
        {inspectEntry("helmet", 1), inspectEntry("ring", 9), inspectEntry("oddity", 12), player});
    QCoreApplication::processEvents();
    QQuickItem* pRoot = m_PlayerDialog.dialogQuickItem();
    ASSERT_NE(pRoot, nullptr);
    const QList<QObject*> list = m_PlayerDialog.inspectObjectList();
    // Eleven entries: index slot minus 1 for the ten slots, so the ring is at 8, and the player at
    // 10.
    ASSERT_EQ(list.size(), 11);
    EXPECT_EQ(list[0]->objectName(), QStringLiteral("helmet"));
    EXPECT_EQ(list[8]->objectName(), QStringLiteral("ring"));
    EXPECT_EQ(list[10]->objectName(), QStringLiteral("Tester"));
    // The caption is the translated caption, a space, then the player's name.
    EXPECT_EQ(pRoot->property("caption").toString(),
              qtTrId("inspect_player_caption") + QStringLiteral(" Tester"));
    // The player starts selected, so none of the slots' selection frames is visible.
    EXPECT_EQ(pRoot->property("currentSelectedObject").value<QObject*>(), list[10]);
    EXPECT_EQ(children(m_PlayerDialog, "inventorySlot").size(), 10);
    int shownSelectionFrames = 0;
    for (QQuickItem* pFrame : children(m_PlayerDialog, "selectionFrame"))
    {
        shownSelectionFrames += pFrame->property("visible").toBool() ? 1 : 0;
    }
    EXPECT_EQ(shownSelectionFrames, 0);
    EXPECT_EQ(child(m_PlayerDialog, "selectedHeading")->property("text").toString(),
              qtTrId("inspect_inspecting").arg(QStringLiteral("Tester")));

    // Slots wake up on the next turn of the event loop; only filled ones take clicks.
    QList<QQuickItem*> mouseAreas = children(m_PlayerDialog, "slotMouseArea");
    ASSERT_EQ(mouseAreas.size(), 10);
    // Right after opening, even the filled helmet slot takes no clicks.
    EXPECT_FALSE(mouseAreas[0]->property("enabled").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pRoot->property("allowHoverMouse").toBool(); }, 2000));
    int enabledSlots = 0;
    for (QQuickItem* pArea : mouseAreas)
    {
        enabledSlots += pArea->property("enabled").toBool() ? 1 : 0;
    }
    // Only the helmet and ring slots are filled, so two of the ten areas take clicks.
    EXPECT_EQ(enabledSlots, 2);

    // Selecting the helmet, copying its text, then the toggle selects the player again.
    QMetaObject::invokeMethod(pRoot, "setCurrentSelectedObject",
                              Q_ARG(QVariant, QVariant::fromValue(list[0])));
    // Copy publishes the text of the selected object, here the helmet.
    ASSERT_TRUE(QMetaObject::invokeMethod(child(m_PlayerDialog, "copyButton"), "clicked"));
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(copiedText(published, 0), list[0]->property("clipboardReadyText").toString());
    // The toggle selects the player again and hides the inventory. The figure is filled from the
    // citizen outfit.
    ASSERT_TRUE(QMetaObject::invokeMethod(child(m_PlayerDialog, "toggleButton"), "clicked"));
    EXPECT_EQ(pRoot->property("currentSelectedObject").value<QObject*>(), list[10]);
    EXPECT_FALSE(pRoot->property("showInventory").toBool());
    EXPECT_TRUE(child(m_PlayerDialog, "outfitView")->property("filled").toBool());

    test::pressKey(pRoot, Qt::Key_Escape);
    EXPECT_EQ(m_PlayerDialog.dialogQuickItem(), nullptr);
    expectNoWarnings();
}

TEST_F(InspectDialogTest, APlayerWithoutSlotsOrOutfitShowsEmptySlotsAndNoEntriesShowNothing)
{
    // A player without an appearance and without slot entries.
    emit handler().requestOpenInspectPlayerDialog({inspectEntry("nobody", 99)});
    QCoreApplication::processEvents();
    const QList<QObject*> list = m_PlayerDialog.inspectObjectList();
    ASSERT_EQ(list.size(), 11);
    for (int index = 0; index < 10; ++index)
    {
        // Each slot exists as an unnamed placeholder, yet still has its slot's background.
        EXPECT_TRUE(list[index]->objectName().isEmpty()) << index;
        EXPECT_FALSE(list[index]->property("backgroundImageUrl").toString().isEmpty()) << index;
    }
    // The last entry is no outfit: the figure stays empty.
    EXPECT_TRUE(list[10]->objectName().isEmpty());

    // An empty inspection still opens the dialog, with no list, no slots and a caption without a
    // name.
    emit handler().requestOpenInspectPlayerDialog({});
    QCoreApplication::processEvents();
    ASSERT_NE(m_PlayerDialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_PlayerDialog.inspectObjectList().isEmpty());
    EXPECT_EQ(children(m_PlayerDialog, "inventorySlot").size(), 0);
    EXPECT_EQ(m_PlayerDialog.dialogQuickItem()->property("caption").toString(),
              qtTrId("inspect_player_caption"));
    // Copy with nothing selected does nothing.
    QSignalSpy published(&m_PlayerDialog, &TInspectPlayerDialogController::publishGameAction);
    // The spy is made here, so it counts only this click.
    ASSERT_TRUE(QMetaObject::invokeMethod(child(m_PlayerDialog, "copyButton"), "clicked"));
    EXPECT_EQ(published.count(), 0);

    // A new session closes it.
    m_PlayerDialog.setGameSession(nullptr);
    // Detaching the session closes the dialog at once, without waiting for the event loop.
    EXPECT_EQ(m_PlayerDialog.dialogQuickItem(), nullptr);
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
