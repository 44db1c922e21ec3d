#pragma once

#include <exception>

namespace quelm::network
{

// A frame whose body does not match its checksum: the stream can no longer be trusted.
class TInvalidAdler32ChecksumException : public std::exception
{
public:
    const char* what() const noexcept override;
};

} // namespace quelm::network
