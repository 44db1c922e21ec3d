#pragma once

#include <cstdint>
#include <random>

namespace shared
{

// The client's source of uniform random integers; seeded from the platform's random device, so
// every run draws a different sequence. Not locked: used from the GUI thread only.
class TRandomNumberGenerator
{
public:
    TRandomNumberGenerator();
    virtual ~TRandomNumberGenerator();

    // A value in [min, max], both ends included. Throws std::invalid_argument "Min <= Max" when
    // min > max.
    virtual std::uint32_t getRandomNumber(std::uint32_t Min, std::uint32_t Max);
    virtual std::int64_t getRandomNumber64(std::int64_t Min, std::int64_t Max);

private:
    std::mt19937 m_Engine;
};

} // namespace shared
