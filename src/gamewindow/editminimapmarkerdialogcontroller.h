/*
 * Declares the minimap marker dialog controller, which keeps the chosen coordinate from the show
 * request until Ok.
 */
#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "gamewindow/dialogcontrollerbase.h"

#include <memory>

namespace quelm::input
{
class IGameAction;
}
namespace quelm::minimap
{
class TMinimapMarkerStorage;
}

namespace quelm::gamewindow
{

// Creates or edits the marker of one minimap field: a short text and a symbol, stored in the
// client's own marker storage.
class TEditMinimapMarkerDialogController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TEditMinimapMarkerDialogController(std::shared_ptr<minimap::TMinimapMarkerStorage> pMarkerStorage,
                                       QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TEditMinimapMarkerDialogController() override;

    void loadDialogQuickItem() override;
    // Virtual, so a derived class can change how the document is filled and shown.
    virtual void showDialog(const QString& Text, int SymbolID);
    // Virtual, so a derived class can change how the document is torn down.
    virtual void finishDialog();

    const worldmap::TWorldMapCoordinate& coordinate() const { return m_Coordinate; }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onCancelClicked();
    void onOkClicked(const QString& Text, int SymbolID);
    void onControllerFinished();
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    // Receives each marker that Ok produces; it must not be null when Ok is clicked.
    std::shared_ptr<minimap::TMinimapMarkerStorage> m_pMarkerStorage;
    // Set by each create or edit action and read by Ok; it stays default-constructed until the
    // first such action.
    worldmap::TWorldMapCoordinate m_Coordinate;
};

} // namespace quelm::gamewindow
