/*
 * Translates between the server's imbuing messages and the client. A dialog refresh is converted
 * into slot, imbuement and stock values and stored, and then the dialog is asked to show or
 * refresh. Result-type message dialogs pass their text on, and a close or death message asks to
 * close the dialog. The player's choice is packed into an apply request and emitted for sending,
 * and the handler keeps no state besides the storage pointer.
 */
#include "imbuing/imbuingprotocolmessagehandler.h"

#include "imbuing/imbuingstorage.h"

// The imbuing dialog has a field named like Qt's "slots" keyword macro, which stays lifted to the
// end of this file (nothing here declares Qt slots); sources compiled after it in the same unit
// get it back.
#pragma push_macro("slots")
#undef slots

namespace quelm::imbuing
{

namespace pb = protobuf::protocol;

namespace
{

// A field-by-field copy from the message. The astral source type id is narrowed to 16 bits, and
// the success rate is divided by 100, so 90 becomes 0.9.
TImbuement convertImbuement(const pb::ImbuementData& Data)
{
    TImbuement Imbuement;
    Imbuement.id = Data.id();
    Imbuement.name = QString::fromStdString(Data.name());
    Imbuement.description = QString::fromStdString(Data.description());
    Imbuement.group = QString::fromStdString(Data.group());
    Imbuement.iconId = static_cast<qint32>(Data.icon_id());
    Imbuement.durationSeconds = Data.duration();
    for (const pb::ImbuementAstralSource& Source : Data.astral_sources())
    {
        Imbuement.astralSourcesNeeded.push_back(
            TImbuementAstralSourceAmount{static_cast<quint16>(Source.object().type_id()),
                                         Source.object().amount(), QString::fromStdString(Source.name())});
    }
    Imbuement.goldCost = Data.gold_cost();
    Imbuement.protectionGoldCost = Data.protection_gold_cost();
    Imbuement.successRate = Data.success_rate() / 100.0;
    Imbuement.premiumOnly = Data.premium_only();
    return Imbuement;
}

// Message dialogs of the listed types are shown as imbuing results; any other type is ignored
// here.
bool isImbuingResultDialog(pb::MessageDialogType Type)
{
    switch (Type)
    {
    case pb::MESSAGE_DIALOG_TYPE_IMBUING_0:
    case pb::MESSAGE_DIALOG_TYPE_IMBUING_1:
    case pb::MESSAGE_DIALOG_TYPE_IMBUING_2:
    case pb::MESSAGE_DIALOG_TYPE_IMBUING_3:
    case pb::MESSAGE_DIALOG_TYPE_IMBUING_10:
    case pb::MESSAGE_DIALOG_TYPE_IMBUING_11:
        return true;
    default:
        return false;
    }
}

} // namespace

TImbuingProtocolMessageHandler::TImbuingProtocolMessageHandler(std::shared_ptr<TImbuingStorage> pStorage)
    : m_pStorage(std::move(pStorage))
{
}

TImbuingProtocolMessageHandler::~TImbuingProtocolMessageHandler() = default;

// Only builds and emits the request; the storage is left as it is.
void TImbuingProtocolMessageHandler::applyImbuement(quint8 SlotIndex, quint32 ImbuementId, bool UseProtection)
{
    pb::GameclientMessageApplyImbuement Message;
    Message.set_slot(SlotIndex);
    Message.set_imbuement_id(ImbuementId);
    Message.set_use_protection(UseProtection);
    emit sendApplyImbuement(Message);
}

void TImbuingProtocolMessageHandler::handleImbuingDialogRefreshMessage(
    const pb::GameserverMessageImbuingDialogRefresh& Message)
{
    std::vector<TImbuementSlot> Slots;
    // One slot per message slot, in the server's order; a slot without an imbuement becomes a
    // default TImbuementSlot, empty and with imbuement id 0.
    for (const pb::ImbuementSlotData& Slot : Message.slots())
    {
        if (Slot.has_imbuement())
        {
            Slots.push_back(TImbuementSlot{convertImbuement(Slot.imbuement()), Slot.remaining_duration(),
                                           Slot.clearing_gold_cost(), false});
        }
        else
        {
            Slots.push_back(TImbuementSlot{});
        }
    }
    std::vector<TImbuement> Imbuements;
    for (const pb::ImbuementData& Data : Message.imbuements())
    {
        Imbuements.push_back(convertImbuement(Data));
    }
    TImbuingStorage::TAstralSources Stock;
    for (const pb::InventoryTypeInfo& Entry : Message.astral_sources())
    {
        // Stock entries carry no name; only the needed sources inside the imbuements take names
        // from the message.
        Stock.push_back(
            TImbuementAstralSourceAmount{static_cast<quint16>(Entry.type_id()), Entry.amount(), {}});
    }
    // The storage is filled before the signal is emitted, so receivers of the request read the new
    // data.
    m_pStorage->setImbuingData(static_cast<quint16>(Message.item_type()), Slots, Imbuements, Stock);
    emit requestShowOrRefreshImbuingDialog();
}

void TImbuingProtocolMessageHandler::handleShowMessageDialogMessage(
    const pb::GameserverMessageShowMessageDialog& Message)
{
    if (isImbuingResultDialog(Message.dialog_type()))
    {
        emit requestShowResultDialog(QString::fromStdString(Message.text()));
    }
}

void TImbuingProtocolMessageHandler::handleCloseImbuingDialogMessage(
    const pb::GameserverMessageCloseImbuingDialog&)
{
    emit requestCloseImbuingDialog();
}

// Death closes the dialog the same way a close message does.
void TImbuingProtocolMessageHandler::handleDeadMessage(const pb::GameserverMessageDead&)
{
    emit requestCloseImbuingDialog();
}

} // namespace quelm::imbuing

#pragma pop_macro("slots")
