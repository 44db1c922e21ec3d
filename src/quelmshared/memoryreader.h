#pragma once

#include <cstddef>
#include <cstdint>

namespace quelm::shared
{

// Reads little-endian primitive values from bytes already in memory, with the same checks as
// TIODeviceReader: every read first makes sure the whole value is there, so a failing read
// consumes nothing and throws the same "not enough bytes available" malformed-input error. A
// parser takes one from TIODeviceReader::memoryReader() for a whole record, instead of one device
// call per value, and then moves the device on by bytesRead().
class TMemoryReader
{
public:
    TMemoryReader(const char* pBytes, std::size_t Count)
        : m_pBegin(reinterpret_cast<const unsigned char*>(pBytes)), m_pPosition(m_pBegin),
          m_pEnd(m_pBegin + Count)
    {
    }

    std::size_t bytesLeft() const { return static_cast<std::size_t>(m_pEnd - m_pPosition); }
    std::size_t bytesRead() const { return static_cast<std::size_t>(m_pPosition - m_pBegin); }

    std::uint8_t readU8()
    {
        ensureBytesLeft(1);
        return *m_pPosition++;
    }
    std::uint16_t readU16() { return static_cast<std::uint16_t>(readLittleEndian(2)); }
    std::uint32_t readU32() { return static_cast<std::uint32_t>(readLittleEndian(4)); }
    std::uint64_t readU64() { return readLittleEndian(8); }
    bool readBool() { return readU8() != 0; }
    // u8 precision P, then u32 V: (V - 2147483647) / 10^P.
    double readDouble();
    // The next Count bytes, stepped over; the pointer stays valid as long as the memory does.
    const char* readBytes(std::size_t Count)
    {
        ensureBytesLeft(Count);
        const unsigned char* pStart = m_pPosition;
        m_pPosition += Count;
        return reinterpret_cast<const char*>(pStart);
    }

private:
    void ensureBytesLeft(std::size_t Count) const
    {
        if (Count > bytesLeft())
        {
            throwNotEnoughBytes();
        }
    }
    std::uint64_t readLittleEndian(std::size_t Width)
    {
        ensureBytesLeft(Width);
        std::uint64_t value = 0;
        for (std::size_t index = 0; index < Width; ++index)
        {
            value |= static_cast<std::uint64_t>(m_pPosition[index]) << (8 * index);
        }
        m_pPosition += Width;
        return value;
    }
    [[noreturn]] static void throwNotEnoughBytes();

    const unsigned char* m_pBegin;
    const unsigned char* m_pPosition;
    const unsigned char* m_pEnd;
};

// The wire's decimal form: an unsigned value centred on 2^31 - 1, scaled down by 10^Precision.
double centredDecimal(std::uint8_t Precision, std::uint32_t Value);

} // namespace quelm::shared
