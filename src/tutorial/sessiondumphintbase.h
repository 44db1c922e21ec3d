#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::tutorial
{

// The kinds of hint; the numbers are those the tutorial session and the processor test for.
enum ESessiondumpHintType : std::int32_t
{
    SessiondumpHintCondition = 1,
    SessiondumpHintSkipTo = 2,
    SessiondumpHintSwitchChannel = 3,
    SessiondumpHintTutorialProgress = 4,
};

// One step of the tutorial, due at a moment of the recording (milliseconds in the recording's own
// time base). A hint goes from pending to done once and never back.
class TSessiondumpHintBase
{
public:
    explicit TSessiondumpHintBase(std::int32_t Type);
    virtual ~TSessiondumpHintBase();

    virtual std::int32_t type() const;
    virtual std::int64_t timestamp() const;
    virtual void setTimestamp(std::int64_t Timestamp);
    virtual bool isDone() const;
    virtual void setDone();
    // What to publish now; asking may move the hint on (a publishing hint is done afterwards).
    virtual std::vector<std::shared_ptr<input::IGameAction>> gameActionsToPublish() = 0;

protected:
    TSessiondumpHintBase(const TSessiondumpHintBase&) = default;
    TSessiondumpHintBase& operator=(const TSessiondumpHintBase&) = default;

private:
    std::int64_t m_Timestamp = 0;
    std::int32_t m_Type;
    bool m_Done = false;
};

} // namespace quelm::tutorial
