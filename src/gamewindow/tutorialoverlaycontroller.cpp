/*
 * Builds the tutorial overlay over the game's content. It makes one hint item per tutorial marker
 * found under the content root, mouse filter items over every region no marker covers, and one
 * mouse-trail animation between two markers. Game actions add or clear hint records, set the trail
 * and switch the mode, and marker actions rebuild the overlay. A rebuild reuses hint items by
 * marker ID, creates items for new markers, drops items for vanished ones, then reapplies the
 * texts and the trail. Enabling loads the trail item and tells the event filter manager the
 * overlay is shown; disabling releases every item.
 */
#include "gamewindow/tutorialoverlaycontroller.h"

#include "gamemodel/gameactionaddhintattutorialmarker.h"
#include "gamemodel/gameactionaddmousetrailhintattutorialmarker.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/mousecursorcontroller.h"
#include "input/eventfiltermanager.h"
#include "qmlcomponents/itemhittests.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"
#include "shared/rectsubtraction.h"

#include <QtQuick/QQuickItem>

#include <cmath>

namespace quelm::gamewindow
{

namespace
{

const QUrl TutorialOverlayTemplateUrl(QStringLiteral("qrc:/qmlcomponents/TutorialOverlayTemplate.qml"));
const QUrl
    MouseFilterTemplateUrl(QStringLiteral("qrc:/qmlcomponents/TutorialOverlayMouseFilterTemplate.qml"));
const QUrl
    MouseTrailAnimationUrl(QStringLiteral("qrc:/qmlcomponents/TutorialOverlayMouseTrailAnimation.qml"));

// Trail kinds carried by the add-trail action; any other value gives the animation type none.
constexpr int TrailDragAndDrop = 1;
constexpr int TrailMultiUse = 2;

// The centre in the item's parent coordinates, e.g. an item at (10, 20) sized 40×30 gives (30,
// 35).
QPointF centreOf(const QQuickItem& Item)
{
    return QPointF(Item.x() + Item.width() / 2, Item.y() + Item.height() / 2);
}

// Per-frame writes reach the document only as changes, so its handlers (a restarted
// demonstration, a new state) run only when something really moved.
void writeWhenChanged(QQuickItem& Item, const char* pName, const QVariant& Value)
{
    if (Item.property(pName) != Value)
    {
        Item.setProperty(pName, Value);
    }
}

// Tells the cursor controller, if there is one, that the pointer left the overlay region.
void setRegionExited()
{
    if (const auto pCursor = TMouseCursorController::current())
    {
        pCursor->exitRegion(MouseCursorRegionTutorialOverlay);
    }
}

} // namespace

TTutorialOverlayOwnedItem::TTutorialOverlayOwnedItem(QQuickItem* pItem) : m_pItem(pItem) {}

// Detaches the item from the scene and from its QObject parent before scheduling its deletion.
// This way neither the scene nor the parent's cleanup still refers to it, and it is deleted only
// once, later in the event loop.
TTutorialOverlayOwnedItem::~TTutorialOverlayOwnedItem()
{
    if (m_pItem)
    {
        m_pItem->setParentItem(nullptr);
        m_pItem->setParent(nullptr);
        m_pItem->deleteLater();
    }
}

// Rectangles are in the overlay parent's coordinates; without an item, nothing happens.
void TTutorialOverlayOwnedItem::setGeometry(const QRectF& Rectangle)
{
    if (!m_pItem)
    {
        return;
    }
    m_pItem->setPosition(Rectangle.topLeft());
    m_pItem->setSize(Rectangle.size());
}

void TTutorialOverlayItemController::applyHint(const TTutorialHintRecord& Hint)
{
    QQuickItem* pItem = item();
    if (pItem == nullptr)
    {
        return;
    }
    writeWhenChanged(*pItem, "htmlText", Hint.text);
    // Every hint shows the same translated caption; only the text, border and anchor come from the
    // record.
    writeWhenChanged(*pItem, "caption", qtTrId("tutorial_hint_caption"));
    writeWhenChanged(*pItem, "showBorder", Hint.showBorder);
    writeWhenChanged(*pItem, "textAnchor", Hint.textAnchor);
}

// Weak pointers, so the trail does not keep alive a hint item dropped by a later rebuild;
// updateTrail skips an end that has expired.
void TTutorialOverlayMouseTrailAnimationController::setTrail(
    std::weak_ptr<TTutorialOverlayItemController> pSource,
    std::weak_ptr<TTutorialOverlayItemController> pDestination, int AnimationType)
{
    m_pSource = std::move(pSource);
    m_pDestination = std::move(pDestination);
    m_AnimationType = AnimationType;
}

void TTutorialOverlayMouseTrailAnimationController::updateTrail()
{
    QQuickItem* pItem = item();
    if (pItem == nullptr)
    {
        return;
    }
    const auto pSource = m_pSource.lock();
    // An end without a live item keeps the last point written for it.
    if (pSource && pSource->item() != nullptr)
    {
        writeWhenChanged(*pItem, "sourcePoint", centreOf(*pSource->item()));
    }
    const auto pDestination = m_pDestination.lock();
    if (pDestination && pDestination->item() != nullptr)
    {
        writeWhenChanged(*pItem, "destinationPoint", centreOf(*pDestination->item()));
    }
    // Maps the kind to the document's type string, e.g. 2 gives multiuse.
    QString type = QStringLiteral("none");
    if (m_AnimationType == TrailDragAndDrop)
    {
        type = QStringLiteral("draganddrop");
    }
    else if (m_AnimationType == TrailMultiUse)
    {
        type = QStringLiteral("multiuse");
    }
    writeWhenChanged(*pItem, "animationType", type);
}

TTutorialOverlayController::TTutorialOverlayController(
    QQmlEngine* pEngine, QQuickItem* pOverlayParentItem, QQuickItem* pContentRootItem,
    std::shared_ptr<input::TEventFilterManager> pEventFilterManager)
    : TDialogControllerBase(pEngine, pOverlayParentItem), m_pContentRootItem(pContentRootItem),
      m_pEventFilterManager(std::move(pEventFilterManager))
{
    // Gives the overlay region its cursor shape once; the filter areas' entered and exited signals
    // then move the cursor into and out of that region.
    if (const auto pCursor = TMouseCursorController::current())
    {
        pCursor->setCursorShapeForRegion(MouseCursorRegionTutorialOverlay, MouseCursorDefaultRefused);
    }
}

TTutorialOverlayController::~TTutorialOverlayController()
{
    m_FilterAreas.clear();
    m_pTrail.reset();
    m_HintItems.clear();
    m_Hints.clear();
}

// No dialog document is created here; only the trail animation item is made, and it replaces any
// earlier trail.
void TTutorialOverlayController::loadDialogQuickItem()
{
    if (m_pParentItem == nullptr)
    {
        return;
    }
    m_pTrail = std::make_shared<TTutorialOverlayMouseTrailAnimationController>(
        qmlcomponents::createQmlItem(MouseTrailAnimationUrl, m_pEngine, m_pParentItem, this));
}

void TTutorialOverlayController::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    switch (pGameAction->getType())
    {
    // Clears every record and the trail. The rebuild keeps hint items for markers that still exist
    // but gives them empty text.
    case input::GameActionRemoveAllTutorialMarkers:
        m_Hints.clear();
        m_TrailSourceMarkerId = 0;
        m_TrailDestinationMarkerId = 0;
        m_TrailAnimationType = 0;
        rebuildOverlay();
        break;
    case input::GameActionAddHintAtTutorialMarker:
        if (const auto* pHint =
                dynamic_cast<const input::TGameActionAddHintAtTutorialMarker*>(pGameAction.get()))
        {
            // A later hint for the same marker replaces the earlier one.
            m_Hints[pHint->getMarkerID()] = TTutorialHintRecord{
                pHint->getMarkerID(), pHint->getText(), pHint->getTextAnchor(), pHint->getShowBorder()};
            rebuildOverlay();
        }
        break;
    case input::GameActionAddMouseTrailHintAtTutorialMarker:
        if (const auto* pTrail =
                dynamic_cast<const input::TGameActionAddMouseTrailHintAtTutorialMarker*>(pGameAction.get()))
        {
            // There is only one trail; a new one replaces the old ends and kind.
            m_TrailSourceMarkerId = pTrail->getSourceMarkerID();
            m_TrailDestinationMarkerId = pTrail->getDestinationMarkerID();
            m_TrailAnimationType = pTrail->getTrailKind();
            rebuildOverlay();
        }
        break;
    case input::GameActionChangeTutorialModeEnabled:
        if (const auto* pMode =
                dynamic_cast<const input::TGameActionChangeTutorialModeEnabled*>(pGameAction.get()))
        {
            // Zero disables; any other value enables, and repeated enables do nothing.
            if (pMode->getEnabled() == 0)
            {
                disableOverlay();
            }
            else if (!m_Enabled)
            {
                // Enabling does not rebuild, so hint and filter items appear with the next marker
                // action.
                m_Enabled = true;
                loadDialogQuickItem();
                if (m_pEventFilterManager)
                {
                    m_pEventFilterManager->setTutorialOverlayShown(true);
                    m_pEventFilterManager->updateEventFilters();
                }
            }
        }
        break;
    default:
        break;
    }
}

