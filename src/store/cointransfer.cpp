/*
 * Checks a coin transfer before sending. With packet size 25 and 100 transferable, an amount of 75
 * passes and 80 fails.
 */
#include "store/cointransfer.h"

namespace quelm::store
{

bool isSendableCoinTransfer(const QString& Recipient, qint64 Amount, qint64 TransferableCredits,
                            qint64 CreditPacketSize)
{
    // The packet size is tested for being positive before the modulo, so a zero size never reaches
    // the division.
    return !Recipient.trimmed().isEmpty() && CreditPacketSize > 0 && Amount > 0 &&
           Amount % CreditPacketSize == 0 && Amount <= TransferableCredits;
}

} // namespace quelm::store
