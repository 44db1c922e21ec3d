// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// A hostile server's strings drawn where the windows show them, sent on the wire of a replayed game:
// what follows a character that hid the rest of a text ("Label", U+009C, "HIDDEN") is drawn too,
// and a one-line place given forty line breaks stays one line.
#include "assetgenerator/generatedassets.h"
#include "authentication/authenticationandencryptioninfo.h"
#include "authentication/loginprotocolmessagehandler.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatprotocolmessagehandler.h"
#include "enteredworldreplay.h"
#include "gamemodel/inspectobjectdata.h"
#include "gamewindow/chatchannelcontroller.h"
#include "gamewindow/chatchanneltabcontroller.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "gamewindow/inspectplayerdialogcontroller.h"
#include "gamewindow/messagedialogbutton.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/openchatchanneldialogcontroller.h"
#include "gamewindow/playertradecontroller.h"
#include "gamewindow/servermodaldialogcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "prey/preyprotocolmessagehandler.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "store/storeprotocolmessagehandler.h"
#include "support/contrast.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"
#include "wiretranslation.h"

#include <gtest/gtest.h>

#include <QtGui/QTextLayout>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;
namespace object = assetgenerator::object;

constexpr int FrameTimeoutMilliseconds = 10000;

// In UTF-8 for the test server's encoder, which writes it in Latin-1.
const std::string HidingLabel =
    (QStringLiteral("Label") + QChar(0x9C) + QStringLiteral("HIDDEN")).toStdString();
// What the client keeps of it.
const QString ShownLabel =
    QStringLiteral("Label") + QChar(QChar::ReplacementCharacter) + QStringLiteral("HIDDEN");

std::string withLineBreaks(const char* pFirst, const char* pLast)
{
    return std::string(pFirst) + std::string(40, '\n') + pLast;
}

// Forty next lines (U+0085), which the encoder writes as forty bytes 0x85.
std::string withNextLines(const char* pFirst, const char* pLast)
{
    return (QLatin1String(pFirst) + QString(40, QChar(0x85)) + QLatin1String(pLast)).toStdString();
}

// Two words with more soft hyphens between them than a one-line place keeps characters.
std::string withSoftHyphens(const char* pFirst, const char* pLast)
{
    return (QLatin1String(pFirst) + QString(250, QChar(0x00AD)) + QLatin1String(pLast)).toStdString();
}

// Names whose two words a one-line place shows side by side, once the client leaves out what lies
// between them: a run of line breaks that would push the second word out as forty spaces, and soft
// hyphens, drawn as nothing, that would reach past the place's bound.
struct TSeparatedWords
{
    std::string sent;
    QString first;
    QString second;
};

const TSeparatedWords SeparatedWords[] = {
    {withLineBreaks("Tab", "End"), QStringLiteral("Tab"), QStringLiteral("End")},
    {withSoftHyphens("Soft", "Hyphen"), QStringLiteral("Soft"), QStringLiteral("Hyphen")},
    {withNextLines("Next", "Lines"), QStringLiteral("Next"), QStringLiteral("Lines")},
};

QString artifactPath(const QString& Name)
{
    return drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR),
                               QStringLiteral("serverstrings-") + Name);
}

// Every visible text item below the root whose text holds the part.
void collectTextItems(QQuickItem* pItem, const QString& Part, QList<QQuickItem*>& Found)
{
    if (!pItem->isVisible() || pItem->opacity() <= 0)
    {
        return;
    }
    const QVariant text = pItem->property("text");
    if (text.type() == QVariant::String && text.toString().contains(Part) &&
        pItem->property("contentWidth").isValid())
    {
        Found.append(pItem);
    }
    for (QQuickItem* pChild : pItem->childItems())
    {
        collectTextItems(pChild, Part, Found);
    }
}

QList<QQuickItem*> textItemsShowing(QQuickWindow* pWindow, const QString& Part)
{
    QList<QQuickItem*> found;
    collectTextItems(pWindow->contentItem(), Part, found);
    return found;
}

