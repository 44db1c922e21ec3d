#pragma once

#include "gamemodel/gameactionlist.h"
#include "gamewindow/checkablemenuentry.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;
class QQuickItem;

namespace quelm::input
{
class IGameAction;
class TEventFilterManager;
class TMouseInputToGameActionMapper;
} // namespace quelm::input

namespace quelm::gamewindow
{

class TContextMenuEntryItem;

// Where the menu's top-left corner goes: right of and below the point, flipped left or up where
// it would leave the area, and never past the area's left and top edges.
QPoint placeContextMenu(const QPoint& Point, const QRect& Area, const QSize& MenuSize);
// The translated text of a menu entry for the action, with the name the action carries.
QString entryTextForGameAction(const input::IGameAction& GameAction);

// The one context menu of the window: a list of entries shown at the mouse over a shield that
// closes it on any click outside. Filled from game actions (the chosen one is published) or entry
// by entry by callers that connect each entry themselves.
class TContextMenuController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> entries READ entries NOTIFY entriesChanged)

public:
    static constexpr const char* DocumentUrl = "qrc:/qmlcomponents/ContextMenuTemplate.qml";

    TContextMenuController(QQmlEngine* pEngine, QQuickItem* pParentItem,
                           std::shared_ptr<input::TEventFilterManager> pEventFilterManager);
    ~TContextMenuController() override;

    // The one controller of the running client; empty before it is made and in tests without it.
    static std::shared_ptr<TContextMenuController> current();
    static void setCurrent(std::shared_ptr<TContextMenuController> pController);

    void clearEntries();
    TContextMenuEntryItem* addEntry(const QString& Text, const QString& ShortcutString);
    void addSeparator();
    void showContextMenu();
    // As showContextMenu, at a point of the window instead of the mouse cursor.
    void showContextMenuAt(const QPoint& WindowPoint);
    void showContextMenuForGameActions(const input::TGameActionList& GameActions, int ContextKind,
                                       const input::TMouseInputToGameActionMapper& Mapper);
    void fillFromGameActions(const input::TGameActionList& GameActions, int ContextKind,
                             const input::TMouseInputToGameActionMapper& Mapper);
    // A widget's own menu; each entry's handler runs after the click with the new check state.
    void showCheckableMenu(std::vector<TCheckableMenuEntry> Entries);
    // As showContextMenuForGameActions; Closed runs once when the menu has gone (at once when
    // it does not open).
    void showGameActionMenu(const input::TGameActionList& GameActions, int ContextKind,
                            const input::TMouseInputToGameActionMapper& Mapper, std::function<void()> Closed);

    QList<QObject*> entries() const { return m_Entries; }
    bool isOpen() const;
    bool contextMenusEnabled() const { return m_ContextMenusEnabled; }
    QQuickItem* menuItem() const { return m_pMenuItem; }
    QQuickItem* shieldItem() const { return m_pShieldItem; }

    Q_INVOKABLE void showContextMenuForTextInputQmlItem(QObject* pTextInput);

signals:
    void entriesChanged();
    void contextMenuClosed();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onRequestClose();
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void createItems();
    void placeMenu();
    void addTextInputEntry(const char* pTextId, QObject* pTextInput,
                           void (*Operation)(TContextMenuController&, QObject&));

    QQmlEngine* m_pEngine;
    QQuickItem* m_pParentItem;
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager;
    QQuickItem* m_pShieldItem = nullptr;
    QQuickItem* m_pMenuItem = nullptr;
    QList<QObject*> m_Entries;
    bool m_ContextMenusEnabled = true;
    // Where the menu was opened, in window coordinates; the menu is placed again when its size
    // settles after the rows are laid out.
    QPoint m_OpenPoint;
};

} // namespace quelm::gamewindow
