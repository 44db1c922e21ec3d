#include "quelmshared/imagestripurls.h"

#include <array>

namespace quelm::shared
{

namespace
{

// Values whose 0 means "no mark": the strip starts with the mark of value 1.
QString oneBasedCellUrl(const char* pProviderName, std::uint8_t Value)
{
    // 0 means no mark, so no URL is built.
    if (Value == 0)
    {
        return QString();
    }
    // The subtraction is done in int, so value 1 gives cell 0 and 255 gives cell 254.
    return imagestripCellUrl(QLatin1String(pProviderName), Value - 1);
}

QString flagCellUrl(const char* pProviderName, bool Set)
{
    return Set ? imagestripCellUrl(QLatin1String(pProviderName), 0) : QString();
}

} // namespace

QString imagestripCellUrl(const QString& ProviderName, int CellIndex)
{
    return QStringLiteral("image://%1/%2").arg(ProviderName).arg(CellIndex);
}

QString riskinessFlagImageUrl(bool Risky)
{
    return flagCellUrl("creaturestateflags-riskiness", Risky);
}

QString summonTypeImageUrl(std::uint8_t SummonType)
{
    return oneBasedCellUrl("creaturestateflags-summon", SummonType);
}

QString creaturePlayerKillerImageUrl(std::uint8_t PlayerKillerMark)
{
    return oneBasedCellUrl("creaturestateflags-playerkiller", PlayerKillerMark);
}

QString partyFlagImageUrl(std::uint8_t PartyMark)
{
    // 11 marks a creature for which no party action is offered: nothing to show over it.
    constexpr std::uint8_t NoPartyAction = 11;
    // The check comes before the one-based mapping; otherwise 11 would ask for cell 10.
    return PartyMark == NoPartyAction ? QString() : oneBasedCellUrl("creaturestateflags-party", PartyMark);
}

QString guildFlagImageUrl(std::uint8_t GuildMark)
{
    return oneBasedCellUrl("creaturestateflags-guild", GuildMark);
}

QString speechCategoryImageUrl(std::uint8_t SpeechCategory)
{
    return oneBasedCellUrl("creaturestateflags-speech", SpeechCategory);
}

QString playerStateImageUrl(int PlayerState)
{
    // The state is used as the cell unchanged. A value outside the strip gets a transparent cell
    // from the provider.
    return imagestripCellUrl(QStringLiteral("playerstate-flags"), PlayerState);
}

QString playerPlayerKillerStateImageUrl(std::uint8_t PlayerKillerState)
{
    return oneBasedCellUrl("playerstate-playerkiller-flags", PlayerKillerState);
}

QString guildWarFlagImageUrl(bool AtWar)
{
    return flagCellUrl("playerstate-guildwar-flag", AtWar);
}

QString minimapMarkerImageUrl(std::uint8_t Marker)
{
    return imagestripCellUrl(QStringLiteral("minimap-markers"), Marker);
}

QString spellIconImageUrl(std::uint8_t SpellIcon)
{
    return imagestripCellUrl(QStringLiteral("spell-icons"), SpellIcon);
}

QString spellGroupImageUrl(std::uint8_t SpellGroup)
{
    return oneBasedCellUrl("spellgroup-icons", SpellGroup);
}

QString premiumIconImageUrl(std::uint8_t PremiumIcon)
{
    return imagestripCellUrl(QStringLiteral("premium-icons"), PremiumIcon);
}

QString imbuementIconImageUrl(int ImbuementIcon)
{
    return imagestripCellUrl(QStringLiteral("imbuement-icons"), ImbuementIcon);
}

QString inventorySlotImageUrl(int Slot)
{
    static constexpr std::array<const char*, 11> slotNames = {
        "head", "neck", "back",   "torso", "right-hand", "left-hand",
        "legs", "feet", "finger", "hip",   "store-inbox"};
    // Slot 0, negative slots and slots above 11 give an empty URL; slot 1 is "head" and slot 11 is
    // "store-inbox".
    if (Slot < 1 || Slot > static_cast<int>(slotNames.size()))
    {
        return QString();
    }
    return QStringLiteral("/images/inventory-%1.png")
        .arg(QLatin1String(slotNames[static_cast<std::size_t>(Slot - 1)]));
}

} // namespace quelm::shared
