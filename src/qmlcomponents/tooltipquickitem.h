#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QTimer>

namespace quelm::qmlcomponents
{

// An invisible hover area that opens a small text popup next to the mouse cursor once the mouse
// has rested on it for the delay. All tooltips of an engine share one popup component.
class TTooltipQuickItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth NOTIFY maxWidthChanged)
    Q_PROPERTY(int delayInMs READ delayInMs WRITE setDelayInMs NOTIFY showTooltipDelayMsChanged)
    Q_PROPERTY(bool tooltipVisible READ tooltipVisible NOTIFY tooltipVisibleChanged)
    // How the popup reads the text, a value of Text.textFormat: plain unless a document that shows
    // a marked-up catalogue text opts in.
    Q_PROPERTY(int textFormat READ textFormat WRITE setTextFormat NOTIFY textFormatChanged)

public:
    explicit TTooltipQuickItem(QQuickItem* pParent = nullptr);

    QString text() const { return m_Text; }
    void setText(const QString& Text);
    int maxWidth() const { return m_MaxWidth; }
    void setMaxWidth(int MaxWidth);
    int delayInMs() const { return m_DelayTimer.interval(); }
    void setDelayInMs(int DelayInMs);
    bool tooltipVisible() const { return m_TooltipVisible; }
    int textFormat() const { return m_TextFormat; }
    void setTextFormat(int TextFormat);

    // The popup's top-left corner: its bottom-left corner at the cursor, pushed left only to end at
    // the window's right edge and down only to start below the window's top edge. The size is the
    // popup's own, which follows its text and so may end within a pixel.
    static QPoint popupPosition(const QPoint& Cursor, int WindowWidth, const QSizeF& PopupSize);

    Q_INVOKABLE void showTooltip();
    Q_INVOKABLE void hideTooltip();

signals:
    void textChanged();
    void maxWidthChanged();
    void showTooltipDelayMsChanged();
    void beforeTooltipShow();
    void hoverEnter();
    void hoverLeave();
    void tooltipVisibleChanged();
    void textFormatChanged();

protected:
    bool event(QEvent* pEvent) override;
    void hoverEnterEvent(QHoverEvent* pEvent) override;
    void hoverMoveEvent(QHoverEvent* pEvent) override;
    void hoverLeaveEvent(QHoverEvent* pEvent) override;

private slots:
    void onTimerTimeout();

private:
    void openPopup();
    void setTooltipVisible(bool Visible);

    QString m_Text;
    int m_MaxWidth = 0;
    QTimer m_DelayTimer;
    QPointer<QQuickItem> m_pPopup;
    bool m_TooltipVisible = false;
    int m_TextFormat = Qt::PlainText;
    QPointF m_LastHoverScenePosition;
};

} // namespace quelm::qmlcomponents
