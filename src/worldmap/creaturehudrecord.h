#pragma once

#include "gamemodel/worldmapsubfieldcoordinate.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace quelm::worldmap
{

// What one creature's heads-up display shows in this refresh.
struct TCreatureHUDRecord
{
    // The order of the icon bytes.
    enum EIcon
    {
        SummonIcon,
        NpcSpeechIcon,
        GuildFlagIcon,
        PartyFlagIcon,
        PlayerKillerFlagIcon,
        RiskinessIcon,
        IconCount
    };

    quint32 m_CreatureID = 0;
    // The creature's pixel position and floor.
    TWorldMapSubfieldCoordinate m_Position{0, 0, 0};
    bool m_ShowName = true;
    QString m_Name;
    quint8 m_HealthPercent = 255;
    quint8 m_ManaPercent = 255;
    bool m_ShowHealthBar = false;
    bool m_ShowManaBar = false;
    bool m_IsPlayer = false;
    bool m_ShowAsArc = false;
    // Under ground of a floor that is drawn.
    bool m_Covered = false;
    quint8 m_Lightness = 255;
    float m_ScaleFactor = 1.0f;
    std::array<quint8, IconCount> m_Icons{};
};

} // namespace quelm::worldmap
