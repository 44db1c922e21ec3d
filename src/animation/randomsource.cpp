/*
 * Holds one process-wide generator behind a mutex. randomNumberGenerator makes a default one on
 * its first call if none has been set. setRandomNumberGenerator replaces it, while callers that
 * already hold the old pointer keep using it.
 */
#include "animation/randomsource.h"

#include "shared/randomnumbergenerator.h"

#include <mutex>

namespace quelm::animation
{

namespace
{

std::mutex& generatorMutex()
{
    // Function-local statics exist before their first use, whatever order static initialisation
    // runs in.
    static std::mutex Mutex;
    return Mutex;
}

std::shared_ptr<::shared::TRandomNumberGenerator>& generatorPointer()
{
    static std::shared_ptr<::shared::TRandomNumberGenerator> pGenerator;
    return pGenerator;
}

} // namespace

std::shared_ptr<::shared::TRandomNumberGenerator> randomNumberGenerator()
{
    const std::lock_guard<std::mutex> Lock(generatorMutex());
    auto& pGenerator = generatorPointer();
    if (!pGenerator)
    {
        pGenerator = std::make_shared<::shared::TRandomNumberGenerator>();
    }
    return pGenerator;
}

void setRandomNumberGenerator(std::shared_ptr<::shared::TRandomNumberGenerator> pGenerator)
{
    const std::lock_guard<std::mutex> Lock(generatorMutex());
    // Setting an empty pointer makes the next randomNumberGenerator call create a new default
    // generator.
    generatorPointer() = std::move(pGenerator);
}

} // namespace quelm::animation
