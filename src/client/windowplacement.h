#pragma once

#include "config/gamewindowoptions.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <QtCore/QSize>

#include <functional>
#include <optional>

namespace quelm::client {

// The window record to store once the main window has settled: a normal window stores its
// rectangle, a maximised one keeps the stored normal rectangle (so restoring it gives the earlier
// size back). A minimised or full-screen window stores nothing. A null screen name means the
// window has no screen, and the stored name stays.
std::optional<quelm::config::TGameWindowOptions> placementToStore(const quelm::config::TGameWindowOptions& Stored,
                                                                  Qt::WindowState State, const QRect& Geometry,
                                                                  const QString& ScreenName);

// Only a rectangle with a positive width and height is applied to the window.
bool isRestorableGeometry(const QRect& Geometry);

// The scene-graph texture atlas size: starting at the configured size, the smaller side doubles
// (the height when the width is larger, else the width) while both sides stay within 4096 and a
// texture of that size can be made. The configured size when none can.
QSize probeAtlasSize(int Width, int Height, const std::function<bool(int Width, int Height)>& CanCreateTexture);

}  // namespace quelm::client
