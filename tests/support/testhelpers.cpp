/*
 * Test utilities: a wait that runs the Qt event loop until a real-time deadline passes, hex
 * parsing that skips spaces, and an image path named after the renderer.
 */
#include "support/testhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>

namespace quelm::test
{

bool waitUntil(const std::function<bool()>& Done, int TimeoutMilliseconds)
{
    QDeadlineTimer deadline(TimeoutMilliseconds);
    while (!Done())
    {
        if (deadline.hasExpired())
        {
            return false;
        }
        // Handles pending events for at most 10 ms per pass, so Done and the deadline are checked
        // often even when events keep arriving.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QByteArray fromHex(const char* pHexDigits)
{
    QByteArray digits(pHexDigits);
    digits.replace(' ', QByteArray());
    return QByteArray::fromHex(digits);
}

QString drawingArtifactPath(const QString& Directory, const QString& Name)
{
    // Falls back to "default" when QUELM_TEST_RENDERER is unset, so each renderer writes its own
    // file.
    const QString Renderer = qEnvironmentVariable("QUELM_TEST_RENDERER", QStringLiteral("default"));
    QDir().mkpath(Directory);
    return QDir(Directory).filePath(QStringLiteral("%1-%2.png").arg(Name, Renderer));
}

} // namespace quelm::test
