/*
 * Builds an asset from its type, folder-relative file name and valid flag, checking none of them.
 */
#include "assets/asset.h"

namespace quelm::assets
{

TAsset::TAsset(EAssetType Type, const QString& File, bool Valid) : m_Type(Type), m_File(File), m_Valid(Valid)
{
}

} // namespace quelm::assets
