#include "quelmshared/imagestripurls.h"

#include <array>

namespace quelm::shared
{

namespace
{

// Values whose 0 means "no mark": the strip starts with the mark of value 1.
QString oneBasedCellUrl(const char* providerName, std::uint8_t value)
{
    if (value == 0)
    {
        return QString();
    }
    return imagestripCellUrl(QLatin1String(providerName), value - 1);
}

QString flagCellUrl(const char* providerName, bool set)
{
    return set ? imagestripCellUrl(QLatin1String(providerName), 0) : QString();
}

} // namespace

QString imagestripCellUrl(const QString& providerName, int cellIndex)
{
    return QStringLiteral("image://%1/%2").arg(providerName).arg(cellIndex);
}

QString riskinessFlagImageUrl(bool risky)
{
    return flagCellUrl("creaturestateflags-riskiness", risky);
}

QString summonTypeImageUrl(std::uint8_t summonType)
{
    return oneBasedCellUrl("creaturestateflags-summon", summonType);
}

QString creaturePlayerKillerImageUrl(std::uint8_t playerKillerMark)
{
    return oneBasedCellUrl("creaturestateflags-playerkiller", playerKillerMark);
}

QString partyFlagImageUrl(std::uint8_t partyMark)
{
    return oneBasedCellUrl("creaturestateflags-party", partyMark);
}

QString guildFlagImageUrl(std::uint8_t guildMark)
{
    return oneBasedCellUrl("creaturestateflags-guild", guildMark);
}

QString speechCategoryImageUrl(std::uint8_t speechCategory)
{
    return oneBasedCellUrl("creaturestateflags-speech", speechCategory);
}

QString playerStateImageUrl(int playerState)
{
    return imagestripCellUrl(QStringLiteral("playerstate-flags"), playerState);
}

QString playerPlayerKillerStateImageUrl(std::uint8_t playerKillerState)
{
    return oneBasedCellUrl("playerstate-playerkiller-flags", playerKillerState);
}

QString guildWarFlagImageUrl(bool atWar)
{
    return flagCellUrl("playerstate-guildwar-flag", atWar);
}

QString minimapMarkerImageUrl(std::uint8_t marker)
{
    return imagestripCellUrl(QStringLiteral("minimap-markers"), marker);
}

QString spellIconImageUrl(std::uint8_t spellIcon)
{
    return imagestripCellUrl(QStringLiteral("spell-icons"), spellIcon);
}

QString spellGroupImageUrl(std::uint8_t spellGroup)
{
    return oneBasedCellUrl("spellgroup-icons", spellGroup);
}

QString premiumIconImageUrl(std::uint8_t premiumIcon)
{
    return imagestripCellUrl(QStringLiteral("premium-icons"), premiumIcon);
}

QString imbuementIconImageUrl(int imbuementIcon)
{
    return imagestripCellUrl(QStringLiteral("imbuement-icons"), imbuementIcon);
}

QString inventorySlotImageUrl(int slot)
{
    static constexpr std::array<const char*, 11> slotNames = {
        "head", "neck", "back",   "torso", "right-hand", "left-hand",
        "legs", "feet", "finger", "hip",   "store-inbox"};
    if (slot < 1 || slot > static_cast<int>(slotNames.size()))
    {
        return QString();
    }
    return QStringLiteral("/images/inventory-%1.png")
        .arg(QLatin1String(slotNames[static_cast<std::size_t>(slot - 1)]));
}

} // namespace quelm::shared
