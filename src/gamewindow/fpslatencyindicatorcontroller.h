#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

class QQuickItem;

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// "low" below 200 ms of round trip, "high" from 500 ms, "medium" between.
QString latencyStateOf(std::int64_t LatencyMilliseconds);

// Feeds the game window's frame-rate and latency indicator once per frame; a hotkey shows or
// hides it.
class TFPSLatencyIndicatorController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentFrameRate READ currentFrameRate NOTIFY currentFrameRateChanged)
    Q_PROPERTY(QString currentFrameCount READ currentFrameCount NOTIFY currentFrameCountChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibilityChanged)
    Q_PROPERTY(int currentLatency READ currentLatency NOTIFY currentLatencyChanged)
    Q_PROPERTY(QString currentLatencyState READ currentLatencyState NOTIFY currentLatencyStateChanged)

public:
    explicit TFPSLatencyIndicatorController(QObject* pParent = nullptr);
    ~TFPSLatencyIndicatorController() override;

    // Takes the game window's indicator item: its "controller" becomes this controller until the
    // item goes or another one is attached.
    void attachItem(QQuickItem* pItem);
    QQuickItem* item() const { return m_pItem; }
    void updateFrameStatistics(int FrameCount, std::int64_t Latency, double FrameRate);

    QString currentFrameRate() const;
    double frameRate() const { return m_CurrentFrameRate; }
    QString currentFrameCount() const;
    bool visible() const { return m_Visible; }
    int currentLatency() const;
    QString currentLatencyState() const { return m_CurrentLatencyState; }

signals:
    void currentFrameRateChanged();
    void currentFrameCountChanged();
    void currentLatencyChanged();
    void currentLatencyStateChanged();
    void visibilityChanged();

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private slots:
    void onWidgetQuickItemDestroyed();

private:
    void releaseItem();

    QQuickItem* m_pItem = nullptr;
    double m_CurrentFrameRate = 0.0;
    std::int64_t m_CurrentLatency = 0;
    QString m_CurrentLatencyState;
    bool m_Visible = false;
    int m_CurrentFrameCount = 0;
};

} // namespace quelm::gamewindow
