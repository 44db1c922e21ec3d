/*
 * Holds two name lists; two sets are equal only when both lists match element by element in the
 * same order.
 */
#pragma once

#include <QtCore/QStringList>

namespace quelm::config
{

struct TWhiteBlacklistOptions
{
    QStringList blacklistedNames;
    QStringList whitelistedNames;

    bool operator==(const TWhiteBlacklistOptions& Other) const
    {
        return blacklistedNames == Other.blacklistedNames && whitelistedNames == Other.whitelistedNames;
    }
    bool operator!=(const TWhiteBlacklistOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
