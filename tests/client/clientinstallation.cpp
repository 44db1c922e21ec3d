/*
 * Builds a throw-away client installation in a temporary directory, starts the client there and
 * gathers the QML warnings it wrote. The constructor copies the built executable, the catalogue
 * and the resource file into the bin folder and writes generated assets beside it; its result is
 * recorded as validity rather than thrown. start() runs the client with the installation as its
 * working directory. qmlWarnings() reads log/client.log under that directory, joins it with the
 * process output and filters both through qmlWarningLines.
 */
#include "clientinstallation.h"

#include "assetgenerator/assetgenerator.h"

#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>

namespace quelm::test
{

TClientInstallation::TClientInstallation(const QStringList& LeaveOut)
{
    const QDir built(QStringLiteral(QUELM_CLIENT_BIN_DIR));
    // Without the temporary directory or its bin folder, m_Valid stays false and nothing is copied
    // or generated.
    if (!m_Directory.isValid() || !QDir(m_Directory.path()).mkpath(QStringLiteral("bin")))
    {
        return;
    }
    m_Valid = true;
    for (const QString& name : {QStringLiteral("quelm-client"), QStringLiteral("client.en"),
                                QStringLiteral("graphics_resources.rcc")})
    {
        if (!LeaveOut.contains(name))
        {
            // Because of the &&, once one copy fails the remaining files are not copied at all;
            // QFile::copy also fails when the target already exists.
            m_Valid = m_Valid && QFile::copy(built.filePath(name), filePath(QStringLiteral("bin/") + name));
        }
    }
    // A client without its asset files asks the launcher to repair them and ends.
    if (!LeaveOut.contains(QStringLiteral("assets")))
    {
        // The generator's result is not checked, so m_Valid says nothing about the asset files.
        quelm::assetgenerator::TAssetGenerator().writeTo(filePath(QStringLiteral("assets")));
    }
}

void TClientInstallation::start(QProcess& Process, const QStringList& Arguments,
                                const QStringList& Environment) const
{
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : Environment)
    {
        // The split is at the first '=' only, so "A=b=c" sets A to "b=c" and values may themselves
        // hold '='.
        const int separator = entry.indexOf(QLatin1Char('='));
        processEnvironment.insert(entry.left(separator), entry.mid(separator + 1));
    }
    Process.setProcessEnvironment(processEnvironment);
    // With stdout and stderr merged, the bytes a caller later reads and hands to qmlWarnings hold
    // both streams.
    Process.setProcessChannelMode(QProcess::MergedChannels);
    // The working directory is the installation root, the client's base folder, so relative paths
    // such as log/ and conf/ resolve inside it.
    Process.setWorkingDirectory(baseDirectory());
    Process.start(executable(), Arguments);
}

QStringList TClientInstallation::qmlWarnings(const QByteArray& ProcessOutput) const
{
    QFile log(filePath(QStringLiteral("log/client.log")));
    // A missing or unreadable log yields empty text, and then only the process output is scanned.
    QByteArray text = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    // The '\n' keeps the log's last line from fusing with the output's first line into one line
    // that neither alone would form.
    QStringList lines = qmlWarningLines(text + '\n' + ProcessOutput);
    // The log's lines are echoed to the output as well.
    lines.removeDuplicates();
    return lines;
}

QStringList qmlWarningLines(const QByteArray& Log)
{
    // "qrc:/qml/x.qml:12: TypeError: ...", "file:///.../x.qml:3:5: QML Image: ...",
    // "<Unknown File>: QML Connections: ...", "QQmlComponent: ...".
    static const QRegularExpression Warning(
        QStringLiteral(R"(\.qml(:\d+){0,2}:\s|\bQML [A-Za-z]+|\bQQml[A-Za-z]*:|<Unknown File>:)"));
    // Each kept line is trimmed and stays in input order; duplicates are left for the caller to
    // remove.
    QStringList lines;
    // The output colours its lines; the log does not.
    static const QRegularExpression Colour(QStringLiteral("\x1b\\[[0-9;]*m"));
    // Splitting empty input gives one empty line, which matches no pattern, so the result is then
    // empty.
    for (QString line : QString::fromUtf8(Log).split(QLatin1Char('\n')))
    {
        // Colour codes come off before matching: "\x1b[0mqrc:/qml/x.qml:98: TypeError" becomes
        // "qrc:/qml/x.qml:98: TypeError", which the ".qml:98: " branch of the pattern accepts.
        line.remove(Colour);
        // A line counts when it has ".qml" followed by at most two ":number" parts and then ": ",
        // or "QML " with a word, a "QQml..." class name with a colon, or "<Unknown File>:". So
        // "x.qml:12:5: QML Image" qualifies twice over, while "Game window created" does not
        // qualify at all.
        if (line.contains(Warning))
        {
            lines.append(line.trimmed());
        }
    }
    return lines;
}

} // namespace quelm::test
