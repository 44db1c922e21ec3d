/*
 * Copies each new record in, signals only the properties whose inputs differ, and derives the
 * health colour and the two icon rows from the stored record on each read. The health colour
 * depends on four record fields, so a change to any of them signals it; both icon rows are built
 * from one icons array and are signalled together. Icon pictures come from the shared URL
 * builders, and a value without a picture is left out of its row.
 */
#include "qmlcomponents/creaturehudqmlrenderinfo.h"

#include "quelmshared/imagestripurls.h"
#include "shared/colorrules.h"

namespace quelm::worldmap
{

namespace
{

// The flags over a creature come from the same builders as those of the lists, so that one value
// shows one picture everywhere; a value without a picture adds no empty place to the row.
void appendIconUrl(QStringList& Urls, const QString& Url)
{
    if (!Url.isEmpty())
    {
        Urls << Url;
    }
}

} // namespace

void TCreatureHUDQmlRenderInfo::setRecord(const TCreatureHUDRecord& Record)
{
    // Old keeps the previous values because m_Record is replaced before any signal fires, so
    // handlers already read the new values.
    const TCreatureHUDRecord Old = m_Record;
    m_Record = Record;
    if (Old.m_Name != Record.m_Name)
    {
        emit nameChanged();
    }
    if (Old.m_HealthPercent != Record.m_HealthPercent)
    {
        emit healthPercentChanged();
    }
    if (Old.m_ManaPercent != Record.m_ManaPercent)
    {
        emit manaPercentChanged();
    }
    if (Old.m_HealthPercent != Record.m_HealthPercent || Old.m_Covered != Record.m_Covered ||
        Old.m_Lightness != Record.m_Lightness || Old.m_ShowHealthBar != Record.m_ShowHealthBar)
    {
        emit healthColorChanged();
    }
    if (Old.m_ShowName != Record.m_ShowName)
    {
        emit showCreatureNameChanged();
    }
    if (Old.m_ShowHealthBar != Record.m_ShowHealthBar)
    {
        emit showHealthBarChanged();
    }
    if (Old.m_ShowManaBar != Record.m_ShowManaBar)
    {
        emit showManaBarChanged();
    }
    if (Old.m_ShowAsArc != Record.m_ShowAsArc)
    {
        emit showAsArcChanged();
    }
    if (Old.m_ScaleFactor != Record.m_ScaleFactor)
    {
        emit scaleFactorChanged();
    }
    if (Old.m_Icons != Record.m_Icons)
    {
        emit horizontalCreatureIconsChanged();
        emit verticalCreatureIconsChanged();
    }
}

QColor TCreatureHUDQmlRenderInfo::healthColor() const
{
    QColor Base;
    // A covered creature shows grey whatever its health.
    if (m_Record.m_Covered)
    {
        Base = QColor(192, 192, 192);
    }
    else
    {
        // With the health bar hidden the colour is the one for full health; 50 percent passes 0.5.
        Base = ::shared::healthBarColor(m_Record.m_ShowHealthBar ? m_Record.m_HealthPercent / 100.0f : 1.0f);
    }
    // Lightness scales every channel and alpha stays 255: lightness 128 turns 192 into 192 * 128 /
    // 255 = 96 in integer arithmetic.
    const int Lightness = m_Record.m_Lightness;
    return QColor(Base.red() * Lightness / 255, Base.green() * Lightness / 255, Base.blue() * Lightness / 255,
                  255);
}

QStringList TCreatureHUDQmlRenderInfo::horizontalCreatureIcons() const
{
    const auto& Icons = m_Record.m_Icons;
    QStringList Urls;
    // A nonzero NPC speech value makes its one picture the whole horizontal row.
    if (Icons[TCreatureHUDRecord::NpcSpeechIcon] != 0)
    {
        appendIconUrl(Urls, shared::speechCategoryImageUrl(Icons[TCreatureHUDRecord::NpcSpeechIcon]));
        return Urls;
    }
    // Otherwise party, player-killer and summon pictures follow in this order, each only if it has
    // one.
    appendIconUrl(Urls, shared::partyFlagImageUrl(Icons[TCreatureHUDRecord::PartyFlagIcon]));
    appendIconUrl(Urls,
                  shared::creaturePlayerKillerImageUrl(Icons[TCreatureHUDRecord::PlayerKillerFlagIcon]));
    appendIconUrl(Urls, shared::summonTypeImageUrl(Icons[TCreatureHUDRecord::SummonIcon]));
    return Urls;
}

QStringList TCreatureHUDQmlRenderInfo::verticalCreatureIcons() const
{
    const auto& Icons = m_Record.m_Icons;
    QStringList Urls;
    appendIconUrl(Urls, shared::guildFlagImageUrl(Icons[TCreatureHUDRecord::GuildFlagIcon]));
    // The riskiness value reaches the builder only as zero or nonzero.
    appendIconUrl(Urls, shared::riskinessFlagImageUrl(Icons[TCreatureHUDRecord::RiskinessIcon] != 0));
    return Urls;
}

} // namespace quelm::worldmap
