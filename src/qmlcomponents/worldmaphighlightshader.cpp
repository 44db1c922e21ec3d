/*
 * Sets up the highlight shader's source files, attribute names and colour uniform. The scene graph
 * resolves the uniform after linking, then calls updateState for each material state it draws.
 */
#include "qmlcomponents/worldmaphighlightshader.h"

#include <QOpenGLShaderProgram>
#include <QSGTexture>

// Outside every namespace, as the resource initialiser requires; the static library's own
// initialiser would otherwise be dropped by the linker.
static void initialiseShaderResources()
{
    // Registers the "shaders" resource, so the ":/shaders/..." paths below can be read.
    Q_INIT_RESOURCE(shaders);
}

namespace quelm::worldmap
{

TWorldMapHighlightShader::TWorldMapHighlightShader()
{
    // The resource is registered before the shader source files are named.
    initialiseShaderResources();
    setShaderSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/shaders/worldmap-highlight.vsh"));
    setShaderSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/shaders/worldmap-highlight.fsh"));
}

QList<QByteArray> TWorldMapHighlightShader::attributes() const
{
    // The names are given in the order of the geometry's attributes: position first, then texture
    // coordinate.
    return {QByteArrayLiteral("aVertex"), QByteArrayLiteral("aTexCoord")};
}

void TWorldMapHighlightShader::resolveUniforms()
{
    // Looked up once after linking; updateState writes the colour through this location.
    m_HighlightColorLocation = program()->uniformLocation("highlightColor");
}

void TWorldMapHighlightShader::updateState(const TWorldMapHighlightShaderState* pNewState,
                                           const TWorldMapHighlightShaderState* pOldState)
{
    Q_ASSERT_X(program()->isLinked(), "src/worldmap/worldmaphighlightshader", "program()->isLinked()");
    // The colour is uploaded the first time, when there is no old state, and after that only when
    // it differs.
    if (pOldState == nullptr || pOldState->m_HighlightColor != pNewState->m_HighlightColor)
    {
        const QColor& Color = pNewState->m_HighlightColor;
        program()->setUniformValue(m_HighlightColorLocation, float(Color.redF()), float(Color.greenF()),
                                   float(Color.blueF()), float(Color.alphaF()));
    }
    // The texture is bound on every call, because several sprites may share this shader with
    // different textures.
    if (pNewState->m_pTexture != nullptr)
    {
        pNewState->m_pTexture->bind();
    }
}

} // namespace quelm::worldmap
