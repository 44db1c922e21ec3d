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
// stamped with their arrival time so that the view can make them stand out. The marker file holds
// the player's own markers too, so what a server adds is capped to keep that file loadable: a
// description is cut to the marker dialog's length, and a marker on a new field is refused once
// the storage holds the cap's number of markers. A server marker never replaces a marker the player
// set on that field.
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
    // A server that floods markers is reported once per session, not once per marker.
    bool m_RefusalReported = false;
};

} // namespace quelm::minimap
