/*
 * Holds the size and placement of the game window and the minimap zoom as one value, compared
 * field by field.
 */
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <tuple>

namespace quelm::config
{

struct TGameWindowOptions
{
    uint16_t mapWindowHeight = 352;
    QString clientWindowScreenName;
    QRect clientWindowGeometry{0, 0, 0, 0};
    bool clientWindowIsMaximized = false;
    float minimapZoomLevel = 0.0f;

    bool operator==(const TGameWindowOptions& Other) const
    {
        // All five fields take part; the rectangle is compared on its own after the tied fields.
        return std::tie(mapWindowHeight, clientWindowScreenName, clientWindowIsMaximized, minimapZoomLevel) ==
                   std::tie(Other.mapWindowHeight, Other.clientWindowScreenName,
                            Other.clientWindowIsMaximized, Other.minimapZoomLevel) &&
               clientWindowGeometry == Other.clientWindowGeometry;
    }
    bool operator!=(const TGameWindowOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
