// The edit text dialog in its real document: who may write, what each request shows, and which
// answer each kind of request sends through the session it came from.
#include "appearances/appearancetype.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "enteredworldreplay.h"
#include "game/edittextprotocolmessagehandler.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "gamewindow/edittextuidata.h"
#include "input/eventfiltermanager.h"
#include "protocol/protobufclientmessagetranslator.h"
#include "protocol/protobufobjectpositionhelper.h"
#include "protocol/protocolwriter.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/iodevicewriter.h"
#include "session/sessiondumpgamesession.h"
#include "shared/rsahelper.h"
#include "shared/visibleline.h"
#include "support/documentinput.h"
#include "support/hidingcharacters.h"
#include "support/markedbook.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"
#include "support/testtranslator.h"
#include "wiretranslation.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

using TEditTextHandler = game::TEditTextProtocolMessageHandler;

// What the handler sends, one line per answer: "text <id> <text>", "list <id> <type> <text>" or
// "guild <text>".
struct TSentAnswers
{
    explicit TSentAnswers(TEditTextHandler& Handler)
    {
        using namespace protobuf::protocol;
        QObject::connect(
            &Handler, &TEditTextHandler::sendEditText, &Handler,
            [this](const GameclientMessageEditText& Message)
            { lines << QStringLiteral("text %1 %2").arg(Message.edit_id()).arg(Message.text().c_str()); });
        QObject::connect(&Handler, &TEditTextHandler::sendEditList, &Handler,
                         [this](const GameclientMessageEditList& Message)
                         {
                             lines << QStringLiteral("list %1 %2 %3")
                                          .arg(Message.edit_id())
                                          .arg(Message.list_type())
                                          .arg(Message.text().c_str());
                         });
        QObject::connect(&Handler, &TEditTextHandler::sendEditGuildMessage, &Handler,
                         [this](const GameclientMessageEditGuildMessage& Message)
                         { lines << QStringLiteral("guild %1").arg(Message.text().c_str()); });
    }

    QStringList lines;
};

// What the client writes on the wire for an answer: the opcode, the fields and the text with its u16
// length, in the bytes the server reads.
QByteArray onTheWire(const std::shared_ptr<protobuf::protocol::GameclientMessage>& pEnvelope)
{
    auto pStream = std::make_shared<QBuffer>();
    pStream->open(QIODevice::ReadWrite);
    protocol::TProtobufClientMessageTranslator translator(
        std::make_shared<protocol::TProtobufObjectPositionHelper>(),
        std::make_shared<protocol::TProtocolWriter>(
            std::make_shared<shared::TIODeviceWriter>(pStream, QDataStream::LittleEndian)),
        std::make_shared<::shared::TRsaHelper>());
    translator.writeGameclientMessage(pEnvelope);
    return pStream->data();
}

template <class TMessage>
std::shared_ptr<protobuf::protocol::GameclientMessage> envelopeOf(int Type, const TMessage& Message)
{
    auto pEnvelope = std::make_shared<protobuf::protocol::GameclientMessage>();
    pEnvelope->set_type(static_cast<protobuf::protocol::EGameclientMessageType>(Type));
    *pEnvelope->MutableExtension(TMessage::extension) = Message;
    return pEnvelope;
}

// What the handler writes on the wire, one byte array per answer.
struct TAnswersOnTheWire
{
    explicit TAnswersOnTheWire(TEditTextHandler& Handler)
    {
        using namespace protobuf::protocol;
        QObject::connect(&Handler, &TEditTextHandler::sendEditText, &Handler,
                         [this](const GameclientMessageEditText& Message)
                         { answers.push_back(onTheWire(envelopeOf(137, Message))); });
        QObject::connect(&Handler, &TEditTextHandler::sendEditList, &Handler,
                         [this](const GameclientMessageEditList& Message)
                         { answers.push_back(onTheWire(envelopeOf(138, Message))); });
        QObject::connect(&Handler, &TEditTextHandler::sendEditGuildMessage, &Handler,
                         [this](const GameclientMessageEditGuildMessage& Message)
                         { answers.push_back(onTheWire(envelopeOf(156, Message))); });
    }

    std::vector<QByteArray> answers;
};

// A text of a server's message, its Latin-1 bytes, in UTF-8 for the test server's encoder.
std::string utf8Of(const QByteArray& Latin1)
{
    return QString::fromLatin1(Latin1).toStdString();
}

