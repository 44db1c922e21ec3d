#pragma once

#include <QtGlobal>

namespace quelm::game
{

// One running cooldown as the cooldown bar shows it; times in milliseconds.
struct TCooldownInfo
{
    // A spell id or a spell group.
    quint8 id = 0;
    qint64 remainingTime = 0;
    qint64 totalTime = 0;

    bool operator==(const TCooldownInfo& Other) const
    {
        return id == Other.id && remainingTime == Other.remainingTime && totalTime == Other.totalTime;
    }
};

} // namespace quelm::game
