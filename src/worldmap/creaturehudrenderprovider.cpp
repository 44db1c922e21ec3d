/*
 * Builds the heads-up display records for the creatures in the viewport's visible area, using a
 * copy of the status options that is refreshed whenever they change. creatureHUDRecords picks the
 * creatures and filters them by the options, and creatureHUDRecord fills each record from the
 * creature, the player data and the render provider's light. The own player is handled apart: it
 * is added when the storage lists no player creature in the visible area, and its record uses the
 * player settings and a lower limit on lightness.
 */
#include "worldmap/creaturehudrenderprovider.h"

#include "config/clientoptions.h"
#include "config/statusoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/playerdata.h"
#include "worldmap/drawrecords.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapstorage.h"
#include "worldmap/worldmapviewport.h"

#include <algorithm>

namespace quelm::worldmap
{

namespace
{

// These are the values of the creature's getType that the record's switch tells apart.
enum ECreatureType : quint8
{
    PlayerType = 0,
    MonsterType = 1,
    NpcType = 2,
    OwnSummonType = 3,
    OtherSummonType = 4
};

// The player's own display is never darker than this.
constexpr int PlayerMinimumLightness = 102;

} // namespace

TCreatureHUDRenderProvider::TCreatureHUDRenderProvider(
    std::shared_ptr<TWorldMapStorage> pWorldMapStorage,
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
    std::shared_ptr<TWorldMapViewport> pViewport, std::shared_ptr<TWorldMapRenderProvider> pRenderProvider,
    std::shared_ptr<game::TPlayerData> pPlayerData, std::shared_ptr<config::TClientOptions> pClientOptions)
    : m_pWorldMapStorage(std::move(pWorldMapStorage)), m_pCreatureStorage(std::move(pCreatureStorage)),
      m_pViewport(std::move(pViewport)), m_pRenderProvider(std::move(pRenderProvider)),
      m_pPlayerData(std::move(pPlayerData)), m_pClientOptions(std::move(pClientOptions))
{
    // Without client options the flags are never copied and keep their initial values.
    if (m_pClientOptions)
    {
        copyStatusOptions();
        connect(m_pClientOptions.get(), &config::TClientOptions::statusOptionsChanged, this,
                &TCreatureHUDRenderProvider::copyStatusOptions);
    }
}

TCreatureHUDRenderProvider::~TCreatureHUDRenderProvider() = default;

void TCreatureHUDRenderProvider::copyStatusOptions()
{
    const config::TStatusOptions* pOptions = m_pClientOptions->statusOptions();
    // An absent status object leaves the flags copied earlier in place.
    if (pOptions == nullptr)
    {
        return;
    }
    const config::TStatusOptions::TValues& Values = pOptions->values();
    m_PlayerHudEnabled = Values.playerHudEnabled;
    m_PlayerShowName = Values.playerShowName;
    m_PlayerHudAsArc = Values.playerHudStyle == config::TStatusOptions::HudStyleArc;
    m_PlayerShowHealth = Values.playerShowHealth;
    m_PlayerShowMana = Values.playerShowMana;
    m_PlayerShowMarks = Values.playerShowMarks;
    m_CreatureHudEnabled = Values.creatureHudEnabled;
    m_CreatureShowName = Values.creatureShowName;
    m_CreatureShowHealth = Values.creatureShowHealth;
    m_CreatureShowMarks = Values.creatureShowMarks;
    m_NpcShowIcon = Values.npcShowIcon;
}

std::vector<TCreatureHUDRecord> TCreatureHUDRenderProvider::creatureHUDRecords() const
{
    std::vector<TCreatureHUDRecord> Records;
    // Without a map or a viewport there is nothing to place, so the result has no records.
    if (!m_pWorldMapStorage || !m_pViewport)
    {
        return Records;
    }
    std::vector<TWorldMapStorage::TCreature> Creatures =
        m_pWorldMapStorage->creaturesInCuboid(m_pViewport->visibleArea());
    const bool PlayerListed = std::any_of(Creatures.begin(), Creatures.end(),
                                          [](const TWorldMapStorage::TCreature& pCreature)
                                          { return pCreature->isPlayerCreature(); });
    // The own player is appended when it is not among the creatures of the visible area, and only
    // if the creature storage has one.
    if (!PlayerListed && m_pCreatureStorage)
    {
        if (auto pPlayer = m_pCreatureStorage->getPlayerCreature())
        {
            Creatures.push_back(std::move(pPlayer));
        }
    }
    // This is worked out once per call and shared by the cover test of every record.
    const qint32 Top = computeTopVisibleFloor(*m_pWorldMapStorage, m_pViewport->centreField());
    for (const TWorldMapStorage::TCreature& pCreature : Creatures)
    {
        // The own player uses the player switches, and every other creature, other players
        // included, uses the creature ones. A creature is left out when its display is off or
        // every part of it is off.
        const bool Shown =
            pCreature->isPlayerCreature()
                ? m_PlayerHudEnabled &&
                      (m_PlayerShowName || m_PlayerShowHealth || m_PlayerShowMana || m_PlayerShowMarks)
                : m_CreatureHudEnabled &&
                      (m_CreatureShowName || m_CreatureShowHealth || m_CreatureShowMarks || m_NpcShowIcon);
        if (Shown)
        {
            Records.push_back(creatureHUDRecord(*pCreature, Top));
        }
    }
    return Records;
}

TCreatureHUDRecord TCreatureHUDRenderProvider::creatureHUDRecord(const creatures::TCreature& Creature,
                                                                 qint32 TopVisibleFloor) const
{
    TCreatureHUDRecord Record;
    Record.m_CreatureID = Creature.getID();
    Record.m_Name = Creature.getDisplayName();
    Record.m_Position = Creature.getSubfieldPosition();
    Record.m_ShowName = m_CreatureShowName;
    Record.m_IsPlayer = Creature.isPlayerCreature();
    // The record is covered when isFieldUncoveredDownTo says the creature's field is not open down
    // to the top visible floor.
    Record.m_Covered = !isFieldUncoveredDownTo(*m_pWorldMapStorage, Creature.getPosition(), TopVisibleFloor);
    // Without a render provider the light is full, and any value is clamped into 0..255 before the
    // narrowing cast.
    Record.m_Lightness = quint8(std::clamp(
        m_pRenderProvider ? m_pRenderProvider->interpolatedLightnessAt(Record.m_Position) : 255, 0, 255));
    const auto setMarks = [&]
    {
        Record.m_Icons[TCreatureHUDRecord::GuildFlagIcon] = Creature.getGuildFlag();
        Record.m_Icons[TCreatureHUDRecord::PartyFlagIcon] = Creature.getPartyFlag();
        Record.m_Icons[TCreatureHUDRecord::PlayerKillerFlagIcon] = Creature.getSkull();
        // The creature model keeps no riskiness yet; 0 shows none.
        Record.m_Icons[TCreatureHUDRecord::RiskinessIcon] = 0;
    };
    switch (Creature.getType())
    {
    // PlayerType covers both the own player and other players; m_IsPlayer tells them apart.
    case PlayerType:
        if (Record.m_IsPlayer)
        {
            Record.m_ShowAsArc = m_PlayerHudAsArc;
            Record.m_ShowName = m_PlayerShowName;
            Record.m_ShowHealthBar = m_PlayerShowHealth;
            // Player data, when present, is used in place of the creature's own health; without
            // it, mana stays at its default of 255.
            Record.m_HealthPercent =
                m_pPlayerData ? m_pPlayerData->getHitPointsPercent() : Creature.getHealthPercent();
            Record.m_ManaPercent = m_pPlayerData ? m_pPlayerData->getManaPercent() : Record.m_ManaPercent;
            Record.m_ShowManaBar = m_PlayerShowMana;
            // A lightness of 40 comes out as 102, while 200 stays 200.
            Record.m_Lightness = std::max<quint8>(Record.m_Lightness, PlayerMinimumLightness);
            if (m_PlayerShowMarks)
            {
                setMarks();
            }
        }
        else
        {
            // Other players use the creature switches, keep the name switch set above and get no
            // mana bar.
            Record.m_ShowHealthBar = m_CreatureShowHealth;
            Record.m_HealthPercent = Creature.getHealthPercent();
            if (m_CreatureShowMarks)
            {
                setMarks();
            }
        }
        break;
    // Monsters get a health bar only, never marks.
    case MonsterType:
        Record.m_ShowHealthBar = m_CreatureShowHealth;
        Record.m_HealthPercent = Creature.getHealthPercent();
        break;
    case NpcType:
        // NPCs get no health bar, only the speech icon when it is switched on.
        if (m_NpcShowIcon)
        {
            Record.m_Icons[TCreatureHUDRecord::NpcSpeechIcon] = Creature.getNpcIcon();
        }
        break;
    case OwnSummonType:
    case OtherSummonType:
        Record.m_ShowHealthBar = m_CreatureShowHealth;
        Record.m_HealthPercent = Creature.getHealthPercent();
        if (m_CreatureShowMarks)
        {
            // 1 marks the player's own summon and 2 marks anyone else's.
            Record.m_Icons[TCreatureHUDRecord::SummonIcon] = Creature.getType() == OwnSummonType ? 1 : 2;
        }
        break;
    default:
        break;
    }
    return Record;
}

} // namespace quelm::worldmap
