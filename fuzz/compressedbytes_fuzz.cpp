#include "shared/compressedbytes.h"

#include "fuzzsupport.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Arbitrary bytes into the unpacker: it must not crash, must give either the input unchanged or
// at most the size cap, and must never allocate much beyond the cap (the single-allocation limit
// below makes libFuzzer report any larger request). Small inputs are also packed and must come back.

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return quelm::fuzz::addDefaultMallocLimit(argc, argv, 96);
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
