#pragma once

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace quelm::protobuf::protocol
{
class GameserverMessageOutfit;
}

namespace quelm::game
{

// What the outfit dialog starts with and offers. A starting outfit or mount that is not on offer is
// replaced by the first one that is.
struct TSelectOutfitDialogData
{
    struct TAvailableOutfit
    {
        quint16 outfitType = 0;
        QString name;
        quint8 addons = 0;
    };
    struct TAvailableMount
    {
        quint16 mount = 0;
        QString name;
    };

    explicit TSelectOutfitDialogData(const protobuf::protocol::GameserverMessageOutfit& OutfitMessage);

    quint16 outfitType = 0;
    quint8 head = 0;
    quint8 torso = 0;
    quint8 legs = 0;
    quint8 detail = 0;
    quint8 addons = 0;
    quint16 mount = 0;
    std::vector<TAvailableOutfit> outfits;
    std::vector<TAvailableMount> mounts;
};

} // namespace quelm::game
