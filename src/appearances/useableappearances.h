#pragma once

#include <QtGlobal>

#include <unordered_set>

namespace quelm::appearances
{

// The object types that are used with a target (the multiuse flag).
struct TUseableAppearances
{
    std::unordered_set<quint16> m_MultiuseIDs;
};

} // namespace quelm::appearances
