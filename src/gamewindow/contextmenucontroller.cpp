/*
 * Builds and shows the window's context menu, a QML document placed in a mouse shield, from three
 * sources: game actions, entries a caller supplies with their own handlers, and the edit
 * operations of a QML text field. Entries are TContextMenuEntryItem objects kept in m_Entries,
 * which the document reads through the entries property after entriesChanged. Every non-separator
 * entry closes the menu through onRequestClose when triggered, and its own work runs on a queued
 * connection, after the click has been handled. While the menu is open, keyboard input is
 * discarded through the event filter manager, and every close path ends that again. The menu's
 * position comes from placeContextMenu and is worked out again whenever the menu item's size
 * changes.
 */
#include "gamewindow/contextmenucontroller.h"

#include "gamemodel/chatchannelidentifierbase.h"
#include "gamemodel/gameactionchangecontextmenuenabled.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactioncreaturewithname.h"
#include "gamemodel/gameactionignorename.h"
#include "gamemodel/gameactionlabel.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionunignorename.h"
#include "gamemodel/gameactionvip.h"
#include "gamemodel/gameactionvipgroup.h"
#include "gamewindow/contextmenuentryitem.h"
#include "gamewindow/textcopycontroller.h"
#include "input/eventfiltermanager.h"
#include "input/mouseinputtogameactionmapper.h"
#include "qmlcomponents/qmlitemfactory.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

// A function-local static, so it is made on first use; current() hands out a copy of this pointer
// and setCurrent replaces it.
std::shared_ptr<TContextMenuController>& currentContextMenuHolder()
{
    static std::shared_ptr<TContextMenuController> Controller;
    return Controller;
}

// The name an entry's text names, for the actions whose text has a placeholder.
QString nameCarriedByGameAction(const input::IGameAction& GameAction)
{
    // Only the actions listed here carry a name; any other type gives an empty string, so a "%1"
    // in its text is replaced by nothing.
    switch (GameAction.getType())
    {
    case input::GameActionOpenMessageToChatChannel:
    {
        const auto& channel =
            static_cast<const input::TGameActionChatChannel&>(GameAction).getChannelIdentifier();
        // A chat channel action without a channel identifier gives an empty name.
        return channel ? channel->name() : QString();
    }
    case input::GameActionInviteToInspectPlayer:
    case input::GameActionAskToInspectPlayer:
    case input::GameActionAllowInspectPlayer:
    case input::GameActionInspectPlayer:
    case input::GameActionRevokeInspectPlayer:
    case input::GameActionJoinAggression:
    case input::GameActionInviteToParty:
    case input::GameActionJoinParty:
    case input::GameActionRevokePartyInvitation:
    case input::GameActionPassPartyLeadership:
        // These cases check the class with dynamic_cast, so an action with one of these type tags
        // but another class gives an empty name.
        if (const auto* pAction = dynamic_cast<const input::TGameActionCreatureWithName*>(&GameAction))
        {
            return pAction->getCreatureName();
        }
        return QString();
    case input::GameActionAddNewVip:
    case input::GameActionRemoveVip:
    case input::GameActionOpenEditVipDialog:
        if (const auto* pAction = dynamic_cast<const input::TGameActionVip*>(&GameAction))
        {
            return pAction->getPlayerName();
        }
        return QString();
    case input::GameActionRemoveVipGroup:
    case input::GameActionOpenEditVipGroupDialog:
        if (const auto* pAction = dynamic_cast<const input::TGameActionVipGroup*>(&GameAction))
        {
            return pAction->getGroupName();
        }
        return QString();
    case input::GameActionIgnoreName:
        // Unlike the cases above, the type tag alone decides this cast.
        return static_cast<const input::TGameActionIgnoreName&>(GameAction).getPlayerName();
    case input::GameActionUnignoreName:
        return static_cast<const input::TGameActionUnignoreName&>(GameAction).getPlayerName();
    default:
        return QString();
    }
}

void cutText(TContextMenuController& Controller, QObject& TextInput)
{
    // The selection is read before it is removed, since removing it leaves nothing to read.
    const QString text = TextInput.property("selectedText").toString();
    removeSelectedText(TextInput);
    // The clipboard is written by publishing a game action, the same way copyText does it.
    emit Controller.publishGameAction(
        std::make_shared<input::TGameActionCopyTextToClipboard>(input::GameActionCopyTextToClipboard, text));
}

