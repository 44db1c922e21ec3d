#pragma once

#include "game/cooldowninfo.h"

#include <QtCore/QObject>

#include <map>
#include <vector>

namespace quelm::game
{

// Which spells and spell groups cool down until when, in milliseconds of the session clock. It never
// reads a clock itself: every question about the present takes the time as an argument.
class TSpellStorage : public QObject
{
    Q_OBJECT

public:
    TSpellStorage();
    ~TSpellStorage() override;

    // A later message never shortens a running spell cooldown; it can only extend it.
    virtual void setSpellCooldown(quint8 SpellID, qint64 EndTime);
    virtual void setSpellGroupCooldown(quint8 SpellGroup, qint64 StartTime, qint64 EndTime);
    virtual void removeExpiredCooldowns(qint64 Now);
    // Only spells that the spell table knows, in ascending id.
    virtual std::vector<TCooldownInfo> getRunningSpellCooldowns(qint64 Now) const;
    // Always the four groups in order; a group without a cooldown reports remaining 0 and total 1,
    // so a view dividing the two never divides by 0.
    virtual std::vector<TCooldownInfo> getSpellGroupCooldowns(qint64 Now) const;

signals:
    void runningCooldownsHaveChanged();

private:
    std::map<quint8, qint64> m_SpellCooldownEnds;
    std::map<quint8, qint64> m_GroupCooldownStarts;
    std::map<quint8, qint64> m_GroupCooldownEnds;
};

} // namespace quelm::game