// A u16 length and the bytes.
QByteArray withLength(const QByteArray& Bytes)
{
    const int size = Bytes.size();
    return QByteArray(1, char(size & 0xFF)) + QByteArray(1, char(size >> 8)) + Bytes;
}

// A shown text as the editor of a text to write holds it: a no-break space given back as a blank, and
// a character that stands for a hidden one as "?".
QString inTheEditorOf(const QString& Shown)
{
    return QString(Shown)
        .replace(QChar(QChar::Nbsp), QLatin1Char(' '))
        .replace(QChar(QChar::ReplacementCharacter), QLatin1Char('?'));
}

// A book of 40 bytes with soft hyphens, CR LF, a lone CR, a next line, a tab and DEL.
const QByteArray SentBook("Book\xAD"
                          "one\r\ntwo\rthree\x85"
                          "four\tfive\xAD six\x7Fseven");

class EditTextControllerTest : public ::testing::Test
{
protected:
    EditTextControllerTest() : m_Dialog(m_Environment.engine(), m_Environment.dialogParent())
    {
        EXPECT_TRUE(m_Environment.showWindow(500, 400));
        m_Dialog.setGameSession(m_Replay.session());
    }
    ~EditTextControllerTest() override { m_Dialog.setGameSession(nullptr); }

    TEditTextHandler& handler() { return *m_Replay.session()->getEditTextProtocolMessageHandler(); }
    std::shared_ptr<appearances::TObjectAppearanceInstance> letter(bool Write, bool WriteOnce)
    {
        appearances::TAppearanceType type;
        type.m_Write = Write;
        type.m_WriteOnce = WriteOnce;
        m_Types.push_back(std::make_unique<appearances::TAppearanceType>(type.completeFrameGroups()));
        return std::make_shared<appearances::TObjectAppearanceInstance>(m_Types.back().get(), 0, 0);
    }
    // The server asks for the text of a book that can be written once, with edit id 9.
    void receiveTextRequest(const std::string& Text)
    {
        protobuf::protocol::GameserverMessageEditText message;
        message.mutable_appearance_instance()->set_id(assetgenerator::object::Book);
        message.set_edit_id(9);
        message.set_text(Text);
        message.set_max_length(40);
        handler().handleEditTextMessage(message);
        QCoreApplication::processEvents();
    }
    // The server's message as the client reads it from the wire, handed to the session's handler.
    void receiveFromWire(const protobuf::protocol::GameserverMessage& Envelope)
    {
        using namespace protobuf::protocol;
        const auto pMessage = test::translatedFromWire(Envelope);
        ASSERT_NE(pMessage, nullptr);
        if (pMessage->HasExtension(GameserverMessageEditText::extension))
        {
            handler().handleEditTextMessage(pMessage->GetExtension(GameserverMessageEditText::extension));
        }
        else if (pMessage->HasExtension(GameserverMessageEditList::extension))
        {
            handler().handleEditListMessage(pMessage->GetExtension(GameserverMessageEditList::extension));
        }
        else
        {
            handler().handleEditGuildMessageMessage(
                pMessage->GetExtension(GameserverMessageEditGuildMessage::extension));
        }
        QCoreApplication::processEvents();
    }
    // Puts the cursor of the text area at Position once the area has taken the focus.
    void placeCursor(int Position)
    {
        QQuickItem* pArea = item("editTextArea");
        ASSERT_NE(pArea, nullptr);
        pArea->forceActiveFocus();
        ASSERT_TRUE(test::waitUntil([&] { return pArea->property("cursorMovedToEnd").toBool(); }));
        pArea->setProperty("cursorPosition", Position);
    }
    QQuickItem* item(const char* pName) const
    {
        return m_Dialog.dialogQuickItem() ? m_Dialog.dialogQuickItem()->findChild<QQuickItem*>(pName)
                                          : nullptr;
    }
    QVariant itemProperty(const char* pItem, const char* pProperty) const
    {
        QQuickItem* pFound = item(pItem);
        EXPECT_NE(pFound, nullptr) << pItem;
        return pFound ? pFound->property(pProperty) : QVariant();
    }
    // A click of the mouse in the middle of the named item.
    void click(const char* pName)
    {
        QQuickItem* pItem = item(pName);
        ASSERT_NE(pItem, nullptr) << pName;
        test::clickCentre(pItem);
    }
    void pressKey(Qt::Key Key)
    {
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
        test::pressKey(m_Dialog.dialogQuickItem(), Key);
    }
    // An editable text area takes Return as a line break: the player confirms with the button.
    void confirm() { click("confirmButton"); }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    std::vector<std::unique_ptr<appearances::TAppearanceType>> m_Types;
    TEditTextController m_Dialog;
};