// Where the characters From to To of the item's text are drawn in the window: the text laid out
// as the item lays it out, with its font, width, wrapping and alignment.
QRectF drawnCharacters(QQuickItem* pText, int From, int To)
{
    const QString text = pText->property("text").toString();
    const double leftPadding = pText->property("leftPadding").toDouble();
    const double width = pText->width() - leftPadding - pText->property("rightPadding").toDouble();
    QTextLayout layout(text, pText->property("font").value<QFont>());
    QTextOption option;
    // The item's wrap modes are the text option's values.
    option.setWrapMode(static_cast<QTextOption::WrapMode>(pText->property("wrapMode").toInt()));
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
    {
        line.setLineWidth(option.wrapMode() == QTextOption::NoWrap ? 1e6 : width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    const QTextLine line = layout.lineForTextPosition(From);
    const int horizontal = pText->property("horizontalAlignment").toInt();
    double x = leftPadding;
    if (horizontal & Qt::AlignRight)
    {
        x += width - line.naturalTextWidth();
    }
    else if (horizontal & Qt::AlignHCenter)
    {
        x += (width - line.naturalTextWidth()) / 2;
    }
    const double contentHeight = pText->property("contentHeight").toDouble();
    const int vertical = pText->property("verticalAlignment").toInt();
    double top = pText->property("topPadding").toDouble();
    if (vertical & Qt::AlignBottom)
    {
        top = pText->height() - contentHeight;
    }
    else if (vertical & Qt::AlignVCenter)
    {
        top = (pText->height() - contentHeight) / 2;
    }
    const double left = x + line.cursorToX(From);
    const double right = x + line.cursorToX(To);
    return pText->mapRectToScene(QRectF(left, top + line.y(), right - left, line.height()));
}

// Both words of the item's text, the second after the first, are drawn in ink that stands out from
// the ground.
void expectWordsDrawn(const QImage& Grab, QQuickItem* pText, const QString& First, const QString& Second,
                      const std::string& Place)
{
    const QString text = pText->property("text").toString();
    const int first = text.indexOf(First);
    const int second = first < 0 ? -1 : text.indexOf(Second, first + First.size());
    ASSERT_GE(second, 0) << Place << ": " << text.left(40).toStdString();
    EXPECT_FALSE(pText->property("truncated").toBool()) << Place;
    const QRect firstArea = drawnCharacters(pText, first, first + First.size()).toAlignedRect();
    const QRect secondArea = drawnCharacters(pText, second, second + Second.size()).toAlignedRect();
    EXPECT_GT(secondArea.width(), 10) << Place;
    EXPECT_GE(inkOnGround(Grab, firstArea).contrast, 3.0)
        << Place << " draws no \"" << First.toStdString() << '"';
    EXPECT_GE(inkOnGround(Grab, secondArea).contrast, 3.0)
        << Place << " draws no \"" << Second.toStdString() << '"';
}

// Both parts of the label are drawn in ink that stands out from the ground: the part before the
// sign and the part after it.
void expectBothPartsDrawn(const QImage& Grab, QQuickItem* pText, const std::string& Place)
{
    const QString text = pText->property("text").toString();
    ASSERT_TRUE(text.contains(ShownLabel)) << Place << ": " << text.left(40).toStdString();
    expectWordsDrawn(Grab, pText, QStringLiteral("Label"), QStringLiteral("HIDDEN"), Place);
}

class ServerStringsDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { quelm::shared::registerImagestripImageProviders(*m_Environment.engine()); }
    void TearDown() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    QImage grab(const QString& Name)
    {
        EXPECT_TRUE(m_Environment.waitForFrames(2, FrameTimeoutMilliseconds));
        const QImage image = m_Environment.window()->grabWindow();
        EXPECT_TRUE(image.save(artifactPath(Name))) << Name.toStdString();
        return image;
    }

    // The one text item that shows the row's second word shows both its words.
    void expectSeparatedWordsDrawn(const QImage& Grab, const TSeparatedWords& Row, const std::string& Place)
    {
        const QList<QQuickItem*> items = textItemsShowing(m_Environment.window(), Row.second);
        ASSERT_EQ(items.size(), 1) << Place << " " << Row.second.toStdString();
        expectWordsDrawn(Grab, items.first(), Row.first, Row.second, Place + " " + Row.second.toStdString());
    }

    // Every text item that shows the label shows both its parts; Expected is how many do.
    void expectLabelsDrawn(const QImage& Grab, int Expected, const std::string& Place)
    {
        const QList<QQuickItem*> items = textItemsShowing(m_Environment.window(), ShownLabel);
        EXPECT_EQ(items.size(), Expected) << Place;
        for (QQuickItem* pItem : items)
        {
            expectBothPartsDrawn(Grab, pItem, Place + " " + pItem->objectName().toStdString());
        }
    }

    TQmlDocumentEnvironment m_Environment;
    TInstalledDialogStack m_DialogStack;
};

// A container's caption shows the whole label; a caption of forty line breaks is one line, and the
// title bar keeps its icon and its minimise and close buttons inside the widget. A caption of two
// words shows both, however many line breaks or soft hyphens the server put between them.
TEST_F(ServerStringsDrawingTest, ContainerCaptionsShowEveryCharacterOnOneLineBesideTheirButtons)
{
    std::vector<pb::GameserverMessage> opened{
        makeOpenContainer(0, object::Chest, HidingLabel, 4, {makeObject(object::Ring)}),
        makeOpenContainer(1, object::Chest, withLineBreaks("Top", "Bottom"), 4, {makeObject(object::Ring)})};
    for (const TSeparatedWords& row : SeparatedWords)
    {
        opened.push_back(makeOpenContainer(static_cast<std::uint8_t>(opened.size()), object::Chest, row.sent,
                                           4, {makeObject(object::Ring)}));
    }
    TEnteredWorldReplay replay({opened});
    QQuickWindow* pWindow = m_Environment.window();
    pWindow->resize(240, 400);
    auto* pGameWindow = new QQuickItem(pWindow->contentItem());
    pGameWindow->setSize(QSizeF(240, 400));
    auto* pColumns = new QQuickItem(pGameWindow);
    pColumns->setSize(QSizeF(200, 400));
    auto pSidebars = std::make_shared<gamewindow::TSidebarManager>(m_Environment.engine(), pColumns,
                                                                   static_cast<QQuickItem*>(nullptr));
    for (const auto& pSidebar : pSidebars->sidebars())
    {
        pSidebar->sidebarItem()->setSize(QSizeF(176, 400));
    }
    gamewindow::TContainerStorageController containers(pSidebars, {}, pGameWindow);
    containers.setGameSession(replay.session());
    ASSERT_TRUE(replay.deliverNextPacket());
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));
    ASSERT_NE(containers.containerWidget(0), nullptr);
    ASSERT_NE(containers.containerWidget(1), nullptr);
    const QImage image = grab(QStringLiteral("containers"));
    expectLabelsDrawn(image, 1, "container caption");
    for (const TSeparatedWords& row : SeparatedWords)
    {
        expectSeparatedWordsDrawn(image, row, "container caption");
    }

    QQuickItem* pWidget = containers.containerWidget(1)->widgetQuickItem();
    const QRectF widgetArea = pWidget->mapRectToScene(QRectF(0, 0, pWidget->width(), pWidget->height()));
    const QList<QQuickItem*> captions = textItemsShowing(pWindow, QStringLiteral("Bottom"));
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions.first()->property("lineCount").toInt(), 1);
    QQuickItem* pCaption = captions.first();
    const QRectF captionArea = pCaption->mapRectToScene(QRectF(0, 0, pCaption->width(), pCaption->height()));
    // The icon left of the caption, the buttons right of it, all inside the widget's title bar.
    QQuickItem* pHeadLine = pCaption->parentItem();
    int besideCaption = 0;
    for (QQuickItem* pPart : pHeadLine->childItems())
    {
        // An empty layout beside a short caption takes a sliver of width and no height: it draws nothing.
        if (pPart == pCaption || !pPart->isVisible() || pPart->width() <= 0 || pPart->height() <= 0)
        {
            continue;
        }
        const QRectF area = pPart->mapRectToScene(QRectF(0, 0, pPart->width(), pPart->height()));
        EXPECT_TRUE(widgetArea.contains(area)) << pPart->objectName().toStdString();
        EXPECT_FALSE(area.intersects(captionArea)) << pPart->objectName().toStdString();
        ++besideCaption;
    }
    EXPECT_GE(besideCaption, 2);
    const QList<QQuickItem*> buttons = itemsNamed(pHeadLine, QStringLiteral("closeButton")) +
                                       itemsNamed(pHeadLine, QStringLiteral("minimizeButton"));
    for (QQuickItem* pButton : buttons)
    {
        const QRectF area = pButton->mapRectToScene(QRectF(0, 0, pButton->width(), pButton->height()));
        EXPECT_TRUE(widgetArea.contains(area)) << pButton->objectName().toStdString();
        EXPECT_GT(pButton->width(), 0) << pButton->objectName().toStdString();
    }
    containers.setGameSession(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A channel's tab shows the whole label; a channel named with forty line breaks keeps a tab of one line,
// and a tab of two words shows both, whatever the server put between them.
TEST_F(ServerStringsDrawingTest, ChannelTabsShowEveryCharacterOnOneLine)
{
    std::vector<pb::GameserverMessage> opened{makeOpenChannel(9, HidingLabel)};
    for (const TSeparatedWords& row : SeparatedWords)
    {
        opened.push_back(makeOpenChannel(static_cast<std::uint32_t>(9 + opened.size()), row.sent));
    }
    TEnteredWorldReplay replay({opened});
    ASSERT_TRUE(replay.deliverNextPacket());
    gamewindow::TChatChannelTabController tabs;
    gamewindow::TChatChannelController lines{m_Environment.makeClientOptions()};
    tabs.setStorage(replay.session()->getChatChannelStorage());
    lines.setChatChannel(replay.session()->getChatChannelStorage()->localChatChannel());
    QQuickWindow* pWindow = m_Environment.window();
    pWindow->resize(800, 200);
    QQuickItem* pChat =
        qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/Chat.qml")), m_Environment.engine(),
                                     m_Environment.dialogParent(), nullptr);
    ASSERT_NE(pChat, nullptr);
    pChat->setSize(QSizeF(800, 200));
    pChat->setProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(&tabs));
    pChat->setProperty("chatChannelModel", QVariant::fromValue<QObject*>(&lines));
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));
    const QImage image = grab(QStringLiteral("channeltabs"));
    expectLabelsDrawn(image, 1, "channel tab");
    for (const TSeparatedWords& row : SeparatedWords)
    {
        expectSeparatedWordsDrawn(image, row, "channel tab");
    }
    const QList<QQuickItem*> tabsWithBreaks = textItemsShowing(pWindow, QStringLiteral("End"));
    ASSERT_EQ(tabsWithBreaks.size(), 1);
    EXPECT_EQ(tabsWithBreaks.first()->property("lineCount").toInt(), 1);
    EXPECT_TRUE(tabsWithBreaks.first()->property("text").toString().startsWith(QStringLiteral("Tab ")));
    pChat->setProperty("chatChannelModel", QVariant::fromValue<QObject*>(nullptr));
    pChat->setProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(nullptr));
    delete pChat;
}

