#pragma once

#include <QtCore/QObject>

#include <memory>

class QQmlContext;
class QQuickItem;

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TTargetSelectionEventFilter;

// The crosshair mode in which the player picks the target of a two-step action. While it is on,
// the crosshair shows and the event filter takes every click; the mode ends a turn of the event
// loop after the click, with an action of type 64.
class TTargetSelectionController : public QObject
{
    Q_OBJECT

public:
    TTargetSelectionController(QQuickItem* pRootItem, QObject* pParent);
    ~TTargetSelectionController() override;

    static TTargetSelectionController* fromQmlContext(QQmlContext* pContext);

    void beginTargetSelection();
    bool isSelecting() const { return m_Selecting; }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private slots:
    void onTargetSelectionFinished();

private:
    TTargetSelectionEventFilter* m_pEventFilter;
    QQuickItem* m_pRootItem;
    bool m_Selecting = false;
};

} // namespace quelm::gamewindow
