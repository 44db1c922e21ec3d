// The engines' network access refuses every address on its own, whatever a document or a text read
// as markup names, and says once per host that it did.
#include "qmlcomponents/refusingnetworkaccessmanagerfactory.h"
#include "qmltestengine.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpServer>
#include <QtQuick/QQuickItem>

#include <memory>

namespace quelm::qmlcomponents
{
namespace
{

class RefusingNetworkAccessTest : public ::testing::Test
{
protected:
    RefusingNetworkAccessTest() { EXPECT_TRUE(m_Listener.listen(QHostAddress::LocalHost, 0)); }

    QString address(const char* pPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_Listener.serverPort()).arg(QLatin1String(pPath));
    }

    QTcpServer m_Listener;
    TRefusingNetworkAccessManagerFactory m_Factory;
};

// An engine's image reader makes its network manager in its own thread, and Qt's bearer thread posts
// updates to every manager for as long as it lives: a reader thread that ends under such a post leaves
// the post waking a deleted event dispatcher. The engine that reads images over the network here lives
// as long as the process, so its reader thread never ends while the bearer thread runs.
struct TImageReadingEngine
{
    TRefusingNetworkAccessManagerFactory factory;
    std::unique_ptr<QQmlEngine> pEngine = test::makeQmlTestEngine();
};

TImageReadingEngine& imageReadingEngine()
{
    static TImageReadingEngine* const pReading = []()
    {
        auto* pNew = new TImageReadingEngine;
        pNew->pEngine->setNetworkAccessManagerFactory(&pNew->factory);
        return pNew;
    }();
    return *pReading;
}

TEST_F(RefusingNetworkAccessTest, AnImageAndARichTextPictureFailWithoutAConnection)
{
    const QByteArray Document =
        QStringLiteral("import QtQuick 2.5\n"
                       "Item {\n"
                       "  property alias imageStatus: image.status\n"
                       "  Image { id: image; source: \"%1\" }\n"
                       "  Text { textFormat: Text.RichText; text: '<img src=\"%2\">' }\n"
                       "}\n")
            .arg(address("/image.png"), address("/text.png"))
            .toUtf8();
    TImageReadingEngine& Reading = imageReadingEngine();
    std::unique_ptr<QQuickItem> pItem(test::createItemFromText(*Reading.pEngine, Document));
    ASSERT_NE(pItem, nullptr);
    // The refusal ends the request as a failed download would.
    ASSERT_TRUE(test::waitUntil([&]() { return pItem->property("imageStatus").toInt() == 3; }))
        << pItem->property("imageStatus").toInt();
    EXPECT_FALSE(m_Listener.hasPendingConnections());
    EXPECT_EQ(Reading.factory.refusedHosts(), QStringList{QStringLiteral("127.0.0.1")});
}

TEST_F(RefusingNetworkAccessTest, EveryManagerRefusesEveryOperationAndLogsEachHostOnce)
{
    std::unique_ptr<QNetworkAccessManager> pFirst(m_Factory.create(nullptr));
    std::unique_ptr<QNetworkAccessManager> pSecond(m_Factory.create(nullptr));
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    replies.emplace_back(pFirst->get(QNetworkRequest(QUrl(address("/a")))));
    replies.emplace_back(pSecond->post(QNetworkRequest(QUrl(address("/b"))), QByteArray("x")));
    replies.emplace_back(pSecond->get(QNetworkRequest(QUrl(QStringLiteral("https://example.invalid/c")))));
    int finished = 0;
    for (const auto& pReply : replies)
    {
        QObject::connect(pReply.get(), &QNetworkReply::finished, [&finished]() { ++finished; });
        EXPECT_EQ(pReply->error(), QNetworkReply::ContentAccessDenied);
        EXPECT_TRUE(pReply->readAll().isEmpty());
    }
    // Finished is reported after the caller could connect to it, once per request.
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(test::waitUntil([&]() { return finished == 3; }));
    EXPECT_FALSE(m_Listener.hasPendingConnections());
    QStringList hosts = m_Factory.refusedHosts();
    hosts.sort();
    EXPECT_EQ(hosts, (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("example.invalid")}));
}

} // namespace
} // namespace quelm::qmlcomponents
