/*
 * Switches the application into target selection and back. beginTargetSelection turns on the
 * crosshair and installs the event filter on the whole application. When the filter reports the
 * end, onTargetSelectionFinished turns the crosshair off, removes the filter and publishes a
 * target-selection-finished action. m_Selecting keeps the filter from being installed twice.
 */
#include "gamewindow/targetselectioncontroller.h"

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/mousecursorcontroller.h"
#include "gamewindow/targetselectioneventfilter.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

TTargetSelectionController::TTargetSelectionController(QQuickItem* pRootItem, QObject* pParent)
    : QObject(pParent), m_pEventFilter(new TTargetSelectionEventFilter(pRootItem, this)),
      m_pRootItem(pRootItem)
{
    // Queued, so the filter finishes the event it is handling before it is removed, and the
    // finished action goes out on a later turn of the event loop.
    connect(m_pEventFilter, &TTargetSelectionEventFilter::targetSelectionFinished, this,
            &TTargetSelectionController::onTargetSelectionFinished, Qt::QueuedConnection);
}

TTargetSelectionController::~TTargetSelectionController()
{
    // Otherwise the filter would stay installed on the application after its controller is gone.
    // The application may already be destroyed at shutdown, so its existence is checked first.
    if (m_Selecting && QCoreApplication::instance() != nullptr)
    {
        QCoreApplication::instance()->removeEventFilter(m_pEventFilter);
    }
}

TTargetSelectionController* TTargetSelectionController::fromQmlContext(QQmlContext* pContext)
{
    if (pContext == nullptr)
    {
        return nullptr;
    }
    // Null when the context has no such property or it holds an object of another class.
    return qobject_cast<TTargetSelectionController*>(
        pContext->contextProperty(QStringLiteral("quelmTargetSelectionController")).value<QObject*>());
}

void TTargetSelectionController::beginTargetSelection()
{
    if (const auto pCursor = TMouseCursorController::current())
    {
        pCursor->setTargetSelectionActive(true);
    }
    if (!m_Selecting)
    {
        m_Selecting = true;
        QCoreApplication::instance()->installEventFilter(m_pEventFilter);
    }
}

void TTargetSelectionController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction || pGameAction->getType() != input::GameActionStartTargetSelection)
    {
        return;
    }
    // With a dialog open, selection is not started; the finished action is still published at
    // once, as if the player had cancelled.
    if (TDialogControllerBase::isAnyDialogOpen())
    {
        onTargetSelectionFinished();
        return;
    }
    beginTargetSelection();
}

void TTargetSelectionController::onTargetSelectionFinished()
{
    if (const auto pCursor = TMouseCursorController::current())
    {
        pCursor->setTargetSelectionActive(false);
    }
    QCoreApplication::instance()->removeEventFilter(m_pEventFilter);
    m_Selecting = false;
    emit publishGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionTargetSelectionFinished));
}

} // namespace quelm::gamewindow
