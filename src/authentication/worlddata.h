#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <cstdint>
#include <map>

namespace quelm::authentication
{

// One game world of the web login answer.
struct TWorldData
{
    std::int32_t id = 0;
    QString name;
    QString unprotectedAddress;
    QString protectedAddress;
    // Always within 1..65535: the answer is refused otherwise.
    std::int32_t port = 0;
    // 1 "EUR", 2 "USA", 3 "BRA", 0 anything else.
    std::int32_t location = 0;
    std::int32_t previewState = 0;
};

// Keyed by world id.
using TWorldList = std::map<std::int32_t, TWorldData>;

} // namespace quelm::authentication

Q_DECLARE_METATYPE(quelm::authentication::TWorldList)
