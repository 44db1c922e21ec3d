// The filter that lets the end-to-end tests fail on the client's QML warnings.
#include "clientinstallation.h"

#include <gtest/gtest.h>

namespace
{

// The input is built from a table of sample log lines, each tagged with whether the filter should
// keep it, so input and expectation cannot drift apart.
TEST(ClientLogQmlWarnings, PicksTheEnginesLinesAndNothingElse)
{
    struct TLine
    {
        const char* m_pText;
        bool m_IsQmlWarning;
    };
    // Each entry keeps its timestamp prefix, since the filter matches anywhere in the line and
    // does not strip that prefix.
    const TLine Lines[] = {
        {"[ 02:03:04,100 ] qrc:/qml/benchmark.qml:26: TypeError: Cannot read property 'x' of null", true},
        {"[ 02:03:04,101 ] qrc:/qmlcomponents/QuelmFrame4Pic.qml:12:5: QML Image: Cannot open: x.png", true},
        {"[ 02:03:04,102 ] file:///tmp/a/b.qml:3: ReferenceError: chat is not defined", true},
        {"[ 02:03:04,103 ] <Unknown File>: QML Connections: Cannot assign to non-existent property", true},
        {"[ 02:03:04,104 ] QQmlComponent: Component is not ready", true},
        {"[ 02:03:04,105 ] QQmlExpression: depends on non-NOTIFYable properties:", true},
        {"[ 02:03:04,106 ] Game window created", false},
        {"[ 02:03:04,107 ] No picture for hotkey object 7876", false},
        {"[ 02:03:04,108 ] Loaded appearances.dat from the assets", false},
        // As the output shows it, coloured and after the log has been closed.
        {"\x1b[0mqrc:/qml/MapWindowPane.qml:98: TypeError: Cannot read property 'top' of undefined", true},
    };
    QByteArray Log;
    QStringList Expected;
    for (const TLine& Line : Lines)
    {
        // Every line ends with "\n", so the final split yields one trailing empty line that must
        // match nothing.
        Log += QByteArray(Line.m_pText) + "\n";
        if (Line.m_IsQmlWarning)
        {
            // The expectation drops only the colour escape, just as qmlWarningLines does; the
            // timestamps stay in the expected text.
            Expected.append(QString::fromUtf8(Line.m_pText).remove(QStringLiteral("\x1b[0m")));
        }
    }
    // The comparison is ordered, so the filter must keep the warnings in the order they appear in
    // the input.
    EXPECT_EQ(quelm::test::qmlWarningLines(Log), Expected);
    // Empty input must give an empty list, not a single empty line.
    EXPECT_TRUE(quelm::test::qmlWarningLines(QByteArray()).isEmpty());
}

} // namespace
