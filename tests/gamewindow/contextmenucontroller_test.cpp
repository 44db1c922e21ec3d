// The window's one context menu in its real document: where it opens, what its entries say, that
// a chosen entry publishes its action after the click, and the cut/copy/paste menu of text fields.
#include "gamemodel/gameactionchangecontextmenuenabled.h"
#include "gamemodel/gameactioncontextmenuseparator.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactioncreaturewithname.h"
#include "gamemodel/gameactionignorename.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/contextmenucontroller.h"
#include "gamewindow/contextmenuentryitem.h"
#include "input/eventfiltermanager.h"
#include "input/gameactionruleset.h"
#include "input/mouseinputtogameactionmapper.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "support/testhelpers.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

using input::IGameAction;
using input::TGameActionSimple;

// Each case traces one rule in an 800 by 600 window. For example, a 120 by 80 menu at (750, 100)
// would end at x 870, so it opens to the left at 750 − 120 = 630. At (790, 590) both axes flip,
// giving (670, 510). A menu larger than the window on both axes is pinned to (0, 0).
TEST(ContextMenuPlacement, OpensRightAndBelowAndFlipsAtTheWindowsEdges)
{
    const QRect window(0, 0, 800, 600);
    struct TCase
    {
        const char* name;
        QPoint point;
        QSize menu;
        QPoint expected;
    };
    // In the last case the menu would end at 50 + 790 = 840, past 800, so it flips. Flipping gives
    // 50 − 790 = −740, which lies left of the window, so it is pinned to x 0.
    const TCase cases[] = {
        {"room on both sides", {100, 100}, {120, 80}, {100, 100}},
        {"would cross the right edge", {750, 100}, {120, 80}, {630, 100}},
        {"would cross the bottom", {100, 560}, {120, 80}, {100, 480}},
        {"the bottom-right corner", {790, 590}, {120, 80}, {670, 510}},
        {"wider and taller than the window", {400, 300}, {1000, 700}, {0, 0}},
        {"flipped past the left edge is pinned to it", {50, 100}, {790, 80}, {0, 100}},
    };
    for (const TCase& c : cases)
    {
        // The case name is streamed into the failure message, so a mismatch says which rule broke
        // and not just which coordinates.
        EXPECT_EQ(placeContextMenu(c.point, window, c.menu), c.expected) << c.name;
    }
    // An area that does not start at the origin keeps the menu inside it.
    EXPECT_EQ(placeContextMenu({20, 20}, QRect(50, 40, 300, 200), {400, 300}), QPoint(50, 40));
}

// The translator maps message keys to texts. The entry text fills %1 with the name the action
// carries, and an action with no key falls back to a text that shows its number.
TEST(ContextMenuEntryText, NamesTheActionAndWhatItCarries)
{
    const test::TTestTranslator translator(
        {{QStringLiteral("context_look"), QStringLiteral("Look")},
         {QStringLiteral("context_inspect_player"), QStringLiteral("Inspect %1")},
         {QStringLiteral("context_ignore"), QStringLiteral("Ignore %1")}});
    EXPECT_EQ(entryTextForGameAction(TGameActionSimple(input::GameActionLook)), QStringLiteral("Look"));
    EXPECT_EQ(entryTextForGameAction(input::TGameActionCreatureWithName(input::GameActionInspectPlayer, 7,
                                                                        QStringLiteral("Aria"))),
              QStringLiteral("Inspect Aria"));
    EXPECT_EQ(entryTextForGameAction(input::TGameActionIgnoreName(QStringLiteral("Bo"))),
              QStringLiteral("Ignore Bo"));
    // Never an empty row.
    EXPECT_EQ(entryTextForGameAction(TGameActionSimple(250)), QStringLiteral("Unknown Game Action (250)"));
}

