#pragma once

#include "worldmap/creaturehudrecord.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <memory>

class QQmlIncubator;
class QQuickItem;

namespace quelm::worldmap
{

class TCreatureHUDQmlRenderInfo;

// One creature's display item, made asynchronously by an incubator; until it is ready the
// creature shows no display.
class TCreatureHUDController : public QObject
{
    Q_OBJECT

public:
    TCreatureHUDController(std::shared_ptr<QQmlIncubator> pIncubator, QQuickItem* pOverlayItem);
    ~TCreatureHUDController() override;

    void setRecord(const TCreatureHUDRecord& Record, const QRectF& Rectangle);
    void update();

    QQuickItem* item() const { return m_pItem; }
    TCreatureHUDQmlRenderInfo* renderInfo() const { return m_pRenderInfo.get(); }

private:
    std::shared_ptr<QQmlIncubator> m_pIncubator;
    QPointer<QQuickItem> m_pOverlayItem;
    std::shared_ptr<TCreatureHUDQmlRenderInfo> m_pRenderInfo;
    TCreatureHUDRecord m_Record;
    QRectF m_Rectangle;
    QPointer<QQuickItem> m_pItem;
    bool m_OnTop = false;
};

} // namespace quelm::worldmap
