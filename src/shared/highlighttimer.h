#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

namespace shared
{

// Keeps something highlighted for a fixed time: `highlighted` is true while the single-shot
// timer runs.
class THighlightTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY changed)

public:
    explicit THighlightTimer(int IntervalMilliseconds, QObject* pParent = nullptr);
    ~THighlightTimer() override;

    bool highlighted() const;

public slots:
    // Both emit `changed`, also when nothing changed.
    void start();
    void stop();

signals:
    void changed();
    // Emitted after `changed` when the interval has run out.
    void timeout();

private:
    QTimer m_Timer;
};

} // namespace shared
