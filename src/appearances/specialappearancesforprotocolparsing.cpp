#include "appearances/specialappearancesforprotocolparsing.h"

#include <stdexcept>

namespace quelm::appearances
{

TSpecialAppearancesForProtocolParsing::TSpecialAppearancesForProtocolParsing(const TIDSet& Cumulative,
                                                                             const TIDSet& Liquid,
                                                                             const TIDSet& Animated)
    : m_Cumulative(Cumulative), m_Liquid(Liquid), m_Animated(Animated)
{
    // The protocol reads a count or a liquid after an object, never both: an id in both sets
    // would make the object reader ambiguous.
    for (const quint16 ID : m_Cumulative)
    {
        if (m_Liquid.count(ID) != 0)
        {
            throw std::invalid_argument(
                "A cumulative appearance can't be at the same time a liquid appearance and vice versa");
        }
    }
}

bool TSpecialAppearancesForProtocolParsing::contains(quint16 ID) const
{
    return m_Liquid.count(ID) != 0;
}

} // namespace quelm::appearances
