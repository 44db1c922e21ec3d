#pragma once

#include <QObject>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}

namespace quelm::protobuf::protocol
{
class GameserverMessageGraphicalEffect;
class GameserverMessageMissileEffect;
} // namespace quelm::protobuf::protocol

namespace quelm::effects
{

class IFieldElevationProvider;
class TEffectStorage;

// Turns the server's effect and missile messages into effect instances in the storage.
class TEffectProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TEffectProtocolMessageHandler(std::shared_ptr<TEffectStorage> pEffectStorage,
                                  std::shared_ptr<IFieldElevationProvider> pWorldMapStorage,
                                  std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
                                  std::shared_ptr<::shared::IClockService> pClock);

public Q_SLOTS:
    // An effect of a type the appearance data does not know is dropped (and logged), never thrown
    // out of the slot.
    void handleGraphicalEffectMessage(
        const quelm::protobuf::protocol::GameserverMessageGraphicalEffect& GraphicalEffectMessage);
    void handleMissileEffectMessage(
        const quelm::protobuf::protocol::GameserverMessageMissileEffect& MissileEffectMessage);

private:
    std::shared_ptr<TEffectStorage> m_pEffectStorage;
    std::shared_ptr<IFieldElevationProvider> m_pWorldMapStorage;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<::shared::IClockService> m_pClock;
};

} // namespace quelm::effects
