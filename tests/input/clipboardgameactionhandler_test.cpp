/*
 * Tests that the clipboard handler, reached through a game-action router, either copies text at
 * once or first publishes a request for confirmation. The fixture hands the handler a clipboard
 * helper that writes into a recording clipboard, and gives both the same URL tools. The observer
 * is connected before the handler, so its list shows each published action followed by whatever
 * the handler publishes in reaction. Options are rooted in a temporary directory, so a test can
 * switch the link warning off without any setup of its own.
 */
#include "input/clipboardgameactionhandler.h"

#include "config/clientoptions.h"
#include "config/messagesoptions.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactioncopychatentrytoclipboard.h"
#include "gamemodel/gameactioncopycreaturenametoclipboard.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactioncopytrustedtexttoclipboard.h"
#include "gamemodel/gameactionrequestconformationforcopyingtexttoclipboard.h"
#include "gamemodel/gameactiontype.h"
#include "quelmshared/quelmclipboardhelper.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/quelmurltools.h"
#include "shared/clipboardhelper.h"
#include "shared/filesystemhelper.h"
#include "support/recordinggameactionhandler.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace quelm::input
{
namespace
{

// Keeps every text passed to setText in call order, so a test can check both what reached the
// clipboard and how many copies happened.
class TRecordingClipboard : public ::shared::TClipboardHelper
{
public:
    void setText(const QString& Text) override { texts.push_back(Text); }

    std::vector<QString> texts;
};

class ClipboardGameActionHandlerTest : public ::testing::Test
{
protected:
    ClipboardGameActionHandlerTest()
    {
        // One URL tools instance is shared by the clipboard helper and the handler, so both
        // sanitize the same way.
        auto pUrlTools = std::make_shared<shared::TQuelmUrlTools>();
        m_pHandler = std::make_shared<TClipboardGameActionHandler>(
            std::make_shared<shared::TQuelmClipboardHelper>(m_pClipboard, pUrlTools), m_pOptions, pUrlTools);
        // The observer comes first, so it sees each action before the ones published in reaction.
        m_Router.connectHandler(&m_Observer);
        m_Router.connectHandler(m_pHandler.get());
    }

    // Declared before m_pOptions because members are built in declaration order, and the options
    // need this directory's path when they are constructed.
    QTemporaryDir m_Base;
    std::shared_ptr<config::TClientOptions> m_pOptions = std::make_shared<config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>()));
    std::shared_ptr<TRecordingClipboard> m_pClipboard = std::make_shared<TRecordingClipboard>();
    std::shared_ptr<TClipboardGameActionHandler> m_pHandler;
    testsupport::TRecordingGameActionHandler m_Observer;
    game::TGameActionRouter m_Router;
};

// Fresh options leave the link warning on, so a chat entry with address-like text must first be
// confirmed.
TEST_F(ClipboardGameActionHandlerTest, LinkNeedsConfirmationWhileTheWarningIsOn)
{
    const QString text = QStringLiteral("visit shop.example now");
    m_Router.publishGameAction(std::make_shared<TGameActionCopyChatEntryToClipboard>(text));

    // Nothing may be copied while the confirmation is still pending.
    EXPECT_TRUE(m_pClipboard->texts.empty());
    ASSERT_EQ(m_Observer.receivedTypes(),
              (std::vector<std::int32_t>{GameActionCopyChatEntryToClipboard,
                                         GameActionRequestConformationForCopyingTextToClipboard}));
    // The request is read through its copy-text base and must carry the text unchanged, not yet
    // sanitized.
    EXPECT_EQ(static_cast<const TGameActionCopyTextToClipboard&>(*m_Observer.received[1]).getText(), text);

    // The confirmed copy goes to the clipboard with the address made safe.
    m_Router.publishGameAction(std::make_shared<TGameActionCopyTrustedTextToClipboard>(text));
    ASSERT_EQ(m_pClipboard->texts.size(), 1u);
    // The expected value is computed with a separate URL tools instance rather than written out,
    // so the check holds whatever the sanitizing produces.
    EXPECT_EQ(m_pClipboard->texts.front(), shared::TQuelmUrlTools().sanitizeUrlsInText(text));
}

// Plain copy text goes through verbatim, while creature names and chat entries are sanitized. With
// the warning off, a chat entry is copied without a request.
TEST_F(ClipboardGameActionHandlerTest, CopiesAtOnceWithoutALinkOrWithoutTheWarning)
{
    m_Router.publishGameAction(std::make_shared<TGameActionCopyTextToClipboard>(GameActionCopyTextToClipboard,
                                                                                QStringLiteral("hello")));
    m_Router.publishGameAction(
        std::make_shared<TGameActionCopyCreatureNameToClipboard>(QStringLiteral("Ann.Lee")));
    // The warning is switched off between publishes, so only the last action sees it off.
    m_pOptions->messagesOptions()->setShowLinkCopyWarning(false);
    m_Router.publishGameAction(
        std::make_shared<TGameActionCopyChatEntryToClipboard>(QStringLiteral("go.example")));

    const std::vector<QString> expected = {
        QStringLiteral("hello"), shared::TQuelmUrlTools().sanitizeUrlsInText(QStringLiteral("Ann.Lee")),
        shared::TQuelmUrlTools().sanitizeUrlsInText(QStringLiteral("go.example"))};
    EXPECT_EQ(m_pClipboard->texts, expected);
    // Three received actions means only the published ones: no confirmation request was added.
    EXPECT_EQ(m_Observer.received.size(), 3u);
}

} // namespace
} // namespace quelm::input
