// Which coin transfers may go to the server.
#include "store/cointransfer.h"

#include <gtest/gtest.h>

#include <limits>

namespace quelm::store
{
namespace
{

// The cases check that isSendableCoinTransfer accepts a transfer only with a non-blank recipient,
// a positive amount that is a whole number of positive-size packets, and no more than the
// transferable balance. For example, 250 in packets of 25 is ten packets within 260, while 30 is
// one packet plus 5 and is refused.
TEST(CoinTransfer, GoesOutOnlyWithANameAndWholePacketsTheBalanceCovers)
{
    struct TCase
    {
        const char* pName;
        const char* pRecipient;
        qint64 amount;
        qint64 transferable;
        qint64 packetSize;
        bool sendable;
    };
    // The largest qint32 value is used as both amount and balance with packets of 1, so the check
    // must accept it.
    constexpr qint64 Largest = std::numeric_limits<qint32>::max();
    const TCase Cases[] = {
        {"one packet", "Helper", 25, 25, 25, true},
        {"every whole packet", "Helper", 250, 260, 25, true},
        {"blank name", " \t", 25, 250, 25, false},
        {"empty name", "", 25, 250, 25, false},
        {"nothing", "Helper", 0, 250, 25, false},
        {"negative", "Helper", -25, 250, 25, false},
        {"part of a packet", "Helper", 30, 250, 25, false},
        {"more than transferable", "Helper", 275, 260, 25, false},
        {"no packet size", "Helper", 25, 250, 0, false},
        {"negative packet size", "Helper", 25, 250, -25, false},
        {"largest balance", "Helper", Largest, Largest, 1, true},
    };
    for (const TCase& Case : Cases)
    {
        // The case name goes into the failure message, so a failing row can be told apart.
        EXPECT_EQ(isSendableCoinTransfer(QString::fromLatin1(Case.pRecipient), Case.amount, Case.transferable,
                                         Case.packetSize),
                  Case.sendable)
            << Case.pName;
    }
}

} // namespace
} // namespace quelm::store
