#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace quelm::store
{

// What a shop view asks the image manager for: an image identifier and the size it shows it at.
struct TImageRequest
{
    QString imageName;
    qint32 width = -1;
    qint32 height = -1;

    bool operator==(const TImageRequest& Other) const
    {
        return imageName == Other.imageName && width == Other.width && height == Other.height;
    }
    bool operator!=(const TImageRequest& Other) const { return !(*this == Other); }
};

} // namespace quelm::store

Q_DECLARE_METATYPE(quelm::store::TImageRequest)
