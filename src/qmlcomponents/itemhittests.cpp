/*
 * Hit-tests a Qt Quick item tree by native class name. Each search sorts a list of siblings into
 * stacking order and searches an item's children before testing the item itself, so deeper and
 * higher items win. The two point searches skip hidden or disabled items and, for clipping items,
 * points outside the clip rectangle, and return the first match; the drop-area search also filters
 * by drag keys. Marker collection skips only hidden items and gathers every match. Searches start
 * at the root's children, so the root itself is never a result.
 */
#include "qmlcomponents/itemhittests.h"

#include "qmlcomponents/targetselectionquickitem.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"

#include <QQuickItem>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace quelm::qmlcomponents
{

namespace
{

// Compared with QMetaObject::className, so the names must match the namespaced class names
// exactly.
const char* const TargetSelectionClassName = "quelm::qmlcomponents::TTargetSelectionQuickItem";
// Used with QObject::inherits, so document types derived from it match too.
const char* const DropAreaClassName = "QQuickDropArea";
const char* const TutorialMarkerClassName = "quelm::qmlcomponents::TTutorialMarkerQuickItem";

// A document's root gets a meta object of its own type ("...Template_QMLTYPE_4") above the
// registered class, so the class is looked for along the chain.
bool isOfClass(const QQuickItem* pItem, const char* pClassName)
{
    // A null item matches nothing.
    for (const QMetaObject* pMeta = pItem != nullptr ? pItem->metaObject() : nullptr; pMeta != nullptr;
         pMeta = pMeta->superClass())
    {
        if (std::strcmp(pMeta->className(), pClassName) == 0)
        {
            return true;
        }
    }
    return false;
}

// Topmost first: a stable sort by z, walked backwards.
QList<QQuickItem*> inStackingOrder(QList<QQuickItem*> Items)
{
    // The stable sort keeps child order among equal z, so after reversing the later sibling comes
    // first: A, B, C with z 0, 1, 0 give B, C, A.
    std::stable_sort(Items.begin(), Items.end(),
                     [](const QQuickItem* pLeft, const QQuickItem* pRight)
                     { return pLeft->z() < pRight->z(); });
    std::reverse(Items.begin(), Items.end());
    return Items;
}

bool isReachable(QQuickItem* pItem, const QPointF& ScenePoint)
{
    // A hidden or disabled item hides its whole subtree from the point searches.
    if (!pItem->isVisible() || !pItem->isEnabled())
    {
        return false;
    }
    // clipRect is in item coordinates, hence the mapping; without clipping, children lying outside
    // the item's bounds can still be hit.
    return !pItem->clip() || pItem->clipRect().contains(pItem->mapFromScene(ScenePoint));
}

bool acceptsDragKeys(const QQuickItem* pArea, const QStringList& DragKeys)
{
    const QVariant Keys = pArea->property("keys");
    if (!Keys.isValid())
    {
        // An item without a keys property accepts only a drag that has no keys.
        return DragKeys.isEmpty();
    }
    if (DragKeys.isEmpty())
    {
        // A drag without keys is accepted by every area that has keys.
        return true;
    }
    const QStringList AreaKeys = Keys.toStringList();
    // Any one shared key suffices, compared case-sensitively.
    return std::any_of(DragKeys.begin(), DragKeys.end(),
                       [&](const QString& Key) { return AreaKeys.contains(Key, Qt::CaseSensitive); });
}

bool matchesAt(QQuickItem* pItem, const QPointF& ScenePoint, const char* pClassName)
{
    // The item's own contains test and the class must both match.
    return pItem->contains(pItem->mapFromScene(ScenePoint)) && isOfClass(pItem, pClassName);
}

} // namespace

QQuickItem* findItemOfClassAt(const QPointF& ScenePoint, const QList<QQuickItem*>& Items,
                              const char* pClassName)
{
    for (QQuickItem* pItem : inStackingOrder(Items))
    {
        if (!isReachable(pItem, ScenePoint))
        {
            continue;
        }
        const QList<QQuickItem*> Children = pItem->childItems();
        if (!Children.isEmpty())
        {
            if (QQuickItem* pFound = findItemOfClassAt(ScenePoint, Children, pClassName))
            {
                return pFound;
            }
        }
        if (matchesAt(pItem, ScenePoint, pClassName))
        {
            return pItem;
        }
    }
    return nullptr;
}

QQuickItem* findDropAreaAt(const QPointF& ScenePoint, const QList<QQuickItem*>& Items, const char* pClassName,
                           const QStringList& DragKeys)
{
    for (QQuickItem* pItem : inStackingOrder(Items))
    {
        if (!isReachable(pItem, ScenePoint))
        {
            continue;
        }
        const QList<QQuickItem*> Children = pItem->childItems();
        if (!Children.isEmpty())
        {
            // A subtree offers one candidate only; a refused one leaves the item itself to try.
            QQuickItem* pFound = findDropAreaAt(ScenePoint, Children, pClassName, DragKeys);
            if (pFound != nullptr && acceptsDragKeys(pFound, DragKeys))
            {
                return pFound;
            }
        }
        // Drop areas of the documents are types of their own derived from the native one.
        if (pItem->contains(pItem->mapFromScene(ScenePoint)) && pItem->inherits(pClassName))
        {
            return pItem;
        }
    }
    return nullptr;
}

void collectItemsOfClass(const QList<QQuickItem*>& Items, const char* pClassName, QList<QQuickItem*>& Result)
{
    for (QQuickItem* pItem : inStackingOrder(Items))
    {
        // Only hidden subtrees are skipped here; disabled or clipping items are still searched.
        if (!pItem->isVisible())
        {
            continue;
        }
        const QList<QQuickItem*> Children = pItem->childItems();
        if (!Children.isEmpty())
        {
            collectItemsOfClass(Children, pClassName, Result);
        }
        if (isOfClass(pItem, pClassName))
        {
            Result.append(pItem);
        }
    }
}

TTargetSelectionQuickItem* findTargetSelectionItemAt(const QPointF& ScenePoint, QQuickItem* pRoot)
{
    if (pRoot == nullptr)
    {
        return nullptr;
    }
    return qobject_cast<TTargetSelectionQuickItem*>(
        findItemOfClassAt(ScenePoint, pRoot->childItems(), TargetSelectionClassName));
}

QQuickItem* findDropAreaForKeysAt(const QPointF& ScenePoint, QQuickItem* pRoot, const QStringList& DragKeys)
{
    if (pRoot == nullptr)
    {
        return nullptr;
    }
    return findDropAreaAt(ScenePoint, pRoot->childItems(), DropAreaClassName, DragKeys);
}

std::vector<TTutorialMarkerQuickItem*> collectTutorialMarkers(QQuickItem* pRoot)
{
    std::vector<TTutorialMarkerQuickItem*> Markers;
    if (pRoot == nullptr)
    {
        return Markers;
    }
    QList<QQuickItem*> Found;
    collectItemsOfClass(pRoot->childItems(), TutorialMarkerClassName, Found);
    for (QQuickItem* pItem : Found)
    {
        // The static_cast rests on the exact class-name match made along the meta-object chain.
        Markers.push_back(static_cast<TTutorialMarkerQuickItem*>(pItem));
    }
    return Markers;
}

} // namespace quelm::qmlcomponents
