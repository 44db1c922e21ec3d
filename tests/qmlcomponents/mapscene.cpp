/*
 * Builds a small world by hand and drives it through one session's per-frame services into a real
 * window, so tests can check what gets drawn. The constructor wires the clock, spritesheets,
 * appearance factory, map storage, viewport, render volume, light, effects and render provider
 * around one shared storage and viewport, and registers the player creature. Tests then put
 * objects with put or fillGround, call prepareFrame, load a document with show and poll the window
 * with grabUntil. viewPixelOf uses the same viewport top-left that prepareFrame gives the camera,
 * so the expected pixels match the drawn ones.
 */
#include "mapscene.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "appearances/objectappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"
#include "assetgenerator/generatedassets.h"
#include "chat/fontmetricshelper.h"
#include "chat/numericaleffectrenderprovider.h"
#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "effects/effectstorage.h"
#include "qmlcomponents/qmlmoduletypes.h"
#include "quelmshared/resourcesbinaryfiles.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"
#include "renderer/appearanceinstancespriteresolver.h"
#include "renderer/rendervolumeprovider.h"
#include "renderer/worldmapcamera.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetmanager.h"
#include "support/fakeclockservice.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapstorage.h"
#include "worldmap/worldmapviewport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickItem>

namespace quelm::test
{

namespace generated = assetgenerator;
using worldmap::TWorldMapCoordinate;

// Lies inside the stored volume set in the constructor, which covers x and y from 80 to 119 and
// floors 0 to 15.
const TWorldMapCoordinate TMapScene::PlayerField(100, 100, 7);

// Members are initialised in declaration order, and each service here is declared before every
// service that takes it (for example the viewport and storage before the render volume, and the
// render volume before the render provider).
TMapScene::TMapScene()
    : m_pClock(std::make_shared<TFakeClockService>()),
      m_pSpritesheets(std::make_shared<sprites::TSpritesheetManager>(
          std::make_shared<sprites::TSpritesheetDecompressorSynchronous>(),
          std::make_shared<sprites::TSpritesheetCache>(50))),
      m_pFactory(std::make_shared<appearances::TAppearanceInstanceFactory>(generatedAppearancesManager())),
      m_pStorage(std::make_shared<worldmap::TWorldMapStorage>(nullptr, m_pClock)),
      m_pViewport(std::make_shared<worldmap::TWorldMapViewport>()),
      m_pRenderVolume(std::make_shared<renderer::TRenderVolumeProvider>(m_pViewport, m_pStorage)),
      m_pAmbientLight(std::make_shared<worldmap::TAmbientLightStorage>()),
      m_pEffects(std::make_shared<effects::TEffectStorage>(200)),
      m_pOptions(std::make_shared<config::TClientOptions>(nullptr, nullptr)),
      m_pRenderProvider(std::make_shared<worldmap::TWorldMapRenderProvider>(
          m_pRenderVolume, m_pStorage, m_pAmbientLight, m_pEffects, m_pOptions, nullptr)),
      m_pCamera(std::make_shared<renderer::TWorldMapCamera>()),
      m_pCreatures(std::make_shared<creatures::TCreatureStorage>()),
      m_pNumbers(std::make_shared<effects::TNumericalEffectRenderProvider>(
          m_pEffects, std::make_shared<chat::TFontMetricsHelper>(effects::numericalEffectFont()), m_pStorage))
{
    // The client's own pictures (the mouse's hover plate, the skin) come from its graphics resource
    // file; registered before anything is drawn, since the plate's frames are cut once.
    static const bool GraphicsRegistered = []
    {
        // The function-local static runs this lambda only for the first scene, so the resource
        // file is registered once per process.
        shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                             QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
        return true;
    }();
    // The flag exists only to run the one-time lambda; Q_UNUSED keeps the compiler from warning
    // about it.
    Q_UNUSED(GraphicsRegistered);
    // The generated sheets go into the manager that the texture provider's sprite resolver reads
    // from.
    m_Data.addSpritesheetsTo(*m_pSpritesheets);
    // The volume spans x and y 80 to 119, so every field that fillGround touches (x 90 to 110, y
    // 92 to 108) lies inside it.
    m_pStorage->setStoredVolume(
        worldmap::TWorldMapCuboid(TWorldMapCoordinate(80, 80, 0), worldmap::TWorldMapExtent(40, 40, 16)));
    m_pAmbientLight->setAmbientLight(255, Qt::white);

    m_pPlayer = std::make_shared<creatures::TCreature>();
    m_pPlayer->setID(0x10000001);
    m_pPlayer->setName(QStringLiteral("Test Knight"));
    // This placeholder instance is what prepareFrame later places on PlayerField.
    m_pPlayer->createPlaceholderInstance();
    m_pPlayer->setOutfitInstance(m_pFactory->createPlainOutfitInstance(generated::outfit::Plain, 2, 0, 0));
    m_pCreatures->addCreature(m_pPlayer);
    // The storage learns which creature is the player by the ID set above, so the two must stay
    // equal.
    m_pCreatures->setPlayerID(m_pPlayer->getID());
    m_pPlayer->setIsPlayerCreature();
    // Only the creature's own position is set here; putting it on the map waits for the first
    // prepareFrame.
    m_pPlayer->setPosition(PlayerField);

    // Registered before the engine exists, so documents loaded by it can import the module's
    // types.
    qmlcomponents::registerQmlModuleTypes();
    m_pEngine = std::make_unique<QQmlEngine>();
    m_pView = std::make_unique<QQuickWindow>();
    m_pView->resize(ViewWidth, ViewHeight);
    // The provider is tied to the window, and its resolver reads sprites from the shared
    // spritesheet manager.
    m_pTextureProvider = std::make_unique<renderer::TAppearanceInstanceSpriteInfoTextureProvider>(
        m_pView.get(), std::make_shared<renderer::TAppearanceInstanceSpriteResolver>(m_pSpritesheets));
    // Documents look the provider up by this context property name.
    m_pEngine->rootContext()->setContextProperty(
        QString::fromLatin1(renderer::TAppearanceInstanceSpriteInfoTextureProvider::ContextPropertyName),
        m_pTextureProvider.get());
}

// The root item is a raw pointer no smart member owns, so it is deleted first, then the window,
// then the texture provider. The other members die after the body in reverse declaration order.
TMapScene::~TMapScene()
{
    // The window and its scene graph go first: the textures the nodes hold belong to it.
    delete m_pRoot;
    m_pView.reset();
    m_pTextureProvider.reset();
}

appearances::TSpriteInfoPointer TMapScene::put(const TWorldMapCoordinate& At, quint16 ObjectID)
{
    auto pInstance = m_pFactory->createObjectInstance(ObjectID, 0, At, 0);
    // fieldOrCreate makes the field if it is missing, so put works on an empty map.
    m_pStorage->fieldOrCreate(At)->addInstance(pInstance);
    // The scene holds its own shared pointer to every instance it puts.
    m_Instances.push_back(pInstance);
    // Tests compare this sprite's generated colour, through fillColorOf, with pixels in the grab.
    return pInstance->currentSpriteInfo();
}

void TMapScene::fillGround(qint32 Floor)
{
    // Covers 17 rows (y 92 to 108) by 21 columns (x 90 to 110), 357 fields, which is more than the
    // 15 by 11 fields of the view.
    for (qint32 Y = PlayerField.y - 8; Y <= PlayerField.y + 8; ++Y)
    {
        for (qint32 X = PlayerField.x - 10; X <= PlayerField.x + 10; ++X)
        {
            put(TWorldMapCoordinate(X, Y, Floor), generated::object::Ground);
        }
    }
}

void TMapScene::prepareFrame()
{
    // The player steps on the map once the test has built the fields.
    if (!m_PlayerPlaced)
    {
        // Makes sure the field exists even when the test put nothing on PlayerField.
        m_pStorage->fieldOrCreate(PlayerField);
        m_pStorage->placeCreatureInstance(m_pPlayer->getPlaceholderInstance(), PlayerField);
        // The flag limits placement to the first frame, after the test has made its puts.
        m_PlayerPlaced = true;
    }
    // Centring on the player makes it draw on the view's centre field.
    m_pViewport->setCentre(m_pPlayer->getSubfieldPosition());
    // Must come after the viewport moves, since the volume is derived from the viewport and
    // storage.
    m_pRenderVolume->update();
    m_pAmbientLight->advance(m_pClock->getElapsedMilliseconds() + 100000);
    // Times come from the fake clock, so frames depend only on the time the test sets.
    m_pEffects->advanceNumericalEffects(m_pClock->getElapsedMilliseconds());
    const worldmap::TWorldMapSubfieldCoordinate TopLeft = m_pViewport->topLeftPixel();
    // The camera offset gains 32 pixels per floor. For example, a top-left of (2976, 3040, 7)
    // gives a camera at (3200, 3264); viewPixelOf subtracts the same offset.
    m_pCamera->setPosition(float(TopLeft.x + 32 * TopLeft.z), float(TopLeft.y + 32 * TopLeft.z));
    // Runs last, once the viewport, volume, light and effects are up to date.
    m_pRenderProvider->prepareFrame();
}

bool TMapScene::show(const QByteArray& Document)
{
    QQmlComponent Component(m_pEngine.get());
    // The URL only gives the document a base for relative references; nothing is read from it.
    Component.setData(Document, QUrl(QStringLiteral("qrc:/qmlcomponents/TestMapScene.qml")));
    // The created root has no owner here; the destructor deletes it.
    m_pRoot = qobject_cast<QQuickItem*>(Component.create());
    if (m_pRoot == nullptr)
    {
        qWarning() << Component.errorString();
        return false;
    }
    // Parenting to the content item puts the document into the window's scene.
    m_pRoot->setParentItem(m_pView->contentItem());
    m_pView->show();
    return true;
}

bool TMapScene::grabUntil(const std::function<bool(const QImage&)>& Check, QImage& Grab,
                          int TimeoutMilliseconds)
{
    QElapsedTimer Timer;
    Timer.start();
    while (Timer.elapsed() < TimeoutMilliseconds)
    {
        // Lets the window render for up to 20 ms per pass.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // No grab is taken until the window is exposed; the loop keeps polling until the time runs
        // out.
        if (!m_pView->isExposed())
        {
            continue;
        }
        // Schedules a repaint of each direct child of the root, so each pass draws a fresh frame.
        for (QQuickItem* pItem : m_pRoot->childItems())
        {
            pItem->update();
        }
        Grab = m_pView->grabWindow();
        // Null grabs are skipped, so Check only ever sees real images.
        if (!Grab.isNull() && Check(Grab))
        {
            return true;
        }
    }
    // On timeout, Grab keeps the last grab taken, or stays unchanged if none was taken.
    return false;
}

QPoint TMapScene::viewPixelOf(const TWorldMapCoordinate& Field) const
{
    const worldmap::TWorldMapSubfieldCoordinate TopLeft = m_pViewport->topLeftPixel();
    // Example with a top-left of (2976, 3040, 7): field (100, 100, 7) gives x = 3424 - 3200 = 224
    // and y = 3424 - 3264 = 160, the centre field of a 15 by 11 view.
    return QPoint(32 * (Field.x + Field.z) - (TopLeft.x + 32 * TopLeft.z),
                  32 * (Field.y + Field.z) - (TopLeft.y + 32 * TopLeft.z));
}

QColor TMapScene::fillColorOf(const appearances::TSpriteInfoPointer& pInfo)
{
    // dynamic_cast yields null for any other kind of sprite info.
    const auto* pSprite =
        dynamic_cast<const appearances::TSpritesheetAppearanceInstanceSpriteInfo*>(pInfo.get());
    // A default QColor is invalid, which tells callers that no generated colour applies.
    return pSprite != nullptr ? TGeneratedSpriteData::fillColor(pSprite->spriteID()) : QColor();
}

void TMapScene::saveArtefact(const QImage& Grab, const QString& Name)
{
    const QString Folder = QDir::current().filePath(QStringLiteral("artefacts"));
    // mkpath creates missing parent folders and succeeds if the folder already exists.
    QDir().mkpath(Folder);
    // An unset or empty variable names the file with "default", so grabs from each backend stay
    // apart.
    const QString Backend = QString::fromLocal8Bit(qgetenv("QUELM_TEST_RENDERER"));
    Grab.save(QDir(Folder).filePath(
        QStringLiteral("%1-%2.png").arg(Name, Backend.isEmpty() ? "default" : Backend)));
}

} // namespace quelm::test
