#pragma once

#include <QtGlobal>

namespace quelm::animation
{

// The duration of one animation phase in milliseconds, drawn from [m_Min, m_Max].
struct TPhaseDurationRange
{
    TPhaseDurationRange(qint64 Min, qint64 Max);

    bool isFixed() const { return m_Min == m_Max; }

    qint64 m_Min = 0;
    qint64 m_Max = 0;
};

} // namespace quelm::animation
