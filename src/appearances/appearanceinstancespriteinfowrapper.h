#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QtCore/QMetaType>

#include <memory>

namespace quelm::appearances
{

// Carries a sprite info to QML: documents receive a QVariant holding a shared pointer to one of
// these and hand it to the items that draw sprite infos. An empty wrapper draws nothing.
class TAppearanceInstanceSpriteInfoWrapper
{
public:
    TAppearanceInstanceSpriteInfoWrapper() = default;
    explicit TAppearanceInstanceSpriteInfoWrapper(TSpriteInfoPointer pSpriteInfo);

    TSpriteInfoPointer getSpriteInfo() const { return m_pSpriteInfo; }

    // Equal when both sprite infos are empty, or both are set and show the same picture.
    bool operator==(const TAppearanceInstanceSpriteInfoWrapper& Other) const;
    bool operator!=(const TAppearanceInstanceSpriteInfoWrapper& Other) const { return !(*this == Other); }

    // A QVariant holding a shared pointer to a new wrapper of the sprite info.
    static QVariant toVariant(TSpriteInfoPointer pSpriteInfo);

    // Registers the shared-pointer type under the name QML items and queued connections look it up
    // by. Safe to call more than once.
    static void registerMetaType();

private:
    TSpriteInfoPointer m_pSpriteInfo;
};

} // namespace quelm::appearances

Q_DECLARE_METATYPE(std::shared_ptr<quelm::appearances::TAppearanceInstanceSpriteInfoWrapper>)
