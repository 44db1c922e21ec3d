#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "gamemodel/worldmapcoordinate.h"
#include "generatedspritedata.h"

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <vector>

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
class TObjectAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::creatures
{
class TCreature;
class TCreatureStorage;
} // namespace quelm::creatures

namespace quelm::effects
{
class TEffectStorage;
class TNumericalEffectRenderProvider;
} // namespace quelm::effects

namespace quelm::renderer
{
class TAppearanceInstanceSpriteInfoTextureProvider;
class TRenderVolumeProvider;
class TWorldMapCamera;
} // namespace quelm::renderer

namespace quelm::sprites
{
class TSpritesheetManager;
}

namespace quelm::worldmap
{
class TAmbientLightStorage;
class TWorldMapRenderProvider;
class TWorldMapStorage;
class TWorldMapViewport;
} // namespace quelm::worldmap

namespace quelm::test
{

class TFakeClockService;

// A generated world put into a map storage by hand, with the session's per-frame services and a
// real window that shows the given document. The player stands on `PlayerField`, drawn on the
// view's centre field.
class TMapScene
{
public:
    static constexpr qint32 ViewWidth = 15 * 32;
    static constexpr qint32 ViewHeight = 11 * 32;

    TMapScene();
    ~TMapScene();

    // Puts an object on a field and returns the sprite it shows.
    appearances::TSpriteInfoPointer put(const worldmap::TWorldMapCoordinate& At, quint16 ObjectID);
    // Ground on every field of the floor within the player's view and a little around it.
    void fillGround(qint32 Floor);

    // The per-frame step of a session: viewport, render volume, effects and the records.
    void prepareFrame();
    // Loads the document into the window and shows it; returns false when it fails.
    bool show(const QByteArray& Document);
    // Runs frames until the check holds for the window's grab, or the time runs out.
    bool grabUntil(const std::function<bool(const QImage&)>& Check, QImage& Grab,
                   int TimeoutMilliseconds = 20000);
    // The view pixel of a field's top-left corner.
    QPoint viewPixelOf(const worldmap::TWorldMapCoordinate& Field) const;
    // The colour the generator filled a sprite with, or an invalid colour for other infos.
    static QColor fillColorOf(const appearances::TSpriteInfoPointer& pInfo);
    // Saves a grab as a PNG artefact of the test run (named after the backend).
    static void saveArtefact(const QImage& Grab, const QString& Name);

    template <class T> T* item(const char* pObjectName) const
    {
        return m_pRoot != nullptr ? m_pRoot->findChild<T*>(QString::fromLatin1(pObjectName)) : nullptr;
    }

    static const worldmap::TWorldMapCoordinate PlayerField;

    TGeneratedSpriteData m_Data;
    std::shared_ptr<TFakeClockService> m_pClock;
    std::shared_ptr<sprites::TSpritesheetManager> m_pSpritesheets;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<worldmap::TWorldMapStorage> m_pStorage;
    std::shared_ptr<worldmap::TWorldMapViewport> m_pViewport;
    std::shared_ptr<renderer::TRenderVolumeProvider> m_pRenderVolume;
    std::shared_ptr<worldmap::TAmbientLightStorage> m_pAmbientLight;
    std::shared_ptr<effects::TEffectStorage> m_pEffects;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<worldmap::TWorldMapRenderProvider> m_pRenderProvider;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatures;
    std::shared_ptr<creatures::TCreature> m_pPlayer;
    std::shared_ptr<effects::TNumericalEffectRenderProvider> m_pNumbers;
    std::unique_ptr<QQmlEngine> m_pEngine;
    std::unique_ptr<QQuickWindow> m_pView;
    QQuickItem* m_pRoot = nullptr;
    std::unique_ptr<renderer::TAppearanceInstanceSpriteInfoTextureProvider> m_pTextureProvider;
    std::vector<std::shared_ptr<appearances::TObjectAppearanceInstance>> m_Instances;
    bool m_PlayerPlaced = false;
};

} // namespace quelm::test
