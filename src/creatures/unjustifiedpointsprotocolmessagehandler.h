/*
 * Declares the Qt object whose slots receive the decoded unjustified-points and PvP-situation
 * server messages and forward them to the storage it shares.
 */
#pragma once

#include "protocol/servermessages.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::creatures
{

class TUnjustifiedPointsStorage;

// Writes the server's unjustified points and PvP situation counts into the storage.
class TUnjustifiedPointsProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    explicit TUnjustifiedPointsProtocolMessageHandler(std::shared_ptr<TUnjustifiedPointsStorage> pStorage);
    ~TUnjustifiedPointsProtocolMessageHandler() override;

public slots:
    // Overwrites all seven point values in one storage call.
    void handleUnjustifiedPoints(
        quelm::protobuf::protocol::GameserverMessageUnjustifiedPoints UnjustifiedPointsMessage);
    // Writes only the open-situation count.
    void handlePvpSituations(quelm::protobuf::protocol::GameserverMessagePvpSituations PvpSituationsMessage);

private:
    std::shared_ptr<TUnjustifiedPointsStorage> m_pStorage;
};

} // namespace quelm::creatures
