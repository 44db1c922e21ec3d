#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace quelm::store
{

// Whether a coin transfer may go to the server: a recipient that is not blank and an amount of one
// or more whole packets that the transferable coins cover. A packet size of 0 or less allows none.
bool isSendableCoinTransfer(const QString& Recipient, qint64 Amount, qint64 TransferableCredits,
                            qint64 CreditPacketSize);

} // namespace quelm::store
