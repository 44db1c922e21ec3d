/*
 * Registers this folder's QML types in the native module at most once per process, using an atomic
 * flag as the guard.
 */
#include "gamewindow/gamewindowqmltypes.h"

#include "gamewindow/playerinventoryandstatuscontroller.h"
#include "gamewindow/preyrenderinfo.h"
#include "qmlcomponents/qmlmoduletypes.h"

#include <QtQml/qqml.h>

#include <atomic>

namespace quelm::gamewindow
{

void registerGameWindowQmlTypes()
{
    static std::atomic<bool> Registered{false};
    // exchange returns the previous value, so only the first caller, even among concurrent ones,
    // sees false and goes on to register.
    if (Registered.exchange(true))
    {
        return;
    }
    qmlRegisterUncreatableType<TPreyRenderInfo>(
        qmlcomponents::QmlModuleUri, qmlcomponents::QmlModuleMajorVersion,
        qmlcomponents::QmlModuleMinorVersion, "PreyRenderInfo",
        QStringLiteral("PreyRenderInfo objects come from native code"));
    qmlRegisterType<TPlayerInventoryAndStatusController>(
        qmlcomponents::QmlModuleUri, qmlcomponents::QmlModuleMajorVersion,
        qmlcomponents::QmlModuleMinorVersion, "TPlayerInventoryAndStatus");
}

} // namespace quelm::gamewindow