// The server's own dialog shows the whole label in its title, its text, each button and each choice.
TEST_F(ServerStringsDrawingTest, TheModalDialogShowsEveryCharacterOfEachPart)
{
    TEnteredWorldReplay replay(
        {{makeShowModalDialog(1, HidingLabel, HidingLabel, {{HidingLabel, 1}, {HidingLabel, 2}},
                              {{HidingLabel, 1}, {HidingLabel, 2}}, 0, 1)}});
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    gamewindow::TServerModalDialogController dialog(m_Environment.engine(), m_Environment.dialogParent());
    dialog.setGameSession(replay.session());
    ASSERT_TRUE(replay.deliverNextPacket());
    const QImage image = grab(QStringLiteral("modaldialog"));
    // Title, text, two buttons and two choices.
    expectLabelsDrawn(image, 6, "modal dialog");
    dialog.setGameSession(nullptr);
}

// The message dialog shows the whole label of the login's advice, a shop's error and the server's
// message, each read from the wire by the session's handlers.
TEST_F(ServerStringsDrawingTest, TheMessageDialogShowsEveryCharacterOfAdviceErrorAndMessage)
{
    pb::GameserverMessage shopError;
    shopError.set_type(pb::GAMESERVER_MESSAGE_TYPE_INGAME_SHOP_ERROR);
    auto* pError = shopError.MutableExtension(pb::GameserverMessageIngameShopError::extension);
    pError->set_error_type(pb::SHOP_ERROR_TYPE_PURCHASE_0);
    pError->set_message(HidingLabel);
    pb::GameserverMessage message;
    message.set_type(pb::GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG);
    auto* pMessage = message.MutableExtension(pb::GameserverMessageShowMessageDialog::extension);
    pMessage->set_dialog_type(pb::MESSAGE_DIALOG_TYPE_PREY_20);
    pMessage->set_text(HidingLabel);
    TEnteredWorldReplay replay({{shopError}, {message}});
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    gamewindow::TMessageDialogController dialog(m_Environment.engine(), m_Environment.dialogParent());
    const auto show = [&dialog](const QString& Text)
    { dialog.showMessage(QStringLiteral("Caption"), Text, gamewindow::okButton()); };
    QObject context;
    QObject::connect(replay.session()->getStoreProtocolMessageHandler().get(),
                     &store::TStoreProtocolMessageHandler::requestPurchaseErrorNotification, &context, show);
    QObject::connect(replay.session()->getPreyProtocolMessageHandler().get(),
                     &prey::TPreyProtocolMessageHandler::requestShowMessageDialog, &context, show);

    authentication::TLoginProtocolMessageHandler login(
        std::make_shared<authentication::TAuthenticationAndEncryptionInfo>());
    QObject::connect(&login, &authentication::TLoginProtocolMessageHandler::gameLoginAdviceMessage, &context,
                     show);
    pb::GameserverMessage advice;
    advice.set_type(pb::GAMESERVER_MESSAGE_TYPE_LOGIN_ADVICE);
    advice.MutableExtension(pb::GameserverMessageLoginAdvice::extension)->set_advice_message(HidingLabel);
    login.handleLoginAdviceMessage(
        translatedFromWire(advice)->GetExtension(pb::GameserverMessageLoginAdvice::extension));
    expectLabelsDrawn(grab(QStringLiteral("loginadvice")), 1, "login advice");
    ASSERT_TRUE(replay.deliverNextPacket());
    expectLabelsDrawn(grab(QStringLiteral("shoperror")), 1, "shop error");
    ASSERT_TRUE(replay.deliverNextPacket());
    expectLabelsDrawn(grab(QStringLiteral("messagedialog")), 1, "message dialog");
}

