#pragma once

#include <cstdint>

namespace quelm::network::framelimits
{

// A frame starts with a 16-bit size that counts the 4 checksum bytes and the body.
constexpr int HeaderLength = 6;
constexpr int SizeLength = 2;
constexpr int ChecksumLength = 4;
constexpr int MaximumBodyLength = 0xFFFF - ChecksumLength; // 65531
// The length that leads a plain payload inside an encrypted or incoming body.
constexpr int InnerLengthLength = 2;
constexpr int XteaBlockLength = 8;

} // namespace quelm::network::framelimits
