/*
 * Checks that TClipboardHelper puts text on the system clipboard, that a second call replaces the
 * first, and that a non-ASCII character survives.
 */
#include "shared/clipboardhelper.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace
{

TEST(ClipboardHelperTest, PutsTextOnTheSystemClipboard)
{
    shared::TClipboardHelper helper;
    helper.setText(QStringLiteral("first"));
    helper.setText(QString::fromUtf8("second \xc3\xa9"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard),
              QString::fromUtf8("second \xc3\xa9"));
}

} // namespace
