#pragma once

#include <stdexcept>

namespace shared
{

// Outside input (a server message, a recording, a file) that breaks its format: a length, count or
// enumeration value out of range, or bytes missing. Kept apart from programming errors so that a
// hostile byte stream ends the session with a log line instead of looking like a fault of ours.
class TMalformedInputException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace shared
