#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class QMimeData;
class QMouseEvent;
class QQuickItem;

namespace quelm::gamewindow
{

// Follows the mouse while a game object is dragged and feeds the drop area under it the drag
// events a native drag would bring; it never swallows an event.
class TDragAndDropControllerEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit TDragAndDropControllerEventFilter(QQuickItem* pRootItem, QObject* pParent = nullptr);
    ~TDragAndDropControllerEventFilter() override;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

    const QMimeData& dragData() const { return *m_pDragData; }

signals:
    void dragAndDropEventFilterFinished();
    void dragAndDropConfirmed(Qt::KeyboardModifiers KeyboardModifiers);

private slots:
    void onLastFoundDropAreaDestroyed();

private:
    void followMouse(const QMouseEvent& Event, bool Released);
    void forgetLastDropArea();
    void finish();

    QPointer<QQuickItem> m_pRootItem;
    std::unique_ptr<QMimeData> m_pDragData;
    QQuickItem* m_pLastDropArea = nullptr;
};

} // namespace quelm::gamewindow
