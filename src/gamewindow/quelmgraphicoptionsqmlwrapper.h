#pragma once

#include "config/graphicsoptions.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>

namespace quelm::gamewindow
{

// The graphics record as the option page edits it: percentages instead of fractions, the
// renderer as an index into the renderers this machine offers, and light and vertical sync locked
// off while the software renderer runs.
class TQuelmGraphicOptionsQmlWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool rendererLimitationsActive READ rendererLimitationsActive NOTIFY changed)
    Q_PROPERTY(int rendererIndex READ rendererIndex WRITE setRendererIndex NOTIFY changed)
    Q_PROPERTY(QStringList rendererListModel READ rendererListModel NOTIFY changed)
    Q_PROPERTY(bool lightEffects READ lightEffects WRITE setLightEffects NOTIFY changed)
    Q_PROPERTY(double ambientLight READ ambientLight WRITE setAmbientLight NOTIFY changed)
    Q_PROPERTY(double levelSeparator READ levelSeparator WRITE setLevelSeparator NOTIFY changed)
    Q_PROPERTY(bool antialiasing READ antialiasing WRITE setAntialiasing NOTIFY changed)
    Q_PROPERTY(bool mapWindowUnscaled READ mapWindowUnscaled WRITE setMapWindowUnscaled NOTIFY changed)
    Q_PROPERTY(int frameRateLimit READ frameRateLimit WRITE setFrameRateLimit NOTIFY changed)
    Q_PROPERTY(bool isFrameRateLimitSet READ isFrameRateLimitSet WRITE setFrameRateLimitSet NOTIFY changed)
    Q_PROPERTY(QString currentFrameRate READ currentFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(bool vsync READ vsync WRITE setVsync NOTIFY changed)
    Q_PROPERTY(QString tooltipTextDisabledRenderers READ tooltipTextDisabledRenderers NOTIFY changed)
    Q_PROPERTY(bool borderlessWindow READ borderlessWindow WRITE setBorderlessWindow NOTIFY changed)

public:
    // The platform: the renderer the application applied at start and which renderers it supports.
    TQuelmGraphicOptionsQmlWrapper(int RendererInUse, std::function<bool(int)> IsRendererSupported,
                                   QObject* pParent = nullptr);

    // Emits changed when the record differs from the one held.
    void setGraphicsOptions(const config::TGraphicsOptions& Options);
    const config::TGraphicsOptions& graphicsOptions() const { return m_Graphics; }
    double currentFrameRateValue() const { return m_CurrentFrameRate; }
    // Emits frameRateChanged when the rate differs.
    void setCurrentFrameRate(double FrameRate);

    bool rendererLimitationsActive() const;
    int rendererIndex() const;
    void setRendererIndex(int Index);
    QStringList rendererListModel() const;
    bool lightEffects() const;
    void setLightEffects(bool Value);
    double ambientLight() const { return m_Graphics.ambientLight * 100.0; }
    void setAmbientLight(double Value);
    double levelSeparator() const { return m_Graphics.levelSeparator * 100.0; }
    void setLevelSeparator(double Value);
    bool antialiasing() const { return m_Graphics.antialiasing; }
    void setAntialiasing(bool Value);
    bool mapWindowUnscaled() const { return m_Graphics.gameWindowFixedSize; }
    void setMapWindowUnscaled(bool Value);
    int frameRateLimit() const { return m_Graphics.frameRateLimit; }
    void setFrameRateLimit(int Value);
    bool isFrameRateLimitSet() const { return m_Graphics.frameRateLimitEnabled; }
    void setFrameRateLimitSet(bool Value);
    QString currentFrameRate() const;
    bool vsync() const;
    void setVsync(bool Value);
    QString tooltipTextDisabledRenderers() const;
    bool borderlessWindow() const { return m_Graphics.borderlessWindow; }
    void setBorderlessWindow(bool Value);

signals:
    void changed();
    void frameRateChanged();

private:
    // The renderer values offered, in the list's order.
    std::vector<int> supportedRenderers() const;
    template <typename T> void setField(T config::TGraphicsOptions::*Field, T Value);

    config::TGraphicsOptions m_Graphics;
    double m_CurrentFrameRate = 0.0;
    int m_RendererInUse;
    std::function<bool(int)> m_IsRendererSupported;
};

} // namespace quelm::gamewindow
