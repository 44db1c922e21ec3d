#pragma once

#include <QtCore/QObject>

class QQuickItem;

namespace quelm::gamewindow
{

// While a target is picked, takes every click: a left click on a target-selection item tells the
// item where, anything else (another button, an empty spot, Escape) cancels. Either way the
// selection finishes. Mouse moves pass, so hover effects keep working under the crosshair.
class TTargetSelectionEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit TTargetSelectionEventFilter(QQuickItem* pRootItem, QObject* pParent = nullptr);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    void targetSelectionFinished();

private:
    QQuickItem* m_pRootItem;
};

} // namespace quelm::gamewindow
