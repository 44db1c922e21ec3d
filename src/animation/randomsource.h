#pragma once

#include <memory>

namespace shared
{
class TRandomNumberGenerator;
}

namespace quelm::animation
{

// The process-wide random number generator that the animators draw phases from; the game client
// sets it at start-up. Until then a generator of its own is made on first use.
std::shared_ptr<::shared::TRandomNumberGenerator> randomNumberGenerator();
void setRandomNumberGenerator(std::shared_ptr<::shared::TRandomNumberGenerator> pGenerator);

} // namespace quelm::animation