void copyText(TContextMenuController& Controller, QObject& TextInput)
{
    emit Controller.publishGameAction(std::make_shared<input::TGameActionCopyTextToClipboard>(
        input::GameActionCopyTextToClipboard, TextInput.property("selectedText").toString()));
}

void pasteText(TContextMenuController&, QObject& TextInput)
{
    // Both are called by name on the QML field; deselect runs after the paste, so the pasted text
    // is not left selected.
    QMetaObject::invokeMethod(&TextInput, "paste");
    QMetaObject::invokeMethod(&TextInput, "deselect");
}

void deleteText(TContextMenuController&, QObject& TextInput)
{
    removeSelectedText(TextInput);
}

void selectAllText(TContextMenuController&, QObject& TextInput)
{
    QMetaObject::invokeMethod(&TextInput, "selectAll");
}

} // namespace

// Example: Point (700,100), Area from (0,0) to (799,599), MenuSize 150x80: 700+150 is past right
// 799, so x becomes 550; 100+80 fits, so y stays 100; result (550,100). The clamp to left and top
// comes after the flip, so a menu too wide for either side is pinned to the left edge.
QPoint placeContextMenu(const QPoint& Point, const QRect& Area, const QSize& MenuSize)
{
    int x = Point.x();
    if (x + MenuSize.width() > Area.right())
    {
        x -= MenuSize.width();
    }
    x = std::max(x, Area.left());
    int y = Point.y();
    if (y + MenuSize.height() > Area.bottom())
    {
        y -= MenuSize.height();
    }
    y = std::max(y, Area.top());
    return QPoint(x, y);
}

// An action without a label id gets a fallback text with its numeric type, so it still shows in
// the menu.
QString entryTextForGameAction(const input::IGameAction& GameAction)
{
    const QString labelId = input::gameActionLabelId(GameAction);
    if (labelId.isEmpty())
    {
        return QStringLiteral("Unknown Game Action (%1)").arg(GameAction.getType());
    }
    const QString text = qtTrId(labelId.toLatin1().constData());
    // Example: a translated text "Add %1" for an action carrying the name "Name" gives "Add Name";
    // a text without "%1" is returned as it is.
    return text.contains(QLatin1String("%1")) ? text.arg(nameCarriedByGameAction(GameAction)) : text;
}

TContextMenuController::TContextMenuController(
    QQmlEngine* pEngine, QQuickItem* pParentItem,
    std::shared_ptr<input::TEventFilterManager> pEventFilterManager)
    : m_pEngine(pEngine), m_pParentItem(pParentItem), m_pEventFilterManager(std::move(pEventFilterManager))
{
    // The items are made first, since the connection below needs the shield.
    createItems();
    connect(m_pShieldItem, SIGNAL(anyButtonClicked()), this, SLOT(onRequestClose()));
    // Registers the controller under a fixed name in the root context, where QML code reaches it.
    m_pEngine->rootContext()->setContextProperty(QStringLiteral("quelmContextMenuController"), this);
}

TContextMenuController::~TContextMenuController()
{
    // The property is cleared only when it still points at this controller, so a controller
    // registered later keeps its entry.
    if (m_pEngine != nullptr && m_pEngine->rootContext()
                                        ->contextProperty(QStringLiteral("quelmContextMenuController"))
                                        .value<QObject*>() == this)
    {
        m_pEngine->rootContext()->setContextProperty(QStringLiteral("quelmContextMenuController"), nullptr);
    }
    if (m_pEventFilterManager && isOpen())
    {
        // An open menu is closing with the controller, so keyboard discarding is ended here, as
        // onRequestClose would.
        m_pEventFilterManager->endDiscardingKeyboardInput();
    }
    // The document's rows point at the entries: the items go before them.
    delete m_pMenuItem;
    // The menu item was made inside the shield's placeholder, so it is deleted before the shield.
    delete m_pShieldItem;
    // Unlike clearEntries, the entries are deleted at once here.
    qDeleteAll(m_Entries);
    m_pEventFilterManager.reset();
}

std::shared_ptr<TContextMenuController> TContextMenuController::current()
{
    return currentContextMenuHolder();
}

