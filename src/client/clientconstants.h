#pragma once

// Names and values the application, the game client and the controllers share.
namespace quelm::client
{

inline constexpr const char* ClientVersion = "11.10";
inline constexpr const char* ClientBuildNumber = "4472";
inline constexpr const char* ProductName = "Quelm Client";
inline constexpr const char* ApplicationName = "Quelm";

inline constexpr const char* ClientRootQmlObjectPropertyName = "clientRootQmlObject";
inline constexpr const char* ContextMenuControllerPropertyName = "quelmContextMenuController";
inline constexpr const char* MouseCursorControllerPropertyName = "quelmMouseCursorController";
inline constexpr const char* TextCopyControllerPropertyName = "quelmTextCopyController";

inline constexpr const char* CrashReportFieldProductName = "ProductName";
inline constexpr const char* CrashReportFieldVersion = "Version";
inline constexpr const char* CrashReportFieldCharacter = "Character";
inline constexpr const char* CrashReportFieldServer = "Server";
inline constexpr const char* CrashReportFieldPosition = "Position";
inline constexpr const char* CrashReportFieldOperatingSystem = "OperatingSystem";
inline constexpr const char* CrashReportFieldHardwareId = "HardwareID";
inline constexpr const char* CrashReportFieldEngineId = "EngineID";

inline constexpr const char* ClientWindowUrl = "qrc:/qml/clientwindow.qml";
inline constexpr const char* GameWindowUrl = "qrc:/qml/gamewindow.qml";
inline constexpr const char* GraphicsResourcesName = "graphics";
inline constexpr const char* DisableFpsTransmissionOption = "disable-fps-transmission";
// The benchmark start mode, and the seconds after which a benchmark run ends and shows its result.
inline constexpr const char* BenchmarkOption = "benchmark";
inline constexpr const char* BenchmarkSecondsOption = "benchmark-seconds";
// For scripts that run the benchmark with nobody to press the result window's Exit: the window
// closes by itself shortly after it shows, and the client ends.
inline constexpr const char* BenchmarkUnattendedOption = "benchmark-unattended";
inline constexpr const char* ClientWindowColor = "#041020";

// The running-client marker: a file of this name in the base folder, held with a shared lock
// for the life of every running client.
inline constexpr const char* ClientRunningMarkerName = "Quelm-52f3fb16-0d45-45d4-978a-149b5692b074";

// The native QML module of the component library.
inline constexpr const char* NativeQmlModuleUri = "com.velmora.qmlcomponents";

} // namespace quelm::client
