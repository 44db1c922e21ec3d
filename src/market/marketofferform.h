#pragma once

#include "market/marketoffer.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace quelm::market
{

// The values the market dialog's offer form shows, kept out of the controller so they can be
// checked without a dialog.

// "buy" and "sell", exactly; any other text throws std::invalid_argument "Invalid offer type <text>".
EMarketOfferType marketOfferKindFromText(const QString& OfferTypeString);
// The creation fee as the form shows it: 0 for a price of 0; an amount of 0 counts as one piece.
QString marketOfferCreationFeeText(quint32 Amount, quint32 PiecePrice);
// The coin item is traded in the shop's packets; every other item piece by piece.
qint32 marketTradePacketSize(quint16 AppearanceTypeId, qint32 StoreTradePacketSize);
// Whether an amount may go into an acceptance or a new offer: at least one packet, whole packets
// only, and no more than the maximum. Without a packet size (0 or less) no amount may.
bool isWholePacketAmountWithin(qint64 Amount, qint64 Maximum, qint32 TradePacketSize);

} // namespace quelm::market
