#pragma once

#include "appearances/appearancecategory.h"
#include "appearances/appearancetype.h"

namespace quelm::protobuf::appearances
{
class Appearance;
}

namespace quelm::sprites
{
class TSpritesheetsMetadataManager;
}

namespace quelm::appearances
{

// Turns one entry of the appearance data into its type. Throws std::runtime_error
// "unhandled enum value" for a market category or profession outside the handled ones.
TAppearanceType convertAppearanceType(EAppearanceCategory Category,
                                      const protobuf::appearances::Appearance& Appearance,
                                      const sprites::TSpritesheetsMetadataManager& MetadataManager);

} // namespace quelm::appearances
