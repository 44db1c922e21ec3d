#pragma once

#include "appearances/appearancetypespritesinfo.h"

namespace quelm::protobuf::appearances
{
class SpriteInfo;
}

namespace quelm::sprites
{
class TSpritesheetsMetadataManager;
}

namespace quelm::appearances
{

// Turns the sprite description of one frame group into its sprite data, locating every sprite
// in its sheet. Safe to call from several threads at once on a filled metadata manager.
TAppearanceTypeSpritesInfo convertSpriteInfo(const protobuf::appearances::SpriteInfo& SpriteInfo,
                                             const sprites::TSpritesheetsMetadataManager& MetadataManager);

} // namespace quelm::appearances
