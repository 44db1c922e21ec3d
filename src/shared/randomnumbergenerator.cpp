#include "shared/randomnumbergenerator.h"

#include <limits>
#include <stdexcept>

namespace shared
{

TRandomNumberGenerator::TRandomNumberGenerator()
{
    std::random_device device;
    m_engine.seed(device());
}

TRandomNumberGenerator::~TRandomNumberGenerator() = default;

std::uint32_t TRandomNumberGenerator::getRandomNumber(std::uint32_t min, std::uint32_t max)
{
    // Checked in every build: a reversed range would otherwise be undefined behaviour of the
    // distribution.
    if (min > max)
    {
        throw std::invalid_argument("Min <= Max");
    }
    if (min == std::numeric_limits<std::uint32_t>::min() && max == std::numeric_limits<std::uint32_t>::max())
    {
        return static_cast<std::uint32_t>(m_engine()) + min;
    }
    std::uniform_int_distribution<std::uint32_t> distribution(min, max);
    return distribution(m_engine);
}

std::int64_t TRandomNumberGenerator::getRandomNumber64(std::int64_t min, std::int64_t max)
{
    if (min > max)
    {
        throw std::invalid_argument("Min <= Max");
    }
    std::uniform_int_distribution<std::int64_t> distribution(min, max);
    return distribution(m_engine);
}

} // namespace shared
