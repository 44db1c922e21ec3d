#pragma once

#include "config/gamewindowoptions.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <optional>

namespace quelm::client
{

// The window record to store once the main window has settled: a normal window stores its
// rectangle, a maximised one keeps the stored normal rectangle (so restoring it gives the earlier
// size back). A minimised or full-screen window stores nothing. A null screen name means the
// window has no screen, and the stored name stays.
std::optional<quelm::config::TGameWindowOptions>
placementToStore(const quelm::config::TGameWindowOptions& Stored, Qt::WindowState State,
                 const QRect& Geometry, const QString& ScreenName);

// Only a rectangle with a positive width and height is applied to the window.
bool isRestorableGeometry(const QRect& Geometry);

} // namespace quelm::client
