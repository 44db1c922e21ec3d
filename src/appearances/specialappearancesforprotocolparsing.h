#pragma once

#include <QtGlobal>

#include <unordered_set>

namespace quelm::appearances
{

// Which object types the protocol writes with a count, a liquid or an animation phase.
// No id is both cumulative and liquid.
class TSpecialAppearancesForProtocolParsing
{
public:
    using TIDSet = std::unordered_set<quint16>;

    TSpecialAppearancesForProtocolParsing() = default;
    // Throws std::invalid_argument when an id is both cumulative and liquid.
    TSpecialAppearancesForProtocolParsing(const TIDSet& Cumulative, const TIDSet& Liquid,
                                          const TIDSet& Animated);
    TSpecialAppearancesForProtocolParsing(const TSpecialAppearancesForProtocolParsing&) = default;
    TSpecialAppearancesForProtocolParsing& operator=(const TSpecialAppearancesForProtocolParsing&) = default;

    // True when the id is a liquid.
    bool contains(quint16 ID) const;

    TIDSet m_Cumulative;
    TIDSet m_Liquid;
    TIDSet m_Animated;
};

} // namespace quelm::appearances
