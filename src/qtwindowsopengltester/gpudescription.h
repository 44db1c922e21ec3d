#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QVersionNumber>

#include <cstdint>

// The graphics adapter the OpenGL capability test and the GPU blacklist key on. On Linux it is
// read from the first DRM card in sysfs; a machine without one gives the empty description.
struct GpuDescription
{
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t revision = 0;
    uint32_t subSysId = 0;
    QVersionNumber driverVersion;
    QByteArray driverName;
    QByteArray description;

    bool isEmpty() const
    {
        return vendorId == 0 && deviceId == 0 && driverName.isEmpty() && description.isEmpty();
    }
};

// Reads the description of the first adapter below `drmClassDirectory` ("card0", "card1", ...).
GpuDescription readGpuDescription(const QString& DrmClassDirectory = QStringLiteral("/sys/class/drm"));

QDebug operator<<(QDebug Debug, const GpuDescription& Description);