// Builds a real shown window and a controller over it, then reads the menu both as model entries
// and as visible rows in the item tree.
class ContextMenuControllerTest : public ::testing::Test
{
protected:
    // The event filter manager is built with three null arguments. The tests use it only to ask
    // whether the controller installed its discard-keyboard filter.
    ContextMenuControllerTest()
        : m_pEventFilterManager(std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr))
    {
        // The window is resized, shown and exposed before the controller exists, because row
        // positions and the synthetic mouse clicks below need a laid-out, visible scene.
        m_Environment.window()->resize(640, 480);
        m_Environment.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_Environment.window()));
        m_pController = std::make_unique<TContextMenuController>(
            m_Environment.engine(), m_Environment.dialogParent(), m_pEventFilterManager);
    }

    // The rows are made by a repeater, so they are found through the item tree.
    static void collectShownRows(QQuickItem* pItem, std::vector<QQuickItem*>& Rows)
    {
        // Depth first: a hidden item is not collected, but its children are still searched. Rows
        // nested at any depth under the menu item are found.
        for (QQuickItem* pChild : pItem->childItems())
        {
            if (pChild->objectName() == QLatin1String("contextMenuEntry") && pChild->isVisible())
            {
                Rows.push_back(pChild);
            }
            collectShownRows(pChild, Rows);
        }
    }

    // Rows are ordered by their scene y, so index 0 is the topmost row whatever order the repeater
    // created them in.
    std::vector<QQuickItem*> shownRows() const
    {
        std::vector<QQuickItem*> rows;
        collectShownRows(m_pController->menuItem(), rows);
        std::sort(rows.begin(), rows.end(),
                  [](QQuickItem* pA, QQuickItem* pB)
                  { return pA->mapToScene({}).y() < pB->mapToScene({}).y(); });
        return rows;
    }

    // Clicks the row's centre, mapped into scene coordinates, which are the window's own
    // coordinates for this test. The fractional point is rounded by toPoint.
    void clickRow(QQuickItem* pRow)
    {
        QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                          pRow->mapToScene(QPointF(pRow->width() / 2, pRow->height() / 2)).toPoint());
    }

    // Reads the controller's entry model rather than the drawn rows, so it needs no waiting. A
    // separator shows as "-", and an entry with a key hint shows as "text|hint", for example
    // "Look|Shift".
    QStringList entryTexts() const
    {
        QStringList texts;
        for (QObject* pEntry : m_pController->entries())
        {
            const auto* pItem = qobject_cast<TContextMenuEntryItem*>(pEntry);
            texts.append(pItem->isSeparator() ? QStringLiteral("-")
                         : pItem->shortcutString().isEmpty()
                             ? pItem->text()
                             : pItem->text() + QLatin1Char('|') + pItem->shortcutString());
        }
        return texts;
    }

    // Members are destroyed in reverse order. The mapper goes first, then the controller, and only
    // then the filter manager and the environment whose engine the controller uses.
    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager;
    std::unique_ptr<TContextMenuController> m_pController;
    // The mapper supplies the control scheme from which entries take their key hints.
    input::TMouseInputToGameActionMapper m_Mapper;
};

