#pragma once

#include "systemsurvey/surveyrecords.h"

#include <cstdint>
#include <vector>

namespace systemsurvey
{

// What the client can learn about the machine: screens, processor, operating system, physical
// memory and graphics adapters. Stateless; no operation throws, and a value the system does not
// give stays 0 or empty.
class TSystemSurveyValueRetriever
{
public:
    virtual ~TSystemSurveyValueRetriever() = default;

    virtual std::vector<TScreenInfo> screenInfo() const;
    virtual TCpuInfo cpuInfo() const;
    virtual TOperatingSystemInfo operatingSystemInfo() const;
    // Bytes of physical memory; 0 when the system does not tell.
    virtual std::uint64_t totalPhysicalMemory() const;
    virtual void processorCounts(std::uint32_t& NumaNodes, std::uint32_t& Packages, std::uint32_t& Cores,
                                 std::uint32_t& LogicalProcessors) const;
    virtual double maximumCpuMhz() const;
    virtual std::vector<TGpuInfo> gpuInfo() const;
};

} // namespace systemsurvey
