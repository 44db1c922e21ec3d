#pragma once

#include <QtGlobal>

namespace quelm::game
{

// The experience gained within one minute of the session clock.
struct TExperienceSample
{
    qint32 minute = 0;
    quint64 experience = 0;
};

} // namespace quelm::game
