#pragma once

#include <QtCore/QObject>

#include <functional>

namespace shared
{

// Gathers the requests of one turn of the event loop into one run of an action: a burst of server
// messages that each ask for a refresh costs one refresh, when the loop turns again, instead of one
// per message over every entry.
class TOncePerTurn : public QObject
{
public:
    explicit TOncePerTurn(std::function<void()> Action, QObject* pParent = nullptr);
    ~TOncePerTurn() override;

    // Asks for a run at the next turn of the event loop; more requests before it add nothing. An
    // exception of that run is logged there; one of runIfRequested reaches its caller.
    void request();
    // Runs a requested action at once (for a reader that needs it done now); nothing when none is.
    void runIfRequested();
    bool isRequested() const;
    // Forgets a request, for a state the action has been made pointless for.
    void cancel();

private:
    std::function<void()> m_Action;
    bool m_Requested = false;
};

} // namespace shared
