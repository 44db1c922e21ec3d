/*
 * A marker item that only stores a number and draws nothing.
 */
#include "qmlcomponents/tutorialmarkerquickitem.h"

namespace quelm::qmlcomponents
{

TTutorialMarkerQuickItem::TTutorialMarkerQuickItem(QQuickItem* pParent) : QQuickItem(pParent) {}

void TTutorialMarkerQuickItem::setMarkerID(int MarkerID)
{
    // The notify signal fires only on a real change.
    if (m_MarkerID == MarkerID)
    {
        return;
    }
    m_MarkerID = MarkerID;
    emit markerIDChanged();
}

QSGNode* TTutorialMarkerQuickItem::updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData*)
{
    // Returns the node it was given, so nothing is ever drawn.
    return pOldNode;
}

} // namespace quelm::qmlcomponents
