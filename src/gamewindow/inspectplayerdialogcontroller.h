#pragma once

#include "gamewindow/inspectdialogcontrollerbase.h"

namespace quelm::gamewindow
{

// Another player's equipment, slot by slot, and the player's figure.
class TInspectPlayerDialogController : public TInspectDialogControllerBase
{
    Q_OBJECT

public:
    // Slots 1 to 10 (head to hip) come first, then the player's figure.
    static constexpr int EquipmentSlotCount = 10;
    static constexpr int PlayerFigureSlot = 99;

    TInspectPlayerDialogController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                   QQmlEngine* pEngine, QQuickItem* pParentItem);

public slots:
    void closeDialog() override;
    // The text the document composed for the selected entry.
    void copyToClipboarClicked(const QString& Text);

protected:
    void connectToInspection(game::TGameProtocolMessageHandler& Handler) override;
    QList<QObject*> makeInspectObjects(const std::vector<TInspectObjectData>& Entries) const override;
};

} // namespace quelm::gamewindow
