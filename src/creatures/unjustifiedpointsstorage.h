#pragma once

#include <QtCore/QObject>

namespace quelm::creatures
{

// The player's unjustified-kill standing as the server last reported it: progress and kills left
// before the next skull per day, week and month, the skull's duration and the open PvP situations.
class TUnjustifiedPointsStorage : public QObject
{
    Q_OBJECT

public:
    TUnjustifiedPointsStorage();
    ~TUnjustifiedPointsStorage() override;

    virtual quint8 getDayProgress() const;
    virtual quint8 getDayKillsToNextSkull() const;
    virtual quint8 getWeekProgress() const;
    virtual quint8 getWeekKillsToNextSkull() const;
    virtual quint8 getMonthProgress() const;
    virtual quint8 getMonthKillsToNextSkull() const;
    virtual quint8 getSkullDuration() const;
    virtual quint8 getOpenPvpSituations() const;
    // Both setters signal on every call, also when nothing changed.
    virtual void setUnjustifiedPoints(quint8 DayProgress, quint8 DayKillsToNextSkull, quint8 WeekProgress,
                                      quint8 WeekKillsToNextSkull, quint8 MonthProgress,
                                      quint8 MonthKillsToNextSkull, quint8 SkullDuration);
    virtual void setOpenPvpSituations(quint8 OpenPvpSituations);

signals:
    void unjustifiedPointsDataChanged();

private:
    quint8 m_DayProgress = 0;
    quint8 m_DayKillsToNextSkull = 0;
    quint8 m_WeekProgress = 0;
    quint8 m_WeekKillsToNextSkull = 0;
    quint8 m_MonthProgress = 0;
    quint8 m_MonthKillsToNextSkull = 0;
    quint8 m_SkullDuration = 0;
    quint8 m_OpenPvpSituations = 0;
};

} // namespace quelm::creatures
