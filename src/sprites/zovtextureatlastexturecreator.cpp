/*
 * Makes scene-graph textures from images through the game window and hands them out in shared
 * pointers whose deleter calls deleteLater instead of deleting at once.
 */
#include "sprites/zovtextureatlastexturecreator.h"

#include <QQuickWindow>
#include <QSGTexture>

namespace quelm::sprites
{

ZOvTextureAtlasTextureCreator::ZOvTextureAtlasTextureCreator(QQuickWindow* pWindow) : m_pWindow(pWindow) {}

std::shared_ptr<QSGTexture> ZOvTextureAtlasTextureCreator::createTexture(const QImage& Image)
{
    // Without a window no texture can be made, so callers get an empty pointer.
    if (m_pWindow == nullptr)
    {
        return {};
    }
    // TextureCanUseAtlas lets the scene graph pack small images into a shared atlas texture.
    QSGTexture* pTexture = m_pWindow->createTextureFromImage(Image, QQuickWindow::TextureCanUseAtlas);
    if (pTexture == nullptr)
    {
        return {};
    }
    try
    {
        return std::shared_ptr<QSGTexture>(pTexture, [](QSGTexture* pDropped) { pDropped->deleteLater(); });
    }
    catch (...)
    {
        pTexture->deleteLater();
        return {};
    }
}

} // namespace quelm::sprites
