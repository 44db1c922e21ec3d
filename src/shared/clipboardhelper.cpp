#include "shared/clipboardhelper.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace shared
{

void TClipboardHelper::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard != nullptr)
    {
        clipboard->setText(text, QClipboard::Clipboard);
    }
}

} // namespace shared
