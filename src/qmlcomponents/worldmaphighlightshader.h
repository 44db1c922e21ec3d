#pragma once

#include <QColor>
#include <QSGSimpleMaterialShader>

class QSGTexture;

namespace quelm::worldmap
{

struct TWorldMapHighlightShaderState
{
    QColor m_HighlightColor;
    // Not owned: the node's texture, which outlives its material.
    QSGTexture* m_pTexture = nullptr;
};

// Draws a sprite tinted towards the highlight colour.
class TWorldMapHighlightShader : public QSGSimpleMaterialShader<TWorldMapHighlightShaderState>
{
    QSG_DECLARE_SIMPLE_SHADER(TWorldMapHighlightShader, TWorldMapHighlightShaderState)

public:
    TWorldMapHighlightShader();

    QList<QByteArray> attributes() const override;
    void updateState(const TWorldMapHighlightShaderState* pNewState,
                     const TWorldMapHighlightShaderState* pOldState) override;
    void resolveUniforms() override;

private:
    int m_HighlightColorLocation = -1;
};

using TWorldMapHighlightMaterial = QSGSimpleMaterial<TWorldMapHighlightShaderState>;

} // namespace quelm::worldmap
