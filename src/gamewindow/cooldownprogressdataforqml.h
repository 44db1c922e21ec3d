#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>

namespace quelm::gamewindow
{

// One icon of the cooldown bar, as the bar's document animates it.
class TCooldownProgressDataForQML : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sourceURL READ sourceURL CONSTANT)
    Q_PROPERTY(int remainingDurationMilliseconds READ remainingDurationMilliseconds NOTIFY progressChanged)
    Q_PROPERTY(int totalDurationMilliseconds READ totalDurationMilliseconds NOTIFY progressChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY progressChanged)

public:
    TCooldownProgressDataForQML(const QString& SourceUrl, std::int64_t Remaining, std::int64_t Total,
                                const QString& Tooltip);

    QString sourceURL() const { return m_SourceUrl; }
    int remainingDurationMilliseconds() const { return m_Remaining; }
    int totalDurationMilliseconds() const { return m_Total; }
    QString tooltip() const { return m_Tooltip; }

    // The icon's cooldown as it now is, shown by the icon that is there: its strip starts again
    // from the remaining part, as a new icon's would.
    void restart(std::int64_t Remaining, std::int64_t Total, const QString& Tooltip);

signals:
    void progressChanged();
    // After progressChanged, when the icon's properties read the new cooldown.
    void restarted();

private:
    QString m_SourceUrl;
    int m_Remaining;
    int m_Total;
    QString m_Tooltip;
};

} // namespace quelm::gamewindow
