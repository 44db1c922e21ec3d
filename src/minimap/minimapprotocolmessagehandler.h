#pragma once

#include "protocol/servermessages.h"

#include <QtCore/QObject>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::minimap
{

class TMinimapMarkerStorage;

// Turns the markers that the server places on the minimap into markers of the marker storage,
// stamped with their arrival time so that the view can make them stand out.
class TMinimapProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TMinimapProtocolMessageHandler(std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage,
                                   std::shared_ptr<::shared::IClockService> pClock);
    ~TMinimapProtocolMessageHandler() override;

public slots:
    virtual void handleAutomapFlagMessage(
        const quelm::protobuf::protocol::GameserverMessageAutomapFlag& AutomapFlagMessage);

private:
    std::shared_ptr<TMinimapMarkerStorage> m_pMarkerStorage;
    std::shared_ptr<::shared::IClockService> m_pClock;
};

} // namespace quelm::minimap
