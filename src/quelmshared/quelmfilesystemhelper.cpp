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

QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

QDir executableDirectory()
{
    return QDir(QCoreApplication::applicationDirPath());
}

} // namespace

TQuelmFileSystemHelper::TQuelmFileSystemHelper(const QDir& baseDirectory,
                                               std::shared_ptr<::shared::TFileSystemHelper> fileSystemHelper)
    : m_baseDirectory(baseDirectory), m_fileSystemHelper(std::move(fileSystemHelper))
{
    checkBaseDirectory();
}

TQuelmFileSystemHelper::~TQuelmFileSystemHelper() = default;

QDir TQuelmFileSystemHelper::roleDirectory(const char* name)
{
    return m_fileSystemHelper->createDirectory(
        m_fileSystemHelper->joinPath({m_baseDirectory.path(), text(name)}));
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

QByteArray TQuelmFileSystemHelper::tryReadFile(const QString& path)
{
    return m_fileSystemHelper->tryReadFile(path);
}

QByteArray TQuelmFileSystemHelper::readCrashReportFields(const QString& dumpFilePath)
{
    return m_fileSystemHelper->tryReadFile(dumpFilePath + QStringLiteral(".json"));
}

QDir TQuelmFileSystemHelper::getStoreImagesDirectory()
{
    return roleDirectory(names::StoreImagesDirectory);
}

QString TQuelmFileSystemHelper::getConfFilePath(const QString& fileName)
{
    return m_fileSystemHelper->joinPath({m_baseDirectory.path(), text(names::ConfDirectory), fileName});
}

QString TQuelmFileSystemHelper::locateLegacyConfigFile()
{
    const QString candidateA =
        QStandardPaths::locate(QStandardPaths::AppDataLocation, text(names::LegacyConfigFileName));
    QString candidateB;
    const QString legacyHome = QStandardPaths::locate(
        QStandardPaths::HomeLocation, text(names::LegacyHomeDirectory), QStandardPaths::LocateDirectory);
    if (!legacyHome.isEmpty())
    {
        candidateB = m_fileSystemHelper->joinPath({legacyHome, text(names::LegacyConfigFileName)});
    }
    for (const QString& candidate : {candidateA, candidateB})
    {
        if (!candidate.isEmpty() && m_fileSystemHelper->fileExists(candidate))
        {
            return candidate;
        }
    }
    return {};
}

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
        if (!candidate.isEmpty() && m_fileSystemHelper->directoryExists(candidate))
        {
            return candidate;
        }
    }
    return {};
}

std::shared_ptr<QSettings> TQuelmFileSystemHelper::createConfigIniSettings()
{
    const QString path = getConfFilePath(text(names::ConfigIniFileName));
    if (m_fileSystemHelper->fileExists(path))
    {
        return m_fileSystemHelper->createIniSettings(path);
    }
    return m_fileSystemHelper->createIniSettings(text(names::BuiltInConfigIniPath));
}

QJsonDocument TQuelmFileSystemHelper::loadClientOptionsDocument()
{
    bool parseError = false;
    QJsonDocument document = m_fileSystemHelper->readJsonFileAsQJsonDocument(
        getConfFilePath(text(names::ClientOptionsFileName)), parseError);
    if (parseError)
    {
        throw std::runtime_error("Unable to load client options, file might be corrupted");
    }
    return document;
}

QString TQuelmFileSystemHelper::tutorialResourcePath(const QString& fileName)
{
    return m_fileSystemHelper->joinPath({text(names::TutorialResourceDirectory), fileName});
}

QJsonDocument TQuelmFileSystemHelper::loadTutorialClientOptionsDocument()
{
    bool parseError = false;
    QJsonDocument document = m_fileSystemHelper->readJsonFileAsQJsonDocument(
        tutorialResourcePath(text(names::ClientOptionsFileName)), parseError);
    if (parseError)
    {
        throw std::runtime_error("Unable to load client options for tutorial, file might be corrupted");
    }
    return document;
}

std::pair<QByteArray, QJsonDocument> TQuelmFileSystemHelper::loadTutorialSessiondump()
{
    QByteArray sessiondump = readTutorialResource(text(names::TutorialSessiondumpFileName));
    bool parseError = false;
    QJsonDocument hints = m_fileSystemHelper->readJsonFileAsQJsonDocument(
        tutorialResourcePath(text(names::TutorialSessiondumpHintsFileName)), parseError);
    if (parseError)
    {
        throw std::runtime_error("Unable to load tutorial sessiondump hints");
    }
    return {sessiondump, hints};
}

