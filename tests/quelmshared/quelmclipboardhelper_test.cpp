/*
 * Checks that TQuelmClipboardHelper passes text through TQuelmUrlTools to its clipboard, or passes
 * it unchanged when asked not to sanitize, using a clipboard that records each call.
 */
#include "quelmshared/quelmclipboardhelper.h"
#include "quelmshared/quelmurltools.h"
#include "shared/clipboardhelper.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class RecordingClipboardHelper : public shared::TClipboardHelper
{
public:
    // Records instead of touching a system clipboard, so the test can read each text in order.
    void setText(const QString& Text) override { texts.append(Text); }

    QStringList texts;
};

TEST(QuelmClipboardHelperTest, CopiesSanitizedOrUnchangedText)
{
    auto clipboard = std::make_shared<RecordingClipboardHelper>();
    quelm::shared::TQuelmClipboardHelper helper(clipboard, std::make_shared<quelm::shared::TQuelmUrlTools>());
    const QString text = QString::fromUtf8("visit caf\xc3\xa9.x now");

    helper.copyToClipboard(text);
    helper.copyToClipboardWithoutSanitizing(text);
    helper.copyToClipboard(QStringLiteral("plain words"));

    ASSERT_EQ(clipboard->texts.size(), 3);
    // The non-ASCII character in the dotted word comes out as '?', while the unsanitized copy and
    // the plain words arrive unchanged.
    EXPECT_EQ(clipboard->texts.at(0), QStringLiteral("visit caf?.x now"));
    EXPECT_EQ(clipboard->texts.at(1), text);
    EXPECT_EQ(clipboard->texts.at(2), QStringLiteral("plain words"));
}

} // namespace
