/*
 * Fills the outfit dialog data from the server's outfit message by copying the current look, the
 * mount and the offered lists, then checks the starting outfit and mount against those lists.
 */
#include "game/selectoutfitdialogdata.h"

#include "protocol/servermessages.h"
#include "shared/keptname.h"

#include <QtCore/QCoreApplication>

namespace quelm::game
{

TSelectOutfitDialogData::TSelectOutfitDialogData(
    const protobuf::protocol::GameserverMessageOutfit& OutfitMessage)
{
    const auto& Current = OutfitMessage.outfit();
    outfitType = quint16(Current.outfit_id());
    head = quint8(Current.head());
    torso = quint8(Current.torso());
    legs = quint8(Current.legs());
    detail = quint8(Current.detail());
    addons = quint8(Current.addons());
    mount = quint16(OutfitMessage.mount_id());

    bool OutfitOffered = false;
    for (const auto& Available : OutfitMessage.available_outfits())
    {
        outfits.push_back(TAvailableOutfit{quint16(Available.outfit_id()),
                                           ::shared::keptName(QString::fromStdString(Available.name())),
                                           quint8(Available.addons())});
        OutfitOffered = OutfitOffered || outfits.back().outfitType == outfitType;
    }
    // If the list is empty as well, the outfit becomes 0; the addons are cleared so they never
    // carry over to the substitute outfit.
    if (!OutfitOffered)
    {
        outfitType = outfits.empty() ? 0 : outfits.front().outfitType;
        addons = 0;
    }

    // A placeholder with mount 0 is added only when none are offered, so mounts.front() below
    // always has an entry; for example, no mounts offered and mount 7 leaves just the placeholder,
    // and mount becomes 0.
    if (OutfitMessage.available_mounts().empty())
    {
        mounts.push_back(TAvailableMount{0, qtTrId("outfit_no_mount")});
    }
    bool MountOffered = false;
    for (const auto& Available : OutfitMessage.available_mounts())
    {
        mounts.push_back(TAvailableMount{quint16(Available.outfit_id()),
                                         ::shared::keptName(QString::fromStdString(Available.name()))});
        MountOffered = MountOffered || mounts.back().mount == mount;
    }
    if (!MountOffered)
    {
        mount = mounts.front().mount;
    }
}

} // namespace quelm::game
