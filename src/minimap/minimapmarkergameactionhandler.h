#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::minimap
{

class TMinimapMarkerStorage;

// Deletes the marker of a delete-marker action; creating and editing go through the marker dialog.
class TMinimapMarkerGameActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit TMinimapMarkerGameActionHandler(std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage);
    ~TMinimapMarkerGameActionHandler() override;

public slots:
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    std::shared_ptr<TMinimapMarkerStorage> m_pMarkerStorage;
};

} // namespace quelm::minimap
