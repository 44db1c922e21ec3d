#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "config/optionenumerations.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <vector>

namespace quelm::config
{
struct TBattleListWidgetOptions;
}

namespace quelm::creatures
{

class TCreatureStorage;

// One row of the battle list as the render provider builds it each frame.
struct TBattleListEntry
{
    std::uint32_t creatureId = 0;
    // The creature's battle-list stamp; smaller is older.
    std::uint32_t age = 0;
    QString name;
    appearances::TSpriteInfoPointer pIcon;
    std::uint32_t distance = 0;
    float health = 0.0F;
    bool highlighted = false;
    std::vector<QColor> markColours;
    std::uint8_t summonFlag = 0;
    std::uint8_t reserved = 0;
    std::uint8_t guildFlag = 0;
    std::uint8_t partyFlag = 0;
    std::uint8_t playerKillerMark = 0;
    std::uint8_t riskinessFlag = 0;

    bool operator==(const TBattleListEntry& Other) const;
    bool operator!=(const TBattleListEntry& Other) const { return !(*this == Other); }
};

using TBattleListEntries = std::vector<TBattleListEntry>;

// Drops the rows the options hide; summons always stay. Rows whose creature is gone are dropped too.
void applyBattleListFilter(TBattleListEntries& Entries, const config::TBattleListWidgetOptions& Options,
                           const TCreatureStorage& CreatureStorage);

// Sorts stably by every order of the options, the first order deciding, ties falling back to the
// creature id order the rows were built in.
void sortBattleListEntries(TBattleListEntries& Entries, const config::TBattleListWidgetOptions& Options);

} // namespace quelm::creatures
