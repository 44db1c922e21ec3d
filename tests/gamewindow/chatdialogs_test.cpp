// The chat's dialogs with their real documents: the channel list and the white and black list;
// and the text copy controller on a real text field.
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/openchatchanneldialogcontroller.h"
#include "gamewindow/textcopycontroller.h"
#include "gamewindow/whiteblacklistdialogcontroller.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace
{

using quelm::gamewindow::TOpenChatChannelDialogController;
using quelm::gamewindow::TTextCopyController;
using quelm::gamewindow::TWhiteBlacklistDialogController;

using TIdentifier = std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>;

class OpenChatChannelDialogTest : public ::testing::Test
{
protected:
    // The window is shown first because some tests send keys and clicks to it. The connection
    // records each requestOpenChanel emission in order, so tests can check how many channels were
    // asked for and which ones.
    OpenChatChannelDialogTest()
    {
        EXPECT_TRUE(m_Environment.showWindow(500, 500));
        QObject::connect(&m_Dialog, &TOpenChatChannelDialogController::requestOpenChanel,
                         [this](const TIdentifier& pIdentifier) { m_Requested.push_back(pIdentifier); });
    }

    // Declared before m_Dialog because members are built in declaration order, and m_Dialog's
    // initializer reads the environment's engine and dialog parent.
    quelm::test::TQmlDocumentEnvironment m_Environment;
    TOpenChatChannelDialogController m_Dialog{m_Environment.engine(), m_Environment.dialogParent()};
    // Filled only by the connection made in the constructor; tests that loop over cases clear it
    // at the start of each case.
    std::vector<TIdentifier> m_Requested;
};

TEST_F(OpenChatChannelDialogTest, ShowsTheOfferedChannelsAndOpensTheChosenRow)
{
    // Each identifier is built from an id and a name. The document's model holds only the names,
    // in the order given.
    m_Dialog.showDialog({std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "Test Channel"),
                         std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(11, "Trade")});
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    // The document reaches this controller through its controller property, so its keys and
    // buttons call back into m_Dialog.
    EXPECT_EQ(pDocument->property("controller").value<QObject*>(), &m_Dialog);
    EXPECT_EQ(pDocument->property("channelsModel").toStringList(), QStringList({"Test Channel", "Trade"}));
    // A second list replaces the rows of the open dialog.
    m_Dialog.showDialog({std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(12, "Help")});
    // Showing a list while the dialog is open reuses the same item rather than making a new one,
    // so the pointer stays the same.
    EXPECT_EQ(m_Dialog.dialogQuickItem(), pDocument);
    EXPECT_EQ(pDocument->property("channelsModel").toStringList(), QStringList({"Help"}));
    // Setting the row index directly selects row 0, "Help", without a click; Return then opens
    // that row.
    pDocument->setProperty("selectedChannelRowIndex", 0);
    quelm::test::pressKey(m_Environment.window(), Qt::Key_Return);
    // One Return gives exactly one request, carrying the chosen row's identifier, and the dialog
    // item is then gone.
    ASSERT_EQ(m_Requested.size(), 1u);
    EXPECT_EQ(m_Requested.at(0)->name(), "Help");
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    // Any QML warning collected by the environment fails the test, and the warnings are printed
    // one per line.
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(OpenChatChannelDialogTest, ANameWinsOverTheRowAndNothingChosenCancels)
{
    // Counts abort emissions, which the controller sends when the dialog closes with nothing
    // chosen.
    QSignalSpy aborted(&m_Dialog, &TOpenChatChannelDialogController::abort);
    // An empty list still makes a document. Return with no row and no name aborts instead of
    // requesting a channel.
    m_Dialog.showDialog({});
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    quelm::test::pressKey(m_Environment.window(), Qt::Key_Return);
    EXPECT_EQ(aborted.count(), 1);
    EXPECT_TRUE(m_Requested.empty());

    m_Dialog.showDialog({std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "Test Channel")});
    pDocument = m_Dialog.dialogQuickItem();
    pDocument->setProperty("selectedChannelRowIndex", 0);
    // The name field is found by object name; text typed into it takes priority over the selected
    // row.
    auto* pName = pDocument->findChild<QObject*>(QStringLiteral("privateMessageRecipient"));
    ASSERT_NE(pName, nullptr);
    pName->setProperty("text", "Nobody Here");
    quelm::test::pressKey(m_Environment.window(), Qt::Key_Return);
    ASSERT_EQ(m_Requested.size(), 1u);
    // A typed name becomes a MessageToKind identifier carrying that name, not the channel in row
    // 0, even though row 0 is selected.
    EXPECT_EQ(m_Requested.at(0)->kind(), quelm::chat::TChatChannelIdentifierBase::MessageToKind);
    EXPECT_EQ(m_Requested.at(0)->name(), "Nobody Here");
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The channel dialog's keys: the name field has them at opening, after Tab and after a click on a
// row; Return opens the typed name, else the clicked row, else gives up as Escape does.
TEST_F(OpenChatChannelDialogTest, TypedNamesAndClickedRowsOpenOnReturnAndEscapeGivesUp)
{
    QQuickWindow* pWindow = m_Environment.window();
    // Each case gives whether the first row is clicked, the text typed, the closing key, and the
    // name expected to open, or null if the dialog gives up.
    struct TCase
    {
        const char* name;
        bool clickFirstRow;
        const char* typed;
        Qt::Key key;
        const char* opened; // null: given up
    };
    // The "Bo\tb" case types a Tab between the letters and still expects "Bob", so the name field
    // must keep the keys across the Tab. Keypad Enter must close the dialog the same way Return
    // does.
    const TCase Cases[] = {
        {"a typed name", false, "Bob", Qt::Key_Return, "Bob"},
        {"a name typed with Tab between", false, "Bo\tb", Qt::Key_Enter, "Bob"},
        {"a clicked row", true, "", Qt::Key_Return, "Help"},
        {"a name typed after a clicked row", true, "Bob", Qt::Key_Return, "Bob"},
        {"nothing", false, "", Qt::Key_Return, nullptr},
        {"Escape after a name", false, "Bob", Qt::Key_Escape, nullptr},
    };
    for (const TCase& Case : Cases)
    {
        // The recorder and the abort spy start fresh in each case, so counts from earlier cases
        // don't leak into later checks.
        m_Requested.clear();
        QSignalSpy aborted(&m_Dialog, &TOpenChatChannelDialogController::abort);
        // "Help" is row 0 and "Trade" is row 1, so a click on the first row selects "Help".
        m_Dialog.showDialog({std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "Help"),
                             std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(11, "Trade")});
        QQuickItem* pDocument = m_Dialog.dialogQuickItem();
        ASSERT_NE(pDocument, nullptr) << Case.name;
        QQuickItem* pField = quelm::test::itemWithId(pDocument, "privateMessageRecipient");
        // The name field must hold the keys as soon as the dialog opens; keyHolder names whatever
        // holds them, for the failure message.
        EXPECT_TRUE(quelm::test::holdsKeys(pField)) << Case.name << ": " << quelm::test::keyHolder(pWindow);
        if (Case.clickFirstRow)
        {
            QQuickItem* pList = quelm::test::itemWithId(pDocument, "channelList");
            // The list may not be laid out yet, and a click before it has a width would miss it.
            // The click lands at half its width and 5 pixels down, inside the first row.
            ASSERT_TRUE(quelm::test::waitUntil([pList] { return pList->width() > 0; }));
            QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier,
                              pList->mapToScene(QPointF(pList->width() / 2, 5)).toPoint());
            // Lets the click's queued effects run before the selection and key holder are checked.
            QCoreApplication::processEvents();
            EXPECT_EQ(pDocument->property("selectedChannelRowIndex").toInt(), 0) << Case.name;
            // Clicking a row selects it but must not take the keys from the name field; otherwise
            // text typed after the click would be lost.
            EXPECT_TRUE(quelm::test::holdsKeys(pField))
                << Case.name << ": " << quelm::test::keyHolder(pWindow);
        }
        quelm::test::typeText(pWindow, QString::fromLatin1(Case.typed));
        // Keypad Enter is sent with KeypadModifier, as a real keypad key arrives; Return and
        // Escape carry no modifier.
        quelm::test::pressKey(pWindow, Case.key,
                              Case.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Every case closes the dialog, whether it opened a name or gave up.
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
        if (Case.opened != nullptr)
        {
            ASSERT_EQ(m_Requested.size(), 1u) << Case.name;
            EXPECT_EQ(m_Requested.at(0)->name(), QString::fromLatin1(Case.opened)) << Case.name;
        }
        else
        {
            EXPECT_TRUE(m_Requested.empty()) << Case.name;
            EXPECT_EQ(aborted.count(), 1) << Case.name;
        }
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// A thousand channel lists the server sends in what the client reads at once: no dialog is made while
// they are handled, and once the event loop turns one shows the last list; a second burst over it
// fills its rows once. A list and a close in the same turn show nothing.
TEST_F(OpenChatChannelDialogTest, AThousandListsInOneReadFillTheDialogOnceWithTheLast)
{
    // Sends 1000 one-row lists without returning to the event loop. Row names join the word and
    // the list number, so the last list of the first burst is "first 1000". The id type
    // std::uint16_t holds 1000.
    const auto burst = [this](const char* pWord)
    {
        for (std::uint16_t list = 1; list <= 1000; ++list)
        {
            m_Dialog.showDialogOncePerTurn({std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(
                list, QStringLiteral("%1 %2").arg(QLatin1String(pWord)).arg(list))});
        }
    };
    burst("first");
    // showDialogOncePerTurn defers the work, so right after the burst no dialog exists yet.
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    // One turn of the event loop handles the deferred show, and only the last list of the burst
    // appears.
    QCoreApplication::processEvents();
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->property("channelsModel").toStringList(), QStringList({"first 1000"}));

    // The notification signal is declared in the QML document, so it is named by string. Its count
    // shows that the second burst sets the rows once, not a thousand times.
    QSignalSpy rows(pDocument, SIGNAL(channelsModelChanged()));
    burst("second");
    EXPECT_EQ(rows.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows.count(), 1);
    // The second burst fills the open dialog instead of making a new item.
    EXPECT_EQ(m_Dialog.dialogQuickItem(), pDocument);
    EXPECT_EQ(pDocument->property("channelsModel").toStringList(), QStringList({"second 1000"}));

    // The first close shuts the open dialog. The close after the third burst drops its pending
    // list, so nothing appears when the loop turns.
    m_Dialog.closeDialog();
    burst("third");
    m_Dialog.closeDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Fixture for the white and black list dialog, built on a real list with one white list name and
// two black list names, with yelling ignored.
class WhiteBlacklistDialogTest : public ::testing::Test
{
protected:
    WhiteBlacklistDialogTest()
    {
        // The first argument fills the white list and the second the black list, as the entry
        // checks in the tests show.
        m_pList->setEntries({{"Friend", true}}, {{"Spammer", true}, {"Loud", false}});
        m_pList->setIgnoreYelling(true);
    }

    // The rows the document's table shows; the entries are the controller's.
    int tableRows(const char* pTableName) const
    {
        // Returns -1 when no table has that object name, so a missing table fails the row-count
        // comparison. The dialog item itself must exist when this is called.
        const auto* pTable = m_Dialog.dialogQuickItem()->findChild<QObject*>(QString::fromLatin1(pTableName));
        return pTable != nullptr ? pTable->property("rowCount").toInt() : -1;
    }

    // Reads each entry object's name property, keeping their order.
    static QStringList names(const QList<QObject*>& Entries)
    {
        QStringList result;
        for (const QObject* pEntry : Entries)
        {
            result << pEntry->property("name").toString();
        }
        return result;
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    // Built after m_Environment because it needs the environment's client options, and before
    // m_Dialog, which takes it.
    std::shared_ptr<quelm::chat::TWhiteBlacklist> m_pList =
        std::make_shared<quelm::chat::TWhiteBlacklist>(m_Environment.makeClientOptions());
    TWhiteBlacklistDialogController m_Dialog{m_Environment.engine(), m_Environment.dialogParent(), m_pList};
};

TEST_F(WhiteBlacklistDialogTest, OpensOnItsGameActionWithTheListsValues)
{
    // An action whose type is one past the open action's type must not open the dialog; only
    // GameActionOpenWhiteBlacklist does.
    m_Dialog.handleGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionOpenWhiteBlacklist + 1));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    m_Dialog.handleGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionOpenWhiteBlacklist));
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    // The controller's entry objects and the tables' row counts both follow the list's contents in
    // order.
    EXPECT_EQ(names(m_Dialog.blacklistEntries()), QStringList({"Spammer", "Loud"}));
    EXPECT_EQ(names(m_Dialog.whitelistEntries()), QStringList({"Friend"}));
    EXPECT_EQ(tableRows("blacklistTableView"), 2);
    EXPECT_EQ(tableRows("whitelistTableView"), 1);
    auto* pYelling = pDocument->findChild<QObject*>(QStringLiteral("ignoreYelling"));
    ASSERT_NE(pYelling, nullptr);
    EXPECT_TRUE(pYelling->property("checked").toBool());
    // The check box writes back into the controller, not into the list.
    pYelling->setProperty("checked", false);
    EXPECT_FALSE(m_Dialog.ignoreYelling());
    EXPECT_TRUE(m_pList->ignoreYelling());
    // Cancel discards the dialog's change, so the list's yelling setting is still true afterwards.
    m_Dialog.onCancelClicked();
    EXPECT_TRUE(m_pList->ignoreYelling());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(WhiteBlacklistDialogTest, OkStoresTheNamedEntriesAndDropsTheDefaultName)
{
    m_Dialog.showDialog();
    // Through the document's button, which keeps the new row in edit mode while it selects it.
    auto* pAdd = m_Dialog.dialogQuickItem()->findChild<QObject*>(QStringLiteral("addBlacklistEntryButton"));
    ASSERT_NE(pAdd, nullptr);
    // Two clicks add two rows after the two existing ones. Only the newest row, index 3, stays in
    // edit mode, because adding the second row ends the edit of the first.
    QMetaObject::invokeMethod(pAdd, "clicked");
    QMetaObject::invokeMethod(pAdd, "clicked");
    const QList<QObject*> entries = m_Dialog.blacklistEntries();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(tableRows("blacklistTableView"), 4);
    EXPECT_FALSE(entries.at(2)->property("editmodeEnabled").toBool());
    EXPECT_TRUE(entries.at(3)->property("editmodeEnabled").toBool());
    // On OK the row named "NEW ENTRY" is not stored, while "new entryX", which differs from it,
    // is.
    entries.at(2)->setProperty("name", "NEW ENTRY");
    entries.at(3)->setProperty("name", "new entryX");
    // Removing index 1 drops "Loud". Index 5 is past the end of the four remaining rows and
    // changes nothing, which leaves three rows.
    m_Dialog.removeEntryAtIndexFromBlacklist(1);
    m_Dialog.removeEntryAtIndexFromBlacklist(5);
    EXPECT_EQ(m_Dialog.blacklistEntries().size(), 3);
    EXPECT_EQ(tableRows("blacklistTableView"), 3);
    m_Dialog.setIgnoreYelling(false);
    // OK closes the dialog and writes the controller's entries and yelling setting into the list.
    m_Dialog.onOkClicked();
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    QStringList stored;
    for (const auto& entry : m_pList->blacklistEntries())
    {
        stored << entry.name;
    }
    EXPECT_EQ(stored, QStringList({"Spammer", "new entryX"}));
    EXPECT_FALSE(m_pList->ignoreYelling());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The list dialog's keys: the black list has them at opening, Tab moves them between the two
// tables; Return applies the dialog's values as OK does and Escape applies nothing.
TEST_F(WhiteBlacklistDialogTest, TabMovesBetweenTheTablesAndReturnAppliesWhileEscapeDoesNot)
{
    // The key tests need a shown window to receive the key events.
    ASSERT_TRUE(m_Environment.showWindow(700, 700));
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        const char* name;
        int tabs;
        Qt::Key key;
        bool applies;
    };
    // tabs is the number of Tab presses before the final key; applies says whether that key should
    // write the dialog's values to the list.
    const TCase Cases[] = {
        {"Return", 0, Qt::Key_Return, true},           {"Tab, then keypad Enter", 1, Qt::Key_Enter, true},
        {"Tab, then Return", 1, Qt::Key_Return, true}, {"Tab twice, then Return", 2, Qt::Key_Return, true},
        {"Escape", 0, Qt::Key_Escape, false},          {"Tab, then Escape", 1, Qt::Key_Escape, false},
    };
    for (const TCase& Case : Cases)
    {
        // Restored in every case, because each case that applies sets the list's value to false.
        m_pList->setIgnoreYelling(true);
        m_Dialog.showDialog();
        QQuickItem* pDocument = m_Dialog.dialogQuickItem();
        ASSERT_NE(pDocument, nullptr) << Case.name;
        const char* const Tables[] = {"blacklistTableView", "whitelistTableView"};
        // Tab alternates the keys between the two tables: after 0 or 2 Tabs the black list holds
        // them and after 1 the white list does, chosen by tab % 2.
        for (int tab = 0; tab <= Case.tabs; ++tab)
        {
            if (tab > 0)
            {
                quelm::test::pressKey(pWindow, Qt::Key_Tab);
            }
            EXPECT_TRUE(quelm::test::holdsKeys(quelm::test::itemWithId(pDocument, Tables[tab % 2])))
                << Case.name << ", after " << tab << " Tab: " << quelm::test::keyHolder(pWindow);
        }
        // Only the controller's copy is changed, so the list's value afterwards shows whether the
        // key applied it: false after applying, still true after Escape.
        m_Dialog.setIgnoreYelling(false);
        quelm::test::pressKey(pWindow, Case.key,
                              Case.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
        EXPECT_EQ(m_pList->ignoreYelling(), !Case.applies) << Case.name;
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// A name typed into a new row: the row's editor has the keys, Return or keypad Enter ends the edit
// and leaves the dialog open, and the next Return applies the list with the new name.
TEST_F(WhiteBlacklistDialogTest, ReturnEndsTheEditOfANewNameAndTheNextReturnAppliesIt)
{
    ASSERT_TRUE(m_Environment.showWindow(700, 700));
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        Qt::Key endOfEdit;
        const char* name;
        QStringList stored;
    };
    // The cases share one fixture and the list keeps what earlier cases stored, so the second case
    // expects "Zed" from the first before "Yan".
    const TCase Cases[] = {
        {Qt::Key_Return, "Zed", {"Spammer", "Loud", "Zed"}},
        {Qt::Key_Enter, "Yan", {"Spammer", "Loud", "Zed", "Yan"}},
    };
    for (const TCase& Case : Cases)
    {
        m_Dialog.showDialog();
        QQuickItem* pAdd =
            m_Dialog.dialogQuickItem()->findChild<QQuickItem*>(QStringLiteral("addBlacklistEntryButton"));
        ASSERT_NE(pAdd, nullptr);
        // Waits until the button is laid out before clicking its centre.
        ASSERT_TRUE(quelm::test::waitUntil([pAdd] { return pAdd->width() > 0; }));
        quelm::test::clickCentre(pAdd);
        // The new row is the last entry, and it must open in edit mode.
        const int Row = m_Dialog.blacklistEntries().size() - 1;
        ASSERT_TRUE(m_Dialog.blacklistEntries().at(Row)->property("editmodeEnabled").toBool()) << Case.name;
        // The editor selects the default name as it takes the keys: typing replaces it.
        quelm::test::typeText(pWindow, QString::fromLatin1(Case.name));
        // Keypad Enter again carries KeypadModifier; either key must end the edit without closing
        // the dialog.
        quelm::test::pressKey(pWindow, Case.endOfEdit,
                              Case.endOfEdit == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
        EXPECT_EQ(m_Dialog.blacklistEntries().at(Row)->property("name").toString(),
                  QString::fromLatin1(Case.name));
        EXPECT_FALSE(m_Dialog.blacklistEntries().at(Row)->property("editmodeEnabled").toBool()) << Case.name;
        // With the edit ended, this Return applies the dialog as OK does.
        quelm::test::pressKey(pWindow, Qt::Key_Return);
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr)
            << Case.name << ": " << quelm::test::keyHolder(pWindow);
        QStringList stored;
        for (const auto& entry : m_pList->blacklistEntries())
        {
            stored << entry.name;
        }
        EXPECT_EQ(stored, Case.stored) << Case.name;
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Fixture for the text copy controller. It builds one QML text item at a time and turns the
// controller's published actions back into copied strings.
class TextCopyControllerTest : public ::testing::Test
{
protected:
    // Compiles Body with QtQuick and the application's component folder imported. The new item
    // replaces, and so deletes, any item made earlier. QQmlComponent::create gives null if the
    // document fails.
    QObject* makeField(const QByteArray& Body)
    {
        QQmlComponent component(m_Environment.engine());
        component.setData("import QtQuick 2.5\nimport \"qrc:/qmlcomponents\"\n" + Body, QUrl());
        m_pField.reset(component.create());
        return m_pField.get();
    }

    // Each recorded publishGameAction carries an action as its first argument. Copy actions yield
    // their text; any other kind yields "?", so a comparison fails.
    std::vector<QString> copied()
    {
        std::vector<QString> result;
        for (const QList<QVariant>& call : m_Published)
        {
            const auto pCopy = std::dynamic_pointer_cast<quelm::input::TGameActionCopyTextToClipboard>(
                call.at(0).value<std::shared_ptr<quelm::input::IGameAction>>());
            result.push_back(pCopy ? pCopy->getText() : QStringLiteral("?"));
        }
        return result;
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    // The test checks that creating the controller registers it as the engine root context's
    // "quelmTextCopyController" property.
    std::shared_ptr<TTextCopyController> m_pController = TTextCopyController::create(m_Environment.engine());
    // Declared after m_pController so the spy attaches to a constructed controller.
    QSignalSpy m_Published{m_pController.get(), &TTextCopyController::publishGameAction};
    std::unique_ptr<QObject> m_pField;
};

TEST_F(TextCopyControllerTest, CutRemovesExactlyTheSelectionAndCopiesIt)
{
    QObject* pField = makeField("QuelmTextField { text: \"hello world\" }");
    ASSERT_NE(pField, nullptr);
    // Selects characters 0 up to 6, which is "hello " with its trailing space.
    QMetaObject::invokeMethod(pField, "select", Q_ARG(QVariant, 0), Q_ARG(QVariant, 6));
    m_pController->cutFromTextInputQmlItemIfPossible(pField);
    // Cutting the first six characters of "hello world" leaves "world".
    EXPECT_EQ(pField->property("text").toString(), "world");
    EXPECT_FALSE(pField->property("hasSelection").toBool());
    EXPECT_EQ(copied(), std::vector<QString>{"hello "});
    // Without a selection nothing happens.
    m_pController->copyFromTextInputQmlItemIfPossible(pField);
    EXPECT_EQ(copied().size(), 1u);
    EXPECT_EQ(
        m_Environment.engine()->rootContext()->contextProperty("quelmTextCopyController").value<QObject*>(),
        m_pController.get());
}

TEST_F(TextCopyControllerTest, CutRemovesTheSelectionFromEveryKindOfTextItem)
{
    // The plain input, the field and the area each offer their own form of `remove`.
    for (const char* pComponent : {"QuelmTextInput", "QuelmTextField", "QuelmTextArea"})
    {
        // Each component's check should see only its own published copy, so the spy is cleared
        // first.
        m_Published.clear();
        QObject* pField = makeField(QByteArray(pComponent) + " { text: \"hello world\" }");
        ASSERT_NE(pField, nullptr) << pComponent;
        // A select declared in QML takes QVariant arguments, while a native select takes ints.
        // Checking the signature makes the call match whichever form the item has.
        if (pField->metaObject()->indexOfMethod("select(int,int)") >= 0)
        {
            QMetaObject::invokeMethod(pField, "select", Q_ARG(int, 0), Q_ARG(int, 6));
        }
        else
        {
            QMetaObject::invokeMethod(pField, "select", Q_ARG(QVariant, 0), Q_ARG(QVariant, 6));
        }
        // Asserted first so a failed select isn't mistaken for a failed cut.
        ASSERT_EQ(pField->property("selectedText").toString(), "hello ") << pComponent;
        m_pController->cutFromTextInputQmlItemIfPossible(pField);
        EXPECT_EQ(pField->property("text").toString(), "world") << pComponent;
        EXPECT_FALSE(pField->property("hasSelection").toBool()) << pComponent;
        EXPECT_EQ(copied(), std::vector<QString>{"hello "}) << pComponent;
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(TextCopyControllerTest, PasswordsAreNeverCopiedAndReadOnlyFieldsOnlyCopied)
{
    // In password echo mode neither copy nor cut publishes anything, and the cut leaves the text
    // unchanged.
    QObject* pPassword = makeField("QuelmTextField { text: \"secret\"; echoMode: TextInput.Password }");
    QMetaObject::invokeMethod(pPassword, "selectAll");
    m_pController->copyFromTextInputQmlItemIfPossible(pPassword);
    m_pController->cutFromTextInputQmlItemIfPossible(pPassword);
    EXPECT_TRUE(copied().empty());
    EXPECT_EQ(pPassword->property("text").toString(), "secret");

    // A read-only field refuses the cut, leaving its text and publishing nothing, but copy still
    // publishes the whole selection, "fixed".
    QObject* pReadOnly = makeField("QuelmTextField { text: \"fixed\"; readOnly: true }");
    QMetaObject::invokeMethod(pReadOnly, "selectAll");
    m_pController->cutFromTextInputQmlItemIfPossible(pReadOnly);
    EXPECT_TRUE(copied().empty());
    m_pController->copyFromTextInputQmlItemIfPossible(pReadOnly);
    EXPECT_EQ(copied(), std::vector<QString>{"fixed"});
    EXPECT_EQ(pReadOnly->property("text").toString(), "fixed");
}

} // namespace
