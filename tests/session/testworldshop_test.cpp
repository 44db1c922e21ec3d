// The test world's shop pictures: what a player sees beside the shop's categories and offers.
#include "testworld/testworldshop.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace
{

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
