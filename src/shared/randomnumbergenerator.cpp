/*
 * Provides the process-wide random number generator and the generator itself, a Mersenne Twister
 * seeded once from std::random_device. A mutex guards the shared pointer, so lazy creation and
 * replacement through setRandomNumberGenerator do not race; drawing numbers takes no lock. Callers
 * hold a shared_ptr, so a generator that has been swapped out stays alive while someone still uses
 * it.
 */
#include "shared/randomnumbergenerator.h"

#include <limits>
#include <mutex>
#include <stdexcept>

namespace shared
{

namespace
{

std::mutex& generatorMutex()
{
    static std::mutex Mutex;
    return Mutex;
}

std::shared_ptr<TRandomNumberGenerator>& generatorPointer()
{
    static std::shared_ptr<TRandomNumberGenerator> pGenerator;
    return pGenerator;
}

} // namespace

std::shared_ptr<TRandomNumberGenerator> randomNumberGenerator()
{
    const std::lock_guard<std::mutex> Lock(generatorMutex());
    auto& pGenerator = generatorPointer();
    // A null pointer, including one passed to setRandomNumberGenerator, is replaced with a fresh
    // generator on the next call.
    if (!pGenerator)
    {
        pGenerator = std::make_shared<TRandomNumberGenerator>();
    }
    return pGenerator;
}

void setRandomNumberGenerator(std::shared_ptr<TRandomNumberGenerator> pGenerator)
{
    const std::lock_guard<std::mutex> Lock(generatorMutex());
    generatorPointer() = std::move(pGenerator);
}

TRandomNumberGenerator::TRandomNumberGenerator()
{
    std::random_device device;
    m_Engine.seed(device());
}

TRandomNumberGenerator::~TRandomNumberGenerator() = default;

std::uint32_t TRandomNumberGenerator::getRandomNumber(std::uint32_t Min, std::uint32_t Max)
{
    // Checked in every build: a reversed range would otherwise be undefined behaviour of the
    // distribution.
    if (Min > Max)
    {
        throw std::invalid_argument("Min <= Max");
    }
    // For the full 32-bit range, one engine draw is taken directly, since mt19937 already yields
    // every 32-bit value uniformly; Min is 0 here, so the addition changes nothing.
    if (Min == std::numeric_limits<std::uint32_t>::min() && Max == std::numeric_limits<std::uint32_t>::max())
    {
        return static_cast<std::uint32_t>(m_Engine()) + Min;
    }
    std::uniform_int_distribution<std::uint32_t> distribution(Min, Max);
    return distribution(m_Engine);
}

std::int64_t TRandomNumberGenerator::getRandomNumber64(std::int64_t Min, std::int64_t Max)
{
    if (Min > Max)
    {
        throw std::invalid_argument("Min <= Max");
    }
    // The distribution itself covers spans wider than the engine's 32-bit output.
    std::uniform_int_distribution<std::int64_t> distribution(Min, Max);
    return distribution(m_Engine);
}

} // namespace shared
