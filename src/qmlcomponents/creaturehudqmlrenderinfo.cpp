#include "qmlcomponents/creaturehudqmlrenderinfo.h"

#include "shared/colorrules.h"

namespace quelm::worldmap
{

namespace
{

QString iconUrl(const char* pStrip, quint8 Value)
{
    return QStringLiteral("image://%1/%2").arg(QLatin1String(pStrip)).arg(Value);
}

} // namespace

void TCreatureHUDQmlRenderInfo::setRecord(const TCreatureHUDRecord& Record)
{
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
    if (m_Record.m_Covered)
    {
        Base = QColor(192, 192, 192);
    }
    else
    {
        Base = ::shared::healthBarColor(m_Record.m_ShowHealthBar ? m_Record.m_HealthPercent / 100.0f : 1.0f);
    }
    const int Lightness = m_Record.m_Lightness;
    return QColor(Base.red() * Lightness / 255, Base.green() * Lightness / 255, Base.blue() * Lightness / 255,
                  255);
}

QStringList TCreatureHUDQmlRenderInfo::horizontalCreatureIcons() const
{
    const auto& Icons = m_Record.m_Icons;
    if (Icons[TCreatureHUDRecord::NpcSpeechIcon] != 0)
    {
        return {iconUrl("creaturestateflags-speech", Icons[TCreatureHUDRecord::NpcSpeechIcon])};
    }
    QStringList Urls;
    if (Icons[TCreatureHUDRecord::PartyFlagIcon] != 0)
    {
        Urls << iconUrl("creaturestateflags-party", Icons[TCreatureHUDRecord::PartyFlagIcon]);
    }
    if (Icons[TCreatureHUDRecord::PlayerKillerFlagIcon] != 0)
    {
        Urls << iconUrl("creaturestateflags-playerkiller", Icons[TCreatureHUDRecord::PlayerKillerFlagIcon]);
    }
    if (Icons[TCreatureHUDRecord::SummonIcon] != 0)
    {
        Urls << iconUrl("creaturestateflags-summon", Icons[TCreatureHUDRecord::SummonIcon]);
    }
    return Urls;
}

QStringList TCreatureHUDQmlRenderInfo::verticalCreatureIcons() const
{
    const auto& Icons = m_Record.m_Icons;
    QStringList Urls;
    if (Icons[TCreatureHUDRecord::GuildFlagIcon] != 0)
    {
        Urls << iconUrl("creaturestateflags-guild", Icons[TCreatureHUDRecord::GuildFlagIcon]);
    }
    if (Icons[TCreatureHUDRecord::RiskinessIcon] != 0)
    {
        Urls << iconUrl("creaturestateflags-riskiness", Icons[TCreatureHUDRecord::RiskinessIcon]);
    }
    return Urls;
}

} // namespace quelm::worldmap
