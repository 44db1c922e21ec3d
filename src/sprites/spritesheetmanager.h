#pragma once

#include "sprites/spritesheettypes.h"

#include <QMap>
#include <QMutex>
#include <QObject>

namespace quelm::sprites
{

// Keeps the compressed bytes of every sheet that the asset files delivered.
class TSpritesheetManager : public QObject
{
    Q_OBJECT

public:
    explicit TSpritesheetManager(QObject* pParent = nullptr);

    // Stores the sheet's bytes; an existing entry of the id is replaced.
    virtual void addCompressedSpritesheet(const TSpritesheetID& ID, const TCompressedSpritesheetPointer& pBytes);
    // The stored bytes of a sheet, empty when it was never added.
    TCompressedSpritesheetPointer compressedSpritesheet(const TSpritesheetID& ID) const;
    int numberOfCompressedSpritesheets() const;

private:
    QMap<TSpritesheetID, TCompressedSpritesheetPointer> m_CompressedSpritesheets;
    mutable QMutex m_Mutex;
};

} // namespace quelm::sprites
