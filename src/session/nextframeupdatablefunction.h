#pragma once

#include "renderer/inextframeupdatable.h"

#include <QtCore/QtGlobal>

#include <functional>

namespace quelm::game
{

// Lets a storage whose per-frame operation has its own name take part in the next-frame update.
class TNextFrameUpdatableFunction : public renderer::INextFrameUpdatable
{
public:
    explicit TNextFrameUpdatableFunction(std::function<void(qint64)> Advance) : m_Advance(std::move(Advance))
    {
    }

    void advanceToNextFrame(qint64 Time) override { m_Advance(Time); }

private:
    std::function<void(qint64)> m_Advance;
};

} // namespace quelm::game