TEST_F(EditTextControllerTest, TheObjectDecidesWhetherItsTextCanBeWritten)
{
    const test::TTestTranslator translator({{"edit_text_name_only", "By %1."},
                                            {"edit_text_name_plus_date", "By %1 on %2."},
                                            {"edit_text_enter_new_text", "Write."},
                                            {"edit_text_writable", "Empty."},
                                            {"edit_text_unwritable", "Blank."},
                                            {"edit_text_no_author", "Unsigned."}});
    struct TCase
    {
        const char* name;
        bool write;
        bool writeOnce;
        QString text;
        QString author;
        QString date;
        bool editable;
        QString description;
    };
    const TCase cases[] = {
        {"book", true, false, "Old words", "Ann", "", true, "By Ann.\nWrite."},
        {"written letter", false, true, "Dear Bob", "Ann", "2026-01-02", false, "By Ann on 2026-01-02."},
        // Each placeholder is filled once: an author named like a placeholder stays as written.
        {"odd author", false, true, "Hi", "%2", "today", false, "By %2 on today."},
        {"empty letter", false, true, "", "", "", true, "Empty.\nWrite."},
        {"sign", false, false, "", "", "", false, "Blank."},
        {"anonymous note", false, false, "Beware", "", "", false, "Unsigned."},
    };
    for (const TCase& c : cases)
    {
        m_Dialog.showEditTextDialog(9, c.text, 40, letter(c.write, c.writeOnce), c.author, c.date);
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << c.name;
        EXPECT_EQ(m_Dialog.dialogQuickItem()->property("caption").toString(),
                  c.editable ? qtTrId("edit_text_caption") : qtTrId("edit_text_show_text"))
            << c.name;
        EXPECT_EQ(itemProperty("descriptionText", "text").toString(), c.description) << c.name;
        EXPECT_EQ(itemProperty("editTextArea", "text").toString(), c.text) << c.name;
        EXPECT_EQ(itemProperty("editTextArea", "readOnly").toBool(), !c.editable) << c.name;
        EXPECT_EQ(itemProperty("editTextArea", "maximumLength").toInt(), 40) << c.name;
        EXPECT_EQ(itemProperty("confirmButton", "visible").toBool(), c.editable) << c.name;
        EXPECT_EQ(itemProperty("cancelButton", "text").toString(),
                  c.editable ? qtTrId("cancel") : qtTrId("ok"))
            << c.name;
        // The object's picture stands in the description line, the list picture does not.
        EXPECT_TRUE(itemProperty("appearanceInstanceViewer", "visible").toBool()) << c.name;
        EXPECT_FALSE(itemProperty("listPicture", "visible").toBool()) << c.name;
    }
    expectNoWarnings();
}

TEST_F(EditTextControllerTest, EachRequestIsAnsweredInItsOwnForm)
{
    TSentAnswers sent(handler());

    receiveTextRequest("");
    EXPECT_TRUE(m_Dialog.uiData()->hasDisplaySprite());
    QQuickItem* pArea = item("editTextArea");
    ASSERT_NE(pArea, nullptr);
    pArea->setProperty("text", QStringLiteral("A new page"));
    confirm();
    EXPECT_EQ(sent.lines, QStringList{"text 9 A new page"});
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_FALSE(m_Dialog.uiData()->hasDisplaySprite());

    m_Dialog.showEditListDialog(12, QStringLiteral("Ann\nBob"), game::EDIT_LIST_TYPE_2);
    EXPECT_EQ(m_Dialog.dialogQuickItem()->property("caption").toString(), qtTrId("edit_text_edit_list"));
    EXPECT_EQ(itemProperty("descriptionText", "text").toString(), qtTrId("edit_text_one_per_line"));
    EXPECT_EQ(itemProperty("editTextArea", "maximumLength").toInt(), TEditTextController::ListMaximumLength);
    // A list has no object: the list picture stands in for it.
    EXPECT_TRUE(itemProperty("listPicture", "visible").toBool());
    EXPECT_FALSE(itemProperty("appearanceInstanceViewer", "visible").toBool());
    item("editTextArea")->setProperty("text", QStringLiteral("Ann\nCid"));
    QMetaObject::invokeMethod(item("confirmButton"), "clicked");
    EXPECT_EQ(sent.lines, (QStringList{"text 9 A new page", "list 12 2 Ann\nCid"}));

    m_Dialog.showEditGuildMessageDialog(QStringLiteral("Meet at noon"));
    EXPECT_EQ(itemProperty("editTextArea", "maximumLength").toInt(),
              TEditTextController::GuildMessageMaximumLength);
    // The guild message has no description line at all.
    EXPECT_FALSE(itemProperty("descriptionLine", "visible").toBool());
    m_Dialog.submitNewText(QStringLiteral("Meet at dusk"));
    EXPECT_EQ(sent.lines, (QStringList{"text 9 A new page", "list 12 2 Ann\nCid", "guild Meet at dusk"}));
    expectNoWarnings();
}

