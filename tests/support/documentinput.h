#pragma once

// Keys and clicks reach a document the way the player's do: through its window, a key to the item
// that has the keyboard with every handler on the way (a text area's, a table's, the dialog's) taking
// its turn. A document's own Return or Escape function called in their place would pass over exactly
// the handlers that swallow or lose a key.
#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::test
{

inline void pressKeyOnDocument(const QQuickItem* pDocument, Qt::Key Key,
                               Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    if (pDocument == nullptr || pDocument->window() == nullptr)
    {
        ADD_FAILURE() << "no document in a window to press " << Key << " on";
        return;
    }
    QTest::keyClick(pDocument->window(), Key, Modifiers);
}

// Types the text one key per character, as the player does (Latin-1 characters).
inline void typeOnDocument(const QQuickItem* pDocument, const QString& Text)
{
    if (pDocument == nullptr || pDocument->window() == nullptr)
    {
        ADD_FAILURE() << "no document in a window to type " << Text.toStdString() << " on";
        return;
    }
    for (const QChar Character : Text)
    {
        QTest::keyClick(pDocument->window(), Character.toLatin1());
    }
}

// A left click on the middle of the item, where the player sees it.
inline void clickOnDocument(const QQuickItem* pItem)
{
    if (pItem == nullptr || pItem->window() == nullptr)
    {
        ADD_FAILURE() << "no item in a window to click";
        return;
    }
    // Layouts place their items only when the window polishes them for its next frame: after a
    // change (a step of a dialog, a button shown) the click waits for that frame, as the player does.
    QQuickWindow* pWindow = pItem->window();
    if (!pWindow->isExposed())
    {
        ADD_FAILURE() << "a click needs a shown window";
        return;
    }
    QSignalSpy Frames(pWindow, &QQuickWindow::frameSwapped);
    pWindow->update();
    if (!Frames.wait(5000))
    {
        ADD_FAILURE() << "no frame came before the click";
    }
    const QPointF Centre = pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2));
    QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier, Centre.toPoint());
}

// Whether the item, or an item inside it, takes the keys pressed in its window.
inline bool hasKeys(const QQuickItem* pItem)
{
    return pItem != nullptr && pItem->window() != nullptr && pItem->hasActiveFocus();
}

} // namespace quelm::test
