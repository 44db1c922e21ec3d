#pragma once

#include "shared/durations.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>

class QSettings;

namespace quelm::shared
{
class TQuelmFileSystemHelper;
}

namespace quelm::config
{

// The one reader of config.ini, the operator's deployment settings. Every value has a default in
// code; a few are clamped and the clamped value is written back into the file in use. Values are
// read on demand, nothing is cached. GUI thread only.
class TQuelmConfig
{
public:
    explicit TQuelmConfig(const std::shared_ptr<quelm::shared::TQuelmFileSystemHelper>& pFileSystemHelper);

    QUrl getFpsHistoryRecipient();
    QUrl getLoginWebService();
    QUrl getMotdUrl();
    QUrl getVelmoraUrl();
    QUrl getCrashReportUrl();
    QUrl getTutorialProgressWebService();
    QUrl getQuelmStoreGetCoinsUrl();
    QUrl getQuelmPageUrl();
    QUrl getPremiumUrl();
    QUrl getCreateAccountUrl();
    QUrl getLostAccountUrl();
    QUrl getAccessAccountUrl();
    QUrl getManualUrl();
    QUrl getFaqUrl();
    QUrl getGeneralOptionsUrl();
    QUrl getStatusOptionsUrl();
    QUrl getGraphicsOptionsUrl();
    QUrl getMessagesOptionsUrl();
    QUrl getLimesurveyUrl();

    int64_t getFpsHistorySampleRate();
    int64_t getFpsHistoryUploadRate();
    uint32_t getMaximumNumberOfEffects();
    QString getRenderLoopType();
    double getTimeLapseFactor();
    ::shared::TMilliseconds getSimulatedGameclientLag();
    ::shared::TMilliseconds getSimulatedGameserverLag();
    uint64_t getMaxMillisecondsToFinishCurrentMovementBeforeSendNext();
    uint32_t getMaxChatBacklogLength();
    uint32_t getMaxChatInputHistoryLength();

    // The hexadecimal modulus of the game server's RSA public key (NETWORK/gameserverRsaPublicKeyModulus).
    // It has no usable built-in value: the operator sets it.
    QString getGameserverRsaPublicKeyModulus();
    // Empty when the modulus can be used; otherwise the reason, for the login to show before it
    // refuses to start.
    QString checkGameserverRsaPublicKeyModulus();
    // The launcher's executable file name (LAUNCHER/launcherFileName). Only a plain file name is
    // accepted; anything that could point elsewhere gives the default name.
    QString getLauncherFileName();
    // NETWORK/maxConcurrentDownloads (default 5, minimum 1) and GRAPHICS/qsgAtlasWidth and
    // qsgAtlasHeight (default 2048, minimum 512), clamped to the int range their users count in.
    int getMaxConcurrentDownloads();
    int getQsgAtlasWidth();
    int getQsgAtlasHeight();

    QUrl readUrl(const QString& Section, const QString& Key, const QUrl& Default);
    uint32_t readUInt(const QString& Section, const QString& Key, uint32_t Default);
    uint32_t readUIntWithMinimum(const QString& Section, const QString& Key, uint32_t Default,
                                 uint32_t Minimum);
    int64_t readInt64(const QString& Section, const QString& Key, int64_t Default);
    int64_t readInt64WithMinimum(const QString& Section, const QString& Key, int64_t Default,
                                 int64_t Minimum);
    double readDouble(const QString& Section, const QString& Key, double Default);
    bool readBool(const QString& Section, const QString& Key, bool Default);

    // The public web site's root: the code default of the web-page addresses.
    static QUrl productWebSite();
    static QString defaultLauncherFileName();

private:
    QVariant readValue(const QString& Section, const QString& Key, const QVariant& Default);
    void writeValue(const QString& Section, const QString& Key, const QVariant& Value);

    std::shared_ptr<QSettings> m_pSettings;
};

} // namespace quelm::config
