#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <utility>

class QImage;
class QSettings;

namespace shared
{
class TCoordinate;
class TFileSystemHelper;
} // namespace shared

namespace quelm::shared
{

// How the launcher is asked to start.
enum class ELauncherStartMode
{
    FirstLaunch = 1,
    SkipSelfUpdate = 2,
    ShowUserInterface = 3,
    Patch = 4
};

// The client's folder layout on one base folder: every role folder and the name of every file the
// client reads or writes there. Role-folder getters create the folder on every call, so they never
// return a missing folder. The I/O itself goes through a shared::TFileSystemHelper.
class TQuelmFileSystemHelper
{
public:
    // Throws std::invalid_argument "base directory '<path>' does not exist" when the base folder
    // is missing.
    TQuelmFileSystemHelper(const QDir& BaseDirectory,
                           std::shared_ptr<::shared::TFileSystemHelper> pFileSystemHelper);
    virtual ~TQuelmFileSystemHelper();

    virtual QDir getAssetsDirectory();
    virtual QDir getLogDirectory();
    virtual QDir getMapDirectory();
    virtual QDir getMinimapDirectory();
    virtual QDir getCrashdumpDirectory();
    virtual QDir getThirdPartyLicencesDirectory();
    // Removes "*.dmp" and "*.dmp.json" files of the crashdump folder; failures are ignored.
    virtual void deleteCrashDumps();
    // Native path of the first "*.dmp" (by name, ignoring case), or "".
    virtual QString getFirstCrashDumpFile();
    virtual QByteArray tryReadFile(const QString& Path);
    // The bytes of "<dump path>.json", empty when missing.
    virtual QByteArray readCrashReportFields(const QString& DumpFilePath);
    virtual QDir getStoreImagesDirectory();
    // Native path {base}/conf/{name}; the folder is not created.
    virtual QString getConfFilePath(const QString& FileName);
    // Previous standalone client's option file, or "".
    virtual QString locateLegacyConfigFile();
    // Previous standalone client's automap folder, or "".
    virtual QString locateLegacyAutomapDirectory();
    // On conf/config.ini when it exists, else on the built-in ":/conf/config.ini".
    virtual std::shared_ptr<QSettings> createConfigIniSettings();
    // Null document when the file is missing or empty; throws std::runtime_error "Unable to load
    // client options, file might be corrupted" when it does not parse.
    virtual QJsonDocument loadClientOptionsDocument();
    virtual QJsonDocument loadTutorialClientOptionsDocument();
    // The recorded tutorial session and its hints document.
    virtual std::pair<QByteArray, QJsonDocument> loadTutorialSessiondump();
    virtual QByteArray readTutorialResource(const QString& FileName);
    virtual std::shared_ptr<QImage> readMinimapColorImage(const ::shared::TCoordinate& Coordinate);
    virtual std::shared_ptr<QImage> readMinimapWaypointCostImage(const ::shared::TCoordinate& Coordinate);
    virtual void writeMinimapColorImage(const ::shared::TCoordinate& Coordinate, const QImage& Image);
    virtual void writeMinimapWaypointCostImage(const ::shared::TCoordinate& Coordinate, const QImage& Image);
    // Appends to "<name>.txt" in the log folder. A name that could leave the log folder (see
    // isSafeLogTextFileName) throws std::invalid_argument and nothing is written; a failed write
    // throws std::runtime_error.
    virtual void appendToLogTextFile(const QString& Name, const QString& Text);
    virtual QByteArray readMinimapMarkersFile();
    virtual void writeMinimapMarkersFile(const QByteArray& Bytes);
    virtual void writeSystemSurveyFile(const QString& Text);
    // Writes indented JSON to conf/clientoptions.json, creating the conf folder when missing.
    virtual void saveClientOptionsDocument(const QJsonDocument& Document);
    // Whether conf/clientoptions.json holds exactly what saveClientOptionsDocument would write for
    // the document; false when it is missing or unreadable.
    virtual bool clientOptionsFileHolds(const QJsonDocument& Document);
    // Every licence text, in name order, joined with blank lines.
    virtual QString readThirdPartyLicences();
    virtual QDir getTranslationDirectory();
    virtual QString getTranslationFileName();
    virtual void checkBaseDirectory();
    virtual QString getMinimapColorImagePath(const ::shared::TCoordinate& Coordinate);
    virtual QString getMinimapWaypointCostImagePath(const ::shared::TCoordinate& Coordinate);
    // Throws std::invalid_argument for a name that isSafeLogTextFileName refuses.
    virtual QString getLogTextFilePath(const QString& Name);
    virtual QString getMinimapMarkersFilePath();

    // Not empty, no path separator, no "..", no control character: such a name (which may come
    // from a server) stays inside the log folder.
    static bool isSafeLogTextFileName(const QString& Name);

    // The parent of the executable's folder.
    static QDir getDefaultBaseDirectory();
    // "angle_v1" or "angle_current" below the executable's folder; the executable's folder itself
    // (with a warning) when it cannot be entered.
    static QDir getAngleDirectory(bool UseVersion1);

    static QStringList getLauncherArguments(ELauncherStartMode Mode, const QString& ClientPath);
    // Starts the launcher detached in the default base folder. On false, `errorText` (when given)
    // says why, for the caller to show; nothing was started.
    static bool startLauncher(ELauncherStartMode Mode, const QString& ClientPath,
                              QString* pErrorText = nullptr);
    static bool startLauncherProcess(const QStringList& Arguments, QString* pErrorText = nullptr);
    // The same with the launcher's folder and file name given (deployment settings may name them).
    static bool startLauncherProcess(const QStringList& Arguments, const QDir& BaseDirectory,
                                     const QString& LauncherFileName, QString* pErrorText = nullptr);
    // The folder holding the launcher as a regular executable file: only the base folder is
    // searched, so no file planted in a parent folder is ever run.
    static std::optional<QDir> locateLauncherDirectory();
    static std::optional<QDir> locateLauncherDirectory(const QDir& BaseDirectory,
                                                       const QString& LauncherFileName);

    // Creates (or truncates) the empty "FORCE_PATCH" marker in the default base folder; failures
    // are ignored.
    static void createForcePatchMarker();
    static void createForcePatchMarker(const QDir& BaseDirectory);

private:
    QDir roleDirectory(const char* pName);
    QString minimapTilePath(const char* pPattern, const ::shared::TCoordinate& Coordinate);
    QString tutorialResourcePath(const QString& FileName);

    QDir m_BaseDirectory;
    std::shared_ptr<::shared::TFileSystemHelper> m_pFileSystemHelper;
};

} // namespace quelm::shared
