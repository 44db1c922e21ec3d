#pragma once

#include "shared/refreshgate.h"

#include <functional>
#include <optional>
#include <utility>

namespace shared
{

// Keeps the last of the values given in one turn of the event loop and hands it to an action when
// the loop turns again: of a burst of server messages that each replace what a window shows (a
// dialog, an offer list), only the last is built.
template <class TValue> class TLastPerTurn
{
public:
    explicit TLastPerTurn(std::function<void(TValue)> Action) : m_Action(std::move(Action)) {}

    // Replaces a value given earlier in this turn.
    void post(TValue Value)
    {
        m_Value = std::move(Value);
        m_Turn.request();
    }
    // Where frames are drawn, a value posted after one was handed on for this frame waits for the next.
    void setDrawnFrames(TDrawnFrames* pFrames) { m_Turn.setDrawnFrames(pFrames); }
    // Hands a posted value on at once (for a reader that needs it done now); nothing when none is.
    void runIfPosted() { m_Turn.runIfRequested(); }
    bool isPosted() const { return m_Turn.isRequested(); }
    // Forgets a posted value, for a state the value has been made pointless for.
    void cancel()
    {
        m_Turn.cancel();
        m_Value.reset();
    }

private:
    void run()
    {
        std::optional<TValue> Value = std::move(m_Value);
        m_Value.reset();
        if (Value)
        {
            m_Action(std::move(*Value));
        }
    }

    std::function<void(TValue)> m_Action;
    std::optional<TValue> m_Value;
    TRefreshGate m_Turn{[this] { run(); }};
};

} // namespace shared
