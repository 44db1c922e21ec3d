/*
 * Command-line tool that reads a recording script, parses it with TRecordingScript::parse, turns
 * the result into bytes with TRecordingWriter::write and stores them in the output file. It exits
 * with 2 on a wrong argument count and with 1 on an unreadable script, a parse or format error, or
 * a failed write.
 */
#include "recordingwriter/recordingscript.h"
#include "recordingwriter/recordingwriter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

#include <exception>

// quelm-recordingwriter <script> <output file>: writes the recording the script describes.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream error(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
    {
        error << "usage: quelm-recordingwriter <script> <output file>\n";
        return 2;
    }
    QFile scriptFile(arguments.at(1));
    if (!scriptFile.open(QIODevice::ReadOnly))
    {
        error << "quelm-recordingwriter: cannot read " << arguments.at(1) << ": " << scriptFile.errorString()
              << "\n";
        return 1;
    }
    try
    {
        // Parsing and writing both throw std::invalid_argument, which is caught below. The output
        // file is opened only after the whole recording has been built in memory, so a bad script
        // never creates it.
        const QByteArray recording = quelm::recordingwriter::TRecordingWriter::write(
            quelm::recordingwriter::TRecordingScript::parse(QString::fromUtf8(scriptFile.readAll())));
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves an existing output file as it was.
        QSaveFile output(arguments.at(2));
        if (!output.open(QIODevice::WriteOnly) || output.write(recording) != recording.size() ||
            !output.commit())
        {
            error << "quelm-recordingwriter: cannot write " << arguments.at(2) << ": " << output.errorString()
                  << "\n";
            return 1;
        }
    }
    catch (const std::exception& exception)
    {
        error << "quelm-recordingwriter: " << exception.what() << "\n";
        return 1;
    }
    return 0;
}
