#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

namespace quelm::input
{
class IGameAction;
class TEventFilterManager;
} // namespace quelm::input

namespace quelm::gamewindow
{

// What the tutorial shows at one marker; a marker without one gets the empty record.
struct TTutorialHintRecord
{
    int markerId = 0;
    QString text;
    QString textAnchor;
    bool showBorder = false;
};

// Owns one overlay item; the item is detached and deleted later when the holder goes.
class TTutorialOverlayOwnedItem
{
public:
    explicit TTutorialOverlayOwnedItem(QQuickItem* pItem);
    ~TTutorialOverlayOwnedItem();
    TTutorialOverlayOwnedItem(const TTutorialOverlayOwnedItem&) = delete;
    TTutorialOverlayOwnedItem& operator=(const TTutorialOverlayOwnedItem&) = delete;

    QQuickItem* item() const { return m_pItem; }
    void setGeometry(const QRectF& Rectangle);

private:
    QPointer<QQuickItem> m_pItem;
};

// The hint frame over one marker.
class TTutorialOverlayItemController : public QObject
{
    Q_OBJECT

public:
    explicit TTutorialOverlayItemController(QQuickItem* pItem) : m_Item(pItem) {}

    QQuickItem* item() const { return m_Item.item(); }
    void setGeometry(const QRectF& Rectangle) { m_Item.setGeometry(Rectangle); }
    void applyHint(const TTutorialHintRecord& Hint);

private:
    TTutorialOverlayOwnedItem m_Item;
};

// One area that swallows the mouse outside the marked places.
class TTutorialOverlayMouseFilterController : public QObject
{
    Q_OBJECT

public:
    explicit TTutorialOverlayMouseFilterController(QQuickItem* pItem) : m_Item(pItem) {}

    QQuickItem* item() const { return m_Item.item(); }
    void setGeometry(const QRectF& Rectangle) { m_Item.setGeometry(Rectangle); }

private:
    TTutorialOverlayOwnedItem m_Item;
};

// The demonstration of a drag or a use-with between two markers.
class TTutorialOverlayMouseTrailAnimationController : public QObject
{
    Q_OBJECT

public:
    explicit TTutorialOverlayMouseTrailAnimationController(QQuickItem* pItem) : m_Item(pItem) {}

    QQuickItem* item() const { return m_Item.item(); }
    void setTrail(std::weak_ptr<TTutorialOverlayItemController> pSource,
                  std::weak_ptr<TTutorialOverlayItemController> pDestination, int AnimationType);
    void updateTrail();

private:
    TTutorialOverlayOwnedItem m_Item;
    std::weak_ptr<TTutorialOverlayItemController> m_pSource;
    std::weak_ptr<TTutorialOverlayItemController> m_pDestination;
    int m_AnimationType = 0;
};

// While the tutorial runs: a blinking frame with its hint over every tutorial marker, areas that
// swallow the mouse everywhere else, and the mouse-trail demonstration. Rebuilt on every hint
// action and every frame, so that it follows markers that move, come or go. It never shows a
// dialog: the base gives it only the engine, the parent item and the document loader.
class TTutorialOverlayController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TTutorialOverlayController(QQmlEngine* pEngine, QQuickItem* pOverlayParentItem,
                               QQuickItem* pContentRootItem,
                               std::shared_ptr<input::TEventFilterManager> pEventFilterManager);
    ~TTutorialOverlayController() override;

    void loadDialogQuickItem() override;
    void rebuildOverlay();

    bool isEnabled() const { return m_Enabled; }
    const std::map<int, std::shared_ptr<TTutorialOverlayItemController>>& hintItems() const
    {
        return m_HintItems;
    }
    const std::vector<std::shared_ptr<TTutorialOverlayMouseFilterController>>& filterAreas() const
    {
        return m_FilterAreas;
    }
    const std::shared_ptr<TTutorialOverlayMouseTrailAnimationController>& trail() const { return m_pTrail; }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void onMouseFilterAreaEntered();
    void onMouseFilterAreaExited();

private:
    void disableOverlay();
    void updateFilterAreas(const QList<QRectF>& FreeAreas);

    QPointer<QQuickItem> m_pContentRootItem;
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager;
    std::map<int, std::shared_ptr<TTutorialOverlayItemController>> m_HintItems;
    std::map<int, TTutorialHintRecord> m_Hints;
    int m_TrailSourceMarkerId = 0;
    int m_TrailDestinationMarkerId = 0;
    int m_TrailAnimationType = 0;
    std::shared_ptr<TTutorialOverlayMouseTrailAnimationController> m_pTrail;
    std::vector<std::shared_ptr<TTutorialOverlayMouseFilterController>> m_FilterAreas;
    bool m_Enabled = false;
};

} // namespace quelm::gamewindow
