#pragma once

#include "assets/asset.h"
#include "assets/normalizedprogress.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <list>
#include <memory>

namespace shared
{
class TReadOnlyMemoryBlob;
}

namespace quelm::assets
{

class TAssetFileSystemHelper;
class TContentCatalog;

// Loads the asset folder: the catalog first, then one listed file per pass of the event loop,
// each handed on through assetDataAccessible. GUI thread only.
class TAssetManager : public QObject
{
    Q_OBJECT

public:
    enum class EState : qint32
    {
        Initial = 0,
        ReadingCatalog = 1,
        LoadingAssets = 2,
        Complete = 3,
    };

    static const QString CatalogFileName;
    // A catalog lists a few thousand files; anything far larger is not one and is not parsed.
    static constexpr int MaximumCatalogSize = 8 * 1024 * 1024;

    explicit TAssetManager(std::shared_ptr<TAssetFileSystemHelper> pFileSystemHelper,
                           QObject* pParent = nullptr);
    ~TAssetManager() override;

    // Throws std::runtime_error "m_State != INITIAL" when called a second time.
    void start();
    std::shared_ptr<TContentCatalog> contentCatalog() const;
    EState state() const { return m_State; }
    // While set, no further queued asset is read.
    void setStopFlag(bool Stop);
    bool stopFlag() const { return m_Stop; }

signals:
    void error(QString Reason);
    void normalizedProgress(quelm::assets::NormalizedProgress Progress);
    void
    spritesheetMetadataComplete(quelm::sprites::TSpritesMetadataManagerPointer pSpritesheetsMetadataManager);
    void assetDataAccessible(quelm::assets::TAsset Asset,
                             std::shared_ptr<::shared::TReadOnlyMemoryBlob> pData);
    void assetsComplete();

public slots:
    void processNextLocalAssetFileInQueue();

private:
    void reportError(const QString& Reason);
    void updateProgress();
    void readLocalAssetFile(const TAsset& Asset);

    std::shared_ptr<TAssetFileSystemHelper> m_pFileSystemHelper;
    std::shared_ptr<TContentCatalog> m_pContentCatalog;
    EState m_State = EState::Initial;
    std::list<TAsset> m_Queue;
    QSet<QString> m_ReadAssetFiles;
    bool m_Stop = false;
    QTimer m_QueueTimer;
};

} // namespace quelm::assets
