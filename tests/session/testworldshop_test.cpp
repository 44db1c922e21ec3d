// The test world's coin transfers: what the world logs for a transfer it makes and for one it
// refuses, so that a test following the log never takes a refusal for a transfer.
#include "support/testhttpserver.h"
#include "testworld/testworldshop.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtCore/QtEndian>

namespace
{

using quelm::testworld::TTestWorldShop;

constexpr std::uint8_t TransferOpcode = 239;

// The message as the client writes it: the opcode, the recipient's name and the amount.
QByteArray transferMessage(const QByteArray& Recipient, std::uint32_t Amount)
{
    QByteArray Message(1, char(TransferOpcode));
    char Length[2];
    qToLittleEndian<std::uint16_t>(std::uint16_t(Recipient.size()), Length);
    Message.append(Length, 2);
    Message.append(Recipient);
    char Value[4];
    qToLittleEndian<std::uint32_t>(Amount, Value);
    Message.append(Value, 4);
    return Message;
}

TEST(TestWorldShop, LogsARefusedCoinTransferAsRefusedWithItsReason)
{
    struct TCase
    {
        const char* name;
        const char* recipient;
        std::uint32_t amount;
        const char* line;
    };
    const TCase Cases[] = {
        {"to nobody of that name", "Nobody", 25,
         "refused transfer of 25 coins to Nobody: A character with this name does not exist."},
        {"no coins", "Helper", 0, "refused transfer of 0 coins to Helper: You cannot give that many coins."},
        {"not whole packets", "Helper", 30,
         "refused transfer of 30 coins to Helper: You cannot give that many coins."},
        {"more than may be given", "Helper", 525,
         "refused transfer of 525 coins to Helper: You cannot give that many coins."},
        {"made", "Helper", 25, "transfer of 25 coins to Helper"},
    };
    for (const TCase& Case : Cases)
    {
        quelm::test::TTestHttpServer Images;
        QStringList Lines;
        TTestWorldShop Shop([](const quelm::test::TServerMessages&) {},
                            [&Lines](const QString& Line) { Lines.append(Line); }, Images);
        EXPECT_TRUE(Shop.handleClientMessage(TransferOpcode, transferMessage(Case.recipient, Case.amount)));
        EXPECT_EQ(Lines, QStringList{QString::fromLatin1(Case.line)}) << Case.name;
    }
}

} // namespace
