#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace quelm::shared
{

// Image URLs "image://<provider>/<cell>" for game values; an empty text shows no image.
QString imagestripCellUrl(const QString& ProviderName, int CellIndex);

QString riskinessFlagImageUrl(bool Risky);
QString summonTypeImageUrl(std::uint8_t SummonType);
QString creaturePlayerKillerImageUrl(std::uint8_t PlayerKillerMark);
QString partyFlagImageUrl(std::uint8_t PartyMark);
QString guildFlagImageUrl(std::uint8_t GuildMark);
QString speechCategoryImageUrl(std::uint8_t SpeechCategory);
QString playerStateImageUrl(int PlayerState);
QString playerPlayerKillerStateImageUrl(std::uint8_t PlayerKillerState);
QString guildWarFlagImageUrl(bool AtWar);
QString minimapMarkerImageUrl(std::uint8_t Marker);
QString spellIconImageUrl(std::uint8_t SpellIcon);
QString spellGroupImageUrl(std::uint8_t SpellGroup);
QString premiumIconImageUrl(std::uint8_t PremiumIcon);
QString imbuementIconImageUrl(int ImbuementIcon);

// "/images/inventory-<slot name>.png" for slots 1 to 11, else empty.
QString inventorySlotImageUrl(int Slot);

} // namespace quelm::shared
