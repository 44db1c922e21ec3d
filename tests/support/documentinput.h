#pragma once

// Keys and clicks reach a document the way the player's do: through its window, a key to the item
// that has the keyboard with every handler on the way (a text area's, a table's, the dialog's) taking
// its turn. A document's own Return or Escape function called in their place would pass over exactly
// the handlers that swallow or lose a key.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <string>

namespace quelm::test
{

// The item a document declares under the id, looked up in the document's own context: most
// focus targets carry an id only. A document placed inside another (a page in a tab) has its ids
// in the context of its children.
inline QQuickItem* itemWithId(QQuickItem* pDocument, const char* pId)
{
    if (pDocument == nullptr)
    {
        return nullptr;
    }
    const QString Id = QString::fromLatin1(pId);
    QList<QQuickItem*> Candidates{pDocument};
    Candidates.append(pDocument->childItems());
    for (QQuickItem* pCandidate : Candidates)
    {
        QQmlContext* pContext = qmlContext(pCandidate);
        auto* pFound = pContext != nullptr ? pContext->contextProperty(Id).value<QQuickItem*>() : nullptr;
        if (pFound != nullptr)
        {
            return pFound;
        }
    }
    return nullptr;
}

// Whether the window's keys reach the item: it holds the active focus itself or, for a field or a
// table, an item inside it does.
inline bool holdsKeys(const QQuickItem* pItem)
{
    return pItem != nullptr && pItem->window() != nullptr && pItem->hasActiveFocus();
}

// The item that receives the window's keys, for failure messages.
inline std::string keyHolder(QQuickWindow* pWindow)
{
    QQuickItem* pItem = pWindow->activeFocusItem();
    if (pItem == nullptr)
    {
        return "nothing";
    }
    std::string description = pItem->metaObject()->className();
    for (QQuickItem* pNamed = pItem; pNamed != nullptr; pNamed = pNamed->parentItem())
    {
        if (!pNamed->objectName().isEmpty())
        {
            description += " in " + pNamed->objectName().toStdString();
            break;
        }
    }
    return description;
}

// The text a key press carries, as a keyboard gives it; keys QtTest has no character for (Cancel)
// carry none.
inline QString textOfKey(Qt::Key Key, Qt::KeyboardModifiers Modifiers)
{
    if (Modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    {
        return {};
    }
    switch (Key)
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        break;
    }
    if (Key >= Qt::Key_Space && Key <= Qt::Key_AsciiTilde)
    {
        const QChar Character(static_cast<ushort>(Key));
        return QString(Modifiers & Qt::ShiftModifier ? Character : Character.toLower());
    }
    return {};
}

// The window a document is shown in; a document in no window fails the test that presses on it.
inline QQuickWindow* windowOf(const QQuickItem* pDocument)
{
    QQuickWindow* pWindow = pDocument != nullptr ? pDocument->window() : nullptr;
    if (pWindow == nullptr)
    {
        ADD_FAILURE() << "no document in a window to take keys or clicks";
    }
    return pWindow;
}

// One press and release of the key; the posted work it starts (a state's change, a focus timer)
// runs before the next key.
inline void pressKey(QQuickWindow* pWindow, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    if (pWindow == nullptr)
    {
        ADD_FAILURE() << "no window to press " << Key << " in";
        return;
    }
    QTest::sendKeyEvent(QTest::Click, pWindow, Key, textOfKey(Key, Modifiers), Modifiers);
    QCoreApplication::processEvents();
}

inline void pressKey(const QQuickItem* pDocument, Qt::Key Key,
                     Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    pressKey(windowOf(pDocument), Key, Modifiers);
}

// Types the Latin-1 text a character at a time, as the player does.
inline void typeText(QQuickWindow* pWindow, const QString& Text)
{
    if (pWindow == nullptr)
    {
        ADD_FAILURE() << "no window to type " << Text.toStdString() << " in";
        return;
    }
    for (const QChar Character : Text)
    {
        QTest::keyClick(pWindow, Character.toLatin1());
    }
    QCoreApplication::processEvents();
}

inline void typeText(const QQuickItem* pDocument, const QString& Text)
{
    typeText(windowOf(pDocument), Text);
}

// A left click in the middle of the item, where the player sees it, as the player gives an item
// the keys with the mouse.
inline void clickCentre(const QQuickItem* pItem)
{
    QQuickWindow* pWindow = windowOf(pItem);
    if (pWindow == nullptr)
    {
        return;
    }
    // Layouts place their items only when the window polishes them for its next frame: after a
    // change (a step of a dialog, a button shown) the click waits for that frame, as the player does.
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
    QCoreApplication::processEvents();
}

} // namespace quelm::test
