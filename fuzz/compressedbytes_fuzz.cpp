#include "shared/compressedbytes.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// Arbitrary bytes into the unpacker: it must not crash, must give either the input unchanged or
// at most the size cap, and must never allocate much beyond the cap (the single-allocation limit
// below makes libFuzzer report any larger request). Small inputs are also packed and must come back.

namespace {

std::vector<char*> extendedArguments;
char mallocLimit[] = "-malloc_limit_mb=96";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int index = 0; index < *argc; ++index)
    {
        if (std::strncmp((*argv)[index], "-malloc_limit_mb=", 17) == 0)
        {
            return 0;
        }
    }
    extendedArguments.assign(*argv, *argv + *argc);
    extendedArguments.push_back(mallocLimit);
    extendedArguments.push_back(nullptr);
    *argc += 1;
    *argv = extendedArguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QByteArray output = shared::unpackCompressedBytes(input);
    if (output != input && output.size() > shared::MaximumUnpackedSize)
    {
        std::abort();
    }
    if (size <= 4096 && shared::unpackCompressedBytes(shared::packCompressedBytes(input)) != input)
    {
        std::abort();
    }
    return 0;
}