TEST_F(ContextMenuControllerTest, ShowsTheActionsWithTheirKeyHintsAndPublishesTheChosenOneAfterTheClick)
{
    m_Mapper.setControlScheme(input::ControlSchemeClassic);
    const auto look = std::make_shared<TGameActionSimple>(input::GameActionLook);
    const auto attack = std::make_shared<TGameActionSimple>(input::GameActionAttackCreature);
    const auto use = std::make_shared<TGameActionSimple>(input::GameActionUse);
    // Four entries, but the separator is not a visible row, so three rows are shown. Look, Use and
    // Attack appear from top to bottom.
    const input::TGameActionList actions{look, std::make_shared<input::TGameActionContextMenuSeparator>(),
                                         use, attack};
    // The spy is attached before the menu opens, so no publication can be missed.
    QSignalSpy published(m_pController.get(), &TContextMenuController::publishGameAction);
    m_pController->showContextMenuForGameActions(actions, input::ClickAreaWorldMap, m_Mapper);
    // In the classic scheme Shift looks and Alt attacks on the map.
    EXPECT_EQ(entryTexts(), (QStringList{QStringLiteral("Look|Shift"), QStringLiteral("-"),
                                         QStringLiteral("Use"), QStringLiteral("Attack|Alt")}));
    EXPECT_TRUE(m_pController->isOpen());
    EXPECT_TRUE(m_pEventFilterManager->isDiscardKeyboardFilterInstalled());

    // The rows appear only once the scene has caught up with the model, so the test polls for
    // them.
    ASSERT_TRUE(test::waitUntil([&] { return shownRows().size() == 3; }));
    // The menu lies inside the window.
    const QRectF menu = m_pController->menuItem()->mapRectToScene(m_pController->menuItem()->boundingRect());
    EXPECT_GT(menu.width(), 0);
    EXPECT_TRUE(QRectF(0, 0, 640, 480).contains(menu)) << menu.x() << "," << menu.y();

    // Both handlers write into one list, which records the order in which the two signals arrive.
    // Using the controller as context object ties each connection's lifetime to it.
    QStringList order;
    QObject::connect(m_pController.get(), &TContextMenuController::contextMenuClosed, m_pController.get(),
                     [&order] { order.append(QStringLiteral("closed")); });
    QObject::connect(m_pController.get(), &TContextMenuController::publishGameAction, m_pController.get(),
                     [&order] { order.append(QStringLiteral("published")); });
    // Row 2 is the third visible row from the top, which is Attack, because the separator is not
    // counted.
    clickRow(shownRows().at(2));
    // Closing and removing the keyboard filter happen synchronously inside the click, while the
    // publication is only awaited afterwards.
    EXPECT_FALSE(m_pController->isOpen());
    EXPECT_FALSE(m_pEventFilterManager->isDiscardKeyboardFilterInstalled());
    ASSERT_TRUE(test::waitUntil([&] { return published.count() == 1; }));
    // Comparing shared pointers compares identity, so this checks that the very action object
    // passed in is published.
    EXPECT_EQ(published.at(0).at(0).value<std::shared_ptr<IGameAction>>(), attack);
    // The click closes the menu at once; the action follows after the click.
    EXPECT_EQ(order, (QStringList{QStringLiteral("closed"), QStringLiteral("published")}));
    // The environment collects QML warnings, and any binding or type error raised while showing or
    // clicking fails the test here.
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Entries of one type share a hint. Both entries of type 3 show Alt, although Shift is bound to
// the same type, and Control's binding yields Ctrl for type 26.
TEST_F(ContextMenuControllerTest, AKeyHintGoesToEveryEntryOfItsTypeAndAltWinsOverTheOthers)
{
    // A scheme in which Shift and Alt both use and Control attacks.
    constexpr std::uint8_t Scheme = 9;
    m_Mapper.ruleSet()->registerTable(
        Scheme,
        {{input::ClickAreaWorldMap, Qt::LeftButton, Qt::ShiftModifier, {3}},
         {input::ClickAreaWorldMap, Qt::LeftButton, Qt::AltModifier, {3}},
         {input::ClickAreaWorldMap, Qt::LeftButton, Qt::ControlModifier, {input::GameActionLook, 26}}});
    // Hints follow only if the mapper accepts the newly registered scheme, so a refusal stops the
    // test here.
    ASSERT_TRUE(m_Mapper.setControlScheme(Scheme));
    // Fills the entries without opening the menu, which is enough for entryTexts.
    m_pController->fillFromGameActions({std::make_shared<TGameActionSimple>(3),
                                        std::make_shared<TGameActionSimple>(26),
                                        std::make_shared<TGameActionSimple>(3)},
                                       input::ClickAreaWorldMap, m_Mapper);
    EXPECT_EQ(entryTexts(), (QStringList{QStringLiteral("Use|Alt"), QStringLiteral("Attack|Ctrl"),
                                         QStringLiteral("Use|Alt")}));
}

TEST_F(ContextMenuControllerTest, ClosesOnEscapeOnAClickOutsideAndStaysShutWhileDisabled)
{
    const input::TGameActionList actions{std::make_shared<TGameActionSimple>(input::GameActionLook)};
    QSignalSpy closed(m_pController.get(), &TContextMenuController::contextMenuClosed);
    m_pController->showContextMenuForGameActions(actions, input::ClickAreaWorldMap, m_Mapper);
    ASSERT_TRUE(m_pController->isOpen());
    // Escape closes the menu and emits the closed signal exactly once.
    QTest::keyClick(m_Environment.window(), Qt::Key_Escape);
    EXPECT_FALSE(m_pController->isOpen());
    EXPECT_EQ(closed.count(), 1);

    // Reopens at a point with the entries already present.
    m_pController->showContextMenuAt(QPoint(20, 20));
    ASSERT_TRUE(m_pController->isOpen());
    // A right click far from the menu, which opens near (20, 20), closes it.
    QTest::mouseClick(m_Environment.window(), Qt::RightButton, Qt::NoModifier, QPoint(600, 450));
    EXPECT_FALSE(m_pController->isOpen());

    // The tutorial switches menus off: showing does nothing, not even the keyboard capture.
    m_pController->handleGameAction(std::make_shared<input::TGameActionChangeContextMenuEnabled>(false));
    m_pController->showContextMenuAt(QPoint(20, 20));
    EXPECT_FALSE(m_pController->isOpen());
    EXPECT_FALSE(m_pEventFilterManager->isDiscardKeyboardFilterInstalled());
    m_pController->handleGameAction(std::make_shared<input::TGameActionChangeContextMenuEnabled>(true));
    m_pController->showContextMenuAt(QPoint(20, 20));
    EXPECT_TRUE(m_pController->isOpen());
    // The menu is closed before the fixture tears down the window.
    m_pController->onRequestClose();
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(ContextMenuControllerTest, AWidgetsOwnMenuReportsTheNewCheckStateAndItsClosing)
{
    std::vector<std::pair<QString, bool>> picked;
    // Three entries with a separator in the middle. The first is not checkable, and the third
    // starts checked.
    std::vector<TCheckableMenuEntry> entries(3);
    entries[0].text = QStringLiteral("Sort by name");
    entries[0].triggered = [&picked](bool Checked) { picked.emplace_back(QStringLiteral("sort"), Checked); };
    entries[1].separator = true;
    entries[2].text = QStringLiteral("Show players");
    entries[2].checkable = true;
    entries[2].checked = true;
    entries[2].triggered = [&picked](bool Checked)
    { picked.emplace_back(QStringLiteral("players"), Checked); };
    m_pController->showCheckableMenu(entries);
    ASSERT_TRUE(m_pController->isOpen());
    auto* pPlayers = qobject_cast<TContextMenuEntryItem*>(m_pController->entries().at(2));
    EXPECT_TRUE(pPlayers->checkable());
    EXPECT_TRUE(pPlayers->checked());
    ASSERT_TRUE(test::waitUntil([&] { return shownRows().size() == 2; }));
    // Clicking a checked entry reports the new state, false, to its callback, and closes the menu.
    clickRow(shownRows().at(1));
    EXPECT_FALSE(m_pController->isOpen());
    ASSERT_TRUE(test::waitUntil([&] { return !picked.empty(); }));
    // Flushes any further queued work so the check that exactly one callback ran is meaningful.
    QCoreApplication::processEvents();
    EXPECT_EQ(picked, (std::vector<std::pair<QString, bool>>{{QStringLiteral("players"), false}}));

    // A game-action menu tells its owner once when it has gone, and at once when it cannot open.
    int closedCount = 0;
    const input::TGameActionList actions{std::make_shared<TGameActionSimple>(input::GameActionLook)};
    m_pController->showGameActionMenu(actions, input::ClickAreaBattleList, m_Mapper,
                                      [&closedCount] { ++closedCount; });
    EXPECT_EQ(closedCount, 0);
    // The second close request finds the menu already shut and does not call the callback again.
    m_pController->onRequestClose();
    m_pController->onRequestClose();
    EXPECT_EQ(closedCount, 1);
    // With menus disabled, the menu cannot open, so the callback runs at once and the count
    // reaches 2 without any close request.
    m_pController->handleGameAction(std::make_shared<input::TGameActionChangeContextMenuEnabled>(false));
    m_pController->showGameActionMenu(actions, input::ClickAreaBattleList, m_Mapper,
                                      [&closedCount] { ++closedCount; });
    EXPECT_EQ(closedCount, 2);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Creates library text components directly and opens the controller's text-input menu on them.
class TextFieldContextMenuTest : public ContextMenuControllerTest
{
protected:
    // A text field of the component library with the given text, selection and modes.
    QQuickItem* makeField(const QString& Text, int SelectionStart, int SelectionEnd, int EchoMode,
                          bool ReadOnly, const QString& Component = QStringLiteral("QuelmTextField"))
    {
        // The created item is handed back to the caller, and each test holds it in a unique_ptr
        // that destroys it.
        QQuickItem* pField =
            qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qmlcomponents/%1.qml").arg(Component)),
                                         m_Environment.engine(), m_Environment.dialogParent(), nullptr);
        pField->setProperty("text", Text);
        // The echo mode is set only on components that declare it.
        if (pField->metaObject()->indexOfProperty("echoMode") >= 0)
        {
            pField->setProperty("echoMode", EchoMode);
        }
        pField->setProperty("readOnly", ReadOnly);
        // The plain input takes int positions, the styled items variants.
        if (pField->metaObject()->indexOfMethod("select(int,int)") >= 0)
        {
            QMetaObject::invokeMethod(pField, "select", Q_ARG(int, SelectionStart), Q_ARG(int, SelectionEnd));
        }
        else
        {
            QMetaObject::invokeMethod(pField, "select", Q_ARG(QVariant, SelectionStart),
                                      Q_ARG(QVariant, SelectionEnd));
        }
        return pField;
    }
    // Returns the first entry whose text matches exactly, or null when none does.
    TContextMenuEntryItem* entryNamed(const QString& Text) const
    {
        for (QObject* pObject : m_pController->entries())
        {
            auto* pEntry = qobject_cast<TContextMenuEntryItem*>(pObject);
            if (pEntry != nullptr && pEntry->text() == Text)
            {
                return pEntry;
            }
        }
        return nullptr;
    }
};

TEST_F(TextFieldContextMenuTest, OffersWhatTheFieldAllows)
{
    struct TCase
    {
        const char* name;
        QString text;
        int selectionEnd;
        int echoMode;
        bool readOnly;
        QStringList expected;
    };
    const QString select = QStringLiteral("Select All");
    const QString paste = QStringLiteral("Paste");
    // Echo mode 2 is Qt's password mode. Each selection runs from 0 to selectionEnd, so "hello"
    // has "hel" selected in the first case.
    const TCase cases[] = {
        {"a writable field with a selection",
         QStringLiteral("hello"),
         3,
         0,
         false,
         {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("-"), QStringLiteral("Delete"),
          QStringLiteral("-"), select}},
        {"a password with a selection offers no cut and no copy",
         QStringLiteral("secret"),
         3,
         2,
         false,
         {QStringLiteral("Delete"), QStringLiteral("-"), select}},
        {"an empty read-only field", QString(), 0, 0, true, {select}},
    };
    for (const TCase& c : cases)
    {
        // The selection always starts at 0.
        std::unique_ptr<QQuickItem> field(makeField(c.text, 0, c.selectionEnd, c.echoMode, c.readOnly));
        m_pController->showContextMenuForTextInputQmlItem(field.get());
        QStringList texts = entryTexts();
        // Paste comes and goes with the clipboard, which the test does not own.
        const int pasteAt = texts.indexOf(paste);
        if (pasteAt >= 0)
        {
            texts.removeAt(pasteAt);
            if (!texts.contains(QStringLiteral("Copy")))
            {
                texts.removeAt(pasteAt);
            }
        }
        EXPECT_EQ(texts, c.expected) << c.name << ": " << texts.join(',').toStdString();
        // The menu is closed before the field is destroyed at the end of the iteration.
        m_pController->onRequestClose();
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(TextFieldContextMenuTest, CutAndDeleteRemoveTheSelectionOfEveryKindOfTextItem)
{
    QSignalSpy published(m_pController.get(), &TContextMenuController::publishGameAction);
    // There are six runs, one per component and entry. Selecting 0 to 6 of "hello world" selects
    // "hello ", so both Cut and Delete must leave "world".
    for (const char* pComponent : {"QuelmTextInput", "QuelmTextField", "QuelmTextArea"})
    {
        for (const char* pEntry : {"Cut", "Delete"})
        {
            std::unique_ptr<QQuickItem> field(
                makeField(QStringLiteral("hello world"), 0, 6, 0, false, QString::fromLatin1(pComponent)));
            ASSERT_EQ(field->property("selectedText").toString(), QStringLiteral("hello ")) << pComponent;
            m_pController->showContextMenuForTextInputQmlItem(field.get());
            TContextMenuEntryItem* pChosen = entryNamed(QString::fromLatin1(pEntry));
            ASSERT_NE(pChosen, nullptr) << pComponent << " " << pEntry;
            // The entry is triggered directly instead of being clicked, so no rows need to be laid
            // out.
            emit pChosen->triggered();
            // The edit may be applied only after the trigger returns, so the test polls for it.
            ASSERT_TRUE(test::waitUntil([&] { return field->property("text").toString() == "world"; }))
                << pComponent << " " << pEntry << ": " << field->property("text").toString().toStdString();
            EXPECT_FALSE(field->property("hasSelection").toBool()) << pComponent << " " << pEntry;
            m_pController->onRequestClose();
        }
    }
    // Only the cuts went to the clipboard.
    EXPECT_EQ(published.count(), 3);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(TextFieldContextMenuTest, CutCopiesThroughTheClipboardActionAndAGoneFieldIsLeftAlone)
{
    QSignalSpy published(m_pController.get(), &TContextMenuController::publishGameAction);
    // Selecting 0 to 5 selects "hello", so a cut leaves the leading space in " world".
    std::unique_ptr<QQuickItem> field(makeField(QStringLiteral("hello world"), 0, 5, 0, false));
    m_pController->showContextMenuForTextInputQmlItem(field.get());
    // With a selection in a writable field, Cut is the first entry.
    auto* pCut = qobject_cast<TContextMenuEntryItem*>(m_pController->entries().at(0));
    ASSERT_EQ(pCut->text(), QStringLiteral("Cut"));
    emit pCut->triggered();
    ASSERT_TRUE(test::waitUntil([&] { return published.count() == 1; }));
    // The cast checks that the published action has the clipboard type and carries the removed
    // text.
    const auto pCopy = std::dynamic_pointer_cast<input::TGameActionCopyTextToClipboard>(
        published.at(0).at(0).value<std::shared_ptr<IGameAction>>());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->getType(), input::GameActionCopyTextToClipboard);
    EXPECT_EQ(pCopy->getText(), QStringLiteral("hello"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral(" world"));

    // The field goes while its menu is open (its dialog closed): the chosen entry does nothing.
    m_pController->showContextMenuForTextInputQmlItem(field.get());
    // After the cut there is no selection, and Select All is the last entry.
    auto* pSelectAll = qobject_cast<TContextMenuEntryItem*>(m_pController->entries().back());
    ASSERT_EQ(pSelectAll->text(), QStringLiteral("Select All"));
    // The trigger is emitted, and then the field is destroyed before pending events run. Whatever
    // the trigger queued therefore finds the field gone.
    emit pSelectAll->triggered();
    field.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(published.count(), 1);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::gamewindow
