#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "shared/ovconnectionmanager.h"

#include <memory>

namespace quelm::container
{
class TContainerSlotQmlInformation;
}
namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
class TGameActionMoveObject;
} // namespace quelm::input

namespace quelm::gamewindow
{

// Asks how many pieces of a dragged stack to move, with a preview of the object at the chosen
// amount, and publishes the pending move with that amount on confirm.
class TSplitStackDialogController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TSplitStackDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TSplitStackDialogController() override;

    // Stores the session only; the caller closes the dialog afterwards.
    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void closeDialog() override;
    void loadDialogQuickItem() override;

    const std::shared_ptr<input::TGameActionMoveObject>& moveAction() const { return m_pMoveAction; }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onSplitStackValueChanged(int Value);
    void onSplitStackConfirmed(int Value);
    void onSplitStackCanceled();
    void onShowSplitStackDialog(std::shared_ptr<quelm::input::TGameActionMoveObject> pMoveAction);
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    ::shared::ZOvConnectionManager m_Connections;
    std::shared_ptr<input::TGameActionMoveObject> m_pMoveAction;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    // The preview the document shows; owned here and replaced only after the document holds the next.
    container::TContainerSlotQmlInformation* m_pPreview = nullptr;
};

} // namespace quelm::gamewindow
