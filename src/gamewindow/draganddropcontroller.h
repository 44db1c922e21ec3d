#pragma once

#include "gamewindow/imoveobjectdraganddrop.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class QQmlContext;
class QQuickItem;

namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TDragAndDropControllerEventFilter;

// Runs the gesture of dragging a game object with the left mouse button for every document at
// once: the document where the drag starts hands over the pending move, the document where it is
// dropped takes it back with the keyboard modifiers held at the drop.
class TDragAndDropController : public QObject, public IMoveObjectDragAndDrop
{
    Q_OBJECT

public:
    TDragAndDropController(QQuickItem* pRootItem, QObject* pParent);
    ~TDragAndDropController() override;

    // The controller published under "quelmDragAndDropController" in the context, or null.
    static TDragAndDropController* fromQmlContext(QQmlContext* pContext);

    // A drag started in one game never drops into the next.
    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);

    void beginDrag(std::shared_ptr<input::TGameActionMoveObject> pMoveAction);
    void startDrag(std::shared_ptr<input::TGameActionMoveObject> pMoveAction) override;
    // The pending move, or null when none is pending or when its object has left the place it was
    // dragged from (the container closed, the stack moved or changed); leaves none behind.
    std::shared_ptr<input::TGameActionMoveObject> takePendingAction() override;
    Qt::KeyboardModifiers keyboardModifiers() const override { return m_KeyboardModifiers; }

    bool isDragging() const { return m_Dragging; }
    TDragAndDropControllerEventFilter* eventFilter() const { return m_pEventFilter; }

signals:
    void dragDropped();

private slots:
    void onDragAndDropEventFilterFinished();
    void onDragAndDropConfirmed(Qt::KeyboardModifiers KeyboardModifiers);

private:
    bool isStillOffered(const input::TGameActionMoveObject& MoveAction) const;
    void setCursorTargetSelection(bool Active);

    std::shared_ptr<input::TGameActionMoveObject> m_pPendingAction;
    TDragAndDropControllerEventFilter* m_pEventFilter;
    QPointer<QQuickItem> m_pRootItem;
    Qt::KeyboardModifiers m_KeyboardModifiers = Qt::NoModifier;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    bool m_Dragging = false;
};

} // namespace quelm::gamewindow
