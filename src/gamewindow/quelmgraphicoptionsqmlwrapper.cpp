/*
 * Adapts a TGraphicsOptions record to the QML options page. Every setter copies the record,
 * changes one field through setField and hands it to setGraphicsOptions. That method stores the
 * record and emits changed only if the whole record differs, so all properties can share one
 * notify signal. Renderers map to list positions by display name: supportedRenderers filters
 * RendererCandidates with the platform predicate, rendererListModel turns them into names, and
 * rendererIndex looks up the stored renderer's name. While the renderer in use at start is the
 * software one, light effects and vertical sync read as false and their setters do nothing.
 */
#include "gamewindow/quelmgraphicoptionsqmlwrapper.h"

#include "qtwindowsopengltester/qtrenderer.h"

#include <array>

namespace quelm::gamewindow
{

namespace
{

// Renderer 2 is never offered.
constexpr std::array<int, 5> RendererCandidates = {0, 1, 5, 4, 3};
constexpr int SoftwareRenderer = static_cast<int>(EQtRenderer::SoftwareSceneGraph);
// Upper bound of the value scan in setRendererIndex.
constexpr int MaximumRenderer = static_cast<int>(EQtRenderer::AngleCurrentVersion);

} // namespace

TQuelmGraphicOptionsQmlWrapper::TQuelmGraphicOptionsQmlWrapper(int RendererInUse,
                                                               std::function<bool(int)> IsRendererSupported,
                                                               QObject* pParent)
    : QObject(pParent), m_RendererInUse(RendererInUse), m_IsRendererSupported(std::move(IsRendererSupported))
{
}

void TQuelmGraphicOptionsQmlWrapper::setGraphicsOptions(const config::TGraphicsOptions& Options)
{
    // The whole record is compared, so setting an unchanged field emits nothing.
    const config::TGraphicsOptions old = m_Graphics;
    m_Graphics = Options;
    if (old != m_Graphics)
    {
        emit changed();
    }
}

void TQuelmGraphicOptionsQmlWrapper::setCurrentFrameRate(double FrameRate)
{
    // Doubles are compared exactly; only an identical rate is skipped.
    if (FrameRate == m_CurrentFrameRate)
    {
        return;
    }
    m_CurrentFrameRate = FrameRate;
    emit frameRateChanged();
}

bool TQuelmGraphicOptionsQmlWrapper::rendererLimitationsActive() const
{
    // Tested against the renderer in use, not the stored one, so picking another renderer on the
    // page does not unlock the fields.
    return m_RendererInUse == SoftwareRenderer;
}

int TQuelmGraphicOptionsQmlWrapper::rendererIndex() const
{
    // Example: with candidates 0, 1, 5 and 3 supported and 4 stored, the name of 4 is not in the
    // list, indexOf gives -1 and the index shown is 0.
    const int index = rendererListModel().indexOf(rendererDisplayName(m_Graphics.renderer));
    return index < 0 ? 0 : index;
}

void TQuelmGraphicOptionsQmlWrapper::setRendererIndex(int Index)
{
    // A renderer the list does not offer shows as the first entry; the index shown, written back,
    // is no choice of the player's and leaves the renderer stored.
    if (Index == rendererIndex())
    {
        return;
    }
    const QStringList names = rendererListModel();
    int renderer = 0;
    // An index outside the list stores renderer 0.
    if (Index >= 0 && Index < names.size())
    {
        // The first value whose display name matches wins, so the mapping relies on the names
        // being distinct.
        for (int value = 0; value <= MaximumRenderer; ++value)
        {
            if (rendererDisplayName(value) == names.at(Index))
            {
                renderer = value;
                break;
            }
        }
    }
    setField(&config::TGraphicsOptions::renderer, renderer);
}

QStringList TQuelmGraphicOptionsQmlWrapper::rendererListModel() const
{
    QStringList names;
    for (const int renderer : supportedRenderers())
    {
        names.append(rendererDisplayName(renderer));
    }
    return names;
}

bool TQuelmGraphicOptionsQmlWrapper::lightEffects() const
{
    // The stored flag is kept and only masked on reading, so it shows again once the limits no
    // longer apply.
    return m_Graphics.lightEffects && !rendererLimitationsActive();
}

void TQuelmGraphicOptionsQmlWrapper::setLightEffects(bool Value)
{
    if (!rendererLimitationsActive())
    {
        setField(&config::TGraphicsOptions::lightEffects, Value);
    }
}

void TQuelmGraphicOptionsQmlWrapper::setAmbientLight(double Value)
{
    // The page works in percent: 75 is stored as 0.75f and read back as about 75.
    setField(&config::TGraphicsOptions::ambientLight, static_cast<float>(Value * 0.01));
}

void TQuelmGraphicOptionsQmlWrapper::setLevelSeparator(double Value)
{
    setField(&config::TGraphicsOptions::levelSeparator, static_cast<float>(Value * 0.01));
}

void TQuelmGraphicOptionsQmlWrapper::setAntialiasing(bool Value)
{
    setField(&config::TGraphicsOptions::antialiasing, Value);
}

void TQuelmGraphicOptionsQmlWrapper::setMapWindowUnscaled(bool Value)
{
    setField(&config::TGraphicsOptions::gameWindowFixedSize, Value);
}

void TQuelmGraphicOptionsQmlWrapper::setFrameRateLimit(int Value)
{
    // Only 0 to 255 are kept as given, since the cast to uint8_t keeps the low byte.
    setField(&config::TGraphicsOptions::frameRateLimit, static_cast<uint8_t>(Value));
}

void TQuelmGraphicOptionsQmlWrapper::setFrameRateLimitSet(bool Value)
{
    setField(&config::TGraphicsOptions::frameRateLimitEnabled, Value);
}

QString TQuelmGraphicOptionsQmlWrapper::currentFrameRate() const
{
    // Fixed notation with two decimals, as in 59.94.
    return QString::number(m_CurrentFrameRate, 'f', 2);
}

bool TQuelmGraphicOptionsQmlWrapper::vsync() const
{
    return m_Graphics.vSync && !rendererLimitationsActive();
}

void TQuelmGraphicOptionsQmlWrapper::setVsync(bool Value)
{
    if (!rendererLimitationsActive())
    {
        setField(&config::TGraphicsOptions::vSync, Value);
    }
}

QString TQuelmGraphicOptionsQmlWrapper::tooltipTextDisabledRenderers() const
{
    QString text;
    // Set when the stored renderer is not the one running, for example when the stored choice is
    // 0.
    if (m_RendererInUse != m_Graphics.renderer)
    {
        text = qtTrId("graphicoptions_engine_tooltip_auto").arg(rendererDisplayName(m_RendererInUse));
    }
    QString unsupported;
    // Unlike supportedRenderers, every candidate is put to the predicate here, 0 and the software
    // renderer included.
    for (const int renderer : RendererCandidates)
    {
        if (!m_IsRendererSupported(renderer))
        {
            unsupported += QStringLiteral("\n") + rendererDisplayName(renderer);
        }
    }
    if (!unsupported.isEmpty())
    {
        if (!text.isEmpty())
        {
            text += QStringLiteral("\n\n");
        }
        // Every name already starts its own line: the heading is followed directly by the first.
        text += qtTrId("graphicoptions_engine_tooltip_disabled") + unsupported;
    }
    return text;
}

void TQuelmGraphicOptionsQmlWrapper::setBorderlessWindow(bool Value)
{
    setField(&config::TGraphicsOptions::borderlessWindow, Value);
}

std::vector<int> TQuelmGraphicOptionsQmlWrapper::supportedRenderers() const
{
    std::vector<int> renderers;
    // The order of RendererCandidates is the list order and thus decides each renderer's index.
    for (const int renderer : RendererCandidates)
    {
        // The automatic choice and the software renderer work everywhere.
        if (renderer == 0 || renderer == SoftwareRenderer || m_IsRendererSupported(renderer))
        {
            renderers.push_back(renderer);
        }
    }
    return renderers;
}

template <typename T>
void TQuelmGraphicOptionsQmlWrapper::setField(T config::TGraphicsOptions::*Field, T Value)
{
    // Copy, change and store, so each field change takes the same compare-and-notify path.
    config::TGraphicsOptions options = m_Graphics;
    options.*Field = Value;
    setGraphicsOptions(options);
}

} // namespace quelm::gamewindow
