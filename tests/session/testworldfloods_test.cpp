// The test world's floods: only "flood <name>" orders one, and a name the world does not know is
// refused in the status line with the names it knows, so that a player who mistypes learns them.
#include "testworld/testworldfloods.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace
{

using quelm::testworld::TTestWorldFloods;

TEST(TestWorldFloods, OnlyTheFloodWordOrdersAFloodAndAnUnknownOneIsRefusedWithTheKnownNames)
{
    struct TCase
    {
        const char* words;
        bool handled;
        const char* line;
    };
    const TCase Cases[] = {
        {"hello", false, nullptr},
        {"flood", false, nullptr},
        {"flooding the meadow", false, nullptr},
        {"flood nothing-known", true, "flood refused nothing-known"},
        {"  FLOOD   Nothing-Known ", true, "flood refused nothing-known"},
    };
    for (const TCase& Case : Cases)
    {
        QStringList Lines;
        std::size_t Sent = 0;
        TTestWorldFloods Floods([&Sent](const quelm::test::TServerMessages& Messages)
                                { Sent += Messages.size(); },
                                [&Lines](const QString& Line) { Lines.append(Line); });
        EXPECT_EQ(Floods.handle(QString::fromLatin1(Case.words), quelm::test::TTestPlayer{}), Case.handled)
            << Case.words;
        EXPECT_EQ(Lines, Case.line ? QStringList{QString::fromLatin1(Case.line)} : QStringList{})
            << Case.words;
        EXPECT_EQ(Sent, Case.handled ? 1u : 0u) << Case.words;
    }
}

} // namespace
