/*
 * Checks that the duration aliases convert into a 64-bit millisecond count and that their Qt meta
 * types, registered twice, are known under their qualified names and survive a QVariant round
 * trip.
 */
#include "shared/durations.h"

#include <QtCore/QMetaType>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

TEST(Durations, MillisecondsAreAnEightByteCount)
{
    // A size change breaks the build here, not just the test.
    static_assert(sizeof(shared::TMilliseconds) == 8);
    EXPECT_EQ(shared::TMilliseconds(shared::TSeconds(3)).count(), 3000);
}

TEST(Durations, RegisteredUnderTheirQualifiedNames)
{
    shared::registerDurationMetaTypes();
    shared::registerDurationMetaTypes();
    for (const char* name : {"::shared::TMilliseconds", "::shared::TMicroseconds", "::shared::TSeconds"})
    {
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
    }
    const QVariant value = QVariant::fromValue(shared::TMilliseconds(42));
    EXPECT_EQ(value.value<shared::TMilliseconds>().count(), 42);
}
