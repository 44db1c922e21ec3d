#pragma once

#include <exception>
#include <string>

namespace quelm::protocol
{

// A server message whose opcode has no message class, refused by a strict processor.
class TUnknownGameserverException : public std::exception
{
public:
    explicit TUnknownGameserverException(int Opcode);
    TUnknownGameserverException(const TUnknownGameserverException& Other);
    TUnknownGameserverException& operator=(const TUnknownGameserverException& Other);
    ~TUnknownGameserverException() override;

    const char* what() const noexcept override;
    int opcode() const;

private:
    int m_Opcode = 0;
    std::string m_Text;
};

} // namespace quelm::protocol