void TContextMenuController::setCurrent(std::shared_ptr<TContextMenuController> pController)
{
    currentContextMenuHolder() = std::move(pController);
}

// Each item is made only while its pointer is null, so calling this again makes nothing twice.
void TContextMenuController::createItems()
{
    if (m_pShieldItem == nullptr)
    {
        m_pShieldItem = qmlcomponents::createMouseShield(m_pEngine, m_pParentItem, nullptr);
        m_pShieldItem->setVisible(false);
        // One step above its own z, so the shield covers sibling items with the same z.
        m_pShieldItem->setZ(m_pShieldItem->z() + 1.0);
    }
    if (m_pMenuItem == nullptr)
    {
        // Made inside the shield's placeholder, so the menu is shown and hidden together with the
        // shield.
        m_pMenuItem =
            qmlcomponents::createQmlItem(QUrl(QString::fromLatin1(DocumentUrl)), m_pEngine,
                                         qmlcomponents::findPlaceholderItem(m_pShieldItem), nullptr);
        m_pMenuItem->setProperty("controller", QVariant::fromValue<QObject*>(this));
        // The document lays out its rows after it is shown, so each change of width or height
        // places the menu again from m_OpenPoint.
        connect(m_pMenuItem, &QQuickItem::widthChanged, this, &TContextMenuController::placeMenu);
        connect(m_pMenuItem, &QQuickItem::heightChanged, this, &TContextMenuController::placeMenu);
    }
}

void TContextMenuController::clearEntries()
{
    // A row of the document may be handling the click on its entry right now.
    for (QObject* pEntry : std::as_const(m_Entries))
    {
        pEntry->deleteLater();
    }
    // Cleared before the signal, so the document rebuilds from an empty list.
    m_Entries.clear();
    emit entriesChanged();
}

// The entry has no QObject parent: m_Entries owns it until clearEntries or the destructor. Callers
// connect the entry's own work to triggered.
TContextMenuEntryItem* TContextMenuController::addEntry(const QString& Text, const QString& ShortcutString)
{
    auto* pEntry = new TContextMenuEntryItem(Text, ShortcutString, false);
    m_Entries.append(pEntry);
    connect(pEntry, &TContextMenuEntryItem::triggered, this, &TContextMenuController::onRequestClose);
    return pEntry;
}

void TContextMenuController::addSeparator()
{
    // Separators get no connection, so they never close the menu.
    m_Entries.append(new TContextMenuEntryItem(QString(), QString(), true));
}

bool TContextMenuController::isOpen() const
{
    // The shield's visibility is the only open state.
    return m_pShieldItem != nullptr && m_pShieldItem->isVisible();
}

void TContextMenuController::showContextMenu()
{
    if (m_pMenuItem == nullptr)
    {
        return;
    }
    QQuickWindow* pWindow = m_pMenuItem->window();
    // The cursor position is global and is mapped into window coordinates; without a window the
    // menu opens at (0,0).
    showContextMenuAt(pWindow != nullptr ? pWindow->mapFromGlobal(QCursor::pos()) : QPoint());
}

void TContextMenuController::showContextMenuAt(const QPoint& WindowPoint)
{
    // With context menus disabled the request is dropped; entries already added stay in the list.
    if (!m_ContextMenusEnabled || m_pMenuItem == nullptr)
    {
        return;
    }
    // addEntry and addSeparator do not emit entriesChanged, so this makes the document pick up the
    // entries added since the last clear.
    emit entriesChanged();
    m_OpenPoint = WindowPoint;
    placeMenu();
    if (m_pEventFilterManager)
    {
        // The callback closes the menu through the same path as a click outside.
        m_pEventFilterManager->beginDiscardingKeyboardInput(this, [this] { onRequestClose(); });
    }
    m_pShieldItem->setVisible(true);
}

