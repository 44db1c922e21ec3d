#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QQmlEngine;
class QQuickItem;

// The lens-help manager of this folder holds the popup controller by value, so the controller
// lives here too, below the sidebar folder whose namespace it keeps.
namespace quelm::gamewindow
{

// True when Rectangle lies inside Bounds (each side compared with Qt's fuzzy comparison).
bool lenshelpFits(const QRectF& Bounds, const QRectF& Rectangle);

// The popup's top-left corner for a popup of PopupSize beside Target, inside Bounds: right of the
// target first, then left, above, below, then along the bounds' top or right; the bounds'
// top-left corner when nothing fits.
QPoint placeLenshelp(const QSizeF& PopupSize, const QRectF& Bounds, const QRectF& Target);

// Owns the lens-help popup document, holds its texts and places it beside the hovered area.
class TLenshelpController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool lenshelpVisible READ lenshelpVisible NOTIFY lenshelpVisibleChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY contentChanged)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)

public:
    TLenshelpController(QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TLenshelpController() override;

    bool lenshelpVisible() const { return m_LenshelpVisible; }
    QString caption() const { return m_Caption; }
    QString content() const { return m_Content; }
    const QRectF& targetRect() const { return m_TargetRect; }
    QQuickItem* lenshelpItem() const { return m_pLenshelpItem; }

    void ensureLenshelpItem();
    void showLenshelp(const QString& Caption, const QString& Content, const QRectF& TargetRect);
    void reset();
    // Schedules the popup item for deletion and forgets it; the next ensureLenshelpItem makes a new one.
    void discardLenshelpItem();

signals:
    void lenshelpVisibleChanged();
    void contentChanged();

private:
    // Puts the shown popup beside the target rectangle with the popup's current size.
    void placeLenshelpItem();

    QQmlEngine* m_pEngine;
    QPointer<QQuickItem> m_pLenshelpItem;
    QPointer<QQuickItem> m_pParentItem;
    bool m_LenshelpVisible = false;
    QString m_Caption;
    QString m_Content;
    QRectF m_TargetRect;
};

} // namespace quelm::gamewindow
