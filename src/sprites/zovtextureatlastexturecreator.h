#pragma once

#include <QImage>

#include <memory>

class QQuickWindow;
class QSGTexture;

namespace quelm::sprites
{

// Makes scene-graph textures of the game window, in its texture atlas when the scene graph has one.
class ZOvTextureAtlasTextureCreator
{
public:
    explicit ZOvTextureAtlasTextureCreator(QQuickWindow* pWindow);
    virtual ~ZOvTextureAtlasTextureCreator() = default;

    // A texture dropped on any thread is deleted later by the thread it belongs to. Empty when the
    // window cannot make one.
    virtual std::shared_ptr<QSGTexture> createTexture(const QImage& Image);

private:
    QQuickWindow* m_pWindow;
};

} // namespace quelm::sprites
