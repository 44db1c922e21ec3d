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

} // namespace quelm::market
