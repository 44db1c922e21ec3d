#pragma once

// Folder roles and file names of the client's folder layout; every user takes the names from here.
namespace shared::filesystemnames
{

// Folders under the base folder.
constexpr const char* AssetsDirectory = "assets";
constexpr const char* MapDirectory = "map";
constexpr const char* MinimapDirectory = "minimap";
constexpr const char* ConfDirectory = "conf";
constexpr const char* LogDirectory = "log";
constexpr const char* CrashdumpDirectory = "crashdump";
constexpr const char* StoreImagesDirectory = "storeimages";
constexpr const char* ThirdPartyLicencesDirectory = "3rdpartylicences";
// Resource folder of the tutorial files, inside the program's resources.
constexpr const char* TutorialResourceDirectory = ":/tutorial";
// Folders beside the executable.
constexpr const char* AngleV1Directory = "angle_v1";
constexpr const char* AngleCurrentDirectory = "angle_current";

// Files.
constexpr const char* ConfigIniFileName = "config.ini";
constexpr const char* ConfResourcePrefix = ":/conf/";
constexpr const char* BuiltInConfigIniPath = ":/conf/config.ini";
constexpr const char* ClientLogFileName = "client.log";
constexpr const char* ClientOptionsFileName = "clientoptions.json";
constexpr const char* GpuBlacklistFileName = "gpublacklist.json";
constexpr const char* MinimapMarkersFileName = "minimapmarkers.bin";
constexpr const char* SystemSurveyFileName = "systemsurvey.txt";
// The default name of the launcher executable; deployment settings may name another.
constexpr const char* LauncherFileName = "Quelm.exe";
constexpr const char* TranslationFileName = "client.en";
constexpr const char* TutorialSessiondumpFileName = "tutorial-sessiondump.dmp";
constexpr const char* TutorialSessiondumpHintsFileName = "tutorial-sessiondump.hints";
constexpr const char* ForcePatchMarkerFileName = "FORCE_PATCH";

// Legacy locations of the previous standalone client.
constexpr const char* LegacyConfigFileName = "Quelm.cfg";
constexpr const char* LegacyHomeDirectory = ".quelm";
constexpr const char* LegacyAutomapDirectory = "Automap";

// Patterns (%1, %2, %3 = arguments of QString::arg).
constexpr const char* LogTextFilePattern = "%1.txt";
constexpr const char* CrashDumpFilePattern = "*.dmp";
constexpr const char* CrashReportFieldsFilePattern = "*.dmp.json";
constexpr const char* MinimapColorImagePattern = "Minimap_Color_%1_%2_%3.png";
constexpr const char* MinimapWaypointCostImagePattern = "Minimap_WaypointCost_%1_%2_%3.png";
constexpr const char* ResourcesBinaryFilePattern = "%1_resources.rcc";

} // namespace shared::filesystemnames
