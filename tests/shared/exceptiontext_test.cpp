/*
 * Checks describeCurrentException, which is called inside a catch block and gives what() for
 * standard exceptions and a fixed phrase for anything else.
 */
#include "shared/exceptiontext.h"
#include "shared/malformedinputexception.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

// Runs Throw and describes what it threw from inside catch(...); if nothing is thrown, it returns
// a marker text that no expectation matches.
template <typename TThrow> QString textOf(TThrow Throw)
{
    try
    {
        Throw();
    }
    catch (...)
    {
        return shared::describeCurrentException();
    }
    return QStringLiteral("nothing thrown");
}

TEST(ExceptionText, GivesTheTextOfAnyStandardException)
{
    EXPECT_EQ(textOf([] { throw std::invalid_argument("bad argument"); }), QStringLiteral("bad argument"));
    EXPECT_EQ(textOf([] { throw shared::TMalformedInputException("count too large"); }),
              QStringLiteral("count too large"));
}

TEST(ExceptionText, NamesAnExceptionOutsideTheStandardHierarchyUnknown)
{
    EXPECT_EQ(textOf([] { throw 42; }), QStringLiteral("unknown exception"));
}

TEST(ExceptionText, MalformedInputIsARuntimeError)
{
    // Being a std::runtime_error, it is caught by handlers for that type.
    EXPECT_THROW(throw shared::TMalformedInputException("short"), std::runtime_error);
}

} // namespace
