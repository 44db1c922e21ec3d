#include "animation/phasedurationrange.h"

#include <stdexcept>

namespace quelm::animation
{

TPhaseDurationRange::TPhaseDurationRange(qint64 Min, qint64 Max) : m_Min(Min), m_Max(Max)
{
    // A reversed range would make the random draw ill-defined; the data never has one.
    if (m_Min > m_Max)
    {
        throw std::invalid_argument("m_Min <= m_Max");
    }
}

} // namespace quelm::animation