void TContextMenuController::placeMenu()
{
    if (m_pMenuItem == nullptr || m_pParentItem == nullptr)
    {
        return;
    }
    // The allowed area is the parent item's bounds in scene coordinates, cut to whole pixels;
    // QtQuick scene coordinates are window coordinates, as m_OpenPoint is.
    const QRectF sceneArea = m_pParentItem->mapRectToScene(m_pParentItem->boundingRect());
    const QRect area(QPoint(static_cast<int>(sceneArea.left()), static_cast<int>(sceneArea.top())),
                     QPoint(static_cast<int>(sceneArea.right()), static_cast<int>(sceneArea.bottom())));
    const QSize size(static_cast<int>(m_pMenuItem->width()), static_cast<int>(m_pMenuItem->height()));
    const QPoint scenePosition = placeContextMenu(m_OpenPoint, area, size);
    QQuickItem* pMenuParent = m_pMenuItem->parentItem();
    // setPosition is relative to the menu's parent item, so the scene point is mapped into that
    // parent first.
    m_pMenuItem->setPosition(pMenuParent != nullptr ? pMenuParent->mapFromScene(scenePosition)
                                                    : QPointF(scenePosition));
}

void TContextMenuController::fillFromGameActions(const input::TGameActionList& GameActions, int ContextKind,
                                                 const input::TMouseInputToGameActionMapper& Mapper)
{
    // For one modifier, the first type from the mapper's left-click rules for this context that
    // the list also offers; 0 when none is. Example: rules [5, 9] with only 9 in the list give 9.
    const auto hintType = [&](Qt::KeyboardModifier Modifier)
    {
        for (const int type : Mapper.findContextMenuRule(ContextKind, Qt::LeftButton, Modifier))
        {
            const bool offered = std::any_of(GameActions.begin(), GameActions.end(),
                                             [type](const std::shared_ptr<input::IGameAction>& pAction)
                                             { return pAction && pAction->getType() == type; });
            if (offered)
            {
                return type;
            }
        }
        return 0;
    };
    const int altHint = hintType(Qt::AltModifier);
    const int controlHint = hintType(Qt::ControlModifier);
    const int shiftHint = hintType(Qt::ShiftModifier);

    // The hints are worked out before the old entries are cleared.
    clearEntries();
    for (const std::shared_ptr<input::IGameAction>& pAction : GameActions)
    {
        if (!pAction)
        {
            continue;
        }
        const int type = pAction->getType();
        if (type == input::GameActionContextMenuSeparator)
        {
            addSeparator();
            continue;
        }
        QString shortcut;
        // The three checks run in turn, so when one type matches several hints the last one wins:
        // Alt over Ctrl over Shift.
        if (type == shiftHint)
        {
            shortcut = qtTrId("context_keymodifier_shift");
        }
        if (type == controlHint)
        {
            shortcut = qtTrId("context_keymodifier_ctrl");
        }
        if (type == altHint)
        {
            shortcut = qtTrId("context_keymodifier_alt");
        }
        TContextMenuEntryItem* pEntry = addEntry(entryTextForGameAction(*pAction), shortcut);
        // Queued, so the action is published after the click has been handled and the menu closed;
        // the lambda's copy of pAction keeps the action alive as long as the connection lasts.
        connect(
            pEntry, &TContextMenuEntryItem::triggered, this,
            [this, pAction] { emit publishGameAction(pAction); }, Qt::QueuedConnection);
    }
}

void TContextMenuController::showContextMenuForGameActions(const input::TGameActionList& GameActions,
                                                           int ContextKind,
                                                           const input::TMouseInputToGameActionMapper& Mapper)
{
    fillFromGameActions(GameActions, ContextKind, Mapper);
    showContextMenu();
}

void TContextMenuController::showCheckableMenu(std::vector<TCheckableMenuEntry> Entries)
{
    // Entries come by value, so each handler can be moved into its connection.
    clearEntries();
    for (TCheckableMenuEntry& entry : Entries)
    {
        if (entry.separator)
        {
            addSeparator();
            continue;
        }
        auto* pEntry =
            new TContextMenuEntryItem(entry.text, QString(), false, entry.checkable, entry.checked);
        m_Entries.append(pEntry);
        connect(pEntry, &TContextMenuEntryItem::triggered, this, &TContextMenuController::onRequestClose);
        // An entry without a handler still closes the menu.
        if (!entry.triggered)
        {
            continue;
        }
        // The document reports the new check state first, then the click.
        if (entry.checkable)
        {
            // toggled passes the new check state to the handler; a non-checkable entry calls its
            // handler with false.
            connect(pEntry, &TContextMenuEntryItem::toggled, this, std::move(entry.triggered),
                    Qt::QueuedConnection);
        }
        else
        {
            connect(
                pEntry, &TContextMenuEntryItem::triggered, this,
                [Handler = std::move(entry.triggered)] { Handler(false); }, Qt::QueuedConnection);
        }
    }
    showContextMenu();
}

