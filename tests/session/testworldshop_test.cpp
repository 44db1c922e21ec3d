// The test world's shop: what the world logs for a coin transfer it makes and for one it refuses,
// so that a test following the log never takes a refusal for a transfer; and the pictures a player
// sees beside the shop's categories and offers.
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

// Each name its own shape: the pictures differ in which pixels they cover, not only in colour, and
// none fills its square.
TEST(TestWorldShopPictures, EachNameHasAShapeOfItsOwn)
{
    const QStringList Names{"home", "crown", "chest", "helmet", "shield"};
    for (const int Size : {32, 64})
    {
        SCOPED_TRACE(Size);
        QList<QImage> Pictures;
        for (const QString& Name : Names)
        {
            Pictures.append(quelm::testworld::TTestWorldShop::picture(Name, Size));
            ASSERT_EQ(Pictures.last().size(), QSize(Size, Size)) << Name.toStdString();
        }
        for (int A = 0; A < Pictures.size(); ++A)
        {
            int Covered = 0;
            for (int Y = 0; Y < Size; ++Y)
            {
                for (int X = 0; X < Size; ++X)
                {
                    Covered += qAlpha(Pictures[A].pixel(X, Y)) > 0 ? 1 : 0;
                }
            }
            EXPECT_GT(Covered, Size * Size / 5) << Names[A].toStdString();
            EXPECT_LT(Covered, Size * Size * 4 / 5) << Names[A].toStdString();
            for (int B = A + 1; B < Pictures.size(); ++B)
            {
                int ShapeDifference = 0;
                for (int Y = 0; Y < Size; ++Y)
                {
                    for (int X = 0; X < Size; ++X)
                    {
                        ShapeDifference +=
                            (qAlpha(Pictures[A].pixel(X, Y)) > 0) != (qAlpha(Pictures[B].pixel(X, Y)) > 0)
                                ? 1
                                : 0;
                    }
                }
                EXPECT_GT(ShapeDifference, Size * Size / 10)
                    << Names[A].toStdString() << " and " << Names[B].toStdString();
            }
        }
    }
}

} // namespace
