#pragma once

#include <QObject>

#include <memory>

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::effects
{

class TEffectStorage;

// Shows the tutorial's markers on map fields and removes them again.
class TEffectGameActionHandler : public QObject
{
    Q_OBJECT

public:
    TEffectGameActionHandler(std::shared_ptr<TEffectStorage> pEffectStorage,
                             std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory);

public Q_SLOTS:
    // Connected to the session's router; a failure is logged, never thrown out of the slot.
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void addTutorialMarker(const quelm::input::IGameAction& GameAction);

    std::shared_ptr<TEffectStorage> m_pEffectStorage;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
};

} // namespace quelm::effects
