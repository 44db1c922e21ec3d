/*
 * Defines the market offer record with its kind and state codes, and a field-by-field equality
 * that tells whether an incoming offer differs from a listed one.
 */
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace quelm::market
{

enum EMarketOfferType : qint32
{
    MarketOfferTypeBuy = 0,
    MarketOfferTypeSell = 1,
};

enum EMarketOfferState : quint8
{
    MarketOfferStateActive = 0,
    MarketOfferStateCancelled = 1,
    MarketOfferStateExpired = 2,
    MarketOfferStateAccepted = 3,
};

// One offer; terminationTimestamp and counter together identify it.
struct TMarketOffer
{
    // An offer side puts this in the high 32 bits of its identity key and the counter in the low
    // ones.
    quint32 terminationTimestamp = 0;
    quint32 counter = 0;
    qint32 kind = MarketOfferTypeBuy;
    quint32 appearanceTypeId = 0;
    quint32 amount = 0;
    quint32 piecePrice = 0;
    quint8 state = MarketOfferStateActive;
    QString characterName;
};

// Every field counts, the character name included; a merge treats an offer equal in all of them as
// unchanged and emits nothing.
inline bool operator==(const TMarketOffer& Left, const TMarketOffer& Right)
{
    return Left.terminationTimestamp == Right.terminationTimestamp && Left.counter == Right.counter &&
           Left.kind == Right.kind && Left.appearanceTypeId == Right.appearanceTypeId &&
           Left.amount == Right.amount && Left.piecePrice == Right.piecePrice && Left.state == Right.state &&
           Left.characterName == Right.characterName;
}
inline bool operator!=(const TMarketOffer& Left, const TMarketOffer& Right)
{
    return !(Left == Right);
}

} // namespace quelm::market
