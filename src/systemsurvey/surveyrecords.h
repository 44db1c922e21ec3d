/*
 * Plain value records that the system survey fills in and passes on, for screens, processor,
 * operating system and graphics adapters. Every field starts at 0, false or empty, and keeps that
 * value when the system does not give it.
 */
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace systemsurvey
{

struct TScreenInfo
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool primary = false;
    // Whole hertz; 0 when the screen reports no usable rate.
    std::int32_t refreshRate = 0;
};

struct TCpuInfo
{
    QString vendor;
    QString brand;
    bool is64BitCapable = false;
    bool hasSSE = false;
    bool hasSSE2 = false;
    std::uint32_t numaNodeCount = 0;
    std::uint32_t packageCount = 0;
    std::uint32_t coreCount = 0;
    std::uint32_t logicalProcessorCount = 0;
    double maximumMhz = 0.0;
};

struct TOperatingSystemInfo
{
    QString platform;
    QString versionName;
    QString additionalInfo; // stays empty
};

struct TGpuInfo
{
    QString name;
    std::int64_t adapterMemory = 0;
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
    QString driverVersion;
};

} // namespace systemsurvey
