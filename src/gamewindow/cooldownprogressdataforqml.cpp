#include "gamewindow/cooldownprogressdataforqml.h"

namespace quelm::gamewindow
{

namespace
{

// Only the low 32 bits are kept, as the bar's document takes plain ints.
int low32Bits(std::int64_t Value)
{
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(Value) & 0xffffffffu));
}

} // namespace

TCooldownProgressDataForQML::TCooldownProgressDataForQML(const QString& SourceUrl, std::int64_t Remaining,
                                                         std::int64_t Total, const QString& Tooltip)
    : m_SourceUrl(SourceUrl), m_Remaining(low32Bits(Remaining)), m_Total(low32Bits(Total)), m_Tooltip(Tooltip)
{
}

} // namespace quelm::gamewindow
