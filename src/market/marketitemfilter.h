#pragma once

#include <QtCore/QtGlobal>

namespace quelm::market
{

// The filter flags of a category browse or name search; a cleared flag imposes nothing.
struct TMarketItemFilter
{
    bool filterByLevel = false;
    bool filterByVocation = false;
    bool onlyOneHandWeapons = false;
    bool onlyTwoHandWeapons = false;

    // The controller's packed form: filterByLevel in the lowest byte up to onlyTwoHandWeapons in
    // the highest.
    static TMarketItemFilter fromPacked(quint32 Packed)
    {
        return TMarketItemFilter{(Packed & 0xFFu) != 0, ((Packed >> 8) & 0xFFu) != 0,
                                 ((Packed >> 16) & 0xFFu) != 0, ((Packed >> 24) & 0xFFu) != 0};
    }

    quint32 packed() const
    {
        return quint32(filterByLevel) | (quint32(filterByVocation) << 8) |
               (quint32(onlyOneHandWeapons) << 16) | (quint32(onlyTwoHandWeapons) << 24);
    }

    bool operator==(const TMarketItemFilter& Other) const { return packed() == Other.packed(); }
    bool operator!=(const TMarketItemFilter& Other) const { return !(*this == Other); }
};

} // namespace quelm::market
