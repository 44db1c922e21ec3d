#include "qmlcomponents/qmlmoduletypes.h"

#include "minimap/minimapquickitem.h"
#include "qmlcomponents/appearanceinstancespriteviewerquickitem.h"
#include "qmlcomponents/chatinputlimits.h"
#include "qmlcomponents/dynamicallyloadedimagequickitem.h"
#include "qmlcomponents/lenshelpquickitem.h"
#include "qmlcomponents/lightmappainteditem.h"
#include "qmlcomponents/numericaleffectoverlayquickitem.h"
#include "qmlcomponents/skillswidgetentrydata.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "qmlcomponents/targetselectionquickitem.h"
#include "qmlcomponents/textentrylimit.h"
#include "qmlcomponents/textmarkup.h"
#include "qmlcomponents/tooltipquickitem.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"
#include "qmlcomponents/worldmapquickitem.h"
#include "store/qmlstoreoffer.h"
#include "store/qmltransactionhistoryentry.h"

#include <QtQml/qqml.h>

#include <atomic>

namespace quelm::qmlcomponents
{

namespace
{

struct TQmlModuleType
{
    const char* m_pName;
    int (*m_pRegister)(const char* pUri, int MajorVersion, int MinorVersion, const char* pName);
};

template <typename T> constexpr TQmlModuleType moduleType(const char* pName)
{
    return {pName, &qmlRegisterType<T>};
}

// Data objects that native code hands to documents and that no document makes: the engine knows
// their names without needing a constructor without arguments.
template <typename T>
int registerUncreatableType(const char* pUri, int MajorVersion, int MinorVersion, const char* pName)
{
    return qmlRegisterUncreatableType<T>(
        pUri, MajorVersion, MinorVersion, pName,
        QStringLiteral("%1 objects come from native code").arg(QLatin1String(pName)));
}

template <typename T> constexpr TQmlModuleType dataType(const char* pName)
{
    return {pName, &registerUncreatableType<T>};
}

// Helpers without state that every document reaches by name, one object per engine.
template <typename T>
int registerSingletonType(const char* pUri, int MajorVersion, int MinorVersion, const char* pName)
{
    return qmlRegisterSingletonType<T>(pUri, MajorVersion, MinorVersion, pName,
                                       [](QQmlEngine*, QJSEngine*) -> QObject* { return new T(); });
}

template <typename T> constexpr TQmlModuleType singletonType(const char* pName)
{
    return {pName, &registerSingletonType<T>};
}

// One line per type, in registration order.
const TQmlModuleType ModuleTypes[] = {
    moduleType<minimap::TMinimapQuickItem>("Minimap"),
    moduleType<TAppearanceInstanceSpriteViewerQuickItem>("AppearanceInstanceSpriteViewer"),
    moduleType<TDynamicallyLoadedImageQuickItem>("DynamicallyLoadedImage"),
    moduleType<TLenshelpQuickItem>("Lenshelp"),
    moduleType<TTargetSelectionQuickItem>("QuelmTargetSelection"),
    moduleType<TTooltipQuickItem>("Tooltip"),
    moduleType<TTutorialMarkerQuickItem>("QuelmTutorialMarker"),
    singletonType<TTextMarkup>("TextMarkup"),
    singletonType<TChatInputLimits>("ChatInputLimits"),
    singletonType<TTextEntryLimit>("TextEntryLimit"),
    // Documents may make these themselves: a default offer or an all-zero entry.
    moduleType<store::TQmlStoreOffer>("TOffer"),
    moduleType<store::TQmlTransactionHistoryEntry>("THistoryEntry"),
    dataType<gamewindow::TSkillsWidgetEntryData>("SkillsWidgetEntryData"),
    moduleType<worldmap::TLightmapPaintedItem>("LightMap"),
    moduleType<worldmap::TNumericalEffectOverlayQuickItem>("NumericalEffectOverlay"),
    moduleType<worldmap::TSpeechBubbleOvelayQuickItem>("SpeechBubbleOvelay"),
    moduleType<worldmap::TWorldMapQuickItem>("WorldMap"),
};

} // namespace

void registerQmlModuleTypes()
{
    static std::atomic<bool> Registered{false};
    if (Registered.exchange(true))
    {
        return;
    }
    // The module exists for the documents' imports even while a type is still missing from it.
    qmlRegisterModule(QmlModuleUri, QmlModuleMajorVersion, QmlModuleMinorVersion);
    for (const TQmlModuleType& Type : ModuleTypes)
    {
        Type.m_pRegister(QmlModuleUri, QmlModuleMajorVersion, QmlModuleMinorVersion, Type.m_pName);
    }
}

} // namespace quelm::qmlcomponents
