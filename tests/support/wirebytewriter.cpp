#include "wirebytewriter.h"

#include <QtCore/QString>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace quelm::test
{

namespace
{

constexpr std::int64_t doubleBias = 2147483647LL;
constexpr int largestPrecision = 9;

double powerOfTen(int exponent)
{
    double result = 1.0;
    for (int i = 0; i < exponent; ++i)
    {
        result *= 10.0;
    }
    return result;
}

bool fitsBiasedU32(double scaled)
{
    const double biased = scaled + static_cast<double>(doubleBias);
    return biased >= 0.0 && biased <= static_cast<double>(std::numeric_limits<std::uint32_t>::max());
}

} // namespace

TWireByteWriter::TWireByteWriter(QByteArray& target) : m_target(target) {}

void TWireByteWriter::writeU8(std::uint64_t value)
{
    writeLittleEndian(value, 1);
}

void TWireByteWriter::writeU16(std::uint64_t value)
{
    writeLittleEndian(value, 2);
}

void TWireByteWriter::writeU32(std::uint64_t value)
{
    writeLittleEndian(value, 4);
}

void TWireByteWriter::writeU64(std::uint64_t value)
{
    writeLittleEndian(value, 8);
}

void TWireByteWriter::writeBool(bool value)
{
    writeU8(value ? 1 : 0);
}

void TWireByteWriter::writeString(const std::string& utf8Text)
{
    const QByteArray latin1 = QString::fromStdString(utf8Text).toLatin1();
    if (latin1.size() > std::numeric_limits<std::uint16_t>::max())
    {
        throw std::invalid_argument("string longer than a u16 length can count");
    }
    writeU16(static_cast<std::uint64_t>(latin1.size()));
    m_target.append(latin1);
}

void TWireByteWriter::writeDouble(double value)
{
    if (!std::isfinite(value))
    {
        throw std::invalid_argument("a wire double must be finite");
    }
    // The reader divides the unbiased integer by 10^p, so the value comes back exactly when it
    // is the double nearest to (integer / 10^p).
    int lastFitting = -1;
    for (int precision = 0; precision <= largestPrecision; ++precision)
    {
        const double scale = powerOfTen(precision);
        const double scaled = std::round(value * scale);
        if (!fitsBiasedU32(scaled))
        {
            break;
        }
        lastFitting = precision;
        if (scaled / scale == value)
        {
            writeDouble(static_cast<std::uint8_t>(precision),
                        static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled) + doubleBias));
            return;
        }
    }
    if (lastFitting < 0)
    {
        throw std::invalid_argument("double outside the range of the wire form");
    }
    const double scaled = std::round(value * powerOfTen(lastFitting));
    writeDouble(static_cast<std::uint8_t>(lastFitting),
                static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled) + doubleBias));
}

void TWireByteWriter::writeDouble(std::uint8_t precision, std::uint32_t biasedValue)
{
    writeU8(precision);
    writeU32(biasedValue);
}

void TWireByteWriter::writeCoordinate(std::uint64_t x, std::uint64_t y, std::uint64_t z)
{
    writeU16(x);
    writeU16(y);
    writeU8(z);
}

void TWireByteWriter::writeBytes(const QByteArray& bytes)
{
    m_target.append(bytes);
}

int TWireByteWriter::size() const
{
    return m_target.size();
}

void TWireByteWriter::writeLittleEndian(std::uint64_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
    {
        m_target.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace quelm::test
