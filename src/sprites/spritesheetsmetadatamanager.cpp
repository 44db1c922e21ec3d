/*
 * Records which sheet covers which range of sprite ids and finds the sheet for a sprite id. Every
 * sheet is stored in three places at the same index: m_Spritesheets sorted by first id,
 * m_LastSpriteIDs with the matching last ids, and the name in m_Names. addSpritesheet keeps the
 * three in step. Lookups binary-search the last ids and use the hit's index to reach the record.
 * The search relies on last ids rising together with first ids, which holds when sheet ranges do
 * not overlap.
 */
#include "sprites/spritesheetsmetadatamanager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quelm::sprites
{

const QString TSpritesheetsMetadataManager::InvalidSpritesheetID = QStringLiteral("invalid_spritesheet_id");

void TSpritesheetsMetadataManager::addSpritesheet(const TSpritesheetID& Name, quint32 FirstSpriteID,
                                                  quint32 LastSpriteID, qint32 Layout)
{
    // A duplicate name throws before any container is touched, so the three containers keep the
    // same length.
    if (m_Names.count(Name) != 0)
    {
        throw std::invalid_argument("Spritesheet already stored");
    }
    auto pMetadata = std::make_shared<TSpritesheetMetadata>();
    pMetadata->m_Name = Name;
    pMetadata->m_FirstSpriteID = FirstSpriteID;
    pMetadata->m_LastSpriteID = LastSpriteID;
    pMetadata->m_Layout = Layout;

    // Sheets with equal first ids keep their order of addition.
    const auto Position =
        std::upper_bound(m_Spritesheets.begin(), m_Spritesheets.end(), FirstSpriteID,
                         [](quint32 First, const std::shared_ptr<TSpritesheetMetadata>& pSheet)
                         { return First < pSheet->m_FirstSpriteID; });
    // The index is taken from Position before m_Spritesheets grows, because the insert below
    // invalidates that iterator; both vectors get the same slot.
    m_LastSpriteIDs.insert(m_LastSpriteIDs.begin() + (Position - m_Spritesheets.begin()), LastSpriteID);
    m_Spritesheets.insert(Position, pMetadata);
    m_Names.insert(Name);
}

std::vector<QString> TSpritesheetsMetadataManager::spritesheetNames() const
{
    std::vector<QString> Names;
    Names.reserve(m_Spritesheets.size());
    for (const auto& pSheet : m_Spritesheets)
    {
        Names.push_back(pSheet->m_Name);
    }
    return Names;
}

TSpritesheetID TSpritesheetsMetadataManager::spritesheetFileOfSprite(quint32 SpriteID) const
{
    return spritesheetOfSprite(SpriteID).m_Name;
}

TSpritesheetMetadata TSpritesheetsMetadataManager::spritesheetOfSprite(quint32 SpriteID) const
{
    return spritesheetRecordOfSprite(SpriteID);
}

const TSpritesheetMetadata& TSpritesheetsMetadataManager::spritesheetRecordOfSprite(quint32 SpriteID) const
{
    // Built once on first use and returned by reference, so it has to outlive every caller; C++
    // makes this one-time initialisation safe across threads.
    static const TSpritesheetMetadata Invalid = []
    {
        TSpritesheetMetadata Record;
        Record.m_Name = InvalidSpritesheetID;
        Record.m_FirstSpriteID = std::numeric_limits<quint32>::max();
        Record.m_LastSpriteID = std::numeric_limits<quint32>::max();
        Record.m_Layout = 0;
        return Record;
    }();
    // The first last id not below SpriteID marks the only sheet that can cover it. With sheets
    // 1..100 and 101..200 the last ids are {100, 200}: id 150 finds 200 at index 1, and id 250
    // finds the end and gets the invalid record.
    const auto Found = std::lower_bound(m_LastSpriteIDs.begin(), m_LastSpriteIDs.end(), SpriteID);
    if (Found == m_LastSpriteIDs.end())
    {
        return Invalid;
    }
    // Example of a gap: sheets 1..100 and 201..300 with id 150 find last id 300, but 150 is below
    // 201, so the check below answers the invalid record.
    const TSpritesheetMetadata& Sheet = *m_Spritesheets[std::size_t(Found - m_LastSpriteIDs.begin())];
    // The first id is not compared, so a sprite id below a sheet's range still needs this check to
    // keep its grid cell inside the sheet.
    return SpriteID < Sheet.m_FirstSpriteID ? Invalid : Sheet;
}

// Answers true unconditionally; lookups only read the containers.
bool TSpritesheetsMetadataManager::supportsConcurrentReads() const
{
    return true;
}

} // namespace quelm::sprites