// The player opens a letter that holds the book, sees every character of it on its own lines and
// presses Ok: the client writes back the 40 bytes the server sent.
TEST_F(EditTextControllerTest, ATextConfirmedUnchangedGoesBackByteForByte)
{
    TAnswersOnTheWire sent(handler());
    receiveFromWire(test::makeEditText(9, assetgenerator::object::Letter, 4000, utf8Of(SentBook), "Ann", ""));
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    const QString shown = itemProperty("editTextArea", "text").toString();
    EXPECT_EQ(shown, QStringLiteral("Bookone\ntwo\nthree\nfour five six?seven"));
    EXPECT_FALSE(test::holdsHidingCharacter(shown, false));
    QMetaObject::invokeMethod(item("confirmButton"), "clicked");
    ASSERT_EQ(sent.answers.size(), 1u);
    EXPECT_EQ(sent.answers[0].toHex(' '),
              (QByteArray::fromHex("89 09000000") + withLength(SentBook)).toHex(' '));

    // The server's list and guild message alike.
    const QByteArray sentList("Ann\xA0Lee\r\nBob\x85"
                              "Cid\tDan\x9c");
    protobuf::protocol::GameserverMessage list;
    list.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_EDIT_LIST);
    auto* pList = list.MutableExtension(protobuf::protocol::GameserverMessageEditList::extension);
    pList->set_list_type(protobuf::protocol::EDIT_LIST_TYPE_2);
    pList->set_edit_id(12);
    pList->set_text(utf8Of(sentList));
    receiveFromWire(list);
    EXPECT_EQ(itemProperty("editTextArea", "text").toString(), QStringLiteral("Ann Lee\nBob\nCid Dan?"))
        << "the editor gives a non-breaking space back as a space, and it still goes back as sent";
    confirm();
    protobuf::protocol::GameserverMessage guild;
    guild.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_EDIT_GUILD_MESSAGE);
    guild.MutableExtension(protobuf::protocol::GameserverMessageEditGuildMessage::extension)
        ->set_text(utf8Of(sentList));
    receiveFromWire(guild);
    QMetaObject::invokeMethod(item("confirmButton"), "clicked");
    ASSERT_EQ(sent.answers.size(), 3u);
    EXPECT_EQ(sent.answers[1].toHex(' '),
              (QByteArray::fromHex("8A 02 0C000000") + withLength(sentList)).toHex(' '));
    EXPECT_EQ(sent.answers[2].toHex(' '), (QByteArray::fromHex("9C") + withLength(sentList)).toHex(' '));
    expectNoWarnings();
}

// The player types a word in the middle of the book and deletes a letter further on, with the keys:
// every byte the player did not touch goes back as the server sent it.
TEST_F(EditTextControllerTest, AnEditedTextKeepsEveryByteThePlayerLeftAlone)
{
    TAnswersOnTheWire sent(handler());
    receiveFromWire(test::makeEditText(9, assetgenerator::object::Letter, 4000, utf8Of(SentBook), "Ann", ""));
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    const QString shown = itemProperty("editTextArea", "text").toString();
    placeCursor(shown.indexOf(QStringLiteral("three")));
    for (const char character : {'n', 'e', 'w', ' '})
    {
        QTest::keyClick(m_Environment.window(), character);
    }
    QQuickItem* pArea = item("editTextArea");
    pArea->setProperty("cursorPosition",
                       pArea->property("text").toString().indexOf(QStringLiteral("x?")) + 1);
    QTest::keyClick(m_Environment.window(), Qt::Key_Backspace);
    EXPECT_EQ(pArea->property("text").toString(),
              QStringLiteral("Bookone\ntwo\nnew three\nfour five si?seven"));
    QMetaObject::invokeMethod(item("confirmButton"), "clicked");
    ASSERT_EQ(sent.answers.size(), 1u);
    const QByteArray written("Book\xAD"
                             "one\r\ntwo\rnew three\x85"
                             "four\tfive\xAD si\x7Fseven");
    EXPECT_EQ(sent.answers[0].toHex(' '),
              (QByteArray::fromHex("89 09000000") + withLength(written)).toHex(' '));
    expectNoWarnings();
}

