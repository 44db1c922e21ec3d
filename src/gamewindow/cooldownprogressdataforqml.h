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
    Q_PROPERTY(int remainingDurationMilliseconds READ remainingDurationMilliseconds CONSTANT)
    Q_PROPERTY(int totalDurationMilliseconds READ totalDurationMilliseconds CONSTANT)
    Q_PROPERTY(QString tooltip READ tooltip CONSTANT)

public:
    TCooldownProgressDataForQML(const QString& SourceUrl, std::int64_t Remaining, std::int64_t Total,
                                const QString& Tooltip);

    QString sourceURL() const { return m_SourceUrl; }
    int remainingDurationMilliseconds() const { return m_Remaining; }
    int totalDurationMilliseconds() const { return m_Total; }
    QString tooltip() const { return m_Tooltip; }

private:
    QString m_SourceUrl;
    int m_Remaining;
    int m_Total;
    QString m_Tooltip;
};

} // namespace quelm::gamewindow
