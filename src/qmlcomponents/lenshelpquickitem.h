#pragma once

#include <QQuickItem>
#include <QRectF>
#include <QString>

namespace quelm::qmlcomponents
{

// An invisible hover area that, while lens-help mode is on, shows its caption and content in the
// lens-help popup beside the item (or beside its trigger rectangle).
class TLenshelpQuickItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged FINAL)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged FINAL)
    Q_PROPERTY(QRectF triggerRect READ triggerRect WRITE setTriggerRect NOTIFY triggerRectChanged FINAL)

public:
    explicit TLenshelpQuickItem(QQuickItem* pParent = nullptr);
    ~TLenshelpQuickItem() override;

    QString caption() const { return m_Caption; }
    void setCaption(const QString& Caption);
    QString content() const { return m_Content; }
    void setContent(const QString& Content);
    QRectF triggerRect() const { return m_TriggerRect; }
    void setTriggerRect(const QRectF& TriggerRect);

    // Shows or hides every live item and records whether lens-help mode is on.
    static void setAllLenshelpItemsActive(bool Active);
    static bool isLenshelpActive();

signals:
    void captionChanged();
    void contentChanged();
    void triggerRectChanged();

protected:
    void hoverEnterEvent(QHoverEvent* pEvent) override;
    void hoverLeaveEvent(QHoverEvent* pEvent) override;

private:
    QString m_Caption;
    QString m_Content;
    QRectF m_TriggerRect;
};

} // namespace quelm::qmlcomponents