TEST_F(EditTextControllerTest, AReadOnlyTextHasOneOkThatSendsNothing)
{
    TSentAnswers sent(handler());
    receiveTextRequest("Carved in stone");
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_FALSE(itemProperty("confirmButton", "visible").toBool());
    EXPECT_TRUE(test::holdsKeys(item("editTextArea")));
    pressKey(Qt::Key_Return);
    EXPECT_NE(m_Dialog.dialogQuickItem(), nullptr);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);

    m_Dialog.showReadOnlyText(QStringLiteral("Licence"), QStringLiteral("Free to use."));
    EXPECT_EQ(m_Dialog.dialogQuickItem()->property("caption").toString(), QStringLiteral("Licence"));
    EXPECT_EQ(itemProperty("editTextArea", "maximumLength").toInt(), 12);
    EXPECT_TRUE(itemProperty("editTextArea", "readOnly").toBool());
    QMetaObject::invokeMethod(item("cancelButton"), "clicked");
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(sent.lines.isEmpty());
    expectNoWarnings();
}

// The keys on an editable and a read-only text, pressed on the dialog's window: the area has them
// at opening and keeps them after every key, Tab included; Return and Enter write a line break into
// an editable text and do nothing to a read-only one; Escape closes both without sending.
TEST_F(EditTextControllerTest, TheTextAreaTakesTheKeysAndOnlyEscapeCloses)
{
    TSentAnswers sent(handler());
    QQuickWindow* pWindow = m_Environment.window();
    // Each key and the text after it.
    struct TStep
    {
        Qt::Key key;
        const char* shown;
    };
    // How the dialog opens: by the client for an object the player writes, at the server's request
    // for a book, or with a text to read.
    enum class TOpening
    {
        Written,
        Requested,
        ReadOnly,
    };
    struct TCase
    {
        const char* name;
        TOpening opening;
        const char* opened;
        std::vector<TStep> steps;
    };
    const TCase Cases[] = {
        {"editable: letters", TOpening::Written, "Ann ", {{Qt::Key_A, "Ann a"}, {Qt::Key_B, "Ann ab"}}},
        {"editable: Return breaks the line",
         TOpening::Written,
         "Ann ",
         {{Qt::Key_A, "Ann a"}, {Qt::Key_Return, "Ann a\n"}, {Qt::Key_B, "Ann a\nb"}}},
        {"editable at the server's request: Return and Enter break the line of an empty text",
         TOpening::Requested,
         "",
         {{Qt::Key_A, "a"}, {Qt::Key_Return, "a\n"}, {Qt::Key_Enter, "a\n\n"}, {Qt::Key_Tab, "a\n\n"}}},
        {"editable: Tab stays in the area",
         TOpening::Written,
         "Ann ",
         {{Qt::Key_A, "Ann a"}, {Qt::Key_Tab, "Ann a"}, {Qt::Key_B, "Ann ab"}}},
        {"read-only: nothing changes",
         TOpening::ReadOnly,
         "Ann",
         {{Qt::Key_A, "Ann"}, {Qt::Key_Return, "Ann"}, {Qt::Key_B, "Ann"}, {Qt::Key_Tab, "Ann"}}},
    };
    for (const TCase& Case : Cases)
    {
        switch (Case.opening)
        {
        case TOpening::Written:
            m_Dialog.showEditTextDialog(9, QString::fromLatin1(Case.opened), 400, letter(true, false),
                                        QString(), QString());
            break;
        case TOpening::Requested:
            receiveTextRequest(Case.opened);
            break;
        case TOpening::ReadOnly:
            m_Dialog.showReadOnlyText(QStringLiteral("Licence"), QString::fromLatin1(Case.opened));
            break;
        }
        QQuickItem* pArea = item("editTextArea");
        ASSERT_NE(pArea, nullptr) << Case.name;
        EXPECT_TRUE(test::holdsKeys(pArea)) << Case.name << ": " << test::keyHolder(pWindow);
        // The cursor goes to the end on the turn after the area takes the keys.
        QCoreApplication::processEvents();
        for (const TStep& Step : Case.steps)
        {
            pressKey(Step.key);
            ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Case.name << ", key " << Step.key;
            EXPECT_EQ(pArea->property("text").toString(), QString::fromLatin1(Step.shown))
                << Case.name << ", key " << Step.key;
            EXPECT_TRUE(test::holdsKeys(pArea))
                << Case.name << ", key " << Step.key << ": " << test::keyHolder(pWindow);
        }
        pressKey(Qt::Key_Escape);
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
    }
    EXPECT_TRUE(sent.lines.isEmpty()) << sent.lines.join('\n').toStdString();
    expectNoWarnings();
}