// A book shows the whole label of its author.
TEST_F(ServerStringsDrawingTest, ABooksAuthorShowsEveryCharacter)
{
    TEnteredWorldReplay replay({{makeEditText(7, object::Book, 4000, "A page.", HidingLabel, "1.1.2026")}});
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    gamewindow::TEditTextController dialog(m_Environment.engine(), m_Environment.dialogParent());
    dialog.setGameSession(replay.session());
    ASSERT_TRUE(replay.deliverNextPacket());
    expectLabelsDrawn(grab(QStringLiteral("bookauthor")), 1, "book's author");
    dialog.setGameSession(nullptr);
}

// The list of channels to open shows the whole label of a channel's name.
TEST_F(ServerStringsDrawingTest, TheChannelListShowsEveryCharacter)
{
    TEnteredWorldReplay replay({{makeChannels({{5, HidingLabel}, {6, "World Chat"}})}});
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    gamewindow::TOpenChatChannelDialogController dialog(m_Environment.engine(), m_Environment.dialogParent());
    QObject context;
    QObject::connect(replay.session()->getChatProtocolMessageHandler().get(),
                     &chat::TChatProtocolMessageHandler::currentlyAvailableChannels, &context,
                     [&dialog](const chat::TChatChannelIdentifierList& Channels)
                     { dialog.showDialog(Channels); });
    ASSERT_TRUE(replay.deliverNextPacket());
    expectLabelsDrawn(grab(QStringLiteral("channellist")), 1, "channel list");
}

