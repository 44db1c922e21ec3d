/*
 * Registers the item as a marker type with no behaviour of its own.
 */
#include "qmlcomponents/targetselectionquickitem.h"

namespace quelm::qmlcomponents
{

// The signal is emitted from outside, so only the base is set up.
TTargetSelectionQuickItem::TTargetSelectionQuickItem(QQuickItem* pParent) : QQuickItem(pParent) {}

} // namespace quelm::qmlcomponents
