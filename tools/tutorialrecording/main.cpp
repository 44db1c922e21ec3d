/*
 * Command-line entry that reads a recording script, converts it with
 * TTutorialRecordingScript::write and saves the result. It exits with 2 on wrong usage, with 1 on
 * any read, script or write failure, and with 0 on success.
 */
#include "tutorialrecordingscript.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

#include <exception>

// quelm-tutorialrecording <script.json> <output file>: writes the tutorial's recording.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream error(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
    {
        error << "usage: quelm-tutorialrecording <script.json> <output file>\n";
        return 2;
    }
    QFile scriptFile(arguments.at(1));
    if (!scriptFile.open(QIODevice::ReadOnly))
    {
        error << "quelm-tutorialrecording: cannot read " << arguments.at(1) << ": "
              << scriptFile.errorString() << "\n";
        return 1;
    }
    try
    {
        const QByteArray recording =
            quelm::tutorialrecording::TTutorialRecordingScript::write(scriptFile.read(16 * 1024 * 1024));
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any existing output as it was.
        QSaveFile output(arguments.at(2));
        if (!output.open(QIODevice::WriteOnly) || output.write(recording) != recording.size() ||
            !output.commit())
        {
            error << "quelm-tutorialrecording: cannot write " << arguments.at(2) << ": "
                  << output.errorString() << "\n";
            return 1;
        }
    }
    catch (const std::exception& exception)
    {
        error << "quelm-tutorialrecording: " << exception.what() << "\n";
        return 1;
    }
    return 0;
}
