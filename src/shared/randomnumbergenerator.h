#pragma once

#include <cstdint>
#include <memory>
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

// The one generator of the process: the game client installs it at start-up and the animators
// draw their phases from it. A process without a game client (a tool, a test) gets one made on
// first use.
std::shared_ptr<TRandomNumberGenerator> randomNumberGenerator();
void setRandomNumberGenerator(std::shared_ptr<TRandomNumberGenerator> pGenerator);

} // namespace shared
