#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace quelm::authentication
{

// One character of the account as the web login lists it. Vocation and level are not part of the
// login answer and stay empty.
struct TCharacterData
{
    QString vocation;
    std::int32_t level = 0;
    QString name;
    std::int32_t worldId = 0;
    bool tutorial = false;
    bool isMale = false;
};

using TCharacterList = std::vector<TCharacterData>;

} // namespace quelm::authentication

Q_DECLARE_METATYPE(quelm::authentication::TCharacterList)