void TContextMenuController::showGameActionMenu(const input::TGameActionList& GameActions, int ContextKind,
                                                const input::TMouseInputToGameActionMapper& Mapper,
                                                std::function<void()> Closed)
{
    showContextMenuForGameActions(GameActions, ContextKind, Mapper);
    if (!Closed)
    {
        return;
    }
    // The menu stays closed when menus are disabled or there is no menu item, so Closed runs at
    // once instead of waiting for a signal.
    if (!isOpen())
    {
        Closed();
        return;
    }
    // The lambda holds its own connection and disconnects it on the first close, so Closed runs
    // only once.
    auto pConnection = std::make_shared<QMetaObject::Connection>();
    *pConnection = connect(this, &TContextMenuController::contextMenuClosed, this,
                           [pConnection, Closed = std::move(Closed)]
                           {
                               QObject::disconnect(*pConnection);
                               Closed();
                           });
}

void TContextMenuController::onRequestClose()
{
    // This runs even when the menu is already hidden, and each call emits contextMenuClosed.
    if (m_pShieldItem != nullptr)
    {
        m_pShieldItem->setVisible(false);
    }
    if (m_pEventFilterManager)
    {
        m_pEventFilterManager->endDiscardingKeyboardInput();
    }
    emit contextMenuClosed();
}

void TContextMenuController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // Only the action that switches context menus on or off changes anything here; any other
    // action is ignored.
    if (pGameAction && pGameAction->getType() == input::GameActionChangeContextMenuEnabled)
    {
        m_ContextMenusEnabled =
            static_cast<const input::TGameActionChangeContextMenuEnabled&>(*pGameAction).getEnabled();
    }
}

void TContextMenuController::addTextInputEntry(const char* pTextId, QObject* pTextInput,
                                               void (*Operation)(TContextMenuController&, QObject&))
{
    TContextMenuEntryItem* pEntry = addEntry(qtTrId(pTextId), QString());
    // The field may be gone by the time the queued call runs: a dialog closed under the menu.
    QPointer<QObject> pGuardedInput(pTextInput);
    connect(
        pEntry, &TContextMenuEntryItem::triggered, this,
        [this, pGuardedInput, Operation]
        {
            if (pGuardedInput)
            {
                Operation(*this, *pGuardedInput);
            }
        },
        Qt::QueuedConnection);
}

// A null field gets no menu.
void TContextMenuController::showContextMenuForTextInputQmlItem(QObject* pTextInput)
{
    if (pTextInput == nullptr)
    {
        return;
    }
    const bool hasSelection = pTextInput->property("hasSelection").toBool();
    // An echo mode of 0 is QML's normal echo; any other mode hides text, so Cut and Copy are left
    // out.
    const bool normalEcho = pTextInput->property("echoMode").toInt() == 0;
    const bool readOnly = pTextInput->property("readOnly").toBool();
    const bool canPaste = pTextInput->property("canPaste").toBool();
    clearEntries();
    bool copyOrPaste = false;
    // Example: selected text, normal echo, writable, paste possible: Cut, Copy, Paste, separator,
    // Delete, separator, Select All. A read-only field loses Cut and Delete.
    if (hasSelection && normalEcho && !readOnly)
    {
        addTextInputEntry("cut_text", pTextInput, &cutText);
    }
    if (hasSelection && normalEcho)
    {
        addTextInputEntry("copy_text", pTextInput, &copyText);
        copyOrPaste = true;
    }
    if (canPaste)
    {
        addTextInputEntry("paste_text", pTextInput, &pasteText);
        copyOrPaste = true;
    }
    if (copyOrPaste)
    {
        addSeparator();
    }
    if (hasSelection && !readOnly)
    {
        addTextInputEntry("delete_text", pTextInput, &deleteText);
        addSeparator();
    }
    // Select All is offered in every case, so the menu is never empty.
    addTextInputEntry("select_all_text", pTextInput, &selectAllText);
    showContextMenu();
}

} // namespace quelm::gamewindow
