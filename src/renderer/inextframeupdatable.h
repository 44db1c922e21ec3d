#pragma once

#include <QtGlobal>

namespace quelm::renderer
{

// A storage with timed state that is advanced once per frame to the predicted time of the frame.
class INextFrameUpdatable
{
public:
    virtual ~INextFrameUpdatable() = default;
    virtual void advanceToNextFrame(qint64 Time) = 0;
};

} // namespace quelm::renderer