TEST_F(EditTextControllerTest, TheCursorStartsAtTheEndOfAnEditableTextOnce)
{
    const QString text = QStringLiteral("line\n").repeated(40);
    m_Dialog.showEditTextDialog(9, text, 400, letter(true, false), QString(), QString());
    QQuickItem* pArea = item("editTextArea");
    ASSERT_NE(pArea, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return pArea->property("cursorMovedToEnd").toBool(); }));
    EXPECT_EQ(pArea->property("cursorPosition").toInt(), text.size());
    pArea->setProperty("cursorPosition", 3);
    item("confirmButton")->forceActiveFocus();
    pArea->forceActiveFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(pArea->property("cursorPosition").toInt(), 3);
    expectNoWarnings();
}

// A long text to read (the licences) opens at its start, also after an editable text put the
// cursor at its end; only a text the player writes on starts at its end.
TEST_F(EditTextControllerTest, AReadOnlyTextOpensAtItsStart)
{
    const QString licences = QStringLiteral("licence line\n").repeated(400);
    const auto expectAtStart = [this](const char* pName)
    {
        QQuickItem* pArea = item("editTextArea");
        ASSERT_NE(pArea, nullptr) << pName;
        QCoreApplication::processEvents();
        EXPECT_EQ(pArea->property("cursorPosition").toInt(), 0) << pName;
        auto* pFlickable = pArea->property("flickableItem").value<QQuickItem*>();
        ASSERT_NE(pFlickable, nullptr) << pName;
        EXPECT_GT(pFlickable->property("contentHeight").toDouble(), pFlickable->height()) << pName;
        EXPECT_EQ(pFlickable->property("contentY").toDouble(), 0.0) << pName;
    };
    m_Dialog.showReadOnlyText(QStringLiteral("Licences"), licences);
    expectAtStart("first shown");
    QMetaObject::invokeMethod(item("cancelButton"), "clicked");

    m_Dialog.showEditTextDialog(9, QStringLiteral("line\n").repeated(40), 400, letter(true, false), QString(),
                                QString());
    ASSERT_TRUE(test::waitUntil([&] { return itemProperty("editTextArea", "cursorMovedToEnd").toBool(); }));
    QMetaObject::invokeMethod(item("cancelButton"), "clicked");
    m_Dialog.showReadOnlyText(QStringLiteral("Licences"), licences);
    expectAtStart("after a text to write");
    expectNoWarnings();
}

// A server that asks for a hundred texts, lists and guild messages at once: the window makes only
// the dialog of the last request, once the event loop turns, and that one answers.
TEST_F(EditTextControllerTest, OfABurstOfRequestsOnlyTheLastIsMade)
{
    TSentAnswers sent(handler());
    for (game::TEditIdentifier request = 1; request <= 99; ++request)
    {
        emit handler().requestEditTextDialog(request, QStringLiteral("page %1").arg(request), 40,
                                             letter(true, false), QString(), QString());
        emit handler().requestEditGuildMessageDialog(QStringLiteral("guild %1").arg(request));
    }
    emit handler().requestEditListDialog(100, QStringLiteral("Ann"), game::EDIT_LIST_TYPE_2);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(test::itemsNamed(m_Environment.window()->contentItem(), QStringLiteral("editTextArea")).size(),
              1);
    EXPECT_EQ(m_Dialog.dialogQuickItem()->property("caption").toString(), qtTrId("edit_text_edit_list"));
    confirm();
    EXPECT_EQ(sent.lines, QStringList{"list 100 2 Ann"});

    // A request not yet shown when the session ends is never shown.
    emit handler().requestEditGuildMessageDialog(QStringLiteral("late"));
    m_Dialog.setGameSession(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    expectNoWarnings();
}

protobuf::protocol::GameserverMessage editListRequest(std::uint32_t EditId, const std::string& Text)
{
    protobuf::protocol::GameserverMessage list;
    list.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_EDIT_LIST);
    auto* pList = list.MutableExtension(protobuf::protocol::GameserverMessageEditList::extension);
    pList->set_list_type(protobuf::protocol::EDIT_LIST_TYPE_2);
    pList->set_edit_id(EditId);
    pList->set_text(Text);
    return list;
}

