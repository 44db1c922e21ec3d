/*
 * Declares the stopwatch resolutions, each valued at its ticks per second, and the abstract
 * interface that a stopwatch implements.
 */
#pragma once

#include <cstdint>

// Ticks per second of a stopwatch.
enum class EStopwatchResolution : std::uint32_t
{
    Seconds = 1,
    Milliseconds = 1000,
    Microseconds = 1000000,
    Nanoseconds = 1000000000
};

class TStopwatchBase
{
public:
    virtual ~TStopwatchBase() = default;

    virtual void reset() = 0;
    virtual void start() = 0;
    virtual std::uint64_t stop() = 0;
    virtual std::uint64_t elapsed() const = 0;
    virtual bool isRunning() const = 0;
    virtual EStopwatchResolution resolution() const = 0;
    // Reads the clock in the stopwatch's own resolution, the unit in which all the other tick
    // values are given.
    virtual std::uint64_t nowTicks() const = 0;
};
