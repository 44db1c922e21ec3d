/*
 * Shows another player's inspection as a fixed list: one data object for each equipment slot from
 * 1 to EquipmentSlotCount, then one for the player's figure. Entries land in the slot their
 * category names, and the last entry fills the figure when its appearance is an outfit. Closing
 * also resets the pointing-hand cursor before the base deletes the objects.
 */
#include "gamewindow/inspectplayerdialogcontroller.h"

#include "appearances/outfitappearanceinstance.h"
#include "gamewindow/inspectobjectqmldata.h"
#include "gamewindow/mousecursorcontroller.h"
#include "session/gameprotocolmessagehandler.h"

namespace quelm::gamewindow
{

TInspectPlayerDialogController::TInspectPlayerDialogController(
    std::shared_ptr<config::TClientOptions> pClientOptions, QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TInspectDialogControllerBase(QUrl(QStringLiteral("qrc:/qml/InspectPlayerDialog.qml")),
                                   std::move(pClientOptions), pEngine, pParentItem)
{
}

void TInspectPlayerDialogController::closeDialog()
{
    // A slot under the mouse when the dialog goes leaves no pointing hand behind.
    if (const auto pCursor = TMouseCursorController::current())
    {
        pCursor->setPointingHand(false);
        pCursor->updateCursor();
    }
    TInspectDialogControllerBase::closeDialog();
}

void TInspectPlayerDialogController::connectToInspection(game::TGameProtocolMessageHandler& Handler)
{
    m_Connections.add(connect(&Handler, &game::TGameProtocolMessageHandler::requestOpenInspectPlayerDialog,
                              this, &TInspectPlayerDialogController::receiveInspection));
}

QList<QObject*>
TInspectPlayerDialogController::makeInspectObjects(const std::vector<TInspectObjectData>& Entries) const
{
    QList<QObject*> objects;
    // An empty inspection gives no objects at all, not a set of empty slots.
    if (Entries.empty())
    {
        return objects;
    }
    std::vector<TInspectObjectQMLData*> equipment;
    // Every slot gets an object up front, so slots without an entry still show their background.
    for (int slot = 1; slot <= EquipmentSlotCount; ++slot)
    {
        equipment.push_back(new TInspectObjectQMLData(slot));
    }
    auto* pPlayerFigure = new TInspectObjectQMLData(PlayerFigureSlot);
    for (const TInspectObjectData& entry : Entries)
    {
        // Category 3 lands in equipment[2]; categories outside 1 to 10 are skipped, and a later
        // entry with the same category fills the same object again over the earlier one.
        if (entry.category >= 1 && entry.category <= EquipmentSlotCount)
        {
            equipment[static_cast<std::size_t>(entry.category - 1)]->fillFromEntry(entry);
        }
    }
    // Only the last entry is looked at for the figure; when its appearance is not an outfit the
    // figure object stays unfilled with the PlayerFigureSlot background.
    if (std::dynamic_pointer_cast<appearances::TOutfitAppearanceInstance>(Entries.back().pAppearanceInstance))
    {
        pPlayerFigure->fillFromEntry(Entries.back());
    }
    for (TInspectObjectQMLData* pSlot : equipment)
    {
        objects.append(pSlot);
    }
    // The figure comes last, so a non-empty inspection always yields EquipmentSlotCount + 1
    // objects, 11.
    objects.append(pPlayerFigure);
    return objects;
}

void TInspectPlayerDialogController::copyToClipboarClicked(const QString& Text)
{
    publishClipboardText(Text);
}

} // namespace quelm::gamewindow
