/*
 * Holds the last reported unjustified-points standing as plain byte fields. The getters only read.
 * Each of the two setters overwrites its fields and then emits the one change signal, so a
 * listener reading inside its slot already sees the new values. Before any write, every getter
 * returns 0.
 */
#include "creatures/unjustifiedpointsstorage.h"

namespace quelm::creatures
{

TUnjustifiedPointsStorage::TUnjustifiedPointsStorage() = default;

TUnjustifiedPointsStorage::~TUnjustifiedPointsStorage() = default;

quint8 TUnjustifiedPointsStorage::getDayProgress() const
{
    return m_DayProgress;
}

quint8 TUnjustifiedPointsStorage::getDayKillsToNextSkull() const
{
    return m_DayKillsToNextSkull;
}

quint8 TUnjustifiedPointsStorage::getWeekProgress() const
{
    return m_WeekProgress;
}

quint8 TUnjustifiedPointsStorage::getWeekKillsToNextSkull() const
{
    return m_WeekKillsToNextSkull;
}

quint8 TUnjustifiedPointsStorage::getMonthProgress() const
{
    return m_MonthProgress;
}

quint8 TUnjustifiedPointsStorage::getMonthKillsToNextSkull() const
{
    return m_MonthKillsToNextSkull;
}

quint8 TUnjustifiedPointsStorage::getSkullDuration() const
{
    return m_SkullDuration;
}

quint8 TUnjustifiedPointsStorage::getOpenPvpSituations() const
{
    return m_OpenPvpSituations;
}

void TUnjustifiedPointsStorage::setUnjustifiedPoints(quint8 DayProgress, quint8 DayKillsToNextSkull,
                                                     quint8 WeekProgress, quint8 WeekKillsToNextSkull,
                                                     quint8 MonthProgress, quint8 MonthKillsToNextSkull,
                                                     quint8 SkullDuration)
{
    // All seven fields are written before the emission, so a receiver never sees old and new
    // values mixed.
    m_DayProgress = DayProgress;
    m_DayKillsToNextSkull = DayKillsToNextSkull;
    m_WeekProgress = WeekProgress;
    m_WeekKillsToNextSkull = WeekKillsToNextSkull;
    m_MonthProgress = MonthProgress;
    m_MonthKillsToNextSkull = MonthKillsToNextSkull;
    m_SkullDuration = SkullDuration;
    emit unjustifiedPointsDataChanged();
}

void TUnjustifiedPointsStorage::setOpenPvpSituations(quint8 OpenPvpSituations)
{
    // This is the same signal the point values use, so a listener cannot tell which setter ran and
    // has to read again whatever it shows.
    m_OpenPvpSituations = OpenPvpSituations;
    emit unjustifiedPointsDataChanged();
}

} // namespace quelm::creatures
