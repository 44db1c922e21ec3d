#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::network
{

// When the server's bytes reached the client, as opposed to when the client got round to
// handling them. Every look at the socket leaves a mark "the stream up to this byte had arrived
// by now"; a frame arrived at the earliest mark that covers its last byte. A busy client looks
// less often, so its marks are late, never early: a time stamped here is never before the bytes
// really came.
class TFrameArrivalTimes
{
public:
    // The most marks kept; more come only from a client that looks many times between two
    // reads, and then dropping the newest only makes those stamps a little later.
    static constexpr std::size_t MaximumMarks = 64;

    explicit TFrameArrivalTimes(std::shared_ptr<::shared::IClockService> pClock);

    // The stream has arrived up to (not including) byte StreamEnd, counted from the first byte
    // of the connection.
    void noteArrivedUpTo(std::uint64_t StreamEnd);
    // The time the frame that ends before byte FrameEnd had arrived by; marks it covers are
    // spent. A frame no mark covers arrived now.
    std::int64_t takeArrivalOf(std::uint64_t FrameEnd);
    std::size_t markCount() const { return m_Marks.size(); }

private:
    struct TMark
    {
        std::uint64_t streamEnd = 0;
        std::int64_t time = 0;
    };

    std::shared_ptr<::shared::IClockService> m_pClock;
    std::deque<TMark> m_Marks;
};

} // namespace quelm::network
