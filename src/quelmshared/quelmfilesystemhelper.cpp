/*
 * Maps the client's folder layout onto one base folder and sends every read and write through a
 * shared file-system helper held by pointer. Instance methods build paths from the base folder and
 * the name constants. The role-folder getters all go through roleDirectory, which hands the joined
 * path to the helper's createDirectory, so each call touches the file system. The static methods
 * need no instance and work from the executable's folder: they find and start the launcher, pick
 * the ANGLE folder and write the force-patch marker. getLogTextFilePath checks the name before it
 * builds any path.
 */
#include "quelmshared/quelmfilesystemhelper.h"

#include "shared/coordinate.h"
#include "shared/filesystemhelper.h"
#include "shared/filesystemnames.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>

#include <stdexcept>

namespace quelm::shared
{

namespace names = ::shared::filesystemnames;

namespace
{

// Name constants are read as Latin-1, so each byte becomes one character; every constant passed to
// path joins and patterns goes through here.
QString text(const char* pLatin1)
{
    return QString::fromLatin1(pLatin1);
}

// A fresh QDir on each call, so a caller that moves it with cd or cdUp does not affect later
// calls; the path comes from the running QCoreApplication.
QDir executableDirectory()
{
    return QDir(QCoreApplication::applicationDirPath());
}

// The only serializer for client options: saveClientOptionsDocument writes these bytes and
// clientOptionsFileHolds compares against them, so changing the format in one place only would
// make every comparison fail.
QByteArray clientOptionsFileBytes(const QJsonDocument& Document)
{
    return Document.toJson(QJsonDocument::Indented);
}

} // namespace

// When a helper is given, the base folder is checked here, so the constructor throws instead of
// yielding an object for a missing folder.
TQuelmFileSystemHelper::TQuelmFileSystemHelper(const QDir& BaseDirectory,
                                               std::shared_ptr<::shared::TFileSystemHelper> pFileSystemHelper)
    : m_BaseDirectory(BaseDirectory), m_pFileSystemHelper(std::move(pFileSystemHelper))
{
    checkBaseDirectory();
}

TQuelmFileSystemHelper::~TQuelmFileSystemHelper() = default;

// Joins the base path and the role name and returns whatever the helper's createDirectory gives
// back for that path.
QDir TQuelmFileSystemHelper::roleDirectory(const char* pName)
{
    return m_pFileSystemHelper->createDirectory(
        m_pFileSystemHelper->joinPath({m_BaseDirectory.path(), text(pName)}));
}

QDir TQuelmFileSystemHelper::getAssetsDirectory()
{
    return roleDirectory(names::AssetsDirectory);
}

QDir TQuelmFileSystemHelper::getLogDirectory()
{
    return roleDirectory(names::LogDirectory);
}

QDir TQuelmFileSystemHelper::getMapDirectory()
{
    return roleDirectory(names::MapDirectory);
}

QDir TQuelmFileSystemHelper::getMinimapDirectory()
{
    return roleDirectory(names::MinimapDirectory);
}

QDir TQuelmFileSystemHelper::getCrashdumpDirectory()
{
    return roleDirectory(names::CrashdumpDirectory);
}

QDir TQuelmFileSystemHelper::getThirdPartyLicencesDirectory()
{
    return roleDirectory(names::ThirdPartyLicencesDirectory);
}

// Both patterns go into one entryList call, so dumps and their field files are removed in the same
// pass. Only std::exception is caught, such as one raised while creating the crashdump folder.
void TQuelmFileSystemHelper::deleteCrashDumps()
{
    try
    {
        QDir directory = getCrashdumpDirectory();
        const QStringList files = directory.entryList(
            {text(names::CrashDumpFilePattern), text(names::CrashReportFieldsFilePattern)}, QDir::Files);
        for (const QString& file : files)
        {
            directory.remove(file);
        }
    }
    catch (const std::exception& error)
    {
        qWarning() << "Could not clean up crash dumps:" << error.what();
    }
}

// Sorting by name with case ignored keeps the pick stable when several dumps exist; only the dump
// pattern is listed, so a field file is never returned.
QString TQuelmFileSystemHelper::getFirstCrashDumpFile()
{
    const QDir directory = getCrashdumpDirectory();
    const QStringList files =
        directory.entryList({text(names::CrashDumpFilePattern)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty())
    {
        return {};
    }
    return QDir::toNativeSeparators(directory.absoluteFilePath(files.first()));
}

QByteArray TQuelmFileSystemHelper::tryReadFile(const QString& Path)
{
    return m_pFileSystemHelper->tryReadFile(Path);
}

// A field file sits beside its dump under the dump's full name plus ".json", e.g. "C:\dumps\a.dmp"
// gives "C:\dumps\a.dmp.json"; the native path from getFirstCrashDumpFile can be passed straight
// in.
QByteArray TQuelmFileSystemHelper::readCrashReportFields(const QString& DumpFilePath)
{
    return m_pFileSystemHelper->tryReadFile(DumpFilePath + QStringLiteral(".json"));
}

QDir TQuelmFileSystemHelper::getStoreImagesDirectory()
{
    return roleDirectory(names::StoreImagesDirectory);
}

// Only a join: the conf folder is not created here, which is why saveClientOptionsDocument creates
// it before writing.
QString TQuelmFileSystemHelper::getConfFilePath(const QString& FileName)
{
    return m_pFileSystemHelper->joinPath({m_BaseDirectory.path(), text(names::ConfDirectory), FileName});
}

// Two places are tried in order: the file in the app-data location, then the same name inside the
// legacy folder of the home location. QStandardPaths::locate yields "" when nothing is found, so
// the second candidate stays empty without that home folder. Empty candidates are skipped, and the
// first one the helper reports as an existing file wins.
QString TQuelmFileSystemHelper::locateLegacyConfigFile()
{
    const QString candidateA =
        QStandardPaths::locate(QStandardPaths::AppDataLocation, text(names::LegacyConfigFileName));
    QString candidateB;
    const QString legacyHome = QStandardPaths::locate(
        QStandardPaths::HomeLocation, text(names::LegacyHomeDirectory), QStandardPaths::LocateDirectory);
    if (!legacyHome.isEmpty())
    {
        candidateB = m_pFileSystemHelper->joinPath({legacyHome, text(names::LegacyConfigFileName)});
    }
    for (const QString& candidate : {candidateA, candidateB})
    {
        if (!candidate.isEmpty() && m_pFileSystemHelper->fileExists(candidate))
        {
            return candidate;
        }
    }
    return {};
}

// Same order as the config search, but for a folder: app data first, then below the legacy home
// folder; QStandardPaths takes "/" as separator on every platform, hence the literal slash in the
// relative path.
QString TQuelmFileSystemHelper::locateLegacyAutomapDirectory()
{
    const QString candidateA =
        QStandardPaths::locate(QStandardPaths::AppDataLocation, text(names::LegacyAutomapDirectory),
                               QStandardPaths::LocateDirectory);
    const QString candidateB = QStandardPaths::locate(QStandardPaths::HomeLocation,
                                                      text(names::LegacyHomeDirectory) + QLatin1Char('/') +
                                                          text(names::LegacyAutomapDirectory),
                                                      QStandardPaths::LocateDirectory);
    for (const QString& candidate : {candidateA, candidateB})
    {
        if (!candidate.isEmpty() && m_pFileSystemHelper->directoryExists(candidate))
        {
            return candidate;
        }
    }
    return {};
}

// A config.ini in the conf folder replaces the built-in one entirely; the two are not merged here.
std::shared_ptr<QSettings> TQuelmFileSystemHelper::createConfigIniSettings()
{
    const QString path = getConfFilePath(text(names::ConfigIniFileName));
    if (m_pFileSystemHelper->fileExists(path))
    {
        return m_pFileSystemHelper->createIniSettings(path);
    }
    return m_pFileSystemHelper->createIniSettings(text(names::BuiltInConfigIniPath));
}

// The helper reports a parse failure through the flag instead of throwing; only that case becomes
// an exception, and every other document is returned as read.
QJsonDocument TQuelmFileSystemHelper::loadClientOptionsDocument()
{
    bool parseError = false;
    QJsonDocument document = m_pFileSystemHelper->readJsonFileAsQJsonDocument(
        getConfFilePath(text(names::ClientOptionsFileName)), parseError);
    if (parseError)
    {
        throw std::runtime_error("Unable to load client options, file might be corrupted");
    }
    return document;
}

QString TQuelmFileSystemHelper::tutorialResourcePath(const QString& FileName)
{
    return m_pFileSystemHelper->joinPath({text(names::TutorialResourceDirectory), FileName});
}

// Same contract as loadClientOptionsDocument, but the file comes from the tutorial resource
// folder, not the base folder.
QJsonDocument TQuelmFileSystemHelper::loadTutorialClientOptionsDocument()
{
    bool parseError = false;
    QJsonDocument document = m_pFileSystemHelper->readJsonFileAsQJsonDocument(
        tutorialResourcePath(text(names::ClientOptionsFileName)), parseError);
    if (parseError)
    {
        throw std::runtime_error("Unable to load client options for tutorial, file might be corrupted");
    }
    return document;
}

// The dump is read first and the hints are parsed after it; only a hints parse failure is turned
// into an exception here.
std::pair<QByteArray, QJsonDocument> TQuelmFileSystemHelper::loadTutorialSessiondump()
{
    QByteArray sessiondump = readTutorialResource(text(names::TutorialSessiondumpFileName));
    bool parseError = false;
    QJsonDocument hints = m_pFileSystemHelper->readJsonFileAsQJsonDocument(
        tutorialResourcePath(text(names::TutorialSessiondumpHintsFileName)), parseError);
    if (parseError)
    {
        throw std::runtime_error("Unable to load tutorial sessiondump hints");
    }
    return {sessiondump, hints};
}

// Uses the helper's readFile, not the tryReadFile used for crash, marker and licence reads.
QByteArray TQuelmFileSystemHelper::readTutorialResource(const QString& FileName)
{
    return m_pFileSystemHelper->readFile(tutorialResourcePath(FileName));
}

// The format is named on every tile read and write, so the files are treated as PNG whatever
// extension the pattern carries.
std::shared_ptr<QImage> TQuelmFileSystemHelper::readMinimapColorImage(const ::shared::TCoordinate& Coordinate)
{
    return m_pFileSystemHelper->readImage(getMinimapColorImagePath(Coordinate), "PNG");
}

std::shared_ptr<QImage>
TQuelmFileSystemHelper::readMinimapWaypointCostImage(const ::shared::TCoordinate& Coordinate)
{
    return m_pFileSystemHelper->readImage(getMinimapWaypointCostImagePath(Coordinate), "PNG");
}

void TQuelmFileSystemHelper::writeMinimapColorImage(const ::shared::TCoordinate& Coordinate,
                                                    const QImage& Image)
{
    m_pFileSystemHelper->writeImage(Image, getMinimapColorImagePath(Coordinate), "PNG");
}

void TQuelmFileSystemHelper::writeMinimapWaypointCostImage(const ::shared::TCoordinate& Coordinate,
                                                           const QImage& Image)
{
    m_pFileSystemHelper->writeImage(Image, getMinimapWaypointCostImagePath(Coordinate), "PNG");
}

void TQuelmFileSystemHelper::appendToLogTextFile(const QString& Name, const QString& Text)
{
    // The path throws for a name that could leave the log folder; like a failed write, the refusal
    // reaches the caller, who must not report the text as saved.
    m_pFileSystemHelper->appendTextFile(getLogTextFilePath(Name), Text);
}

// Read with tryReadFile, written with writeFile; both go through getMinimapMarkersFilePath, so the
// file name is set in one place.
QByteArray TQuelmFileSystemHelper::readMinimapMarkersFile()
{
    return m_pFileSystemHelper->tryReadFile(getMinimapMarkersFilePath());
}

void TQuelmFileSystemHelper::writeMinimapMarkersFile(const QByteArray& Bytes)
{
    m_pFileSystemHelper->writeFile(getMinimapMarkersFilePath(), Bytes);
}

// The file name is a fixed constant, so unlike appendToLogTextFile no name check is needed;
// building the path from getLogDirectory also creates the log folder.
void TQuelmFileSystemHelper::writeSystemSurveyFile(const QString& SurveyText)
{
    m_pFileSystemHelper->writeTextFile(
        m_pFileSystemHelper->joinPath({getLogDirectory().absolutePath(), text(names::SystemSurveyFileName)}),
        SurveyText);
}

void TQuelmFileSystemHelper::saveClientOptionsDocument(const QJsonDocument& Document)
{
    // A fresh installation has no conf folder yet; the player's options must still be saved.
    roleDirectory(names::ConfDirectory);
    m_pFileSystemHelper->writeFile(getConfFilePath(text(names::ClientOptionsFileName)),
                                   clientOptionsFileBytes(Document));
}

// Compares raw bytes, not parsed JSON: a file holding the same options with other indentation,
// e.g. after a hand edit, gives false. Any std::exception from reading also gives false.
bool TQuelmFileSystemHelper::clientOptionsFileHolds(const QJsonDocument& Document)
{
    try
    {
        return m_pFileSystemHelper->tryReadFile(getConfFilePath(text(names::ClientOptionsFileName))) ==
               clientOptionsFileBytes(Document);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Each file is decoded as UTF-8 and the texts are joined with a blank line, e.g. files holding "A"
// and "B" give "A\n\nB"; an empty folder gives "". The getter creates the folder before it is
// walked.
QString TQuelmFileSystemHelper::readThirdPartyLicences()
{
    QStringList licences;
    m_pFileSystemHelper->forEachFile(
        getThirdPartyLicencesDirectory().path(), [this, &licences](const ::shared::TLocalFileInfo& File)
        { licences.append(QString::fromUtf8(m_pFileSystemHelper->tryReadFile(File.filePath()))); });
    return licences.join(QStringLiteral("\n\n"));
}

// Translations are looked up beside the executable, not in the base folder.
QDir TQuelmFileSystemHelper::getTranslationDirectory()
{
    return executableDirectory();
}

QString TQuelmFileSystemHelper::getTranslationFileName()
{
    return text(names::TranslationFileName);
}

// The message goes through toLocal8Bit because std::invalid_argument takes a narrow string.
// Without a helper the check is skipped.
void TQuelmFileSystemHelper::checkBaseDirectory()
{
    if (m_pFileSystemHelper && !m_pFileSystemHelper->directoryExists(m_BaseDirectory.path()))
    {
        throw std::invalid_argument(QStringLiteral("base directory '%1' does not exist")
                                        .arg(m_BaseDirectory.path())
                                        .toLocal8Bit()
                                        .toStdString());
    }
}

// QString::arg fills the lowest-numbered placeholder first, so x, y and z go to %1, %2 and %3 in
// that order; with a pattern such as "%1_%2_%3.png", the coordinate (10, 20, 7) gives
// "10_20_7.png". getMinimapDirectory creates the folder.
QString TQuelmFileSystemHelper::minimapTilePath(const char* pPattern, const ::shared::TCoordinate& Coordinate)
{
    const QString fileName = text(pPattern).arg(Coordinate.x).arg(Coordinate.y).arg(Coordinate.z);
    return m_pFileSystemHelper->joinPath({getMinimapDirectory().path(), fileName});
}

QString TQuelmFileSystemHelper::getMinimapColorImagePath(const ::shared::TCoordinate& Coordinate)
{
    return minimapTilePath(names::MinimapColorImagePattern, Coordinate);
}

QString TQuelmFileSystemHelper::getMinimapWaypointCostImagePath(const ::shared::TCoordinate& Coordinate)
{
    return minimapTilePath(names::MinimapWaypointCostImagePattern, Coordinate);
}

// The name is checked before getLogDirectory runs, so a refused name neither creates the log
// folder nor reaches the pattern; an accepted name such as "chat" fills the pattern's placeholder.
QString TQuelmFileSystemHelper::getLogTextFilePath(const QString& Name)
{
    if (!isSafeLogTextFileName(Name))
    {
        throw std::invalid_argument("log text file name would leave the log folder");
    }
    return m_pFileSystemHelper->joinPath(
        {getLogDirectory().path(), text(names::LogTextFilePattern).arg(Name)});
}

QString TQuelmFileSystemHelper::getMinimapMarkersFilePath()
{
    return m_pFileSystemHelper->joinPath({getMinimapDirectory().path(), text(names::MinimapMarkersFileName)});
}

// Refuses the empty name and any "..", then each slash, backslash, colon, control or format
// character, or DEL. "chat" passes, while "../x", "a:b", "x\ty", "a..b" and a name with a
// zero-width joiner are refused.
bool TQuelmFileSystemHelper::isSafeLogTextFileName(const QString& Name)
{
    if (Name.isEmpty() || Name.contains(QLatin1String("..")))
    {
        return false;
    }
    for (const QChar character : Name)
    {
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') ||
            character == QLatin1Char(':') || character.category() == QChar::Other_Control ||
            character.category() == QChar::Other_Format || character.unicode() == 0x7f)
        {
            return false;
        }
    }
    return true;
}

// The result of cdUp is not checked: where the executable's folder has no parent, that folder
// itself is returned.
QDir TQuelmFileSystemHelper::getDefaultBaseDirectory()
{
    QDir directory = executableDirectory();
    directory.cdUp();
    return directory;
}

// cd leaves the QDir unchanged when the subfolder is missing; the fallback is built afresh instead
// of reusing it.
QDir TQuelmFileSystemHelper::getAngleDirectory(bool UseVersion1)
{
    QDir directory = executableDirectory();
    if (!directory.cd(text(UseVersion1 ? names::AngleV1Directory : names::AngleCurrentDirectory)))
    {
        qWarning() << "Could not find Google ANGLE subdirectory in:" << executableDirectory().canonicalPath();
        return executableDirectory();
    }
    return directory;
}

// Only Patch uses ClientPath, e.g. Patch with "C:/game" gives {"--patch", "C:/game"}. The return
// after the switch covers values outside the enum, such as 0 cast to it, which yield no arguments.
QStringList TQuelmFileSystemHelper::getLauncherArguments(ELauncherStartMode Mode, const QString& ClientPath)
{
    switch (Mode)
    {
    case ELauncherStartMode::FirstLaunch:
        return {QStringLiteral("--first-launch")};
    case ELauncherStartMode::SkipSelfUpdate:
        return {QStringLiteral("--skip-selfupdate")};
    case ELauncherStartMode::ShowUserInterface:
        return {QStringLiteral("--show-ui")};
    case ELauncherStartMode::Patch:
        return {QStringLiteral("--patch"), ClientPath};
    }
    return {};
}

// Maps the mode to arguments and starts the launcher from the default base folder under the
// configured launcher name.
bool TQuelmFileSystemHelper::startLauncher(ELauncherStartMode Mode, const QString& ClientPath,
                                           QString* pErrorText)
{
    return startLauncherProcess(getLauncherArguments(Mode, ClientPath), pErrorText);
}

bool TQuelmFileSystemHelper::startLauncherProcess(const QStringList& Arguments, QString* pErrorText)
{
    return startLauncherProcess(Arguments, getDefaultBaseDirectory(), text(names::LauncherFileName),
                                pErrorText);
}

// The fail lambda logs the reason, hands it to the caller when asked, and yields false, so each
// failure path is a single return. startDetached is reached only with a path that passed the
// bare-name and executable checks, and the launcher gets its own folder as working directory.
// startDetached does not wait, so true means the process was started, not that it succeeded.
bool TQuelmFileSystemHelper::startLauncherProcess(const QStringList& Arguments, const QDir& BaseDirectory,
                                                  const QString& LauncherFileName, QString* pErrorText)
{
    const auto fail = [pErrorText](const QString& Reason)
    {
        qWarning().noquote() << Reason;
        if (pErrorText != nullptr)
        {
            *pErrorText = Reason;
        }
        return false;
    };
    const std::optional<QDir> launcherDirectory = locateLauncherDirectory(BaseDirectory, LauncherFileName);
    if (!launcherDirectory)
    {
        return fail(QStringLiteral("Launcher not found: %1")
                        .arg(QDir::toNativeSeparators(BaseDirectory.absoluteFilePath(LauncherFileName))));
    }
    const QString program = launcherDirectory->absoluteFilePath(LauncherFileName);
    qInfo().noquote() << "Starting launcher" << QDir::toNativeSeparators(program)
                      << Arguments.join(QLatin1Char(' '));
    if (!QProcess::startDetached(program, Arguments, launcherDirectory->absolutePath()))
    {
        return fail(
            QStringLiteral("Launcher could not be started: %1").arg(QDir::toNativeSeparators(program)));
    }
    return true;
}

std::optional<QDir> TQuelmFileSystemHelper::locateLauncherDirectory()
{
    return locateLauncherDirectory(getDefaultBaseDirectory(), text(names::LauncherFileName));
}

// "launcher" is accepted, while "bin/launcher", "..\launcher" and ".." are refused before the disk
// is touched; the file must then exist as a regular file with execute permission. The returned
// QDir is absolute, so the later working directory does not depend on the current one.
std::optional<QDir> TQuelmFileSystemHelper::locateLauncherDirectory(const QDir& BaseDirectory,
                                                                    const QString& LauncherFileName)
{
    // A bare file name only: a configured name must not point elsewhere.
    if (LauncherFileName.isEmpty() || LauncherFileName.contains(QLatin1Char('/')) ||
        LauncherFileName.contains(QLatin1Char('\\')) || LauncherFileName == QLatin1String(".") ||
        LauncherFileName == QLatin1String(".."))
    {
        return std::nullopt;
    }
    const QFileInfo launcher(BaseDirectory.absoluteFilePath(LauncherFileName));
    if (!launcher.isFile() || !launcher.isExecutable())
    {
        return std::nullopt;
    }
    return QDir(BaseDirectory.absolutePath());
}

void TQuelmFileSystemHelper::createForcePatchMarker()
{
    createForcePatchMarker(getDefaultBaseDirectory());
}

// Opening with Truncate creates the file or empties an existing one, and close leaves it at zero
// bytes, so only its presence carries meaning; an open failure is ignored.
void TQuelmFileSystemHelper::createForcePatchMarker(const QDir& BaseDirectory)
{
    QFile marker(BaseDirectory.absoluteFilePath(text(names::ForcePatchMarkerFileName)));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        marker.close();
    }
}

} // namespace quelm::shared
