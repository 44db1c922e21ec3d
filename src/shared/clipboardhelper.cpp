/*
 * Writes text to the system clipboard, not the selection, and does nothing when no clipboard is
 * returned.
 */
#include "shared/clipboardhelper.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace shared
{

void TClipboardHelper::setText(const QString& Text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard != nullptr)
    {
        clipboard->setText(Text, QClipboard::Clipboard);
    }
}

} // namespace shared
