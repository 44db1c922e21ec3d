/*
 * Tests TOpenWebsiteGameActionHandler through a real TGameActionRouter, with browser opening
 * replaced by a subclass that records each URL. SetUp writes a config.ini with a [URLS] section
 * into a temporary directory and builds the configuration from it, so the handler reads its
 * addresses from that file. Tests publish game actions on the router and then inspect the recorded
 * URLs.
 */
#include "input/openwebsitegameactionhandler.h"

#include "config/quelmconfig.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionopengetpremiumurl.h"
#include "gamemodel/gameactionopensurveyurl.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace quelm::input
{
namespace
{

class TRecordingOpenWebsiteHandler : public TOpenWebsiteGameActionHandler
{
public:
    using TOpenWebsiteGameActionHandler::TOpenWebsiteGameActionHandler;

    std::vector<QUrl> opened;

protected:
    // Reports success without starting a browser; the recorded list is what the tests check.
    bool openInBrowser(const QUrl& Url) override
    {
        opened.push_back(Url);
        return true;
    }
};

class OpenWebsiteGameActionHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Base.isValid());
        ASSERT_TRUE(QDir(m_Base.path()).mkpath(QStringLiteral("conf")));
        QFile ini(m_Base.path() + QStringLiteral("/conf/config.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[URLS]\n"
                  "getPremiumUrl=https://shop.example.test/premium?reason=\n"
                  "limesurveyUrl=https://survey.example.test/\n"
                  "quelmPageUrl=https://home.example.test/\n"
                  "manualUrl=javascript:alert(1)\n"
                  "faqUrl=\n"
                  "lostAccountUrl=/relative/path\n");
        ini.close();
        m_pHandler = std::make_shared<TRecordingOpenWebsiteHandler>(
            std::make_shared<config::TQuelmConfig>(std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>())));
        // Connected in SetUp, so the handler receives every action the tests publish.
        m_Router.connectHandler(static_cast<TOpenWebsiteGameActionHandler*>(m_pHandler.get()));
    }

    QTemporaryDir m_Base;
    std::shared_ptr<TRecordingOpenWebsiteHandler> m_pHandler;
    game::TGameActionRouter m_Router;
};

// The premium action appends its number to the configured value, which ends in reason=, giving
// reason=7. The survey action adds its number and a lang-en segment to the path and its string as
// a token query item, so 42 and abc give /42/lang-en?token=abc.
TEST_F(OpenWebsiteGameActionHandlerTest, OpensConfiguredPagesAndAppendsTheirValues)
{
    m_Router.publishGameAction(std::make_shared<TGameActionSimple>(GameActionOpenHomePageUrl));
    m_Router.publishGameAction(std::make_shared<TGameActionOpenGetPremiumUrl>(7));
    m_Router.publishGameAction(std::make_shared<TGameActionOpenSurveyUrl>(42, QStringLiteral("abc")));

    ASSERT_EQ(m_pHandler->opened.size(), 3u);
    EXPECT_EQ(m_pHandler->opened[0], QUrl(QStringLiteral("https://home.example.test/")));
    EXPECT_EQ(m_pHandler->opened[1], QUrl(QStringLiteral("https://shop.example.test/premium?reason=7")));
    EXPECT_EQ(m_pHandler->opened[2],
              QUrl(QStringLiteral("https://survey.example.test/42/lang-en?token=abc")));
}

// The token contains &, #, a space, / and ?. Even so, the URL keeps its host and path, has no
// fragment, and has exactly one query item whose decoded value is the whole token, so the token is
// encoded as a single value.
TEST_F(OpenWebsiteGameActionHandlerTest, SurveyTokenCannotAddParametersOrChangeTheAddress)
{
    const QString token = QStringLiteral("x&admin=1#frag /?");
    m_Router.publishGameAction(std::make_shared<TGameActionOpenSurveyUrl>(5, token));

    ASSERT_EQ(m_pHandler->opened.size(), 1u);
    const QUrl& url = m_pHandler->opened.front();
    EXPECT_EQ(url.host(), QStringLiteral("survey.example.test"));
    EXPECT_EQ(url.path(), QStringLiteral("/5/lang-en"));
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    ASSERT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), token);
}

// Nothing is opened for the manual entry, whose value has neither an http nor an https scheme, for
// the empty FAQ entry, for the relative lost-account path, or for Look.
TEST_F(OpenWebsiteGameActionHandlerTest, OpensNothingButAbsoluteWebAddresses)
{
    for (const int type :
         {GameActionOpenManualUrl, GameActionOpenFaqUrl, GameActionOpenLostAccountUrl, GameActionLook})
    {
        m_Router.publishGameAction(std::make_shared<TGameActionSimple>(type));
    }
    EXPECT_TRUE(m_pHandler->opened.empty());
}

} // namespace
} // namespace quelm::input
