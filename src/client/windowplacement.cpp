/*
 * Turns the main window's current state into the placement record to keep, copying the stored
 * record so that fields the state leaves alone carry over. It also checks a stored rectangle
 * before it is used.
 */
#include "client/windowplacement.h"

namespace quelm::client
{

std::optional<quelm::config::TGameWindowOptions>
placementToStore(const quelm::config::TGameWindowOptions& Stored, Qt::WindowState State,
                 const QRect& Geometry, const QString& ScreenName)
{
    if (State == Qt::WindowMinimized || State == Qt::WindowFullScreen)
    {
        return std::nullopt;
    }
    quelm::config::TGameWindowOptions result = Stored;
    if (!ScreenName.isNull())
    {
        result.clientWindowScreenName = ScreenName;
    }
    // A state that is none of the four named, such as Qt::WindowActive, changes only the screen
    // name.
    if (State == Qt::WindowNoState)
    {
        result.clientWindowGeometry = Geometry;
        result.clientWindowIsMaximized = false;
    }
    else if (State == Qt::WindowMaximized)
    {
        result.clientWindowIsMaximized = true;
    }
    return result;
}

bool isRestorableGeometry(const QRect& Geometry)
{
    return Geometry.width() > 0 && Geometry.height() > 0;
}

} // namespace quelm::client
