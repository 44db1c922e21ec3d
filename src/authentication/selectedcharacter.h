#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace quelm::authentication
{

// A character chosen in the character selection, with the game server it lives on.
struct TSelectedCharacter
{
    QString characterName;
    QString address;
    std::int32_t port = 0;
    QString worldName;
    bool tutorial = false;
    bool isMale = false;
};

using TSelectedCharacterList = std::vector<TSelectedCharacter>;

} // namespace quelm::authentication
Q_DECLARE_METATYPE(quelm::authentication::TSelectedCharacter)