protobuf::protocol::GameserverMessage editGuildMessageRequest(const std::string& Text)
{
    protobuf::protocol::GameserverMessage guild;
    guild.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_EDIT_GUILD_MESSAGE);
    guild.MutableExtension(protobuf::protocol::GameserverMessageEditGuildMessage::extension)->set_text(Text);
    return guild;
}

// A text of 65,000 characters with 10,000 control bytes and every other mark, which once took the
// filter of the text area one change per mark, deep enough to overflow the stack: as a book to
// write, a book to read, a house list and a guild message it opens in the real dialog. A text to
// read shows the marks as they are shown, unfiltered; one to write within Latin-1, whole even where
// it is longer than the client lets the player make a list or the guild message; and Ok writes back
// every byte as it was sent.
TEST_F(EditTextControllerTest, ATextOfThousandsOfMarksOpensInEveryKindOfRequest)
{
    const QString book = test::markedBook(65000, 10000, 1);
    ASSERT_GE(test::controlByteCount(book), 9900);
    const QByteArray bytes = book.toLatin1();
    std::vector<::shared::TShownCharacterSource> sources;
    const QString shown = ::shared::visibleText(book, sources);
    // The editor gives a no-break space back as a blank, and only a text to write is kept in Latin-1.
    const QString toRead = QString(shown).replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    const QString inTheEditor = inTheEditorOf(shown);
    ASSERT_GT(inTheEditor.size(), TEditTextController::ListMaximumLength);
    const struct
    {
        const char* name;
        protobuf::protocol::GameserverMessage request;
        QString expectedText;
        QByteArray expectedAnswer;
    } Cases[] = {
        {"a book to write",
         test::makeEditText(9, assetgenerator::object::Letter, 65535, utf8Of(bytes), "Ann", ""), inTheEditor,
         QByteArray::fromHex("89 09000000") + withLength(bytes)},
        {"a book to read",
         test::makeEditText(9, assetgenerator::object::Book, 65535, utf8Of(bytes), "Ann", ""), toRead,
         QByteArray()},
        {"a house list", editListRequest(12, utf8Of(bytes)), inTheEditor,
         QByteArray::fromHex("8A 02 0C000000") + withLength(bytes)},
        {"a guild message", editGuildMessageRequest(utf8Of(bytes)), inTheEditor,
         QByteArray::fromHex("9C") + withLength(bytes)},
    };
    TAnswersOnTheWire sent(handler());
    for (const auto& Case : Cases)
    {
        const std::size_t answersBefore = sent.answers.size();
        receiveFromWire(Case.request);
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
        EXPECT_TRUE(itemProperty("editTextArea", "text").toString() == Case.expectedText) << Case.name;
        if (Case.expectedAnswer.isEmpty())
        {
            pressKey(Qt::Key_Escape);
        }
        else
        {
            confirm();
        }
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
        ASSERT_EQ(sent.answers.size(), answersBefore + (Case.expectedAnswer.isEmpty() ? 0u : 1u))
            << Case.name;
        if (!Case.expectedAnswer.isEmpty())
        {
            EXPECT_TRUE(sent.answers.back() == Case.expectedAnswer) << Case.name;
        }
    }
    expectNoWarnings();
}

