/*
 * Builds one sidebar column from its QML document and keeps the row numbers of what stands in it.
 * Panels get rising numbers in the upper pane and widgets get rows in the lower pane, each stored
 * in the item's "identifier" property, where a larger number is a lower row. Widgets and panels
 * learn of the column's end through its destroyed signal, which is connected when they are added
 * and cut when a widget is removed. Height and bounds queries read properties of the document or
 * call its functions, and the two lookups let the sidebar manager answer what the document asks
 * through waitsForRoom and runsNoted.
 */
#include "gamewindow/sidebarcontroller.h"

#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "minimap/sidebarpanelcontrollerbase.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quelm::gamewindow
{

TSidebarController::TSidebarController(TSidebarID SidebarId, QQmlEngine* pEngine,
                                       QQuickItem* pSidebarContainerItem)
    : m_pEngine(pEngine), m_SidebarId(SidebarId)
{
    QQmlComponent component(pEngine, QUrl(QStringLiteral("qrc:/qml/sidebar.qml")));
    // beginCreate rather than create, so the "controller" property is set before the document
    // completes and its bindings first evaluate with the controller in place.
    QObject* pObject = component.beginCreate(pEngine->rootContext());
    m_pSidebarItem = qobject_cast<QQuickItem*>(pObject);
    if (m_pSidebarItem == nullptr)
    {
        // The created object has no owner yet, so it is deleted here before the exception leaves.
        delete pObject;
        throw std::runtime_error(component.errorString().toStdString());
    }
    // Owning the item as a QObject child ties its life to this controller; the parent item only
    // places it in the window.
    m_pSidebarItem->setParent(this);
    m_pSidebarItem->setParentItem(pSidebarContainerItem);
    m_pSidebarItem->setProperty("controller", QVariant::fromValue<QObject*>(this));
    component.completeCreate();
    if (component.isError())
    {
        throw std::runtime_error(component.errorString().toStdString());
    }
    m_pUpperPane = m_pSidebarItem->findChild<QQuickItem*>(QStringLiteral("sidebarUpperPane"));
    m_pLowerPane = m_pSidebarItem->findChild<QQuickItem*>(QStringLiteral("sidebarLowerPane"));
    if (m_pUpperPane == nullptr || m_pLowerPane == nullptr)
    {
        throw std::runtime_error("The sidebar document has no upper or lower pane");
    }
    // The string form is needed where the slot or signal exists only in the QML document, such as
    // onApplyWindowBounds and checkBoundsEnabledChanged.
    connect(this, SIGNAL(checkBounds()), m_pSidebarItem, SLOT(onApplyWindowBounds()));
    // The free height is the filler's: an alias of it announces nothing to native code.
    if (auto* pFiller = m_pSidebarItem->findChild<QQuickItem*>(QStringLiteral("sidebarFillPane")))
    {
        connect(pFiller, &QQuickItem::heightChanged, this, &TSidebarController::roomChanged);
    }
    connect(m_pSidebarItem, SIGNAL(checkBoundsEnabledChanged()), this, SIGNAL(roomChanged()));
    // A column that is not shown (the game window before the world is entered) offers no room.
    connect(m_pSidebarItem, &QQuickItem::visibleChanged, this, &TSidebarController::roomChanged);
    connect(m_pSidebarItem, SIGNAL(showsAgainWhatItShowedBeforeGrowing(QVariant, int)), this,
            SIGNAL(showsAgainWhatItShowedBeforeGrowing(QVariant, int)));
}

TSidebarController::~TSidebarController()
{
    // The widgets and panels hear of this through `destroyed` while the panes still exist.
    if (m_pSidebarItem != nullptr)
    {
        // Clearing the property leaves the document's bindings a null controller instead of one
        // being torn down.
        m_pSidebarItem->setProperty("controller", QVariant::fromValue<QObject*>(nullptr));
    }
}

void TSidebarController::addWidget(TSidebarWidgetControllerBase* pWidget, bool Returning,
                                   std::optional<int> Row)
{
    // UniqueConnection keeps a widget that is added again without being removed from being told
    // twice.
    connect(this, &QObject::destroyed, pWidget, &TSidebarWidgetControllerBase::onSidebarDestroyed,
            Qt::UniqueConnection);
    // A new widget takes the next row, below all the others; the counter advances even when a Row
    // or a return replaces the value.
    int identifier = m_NextWidgetIdentifier++;
    if (Row)
    {
        // The others stand in the rows they had there already: those that stood there then take
        // theirs again before it comes, and any window that came since has a row below all of them.
        identifier = *Row;
        // Example: with the counter at 5 after the step above, Row 2 and existing rows 1, 3 and 6,
        // lowest becomes 6 and the counter becomes 7.
        int lowest = identifier;
        for (const QQuickItem* pItem : m_pLowerPane->childItems())
        {
            lowest = std::max(lowest, pItem->property("identifier").toInt());
        }
        // Identifiers are never given twice: a widget opened later goes below all of these.
        m_NextWidgetIdentifier = std::max(m_NextWidgetIdentifier, lowest + 1);
    }
    else if (Returning)
    {
        // Identifiers are the rows. The windows that stay below returning widgets and stand at the
        // bottom of the column move down one; a widget the player placed below such a window stays
        // above the one that returns, which keeps his order.
        const QList<QQuickItem*> Children = m_pLowerPane->childItems();
        std::vector<QQuickItem*> rows(Children.begin(), Children.end());
        // Bottom row first, so the walk below starts at the end of the column.
        std::sort(rows.begin(), rows.end(),
                  [](const QQuickItem* pUpper, const QQuickItem* pLower) {
                      return pUpper->property("identifier").toInt() > pLower->property("identifier").toInt();
                  });
        for (QQuickItem* pItem : rows)
        {
            // Hidden widgets neither stop the run nor join it, yet they still move down below when
            // their row is in range.
            if (!pItem->isVisible())
            {
                continue;
            }
            const auto* pController = qobject_cast<const TSidebarWidgetControllerBase*>(
                pItem->property("widgetController").value<QObject*>());
            if (pController == nullptr || !pController->staysBelowReturningWidgets())
            {
                // The first visible window that does not stay below ends the run; if that is the
                // bottom window, identifier keeps the fresh row and nothing moves.
                break;
            }
            // Example: rows 1 to 4 with 3 and 4 staying below and the counter at 5: identifier
            // drops to 4, then 3, the walk stops at 2, rows 3 and 4 become 4 and 5, and the
            // returning widget takes 3.
            identifier = std::min(identifier, pItem->property("identifier").toInt());
        }
        std::vector<QQuickItem*> below;
        for (QQuickItem* pItem : m_pLowerPane->childItems())
        {
            if (const int Row = pItem->property("identifier").toInt(); Row >= identifier)
            {
                below.push_back(pItem);
            }
        }
        // Highest first, so with consecutive rows each item moves into the row the one below it
        // has just left.
        std::sort(below.begin(), below.end(),
                  [](const QQuickItem* pLeft, const QQuickItem* pRight)
                  { return pLeft->property("identifier").toInt() > pRight->property("identifier").toInt(); });
        for (QQuickItem* pItem : below)
        {
            // When every row is below the counter, the largest becomes at most the old counter,
            // still below the advanced one.
            pItem->setProperty("identifier", pItem->property("identifier").toInt() + 1);
        }
    }
    QQuickItem* pItem = pWidget->widgetQuickItem();
    if (pItem != nullptr)
    {
        // Row and flag are set before the item enters the lower pane, so it arrives there already
        // carrying both.
        pItem->setProperty("identifier", identifier);
        pItem->setProperty("returnedForRoom", Returning);
    }
    pWidget->setParentSidebarId(m_SidebarId);
    if (pItem != nullptr)
    {
        pItem->setParentItem(m_pLowerPane);
    }
}

void TSidebarController::addPanel(TSidebarPanelControllerBase* pPanel)
{
    connect(this, &QObject::destroyed, pPanel, &TSidebarPanelControllerBase::onSidebarDestroyed,
            Qt::UniqueConnection);
    // The number is used up even when the panel has no item.
    const int Identifier = takePanelIdentifier();
    if (QQuickItem* pItem = pPanel->panelQuickItem())
    {
        pItem->setProperty("identifier", Identifier);
        pItem->setParentItem(m_pUpperPane);
        // Besides placing it, the pane becomes the item's QObject owner, so the item is destroyed
        // with the pane.
        pItem->setParent(m_pUpperPane);
    }
}

void TSidebarController::renumberPanel(TSidebarPanelControllerBase* pPanel)
{
    // The new number is larger than any given before, whether to a panel or to a kept place.
    const int Identifier = takePanelIdentifier();
    if (QQuickItem* pItem = pPanel->panelQuickItem())
    {
        pItem->setProperty("identifier", Identifier);
    }
}

bool TSidebarController::removeWidget(TSidebarWidgetControllerBase* pWidget)
{
    QQuickItem* pItem = pWidget->widgetQuickItem();
    // An item in another column's lower pane, or in none, is refused, so a second removal returns
    // false.
    if (pItem == nullptr || pItem->parentItem() != m_pLowerPane)
    {
        return false;
    }
    disconnect(this, &QObject::destroyed, pWidget, &TSidebarWidgetControllerBase::onSidebarDestroyed);
    // The height the widget kept here becomes its starting height for wherever it is placed next.
    pWidget->setInitialContentHeight(pWidget->keptContentHeight());
    pWidget->resetParentSidebarId();
    // Only the visual parent is cleared; the item's QObject owner and identifier stay, and a later
    // addWidget sets a new identifier.
    pItem->setParentItem(nullptr);
    return true;
}

void TSidebarController::setAcceptsWidgetDrops(bool AcceptsWidgetDrops)
{
    if (AcceptsWidgetDrops == m_AcceptsWidgetDrops)
    {
        return;
    }
    m_AcceptsWidgetDrops = AcceptsWidgetDrops;
    emit acceptsWidgetDropsChanged();
}

int TSidebarController::remainingHeight() const
{
    return m_pSidebarItem->property("remainingHeight").toInt();
}

int TSidebarController::freeHeight() const
{
    QVariant free;
    // A synchronous call into the document's function; if it cannot be called, free stays an
    // invalid QVariant and the result is 0.
    QMetaObject::invokeMethod(m_pSidebarItem, "freeHeightNow", Q_RETURN_ARG(QVariant, free));
    return free.toInt();
}

bool TSidebarController::checksBounds() const
{
    return m_pSidebarItem->property("checkBoundsEnabled").toBool();
}

std::vector<QQuickItem*> TSidebarController::shownWidgetItems() const
{
    std::vector<QQuickItem*> shown;
    for (QQuickItem* pItem : m_pLowerPane->childItems())
    {
        // A column the window does not show now (the login screen over the game) shows its widgets
        // all the same.
        const auto* pWidget = qobject_cast<const TSidebarWidgetControllerBase*>(
            pItem->property("widgetController").value<QObject*>());
        // Items with no widget controller fall back to their own visibility.
        if (pWidget != nullptr ? !pWidget->isHidden() : pItem->isVisible())
        {
            shown.push_back(pItem);
        }
    }
    // Ascending identifiers put the top row first.
    std::sort(shown.begin(), shown.end(),
              [](const QQuickItem* pUpper, const QQuickItem* pLower)
              { return pUpper->property("identifier").toInt() < pLower->property("identifier").toInt(); });
    return shown;
}

void TSidebarController::setWaitingWidgets(std::size_t Count)
{
    m_pSidebarItem->setProperty("waitingWidgets", static_cast<int>(Count));
}

int TSidebarController::upperPaneHeight() const
{
    return m_pSidebarItem->property("upperPaneHeight").toInt();
}

bool TSidebarController::waitsForRoom(const QString& Identity) const
{
    // Without a lookup, or for an empty identity, nothing waits.
    return !Identity.isEmpty() && m_WaitingLookup && m_WaitingLookup(Identity);
}

int TSidebarController::runsNoted() const
{
    // Zero until the manager installs its lookup.
    return m_RunsNotedLookup ? m_RunsNotedLookup() : 0;
}

} // namespace quelm::gamewindow
