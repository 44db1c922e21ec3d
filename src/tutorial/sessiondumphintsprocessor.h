#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QObject>

#include <cstdint>
#include <memory>

namespace quelm::tutorial
{

class TSessiondumpHintBase;
class TSessiondumpHints;

// Runs the hints script against the tutorial replay. The session holds the replay at the current
// hint's timestamp, asks isCurrentHintDue and lets processDueHints publish; the session's router
// hands every game action back through handleGameAction, where a waiting condition recognises
// the player's action and a skip-to passes over the hints it jumps.
class TSessiondumpHintsProcessor : public QObject
{
    Q_OBJECT

public:
    explicit TSessiondumpHintsProcessor(std::shared_ptr<TSessiondumpHints> pHints);
    ~TSessiondumpHintsProcessor() override;

    // The first hint not yet done, or none when the script is finished.
    std::shared_ptr<TSessiondumpHintBase> currentHint() const;
    bool isCurrentHintDue(std::int64_t ReplayTime) const;
    // Publishes the actions of every due hint in order, and stops at a hint that is not done
    // afterwards (a condition waiting for the player).
    void processDueHints(std::int64_t ReplayTime);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    // Called by Qt from the session's router; never throws.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void refreshCurrentHint();

    std::shared_ptr<TSessiondumpHints> m_pHints;
    std::shared_ptr<TSessiondumpHintBase> m_pCurrentHint;
};

} // namespace quelm::tutorial