void TTutorialOverlayController::onMouseFilterAreaEntered()
{
    if (const auto pCursor = TMouseCursorController::current())
    {
        pCursor->enterRegion(MouseCursorRegionTutorialOverlay);
    }
}

void TTutorialOverlayController::onMouseFilterAreaExited()
{
    setRegionExited();
}

void TTutorialOverlayController::disableOverlay()
{
    // Disabling again, or before any enable, does nothing.
    if (!m_Enabled)
    {
        return;
    }
    m_Enabled = false;
    m_pTrail.reset();
    m_FilterAreas.clear();
    m_HintItems.clear();
    if (m_pEventFilterManager)
    {
        m_pEventFilterManager->setTutorialOverlayShown(false);
        m_pEventFilterManager->updateEventFilters();
    }
    // The cursor leaves the region directly here, because the filter areas that would report an
    // exit were released above.
    setRegionExited();
}

void TTutorialOverlayController::rebuildOverlay()
{
    // Nothing is built while disabled, without an overlay parent or without a content root.
    if (!m_Enabled || m_pParentItem == nullptr || !m_pContentRootItem)
    {
        return;
    }
    // A copy of the current hint items. Each marker still present is erased from it, so what
    // remains afterwards belongs to markers that vanished.
    std::map<int, std::shared_ptr<TTutorialOverlayItemController>> previous = m_HintItems;
    // Starts with the content root's whole rectangle. Each marker's rectangle is cut out of it,
    // and what is left becomes the areas covered by mouse filters.
    QList<QRectF> freeAreas{
        QRectF(m_pContentRootItem->position(), m_pContentRootItem->boundingRect().size())};
    for (qmlcomponents::TTutorialMarkerQuickItem* pMarker :
         qmlcomponents::collectTutorialMarkers(m_pContentRootItem))
    {
        const int id = pMarker->markerID();
        auto found = m_HintItems.find(id);
        if (found != m_HintItems.end())
        {
            previous.erase(id);
        }
        else
        {
            // A new marker gets a fresh hint item made from the template and parented to the
            // overlay.
            found = m_HintItems
                        .emplace(
                            id, std::make_shared<TTutorialOverlayItemController>(qmlcomponents::createQmlItem(
                                    TutorialOverlayTemplateUrl, m_pEngine, m_pParentItem, this)))
                        .first;
        }
        const std::shared_ptr<TTutorialOverlayItemController>& pHintItem = found->second;
        const QPointF topLeft = pMarker->mapToItem(m_pParentItem, QPointF(0, 0));
        const QSizeF size = pMarker->boundingRect().size();
        // Position and size are floored separately. For example, a marker at (10.6, 4.2) sized
        // 31.8×20.5 gives a hint item at (10, 4) sized 31×20, while the cut from the free areas
        // uses the unfloored size from (10, 4).
        const QRectF rectangle(std::floor(topLeft.x()), std::floor(topLeft.y()), size.width(), size.height());
        pHintItem->setGeometry(
            QRectF(rectangle.topLeft(), QSizeF(std::floor(size.width()), std::floor(size.height()))));
        ::shared::subtractRectFromList(freeAreas, rectangle);
    }
    // Hint items of markers no longer found leave the map; their controllers are released when
    // previous is cleared below.
    for (const auto& [id, pItem] : previous)
    {
        Q_UNUSED(pItem);
        m_HintItems.erase(id);
    }
    previous.clear();
    updateFilterAreas(freeAreas);

    std::weak_ptr<TTutorialOverlayItemController> pSource;
    std::weak_ptr<TTutorialOverlayItemController> pDestination;
    // A marker without a record gets an empty hint, so text from a cleared record does not stay on
    // screen.
    for (const auto& [id, pItem] : m_HintItems)
    {
        const auto hint = m_Hints.find(id);
        pItem->applyHint(hint != m_Hints.end() ? hint->second : TTutorialHintRecord{id, {}, {}, false});
        // The trail ends are matched by marker ID; after a clear both IDs are 0, so they match
        // only a marker whose ID is 0.
        if (id == m_TrailSourceMarkerId)
        {
            pSource = pItem;
        }
        if (id == m_TrailDestinationMarkerId)
        {
            pDestination = pItem;
        }
    }
    if (m_pTrail)
    {
        m_pTrail->setTrail(pSource, pDestination, m_TrailAnimationType);
        m_pTrail->updateTrail();
    }
}

