#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace quelm::shared
{

// Image URLs "image://<provider>/<cell>" for game values; an empty text shows no image.
QString imagestripCellUrl(const QString& providerName, int cellIndex);

QString riskinessFlagImageUrl(bool risky);
QString summonTypeImageUrl(std::uint8_t summonType);
QString creaturePlayerKillerImageUrl(std::uint8_t playerKillerMark);
QString partyFlagImageUrl(std::uint8_t partyMark);
QString guildFlagImageUrl(std::uint8_t guildMark);
QString speechCategoryImageUrl(std::uint8_t speechCategory);
QString playerStateImageUrl(int playerState);
QString playerPlayerKillerStateImageUrl(std::uint8_t playerKillerState);
QString guildWarFlagImageUrl(bool atWar);
QString minimapMarkerImageUrl(std::uint8_t marker);
QString spellIconImageUrl(std::uint8_t spellIcon);
QString spellGroupImageUrl(std::uint8_t spellGroup);
QString premiumIconImageUrl(std::uint8_t premiumIcon);
QString imbuementIconImageUrl(int imbuementIcon);

// "/images/inventory-<slot name>.png" for slots 1 to 11, else empty.
QString inventorySlotImageUrl(int slot);

} // namespace quelm::shared
