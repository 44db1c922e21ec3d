#pragma once

#include <exception>
#include <string>

namespace quelm::protocol
{

// A server message whose opcode has no message class, refused by a strict processor.
class TUnknownGameserverException : public std::exception
{
public:
    explicit TUnknownGameserverException(int opcode);
    TUnknownGameserverException(const TUnknownGameserverException& other);
    TUnknownGameserverException& operator=(const TUnknownGameserverException& other);
    ~TUnknownGameserverException() override;

    const char* what() const noexcept override;
    int opcode() const;

private:
    int m_opcode = 0;
    std::string m_text;
};

} // namespace quelm::protocol
