/*
 * Keeps the pending move of one drag and switches an application-wide event filter on and off
 * around it. beginDrag stores the move, installs the filter unless a drag is already running, and
 * puts the cursor into target selection. The filter's finished signal removes the filter and
 * resets the cursor. Its confirmed signal records the drop's modifiers and emits dragDropped. The
 * document under the drop then calls takePendingAction, which hands the move out once, and only
 * while the game session still offers the same move from the same source slot. setGameSession
 * discards any pending move.
 */
#include "gamewindow/draganddropcontroller.h"

#include "container/containerstorage.h"
#include "gamemodel/gameactioncontextcomparison.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamewindow/draganddropcontrollereventfilter.h"
#include "gamewindow/mousecursorcontroller.h"
#include "input/containergameactionprovider.h"
#include "session/igamesession.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

TDragAndDropController::TDragAndDropController(QQuickItem* pRootItem, QObject* pParent)
    : QObject(pParent), m_pEventFilter(new TDragAndDropControllerEventFilter(pRootItem, this)),
      m_pRootItem(pRootItem)
{
    // The confirmed signal is emitted before the filter posts the drop event, so keyboardModifiers
    // already holds the drop's modifiers when the drop area handles that event.
    connect(m_pEventFilter, &TDragAndDropControllerEventFilter::dragAndDropEventFilterFinished, this,
            &TDragAndDropController::onDragAndDropEventFilterFinished);
    connect(m_pEventFilter, &TDragAndDropControllerEventFilter::dragAndDropConfirmed, this,
            &TDragAndDropController::onDragAndDropConfirmed);
}

TDragAndDropController::~TDragAndDropController()
{
    // The filter is installed only while m_Dragging is true, and it is a child of this object, so
    // it must leave the application before it is destroyed with this object.
    if (m_Dragging && QCoreApplication::instance() != nullptr)
    {
        QCoreApplication::instance()->removeEventFilter(m_pEventFilter);
    }
}

TDragAndDropController* TDragAndDropController::fromQmlContext(QQmlContext* pContext)
{
    if (pContext == nullptr)
    {
        return nullptr;
    }
    return qobject_cast<TDragAndDropController*>(
        pContext->contextProperty(QStringLiteral("quelmDragAndDropController")).value<QObject*>());
}

void TDragAndDropController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    // A move pending from the previous session is discarded, so it cannot be taken after the
    // switch.
    m_pPendingAction.reset();
}

void TDragAndDropController::beginDrag(std::shared_ptr<input::TGameActionMoveObject> pMoveAction)
{
    m_pPendingAction = std::move(pMoveAction);
    // The filter is installed at most once per drag; a second beginDrag during a drag only
    // replaces the pending move.
    if (!m_Dragging && QCoreApplication::instance() != nullptr)
    {
        QCoreApplication::instance()->installEventFilter(m_pEventFilter);
    }
    m_Dragging = true;
    setCursorTargetSelection(true);
}

void TDragAndDropController::startDrag(std::shared_ptr<input::TGameActionMoveObject> pMoveAction)
{
    beginDrag(std::move(pMoveAction));
}

std::shared_ptr<input::TGameActionMoveObject> TDragAndDropController::takePendingAction()
{
    // Moving the member out leaves it empty in every case, so a move is handed out at most once,
    // even when it then fails the check and null is returned.
    std::shared_ptr<input::TGameActionMoveObject> pAction = std::move(m_pPendingAction);
    m_pPendingAction.reset();
    if (pAction && !isStillOffered(*pAction))
    {
        return nullptr;
    }
    return pAction;
}

bool TDragAndDropController::isStillOffered(const input::TGameActionMoveObject& MoveAction) const
{
    if (!m_pGameSession)
    {
        return false;
    }
    const auto& pSource = MoveAction.getSourceLocationContext();
    if (!pSource)
    {
        return false;
    }
    const std::shared_ptr<container::TContainerGameActionProvider> pProvider =
        m_pGameSession->getContainerGameActionProvider();
    input::TGameActionList Offered;
    // Only container slots and inventory slots are compared with what the provider offers now; a
    // source of either kind without a provider or with a valid slot fails at once.
    switch (pSource->getType())
    {
    case input::GameActionContextContainerWithSlot:
    {
        const auto& Source = static_cast<const input::TLocationContainerWithSlotGameActionContext&>(*pSource);
        // A negative slot cannot become the unsigned index that the provider takes.
        if (!pProvider || Source.getSlot() < 0)
        {
            return false;
        }
        Offered = pProvider->gameActionsForContainerSlot(Source.getContainerID(),
                                                         static_cast<quint32>(Source.getSlot()));
        break;
    }
    case input::GameActionContextInventory:
        if (!pProvider)
        {
            return false;
        }
        Offered = pProvider->gameActionsForInventorySlot(
            static_cast<const input::TLocationInventoryGameActionContext&>(*pSource).getInventorySlot());
        break;
    default:
        // A map field changes under a dragged object all the time; the server judges those moves.
        return true;
    }
    // Only the first move action offered decides. The pending move survives when its amount and
    // object context equal that action's; for example, a dragged stack of 10 that has since become
    // 7 fails.
    for (const auto& pOffered : Offered)
    {
        if (!pOffered || pOffered->getType() != input::GameActionMoveObject)
        {
            continue;
        }
        const auto& Move = static_cast<const input::TGameActionMoveObject&>(*pOffered);
        return Move.getAmount() == MoveAction.getAmount() &&
               input::contextsEqual(Move.getObjectContext(), MoveAction.getObjectContext());
    }
    // If no move action is among those offered, including when the list is empty, the pending move
    // is refused.
    return false;
}

void TDragAndDropController::onDragAndDropEventFilterFinished()
{
    if (m_Dragging && QCoreApplication::instance() != nullptr)
    {
        QCoreApplication::instance()->removeEventFilter(m_pEventFilter);
    }
    m_Dragging = false;
    setCursorTargetSelection(false);
}

void TDragAndDropController::onDragAndDropConfirmed(Qt::KeyboardModifiers KeyboardModifiers)
{
    m_KeyboardModifiers = KeyboardModifiers;
    emit dragDropped();
}

void TDragAndDropController::setCursorTargetSelection(bool Active)
{
    // Without a current cursor controller, the drag goes on with no change to the cursor.
    if (const auto pCursor = TMouseCursorController::current())
    {
        pCursor->setTargetSelectionActive(Active);
        pCursor->updateCursor();
    }
}

} // namespace quelm::gamewindow