QByteArray TQuelmFileSystemHelper::readTutorialResource(const QString& fileName)
{
    return m_fileSystemHelper->readFile(tutorialResourcePath(fileName));
}

std::shared_ptr<QImage> TQuelmFileSystemHelper::readMinimapColorImage(const ::shared::TCoordinate& coordinate)
{
    return m_fileSystemHelper->readImage(getMinimapColorImagePath(coordinate), "PNG");
}

std::shared_ptr<QImage>
TQuelmFileSystemHelper::readMinimapWaypointCostImage(const ::shared::TCoordinate& coordinate)
{
    return m_fileSystemHelper->readImage(getMinimapWaypointCostImagePath(coordinate), "PNG");
}

void TQuelmFileSystemHelper::writeMinimapColorImage(const ::shared::TCoordinate& coordinate,
                                                    const QImage& image)
{
    m_fileSystemHelper->writeImage(image, getMinimapColorImagePath(coordinate), "PNG");
}

void TQuelmFileSystemHelper::writeMinimapWaypointCostImage(const ::shared::TCoordinate& coordinate,
                                                           const QImage& image)
{
    m_fileSystemHelper->writeImage(image, getMinimapWaypointCostImagePath(coordinate), "PNG");
}

void TQuelmFileSystemHelper::appendToLogTextFile(const QString& name, const QString& text)
{
    if (!isSafeLogTextFileName(name))
    {
        qWarning() << "Refused to write a log text file with the name" << name;
        return;
    }
    m_fileSystemHelper->appendTextFile(getLogTextFilePath(name), text);
}

QByteArray TQuelmFileSystemHelper::readMinimapMarkersFile()
{
    return m_fileSystemHelper->tryReadFile(getMinimapMarkersFilePath());
}

void TQuelmFileSystemHelper::writeMinimapMarkersFile(const QByteArray& bytes)
{
    m_fileSystemHelper->writeFile(getMinimapMarkersFilePath(), bytes);
}

void TQuelmFileSystemHelper::writeSystemSurveyFile(const QString& surveyText)
{
    m_fileSystemHelper->writeTextFile(
        m_fileSystemHelper->joinPath({getLogDirectory().absolutePath(), text(names::SystemSurveyFileName)}),
        surveyText);
}

void TQuelmFileSystemHelper::saveClientOptionsDocument(const QJsonDocument& document)
{
    // A fresh installation has no conf folder yet; the player's options must still be saved.
    roleDirectory(names::ConfDirectory);
    m_fileSystemHelper->writeFile(getConfFilePath(text(names::ClientOptionsFileName)),
                                  document.toJson(QJsonDocument::Indented));
}

QString TQuelmFileSystemHelper::readThirdPartyLicences()
{
    QStringList licences;
    m_fileSystemHelper->forEachFile(
        getThirdPartyLicencesDirectory().path(), [this, &licences](const ::shared::TLocalFileInfo& file)
        { licences.append(QString::fromUtf8(m_fileSystemHelper->tryReadFile(file.filePath()))); });
    return licences.join(QStringLiteral("\n\n"));
}

QDir TQuelmFileSystemHelper::getTranslationDirectory()
{
    return executableDirectory();
}

QString TQuelmFileSystemHelper::getTranslationFileName()
{
    return text(names::TranslationFileName);
}

void TQuelmFileSystemHelper::checkBaseDirectory()
{
    if (m_fileSystemHelper && !m_fileSystemHelper->directoryExists(m_baseDirectory.path()))
    {
        throw std::invalid_argument(QStringLiteral("base directory '%1' does not exist")
                                        .arg(m_baseDirectory.path())
                                        .toLocal8Bit()
                                        .toStdString());
    }
}

QString TQuelmFileSystemHelper::minimapTilePath(const char* pattern, const ::shared::TCoordinate& coordinate)
{
    const QString fileName = text(pattern).arg(coordinate.x).arg(coordinate.y).arg(coordinate.z);
    return m_fileSystemHelper->joinPath({getMinimapDirectory().path(), fileName});
}

QString TQuelmFileSystemHelper::getMinimapColorImagePath(const ::shared::TCoordinate& coordinate)
{
    return minimapTilePath(names::MinimapColorImagePattern, coordinate);
}

QString TQuelmFileSystemHelper::getMinimapWaypointCostImagePath(const ::shared::TCoordinate& coordinate)
{
    return minimapTilePath(names::MinimapWaypointCostImagePattern, coordinate);
}

