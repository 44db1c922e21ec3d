#pragma once

#include <QQuickItem>

namespace quelm::qmlcomponents
{

// Marks a place that the tutorial may point at. It never draws (no ItemHasContents); the
// tutorial overlay collects the visible markers by class name.
class TTutorialMarkerQuickItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int markerID READ markerID WRITE setMarkerID NOTIFY markerIDChanged)

public:
    explicit TTutorialMarkerQuickItem(QQuickItem* pParent = nullptr);

    int markerID() const { return m_MarkerID; }
    void setMarkerID(int MarkerID);

signals:
    void markerIDChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData* pData) override;

private:
    int m_MarkerID = 0;
};

} // namespace quelm::qmlcomponents
