/*
 * Encodes protocol primitives by appending bytes to a QByteArray that the caller owns and the
 * writer holds by reference, so the array must outlive the writer. Every integer width goes
 * through writeLittleEndian, which writes the low bytes first and drops the higher ones. Strings
 * become Latin-1 behind a u16 length. A double becomes a precision byte plus a u32 that holds the
 * scaled, rounded value shifted by a fixed bias. size reports the whole array, including any bytes
 * it held before the writer was made.
 */
#include "wirebytewriter.h"

#include <QtCore/QString>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace quelm::test
{

namespace
{

// Added to the rounded scaled value so that negatives land in u32 range; for example -1.5 at
// precision 1 is -15 and is written as 2147483632.
constexpr std::int64_t doubleBias = 2147483647LL;
constexpr int largestPrecision = 9;

// Repeated multiplication; up to 10^9 every step stays an exactly representable double.
double powerOfTen(int Exponent)
{
    double result = 1.0;
    for (int i = 0; i < Exponent; ++i)
    {
        result *= 10.0;
    }
    return result;
}

// True when the biased value lies in 0 .. 4294967295, so the later cast to u32 neither wraps nor
// overflows.
bool fitsBiasedU32(double Scaled)
{
    const double biased = Scaled + static_cast<double>(doubleBias);
    return biased >= 0.0 && biased <= static_cast<double>(std::numeric_limits<std::uint32_t>::max());
}

} // namespace

TWireByteWriter::TWireByteWriter(QByteArray& Target) : m_Target(Target) {}

void TWireByteWriter::writeU8(std::uint64_t Value)
{
    writeLittleEndian(Value, 1);
}

void TWireByteWriter::writeU16(std::uint64_t Value)
{
    writeLittleEndian(Value, 2);
}

void TWireByteWriter::writeU32(std::uint64_t Value)
{
    writeLittleEndian(Value, 4);
}

void TWireByteWriter::writeU64(std::uint64_t Value)
{
    writeLittleEndian(Value, 8);
}

void TWireByteWriter::writeBool(bool Value)
{
    writeU8(Value ? 1 : 0);
}

void TWireByteWriter::writeString(const std::string& Utf8Text)
{
    const QByteArray latin1 = QString::fromStdString(Utf8Text).toLatin1();
    if (latin1.size() > std::numeric_limits<std::uint16_t>::max())
    {
        throw std::invalid_argument("string longer than a u16 length can count");
    }
    writeU16(static_cast<std::uint64_t>(latin1.size()));
    m_Target.append(latin1);
}

void TWireByteWriter::writeDouble(double Value)
{
    if (!std::isfinite(Value))
    {
        throw std::invalid_argument("a wire double must be finite");
    }
    // The reader divides the unbiased integer by 10^p, so the value comes back exactly when it
    // is the double nearest to (integer / 10^p).
    int lastFitting = -1;
    // Precisions rise until one reproduces Value exactly. For 2.5, precision 0 rounds to 3 and 3
    // != 2.5; precision 1 gives 25 and 25 / 10 == 2.5, so the writer emits precision 1 and
    // 2147483672.
    for (int precision = 0; precision <= largestPrecision; ++precision)
    {
        const double scale = powerOfTen(precision);
        const double scaled = std::round(Value * scale);
        // Higher precisions only scale the value further, so once one overflows, the later ones
        // overflow too.
        if (!fitsBiasedU32(scaled))
        {
            break;
        }
        lastFitting = precision;
        if (scaled / scale == Value)
        {
            writeDouble(static_cast<std::uint8_t>(precision),
                        static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled) + doubleBias));
            return;
        }
    }
    // Reached with -1 only when even precision 0 leaves the biased range.
    if (lastFitting < 0)
    {
        throw std::invalid_argument("double outside the range of the wire form");
    }
    const double scaled = std::round(Value * powerOfTen(lastFitting));
    writeDouble(static_cast<std::uint8_t>(lastFitting),
                static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled) + doubleBias));
}

void TWireByteWriter::writeDouble(std::uint8_t Precision, std::uint32_t BiasedValue)
{
    writeU8(Precision);
    writeU32(BiasedValue);
}

void TWireByteWriter::writeCoordinate(std::uint64_t X, std::uint64_t Y, std::uint64_t Z)
{
    writeU16(X);
    writeU16(Y);
    writeU8(Z);
}

void TWireByteWriter::writeBytes(const QByteArray& Bytes)
{
    m_Target.append(Bytes);
}

int TWireByteWriter::size() const
{
    return m_Target.size();
}

void TWireByteWriter::writeLittleEndian(std::uint64_t Value, int ByteCount)
{
    for (int i = 0; i < ByteCount; ++i)
    {
        // Shifts out one byte per step, lowest first; bits above ByteCount bytes are never
        // written.
        m_Target.append(static_cast<char>((Value >> (8 * i)) & 0xFF));
    }
}

} // namespace quelm::test
