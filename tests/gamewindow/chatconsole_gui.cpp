// The chat console drawn in a real window: the tab bar over the console, the lines of the current
// channel at the bottom of the view and the input line; every name the controllers use is in the
// document and no QML warning appears.
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/clientchatentryfactory.h"
#include "config/clientoptions.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamewindow/chatchannelcontroller.h"
#include "gamewindow/chatchanneltabcontroller.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "shared/clockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

namespace
{

QString chatArtifactPath(const QString& Name)
{
    const QString variant = qEnvironmentVariable("QUELM_TEST_RENDERER", QStringLiteral("default"));
    QDir().mkpath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR));
    return QDir(QStringLiteral(QUELM_TEST_ARTIFACT_DIR))
        .filePath(QStringLiteral("%1-%2.png").arg(Name, variant));
}

// Pixels of the colour inside the item's rectangle of the grab.
int countColour(const QImage& Image, const QRectF& Area, const QColor& Colour)
{
    int count = 0;
    const QRect area = Area.toAlignedRect().intersected(Image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QColor pixel(Image.pixel(x, y));
            count += std::abs(pixel.red() - Colour.red()) < 40 &&
                             std::abs(pixel.green() - Colour.green()) < 40 &&
                             std::abs(pixel.blue() - Colour.blue()) < 40
                         ? 1
                         : 0;
        }
    }
    return count;
}

TEST(ChatConsoleDrawingTest, DrawsTabsOverTheConsoleAndTheChannelsLinesAtTheBottom)
{
    quelm::test::TQmlDocumentEnvironment environment;
    const auto pOptions = environment.makeClientOptions();
    const auto pStorage = std::make_shared<quelm::chat::TChatChannelStorage>(
        100,
        std::make_shared<quelm::chat::TClientChatEntryFactory>(std::make_shared<::shared::TClockService>()));
    pStorage->openChatChannel(
        std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "Test Channel"));
    const QDateTime now = QDateTime::currentDateTime();
    pStorage->addLocalChatMessage(now, QColor(0xf0, 0xf0, 0x00), "Hello, is anybody here?", "Test Knight", 8,
                                  1);
    pStorage->addLocalChatMessage(now, QColor(0xf0, 0xf0, 0x00), "Yes, over by the pond.", "Helper", 20, 2);
    quelm::gamewindow::TChatChannelTabController tabs;
    tabs.setStorage(pStorage);
    quelm::gamewindow::TChatChannelController lines(pOptions);
    lines.setChatChannel(pStorage->localChatChannel());

    QQuickWindow* pWindow = environment.window();
    pWindow->resize(640, 200);
    QQuickItem* pChat = quelm::qmlcomponents::createQmlItem(
        QUrl(QStringLiteral("qrc:/qml/Chat.qml")), environment.engine(), environment.dialogParent(), nullptr);
    ASSERT_NE(pChat, nullptr);
    pChat->setSize(QSizeF(640, 200));
    pChat->setProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(&tabs));
    pChat->setProperty("chatChannelModel", QVariant::fromValue<QObject*>(&lines));
    QObject::connect(&lines, SIGNAL(scrollViewToEnd()), pChat, SLOT(onTriggerScrollChatListToEnd()));
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));

    auto* pList = pChat->findChild<QQuickItem*>(QStringLiteral("chatList"));
    auto* pTabs = pChat->findChild<QQuickItem*>(QStringLiteral("channelTabList"));
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->property("count").toInt(), tabs.rowCount());
    EXPECT_EQ(pList->property("count").toInt(), lines.rowCount());
    EXPECT_EQ(pChat->property("tabBarHeight").toInt(), 18);
    // The console's text area: the list's rectangle in the window.
    const QRectF listArea = pList->mapRectToScene(QRectF(0, 0, pList->width(), pList->height()));
    const QRectF lowerHalf(listArea.left(), listArea.center().y(), listArea.width(), listArea.height() / 2);
    const QRectF upperHalf(listArea.left(), listArea.top(), listArea.width(), listArea.height() / 2 - 2);
    QImage grab;
    ASSERT_TRUE(quelm::test::waitUntil(
        [&]()
        {
            grab = pWindow->grabWindow();
            return countColour(grab, lowerHalf, QColor(0xf0, 0xf0, 0x00)) > 20;
        },
        10000))
        << grab.save(chatArtifactPath(QStringLiteral("chat-console")));
    EXPECT_TRUE(grab.save(chatArtifactPath(QStringLiteral("chat-console"))));
    // Two lines sit at the bottom of a view that has room for more.
    EXPECT_EQ(countColour(grab, upperHalf, QColor(0xf0, 0xf0, 0x00)), 0);
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
    pChat->setProperty("chatChannelModel", QVariant::fromValue<QObject*>(nullptr));
    pChat->setProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(nullptr));
    delete pChat;
}

} // namespace
