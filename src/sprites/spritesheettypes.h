#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace shared
{
class TReadOnlyMemoryBlob;
}

namespace quelm::sprites
{

// A sheet is known by its file name as the asset catalog gives it.
using TSpritesheetID = QString;
using TSpritesheetPointer = std::shared_ptr<QImage>;
using TCompressedSpritesheetPointer = std::shared_ptr<::shared::TReadOnlyMemoryBlob>;

} // namespace quelm::sprites
