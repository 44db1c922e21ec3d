#pragma once

// Keys pressed on a document's window as the player presses them, and where they go: tests of a
// dialog's keys use these instead of calling the dialog's key functions.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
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
    return pItem != nullptr && pItem->hasActiveFocus();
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

// One press and release of the key; the posted work it starts (a state's change, a focus timer)
// runs before the next key.
inline void pressKey(QQuickWindow* pWindow, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QTest::sendKeyEvent(QTest::Click, pWindow, Key, textOfKey(Key, Modifiers), Modifiers);
    QCoreApplication::processEvents();
}

// A left click in the middle of the item, as the player gives an item the keys with the mouse.
inline void clickCentre(QQuickWindow* pWindow, const QQuickItem* pItem)
{
    QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier,
                      pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2)).toPoint());
    QCoreApplication::processEvents();
}

// Types the Latin-1 text a character at a time.
inline void typeText(QQuickWindow* pWindow, const QString& Text)
{
    for (const QChar Character : Text)
    {
        QTest::keyClick(pWindow, Character.toLatin1());
    }
    QCoreApplication::processEvents();
}

} // namespace quelm::test
