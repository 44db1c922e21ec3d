#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

#include <vector>

class QQuickItem;

namespace quelm::qmlcomponents
{

class TTargetSelectionQuickItem;
class TTutorialMarkerQuickItem;

// Searches by native class name, in stacking order: the highest z first and, among equal z, the
// later sibling first, as Qt Quick draws them. Children are preferred to their parent. The scene's
// own child order is never changed. GUI thread only.

// The topmost visible, enabled target-selection item under the scene point below the root.
TTargetSelectionQuickItem* findTargetSelectionItemAt(const QPointF& ScenePoint, QQuickItem* pRoot);
// The topmost visible, enabled drop area under the scene point whose "keys" hold one of the drag
// keys; with no drag keys every drop area qualifies.
QQuickItem* findDropAreaForKeysAt(const QPointF& ScenePoint, QQuickItem* pRoot, const QStringList& DragKeys);
// Every visible tutorial marker below the root, descendants before their ancestors.
std::vector<TTutorialMarkerQuickItem*> collectTutorialMarkers(QQuickItem* pRoot);

QQuickItem* findItemOfClassAt(const QPointF& ScenePoint, const QList<QQuickItem*>& Items,
                              const char* pClassName);
QQuickItem* findDropAreaAt(const QPointF& ScenePoint, const QList<QQuickItem*>& Items, const char* pClassName,
                           const QStringList& DragKeys);
void collectItemsOfClass(const QList<QQuickItem*>& Items, const char* pClassName, QList<QQuickItem*>& Result);

} // namespace quelm::qmlcomponents