// The trader's widget shows the whole label of a good's name.
TEST_F(ServerStringsDrawingTest, ATradersGoodsShowEveryCharacter)
{
    pb::GameserverMessage envelope;
    envelope.set_type(pb::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
    auto* pOffer = envelope.MutableExtension(pb::GameserverMessageNPCOffer::extension);
    pOffer->set_npc_name("Tom");
    pb::NPCOffer* pGood = pOffer->add_offers();
    *pGood->mutable_object() = makeObject(object::Ring);
    pGood->set_name(HidingLabel);
    pGood->set_buy_price(50);
    TEnteredWorldReplay replay({{envelope}});
    QQuickWindow* pWindow = m_Environment.window();
    pWindow->resize(400, 400);
    auto* pGameWindow = new QQuickItem(pWindow->contentItem());
    pGameWindow->setSize(QSizeF(400, 400));
    gamewindow::TNPCTradeController trade(pGameWindow, m_Environment.engine());
    QQuickItem* pTrade = trade.widgetQuickItem();
    pTrade->setParentItem(pGameWindow);
    pTrade->setPosition(QPointF(10, 10));
    pTrade->setWidth(240);
    pTrade->setProperty("widgetHeight", 300);
    trade.setGameSession(replay.session());
    ASSERT_TRUE(replay.deliverNextPacket());
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));
    expectLabelsDrawn(grab(QStringLiteral("tradersgoods")), 1, "trader's good");
    trade.setGameSession(nullptr);
}

