#include "gamewindow/cooldownprogressdataforqml.h"

#include <algorithm>
#include <limits>

namespace quelm::gamewindow
{

namespace
{

// The bar's document takes plain ints. The server may announce a delay of up to 2^32 - 1 ms: cut
// to 32 bits such a delay would read as negative (no cooldown) or as a few milliseconds, so a
// longer one is held at the largest int and stays shaded instead.
int boundedMilliseconds(std::int64_t Value)
{
    return static_cast<int>(std::clamp<std::int64_t>(Value, 0, std::numeric_limits<int>::max()));
}

} // namespace

TCooldownProgressDataForQML::TCooldownProgressDataForQML(const QString& SourceUrl, std::int64_t Remaining,
                                                         std::int64_t Total, const QString& Tooltip)
    : m_SourceUrl(SourceUrl), m_Remaining(boundedMilliseconds(Remaining)),
      m_Total(boundedMilliseconds(Total)), m_Tooltip(Tooltip)
{
}

void TCooldownProgressDataForQML::restart(std::int64_t Remaining, std::int64_t Total, const QString& Tooltip)
{
    m_Remaining = boundedMilliseconds(Remaining);
    m_Total = boundedMilliseconds(Total);
    m_Tooltip = Tooltip;
    emit progressChanged();
    emit restarted();
}

} // namespace quelm::gamewindow