// Keeps one filter item per free area and reuses existing items in order. Surplus items are cut
// from the end, missing ones are created and wired to the cursor handlers, and every kept item
// gets its new rectangle. For example, 5 items and 3 areas leave 3 items, while 2 items and 4
// areas create 2 more.
void TTutorialOverlayController::updateFilterAreas(const QList<QRectF>& FreeAreas)
{
    const auto wanted = static_cast<std::size_t>(FreeAreas.size());
    if (m_FilterAreas.size() > wanted)
    {
        m_FilterAreas.resize(wanted);
    }
    for (std::size_t index = 0; index < wanted; ++index)
    {
        if (index == m_FilterAreas.size())
        {
            QQuickItem* pItem =
                qmlcomponents::createQmlItem(MouseFilterTemplateUrl, m_pEngine, m_pParentItem, this);
            // String-based connections, because entered and exited belong to the template
            // document's item, not to QQuickItem.
            connect(pItem, SIGNAL(entered()), this, SLOT(onMouseFilterAreaEntered()));
            connect(pItem, SIGNAL(exited()), this, SLOT(onMouseFilterAreaExited()));
            m_FilterAreas.push_back(std::make_shared<TTutorialOverlayMouseFilterController>(pItem));
        }
        m_FilterAreas[index]->setGeometry(FreeAreas[static_cast<int>(index)]);
    }
}

} // namespace quelm::gamewindow
