#pragma once

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QString>

#include <cstddef>
#include <memory>

class QSGTexture;

namespace quelm::effects
{
class TNumericalEffectRenderProvider;
}

namespace quelm::renderer
{
class TRenderVolumeProvider;
class TWorldMapCamera;
} // namespace quelm::renderer

namespace quelm::game
{
class IGameSession;
}

namespace quelm::worldmap
{

class TWorldMapStorage;

struct TNumericalEffectTextKey
{
    QString m_Text;
    QFont m_Font;
    QColor m_Color;

    bool operator==(const TNumericalEffectTextKey& Other) const
    {
        return m_Text == Other.m_Text && m_Font == Other.m_Font && m_Color == Other.m_Color;
    }
};

struct TNumericalEffectTextKeyHash
{
    std::size_t operator()(const TNumericalEffectTextKey& Key) const;
};

// The picture of one number: the text in its colour with a black outline, on a transparent
// image just large enough.
QImage numericalEffectTextImage(const TNumericalEffectTextKey& Key);

// Draws the numbers rising over fields. Each distinct (text, font, colour) becomes one texture,
// kept while it is shown; the textures live in the item's scene-graph node, so they are made and
// freed on the render thread only.
class TNumericalEffectOverlayQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit TNumericalEffectOverlayQuickItem(QQuickItem* pParent = nullptr);
    ~TNumericalEffectOverlayQuickItem() override;

    // Draws only while the session gives all four services.
    void setGameSession(const std::shared_ptr<game::IGameSession>& pSession);

    void setSessionServices(
        std::shared_ptr<effects::TNumericalEffectRenderProvider> pNumericalEffectRenderProvider,
        std::shared_ptr<renderer::TRenderVolumeProvider> pRenderVolumeProvider,
        std::shared_ptr<renderer::TWorldMapCamera> pCamera,
        std::shared_ptr<TWorldMapStorage> pWorldMapStorage);

protected:
    QSGNode* updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData* pData) override;
    void geometryChanged(const QRectF& NewGeometry, const QRectF& OldGeometry) override;

private:
    class TRootNode;

    bool m_Ready = false;
    std::shared_ptr<effects::TNumericalEffectRenderProvider> m_pNumericalEffectRenderProvider;
    std::shared_ptr<renderer::TRenderVolumeProvider> m_pRenderVolumeProvider;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera;
    std::shared_ptr<TWorldMapStorage> m_pWorldMapStorage;
};

} // namespace quelm::worldmap
