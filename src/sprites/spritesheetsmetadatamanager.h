#pragma once

#include "sprites/spritesheetmetadata.h"

#include <QString>

#include <memory>
#include <set>
#include <vector>

namespace quelm::sprites
{

// Which sheet holds which sprite id; filled from the asset catalog, read-only afterwards.
class TSpritesheetsMetadataManager
{
public:
    using Pointer = std::shared_ptr<TSpritesheetsMetadataManager>;

    static const QString InvalidSpritesheetID;

    virtual ~TSpritesheetsMetadataManager() = default;

    // Throws std::invalid_argument "Spritesheet already stored" for a known name and changes nothing.
    virtual void addSpritesheet(const TSpritesheetID& Name, quint32 FirstSpriteID, quint32 LastSpriteID,
                                qint32 Layout);
    virtual std::vector<QString> spritesheetNames() const;
    virtual TSpritesheetID spritesheetFileOfSprite(quint32 SpriteID) const;
    // The sheet record, or the "invalid_spritesheet_id" record when no sheet covers the id.
    virtual TSpritesheetMetadata spritesheetOfSprite(quint32 SpriteID) const;
    // The filled manager is only read, so several threads may ask at once.
    virtual bool supportsConcurrentReads() const;
    // What spritesheetOfSprite answers, without a copy: the appearance data asks for every sprite.
    const TSpritesheetMetadata& spritesheetRecordOfSprite(quint32 SpriteID) const;

private:
    std::set<QString> m_Names;
    std::vector<std::shared_ptr<TSpritesheetMetadata>> m_Spritesheets;
    // The last sprite ids of m_Spritesheets in the same order, searched without following a pointer
    // per step.
    std::vector<quint32> m_LastSpriteIDs;
};

using TSpritesMetadataManagerPointer = TSpritesheetsMetadataManager::Pointer;

} // namespace quelm::sprites