// A trade partner named with forty next lines between two words shows both words on one line.
TEST_F(ServerStringsDrawingTest, ATradePartnersNameOfNextLinesShowsBothWordsOnOneLine)
{
    const TSeparatedWords partner{withNextLines("Tab", "End"), QStringLiteral("Tab"), QStringLiteral("End")};
    pb::GameserverMessage own;
    own.set_type(pb::GAMESERVER_MESSAGE_TYPE_OWN_OFFER);
    auto* pOwn = own.MutableExtension(pb::GameserverMessageOwnOffer::extension);
    pOwn->set_player_name("Knight");
    *pOwn->add_objects() = makeObject(object::Ring);
    pb::GameserverMessage counter;
    counter.set_type(pb::GAMESERVER_MESSAGE_TYPE_COUNTER_OFFER);
    auto* pCounter = counter.MutableExtension(pb::GameserverMessageCounterOffer::extension);
    pCounter->set_player_name(partner.sent);
    *pCounter->add_objects() = makeObject(object::Letter);
    TEnteredWorldReplay replay({{own, counter}});
    QQuickWindow* pWindow = m_Environment.window();
    pWindow->resize(400, 400);
    auto* pGameWindow = new QQuickItem(pWindow->contentItem());
    pGameWindow->setSize(QSizeF(400, 400));
    gamewindow::TPlayerTradeController trade(pGameWindow, m_Environment.engine());
    QQuickItem* pTrade = trade.widgetQuickItem();
    pTrade->setParentItem(pGameWindow);
    pTrade->setPosition(QPointF(10, 10));
    pTrade->setWidth(240);
    pTrade->setProperty("widgetHeight", 300);
    trade.setGameSession(replay.session());
    ASSERT_TRUE(replay.deliverNextPacket());
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));
    const QImage image = grab(QStringLiteral("tradepartner"));
    expectSeparatedWordsDrawn(image, partner, "trade partner");
    const QList<QQuickItem*> names = textItemsShowing(pWindow, QStringLiteral("End"));
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(names.first()->property("text").toString().contains(QStringLiteral("Tab End")));
    EXPECT_EQ(names.first()->property("lineCount").toInt(), 1);
    trade.setGameSession(nullptr);
}

// An inspected player's name as long as a name is kept shows its whole label and keeps the dialog
// inside the window.
TEST_F(ServerStringsDrawingTest, AnInspectedPlayersLongNameShowsEveryCharacterInsideTheWindow)
{
    TTestInspectedObject ring;
    ring.typeId = object::Ring;
    ring.name = "ring";
    ring.slot = 9;
    const std::string longName = HidingLabel + std::string(40, '\n') + std::string(60000, 'W');
    TEnteredWorldReplay replay(
        {{makePlayerInspection({ring}, longName, assetgenerator::outfit::Citizen, {})}});
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    gamewindow::TInspectPlayerDialogController dialog(nullptr, m_Environment.engine(),
                                                      m_Environment.dialogParent());
    QObject context;
    QObject::connect(replay.session()->getGameProtocolMessageHandler().get(),
                     &game::TGameProtocolMessageHandler::requestOpenInspectPlayerDialog, &context,
                     [&dialog](const std::vector<gamewindow::TInspectObjectData>& Entries)
                     { dialog.showDialog(Entries); });
    ASSERT_TRUE(replay.deliverNextPacket());
    QQuickItem* pDialog = dialog.dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);
    const QImage image = grab(QStringLiteral("inspectplayer"));
    const QRectF area = pDialog->mapRectToScene(QRectF(0, 0, pDialog->width(), pDialog->height()));
    EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(area)) << area.width() << "x" << area.height();
    QQuickItem* pHeading = itemsNamed(pDialog, QStringLiteral("selectedHeading")).value(0);
    ASSERT_NE(pHeading, nullptr);
    expectBothPartsDrawn(image, pHeading, "inspected player's heading");
    const QList<QQuickItem*> items = textItemsShowing(m_Environment.window(), ShownLabel);
    ASSERT_FALSE(items.isEmpty());
    for (QQuickItem* pItem : items)
    {
        EXPECT_LE(pItem->property("text").toString().size(), 300) << pItem->objectName().toStdString();
    }
    QTest::keyClick(m_Environment.window(), Qt::Key_Escape);
    EXPECT_EQ(dialog.dialogQuickItem(), nullptr);
}

} // namespace
} // namespace quelm::test