// The player pastes 4,000 characters above U+00FF into a book: they become 4,000 "?" in one change,
// the cursor after them, and go back as such between the bytes the player left alone.
TEST_F(EditTextControllerTest, APasteOfWideCharactersBecomesQuestionMarksInOneChange)
{
    TAnswersOnTheWire sent(handler());
    receiveFromWire(test::makeEditText(9, assetgenerator::object::Letter, 8000, utf8Of(SentBook), "Ann", ""));
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    const int at = QStringLiteral("Bookone\ntwo\n").size();
    placeCursor(at);
    QQuickItem* pArea = item("editTextArea");
    QSignalSpy changes(pArea, SIGNAL(textChanged()));
    QGuiApplication::clipboard()->setText(QString(4000, QChar(0x4E00)));
    QTest::keyClick(m_Environment.window(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(changes.count(), 2) << "the paste's own change and the filter's one";
    const QString pasted(4000, QLatin1Char('?'));
    EXPECT_EQ(pArea->property("text").toString(),
              QStringLiteral("Bookone\ntwo\n") + pasted + QStringLiteral("three\nfour five six?seven"));
    EXPECT_EQ(pArea->property("cursorPosition").toInt(), at + 4000);
    QMetaObject::invokeMethod(item("confirmButton"), "clicked");
    ASSERT_EQ(sent.answers.size(), 1u);
    const QByteArray written = QByteArray("Book\xAD"
                                          "one\r\ntwo\r") +
                               pasted.toLatin1() +
                               QByteArray("three\x85"
                                          "four\tfive\xAD six\x7Fseven");
    EXPECT_TRUE(sent.answers[0] == QByteArray::fromHex("89 09000000") + withLength(written));
    expectNoWarnings();
}

// The player pastes 1,000 capitals into the book of marks at its top, in its middle and at its end,
// more than the dialog has room for: the dialog keeps the first of them, as many as fit, and
// everything before and after the cursor, and Ok writes back every byte of the book as the server
// sent it around them.
TEST_F(EditTextControllerTest, APastePastTheLimitKeepsTheBookBeforeAndAfterTheCursor)
{
    const QString book = test::markedBook(65000, 10000, 1);
    const QByteArray bytes = book.toLatin1();
    std::vector<::shared::TShownCharacterSource> sources;
    const QString inTheEditor = inTheEditorOf(::shared::visibleText(book, sources));
    const int shownSize = inTheEditor.size();
    const QString pasted = QStringLiteral("ABCDEFGHIJ").repeated(100);
    const QByteArray header = QByteArray::fromHex("89 09000000");
    const struct
    {
        const char* name;
        int at;
    } Cases[] = {{"at the top", 0}, {"in the middle", shownSize / 2}, {"at the end", shownSize}};
    TAnswersOnTheWire sent(handler());
    for (const auto& Case : Cases)
    {
        receiveFromWire(
            test::makeEditText(9, assetgenerator::object::Letter, 65000, utf8Of(bytes), "Ann", ""));
        QQuickItem* pArea = item("editTextArea");
        ASSERT_NE(pArea, nullptr) << Case.name;
        ASSERT_TRUE(pArea->property("text").toString() == inTheEditor) << Case.name;
        // The room the answer's frame leaves beside the book's marks.
        const int room = pArea->property("maximumLength").toInt() - shownSize;
        ASSERT_GT(room, 0) << Case.name;
        ASSERT_LT(room, pasted.size()) << Case.name;
        placeCursor(Case.at);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(m_Environment.window(), Qt::Key_V, Qt::ControlModifier);
        const QString kept = pasted.left(room);
        EXPECT_TRUE(pArea->property("text").toString() ==
                    inTheEditor.left(Case.at) + kept + inTheEditor.mid(Case.at))
            << Case.name;
        EXPECT_EQ(pArea->property("cursorPosition").toInt(), Case.at + room) << Case.name;

        const std::size_t answersBefore = sent.answers.size();
        click("confirmButton");
        ASSERT_EQ(sent.answers.size(), answersBefore + 1) << Case.name;
        const QByteArray answer = sent.answers.back();
        ASSERT_TRUE(answer.startsWith(header)) << Case.name;
        const QByteArray written = answer.mid(header.size() + 2);
        EXPECT_TRUE(answer == header + withLength(written)) << Case.name;
        // The letters stand between the bytes of the characters either side of the cursor, and
        // every byte of the book around them as it came.
        const int at = written.indexOf(kept.toLatin1());
        EXPECT_GE(at, Case.at == 0 ? 0 : sources[static_cast<std::size_t>(Case.at - 1)].end) << Case.name;
        EXPECT_LE(at, Case.at == shownSize ? bytes.size() : sources[static_cast<std::size_t>(Case.at)].begin)
            << Case.name;
        EXPECT_TRUE(written == bytes.left(at) + kept.toLatin1() + bytes.mid(at)) << Case.name;
    }
    expectNoWarnings();
}

TEST_F(EditTextControllerTest, AnAnswerAfterTheSessionEndedOnlyCloses)
{
    TSentAnswers sent(handler());
    receiveTextRequest("");
    m_Dialog.showEditTextDialog(9, QString(), 40, letter(true, false), QString(), QString());
    m_Dialog.setGameSession(nullptr);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    m_Dialog.showEditGuildMessageDialog(QStringLiteral("Hello"));
    m_Dialog.submitNewText(QStringLiteral("Bye"));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(sent.lines.isEmpty());
}

} // namespace
} // namespace quelm::gamewindow