QString TQuelmFileSystemHelper::getLogTextFilePath(const QString& name)
{
    if (!isSafeLogTextFileName(name))
    {
        throw std::invalid_argument("log text file name would leave the log folder");
    }
    return m_fileSystemHelper->joinPath(
        {getLogDirectory().path(), text(names::LogTextFilePattern).arg(name)});
}

QString TQuelmFileSystemHelper::getMinimapMarkersFilePath()
{
    return m_fileSystemHelper->joinPath({getMinimapDirectory().path(), text(names::MinimapMarkersFileName)});
}

bool TQuelmFileSystemHelper::isSafeLogTextFileName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
    {
        return false;
    }
    for (const QChar character : name)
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

QDir TQuelmFileSystemHelper::getDefaultBaseDirectory()
{
    QDir directory = executableDirectory();
    directory.cdUp();
    return directory;
}

QDir TQuelmFileSystemHelper::getAngleDirectory(bool useVersion1)
{
    QDir directory = executableDirectory();
    if (!directory.cd(text(useVersion1 ? names::AngleV1Directory : names::AngleCurrentDirectory)))
    {
        qWarning() << "Could not find Google ANGLE subdirectory in:" << executableDirectory().canonicalPath();
        return executableDirectory();
    }
    return directory;
}

QStringList TQuelmFileSystemHelper::getLauncherArguments(ELauncherStartMode mode, const QString& clientPath)
{
    switch (mode)
    {
    case ELauncherStartMode::FirstLaunch:
        return {QStringLiteral("--first-launch")};
    case ELauncherStartMode::SkipSelfUpdate:
        return {QStringLiteral("--skip-selfupdate")};
    case ELauncherStartMode::ShowUserInterface:
        return {QStringLiteral("--show-ui")};
    case ELauncherStartMode::Patch:
        return {QStringLiteral("--patch"), clientPath};
    }
    return {};
}

bool TQuelmFileSystemHelper::startLauncher(ELauncherStartMode mode, const QString& clientPath,
                                           QString* errorText)
{
    return startLauncherProcess(getLauncherArguments(mode, clientPath), errorText);
}

bool TQuelmFileSystemHelper::startLauncherProcess(const QStringList& arguments, QString* errorText)
{
    return startLauncherProcess(arguments, getDefaultBaseDirectory(), text(names::LauncherFileName),
                                errorText);
}

bool TQuelmFileSystemHelper::startLauncherProcess(const QStringList& arguments, const QDir& baseDirectory,
                                                  const QString& launcherFileName, QString* errorText)
{
    const auto fail = [errorText](const QString& reason)
    {
        qWarning().noquote() << reason;
        if (errorText != nullptr)
        {
            *errorText = reason;
        }
        return false;
    };
    const std::optional<QDir> launcherDirectory = locateLauncherDirectory(baseDirectory, launcherFileName);
    if (!launcherDirectory)
    {
        return fail(QStringLiteral("Launcher not found: %1")
                        .arg(QDir::toNativeSeparators(baseDirectory.absoluteFilePath(launcherFileName))));
    }
    const QString program = launcherDirectory->absoluteFilePath(launcherFileName);
    qInfo().noquote() << "Starting launcher" << QDir::toNativeSeparators(program)
                      << arguments.join(QLatin1Char(' '));
    if (!QProcess::startDetached(program, arguments, launcherDirectory->absolutePath()))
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

std::optional<QDir> TQuelmFileSystemHelper::locateLauncherDirectory(const QDir& baseDirectory,
                                                                    const QString& launcherFileName)
{
    // A bare file name only: a configured name must not point elsewhere.
    if (launcherFileName.isEmpty() || launcherFileName.contains(QLatin1Char('/')) ||
        launcherFileName.contains(QLatin1Char('\\')) || launcherFileName == QLatin1String(".") ||
        launcherFileName == QLatin1String(".."))
    {
        return std::nullopt;
    }
    const QFileInfo launcher(baseDirectory.absoluteFilePath(launcherFileName));
    if (!launcher.isFile() || !launcher.isExecutable())
    {
        return std::nullopt;
    }
    return QDir(baseDirectory.absolutePath());
}

void TQuelmFileSystemHelper::createForcePatchMarker()
{
    createForcePatchMarker(getDefaultBaseDirectory());
}

void TQuelmFileSystemHelper::createForcePatchMarker(const QDir& baseDirectory)
{
    QFile marker(baseDirectory.absoluteFilePath(text(names::ForcePatchMarkerFileName)));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        marker.close();
    }
}

} // namespace quelm::shared
