/*
 * Reads deployment settings from an INI file through one QSettings object, using the built-in
 * resource copy when the file-system helper is absent or returns no settings. Each getter names a
 * section and key, then passes a code default to a typed reader. Every reader goes through
 * readValue, which opens and closes the group around a single lookup. Text is trimmed and parsed,
 * and text that does not parse gives 0 rather than the default. Some getters clamp the result and
 * write the clamped value back with writeValue, so the file in use holds it from then on.
 */
#include "config/quelmconfig.h"

#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemnames.h"

#include <QtCore/QDebug>
#include <QtCore/QSettings>
#include <QtCore/QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

// The built-in config.ini lives in this static library; its resources must be registered before
// the folder helper may fall back to them.
static void registerBuiltInConfigResource()
{
    // Q_INIT_RESOURCE may not be used inside a namespace, which is why this wrapper sits at global
    // scope for the constructor to call.
    Q_INIT_RESOURCE(conf);
}

namespace quelm::config
{

namespace
{

// Section names, each passed to beginGroup as the INI group of the key read.
const QString Urls = QStringLiteral("URLS");
const QString Graphics = QStringLiteral("GRAPHICS");
const QString FpsHistory = QStringLiteral("FPSHISTORY");
const QString Network = QStringLiteral("NETWORK");
const QString SessionDump = QStringLiteral("SESSIONDUMP");
const QString Debug = QStringLiteral("DEBUG");
const QString Movement = QStringLiteral("MOVEMENT");
const QString Chat = QStringLiteral("CHAT");
const QString Launcher = QStringLiteral("LAUNCHER");

// Upper bound only: getMaximumNumberOfEffects clamps values above it and writes the bound back.
constexpr uint32_t MaximumNumberOfEffects = 400;
// Both time-lapse bounds are applied in getTimeLapseFactor, and a value outside them is written
// back as the bound.
constexpr double MinimumTimeLapseFactor = 0.1;
constexpr double MaximumTimeLapseFactor = 1000.0;
// The login block is encrypted with raw RSA over the modulus' byte length less one.
constexpr int MinimumRsaModulusBits = 1024;
// Compared against the count of significant bits of the hexadecimal modulus, leading zeros
// excluded.
constexpr int MaximumRsaModulusBits = 4096;

// INI values arrive as text; a value with a comma arrives as a list of texts.
QString valueText(const QVariant& Value)
{
    // QSettings' INI format splits an unquoted value such as a,b into the list [a, b]; joining
    // with a comma restores the text before it is parsed.
    if (Value.type() == QVariant::StringList)
    {
        return Value.toStringList().join(QLatin1Char(','));
    }
    return Value.toString();
}

} // namespace

// The resource is registered before anything else, so the built-in path can be opened in the
// fallback. A null helper, or one that returns no settings object, leaves m_pSettings empty until
// the fallback fills it, so every reader below has a settings object.
TQuelmConfig::TQuelmConfig(const std::shared_ptr<quelm::shared::TQuelmFileSystemHelper>& pFileSystemHelper)
{
    registerBuiltInConfigResource();
    if (pFileSystemHelper)
    {
        m_pSettings = pFileSystemHelper->createConfigIniSettings();
    }
    if (!m_pSettings)
    {
        m_pSettings = std::make_shared<QSettings>(
            QString::fromLatin1(::shared::filesystemnames::BuiltInConfigIniPath), QSettings::IniFormat);
    }
}

QUrl TQuelmConfig::productWebSite()
{
    return QUrl(QStringLiteral("https://www.quelm.example/"));
}

QString TQuelmConfig::defaultLauncherFileName()
{
    return QString::fromLatin1(::shared::filesystemnames::LauncherFileName);
}

// beginGroup and endGroup are paired around the one lookup so that no group prefix stays open for
// the next call; Default comes back only when the key is absent.
QVariant TQuelmConfig::readValue(const QString& Section, const QString& Key, const QVariant& Default)
{
    m_pSettings->beginGroup(Section);
    const QVariant value = m_pSettings->value(Key, Default);
    m_pSettings->endGroup();
    return value;
}

// Writes into the same settings object that is read, so a later read of the key sees the written
// value.
void TQuelmConfig::writeValue(const QString& Section, const QString& Key, const QVariant& Value)
{
    m_pSettings->beginGroup(Section);
    m_pSettings->setValue(Key, Value);
    m_pSettings->endGroup();
}

// An invalid QVariant is passed as the default so that absence can be told apart from presence. A
// present but empty key, such as motdUrl=, gives an empty QUrl rather than Default.
QUrl TQuelmConfig::readUrl(const QString& Section, const QString& Key, const QUrl& Default)
{
    const QVariant value = readValue(Section, Key, QVariant());
    if (!value.isValid())
    {
        return Default;
    }
    return QUrl(valueText(value));
}

// A missing key returns the default as a UInt and is taken directly; INI values arrive as text.
// For example, " 42 " gives 42, while "abc" or "-1" fails toUInt and gives 0, not Default.
uint32_t TQuelmConfig::readUInt(const QString& Section, const QString& Key, uint32_t Default)
{
    const QVariant value = readValue(Section, Key, QVariant::fromValue<uint>(Default));
    if (value.type() == QVariant::UInt)
    {
        return value.toUInt();
    }
    bool converted = false;
    const uint result = valueText(value).trimmed().toUInt(&converted);
    return converted ? result : 0;
}

// A value below Minimum, including the 0 from unparseable text, is replaced and persisted. For
// example, 2 with a minimum of 5 writes 5 and returns 5.
uint32_t TQuelmConfig::readUIntWithMinimum(const QString& Section, const QString& Key, uint32_t Default,
                                           uint32_t Minimum)
{
    const uint32_t value = readUInt(Section, Key, Default);
    if (value < Minimum)
    {
        writeValue(Section, Key, QVariant::fromValue<uint>(Minimum));
        return Minimum;
    }
    return value;
}

// Same scheme as readUInt but signed 64-bit; unparseable text gives 0.
int64_t TQuelmConfig::readInt64(const QString& Section, const QString& Key, int64_t Default)
{
    const QVariant value = readValue(Section, Key, QVariant::fromValue<qlonglong>(Default));
    if (value.type() == QVariant::LongLong)
    {
        return value.toLongLong();
    }
    bool converted = false;
    const qlonglong result = valueText(value).trimmed().toLongLong(&converted);
    return converted ? result : 0;
}

int64_t TQuelmConfig::readInt64WithMinimum(const QString& Section, const QString& Key, int64_t Default,
                                           int64_t Minimum)
{
    const int64_t value = readInt64(Section, Key, Default);
    if (value < Minimum)
    {
        writeValue(Section, Key, QVariant::fromValue<qlonglong>(Minimum));
        return Minimum;
    }
    return value;
}

// A missing key yields Default as a double; text is parsed after trimming, and failure gives 0.0.
double TQuelmConfig::readDouble(const QString& Section, const QString& Key, double Default)
{
    const QVariant value = readValue(Section, Key, Default);
    double result = 0.0;
    if (value.type() == QVariant::Double)
    {
        result = value.toDouble();
    }
    else
    {
        bool converted = false;
        result = valueText(value).trimmed().toDouble(&converted);
        if (!converted)
        {
            result = 0.0;
        }
    }
    // "nan" and "inf" convert, but no setting means them; they would slip past every clamp.
    return std::isfinite(result) ? result : 0.0;
}

// No parsing of its own: QVariant::toBool makes text true unless it is empty, "0" or "false" in
// any case, so "no" reads as true.
bool TQuelmConfig::readBool(const QString& Section, const QString& Key, bool Default)
{
    return readValue(Section, Key, Default).toBool();
}

// The service endpoints below default to an empty QUrl; the web-page addresses further on default
// to productWebSite().
QUrl TQuelmConfig::getFpsHistoryRecipient()
{
    return readUrl(Urls, QStringLiteral("fpsHistoryRecipient"), QUrl());
}
QUrl TQuelmConfig::getLoginWebService()
{
    return readUrl(Urls, QStringLiteral("loginWebService"), QUrl());
}
QUrl TQuelmConfig::getMotdUrl()
{
    return readUrl(Urls, QStringLiteral("motdUrl"), QUrl());
}
QUrl TQuelmConfig::getVelmoraUrl()
{
    return readUrl(Urls, QStringLiteral("velmoraUrl"), QUrl());
}
QUrl TQuelmConfig::getCrashReportUrl()
{
    return readUrl(Urls, QStringLiteral("crashReportUrl"), QUrl());
}
QUrl TQuelmConfig::getTutorialProgressWebService()
{
    return readUrl(Urls, QStringLiteral("tutorialProgressWebService"), QUrl());
}
QUrl TQuelmConfig::getQuelmStoreGetCoinsUrl()
{
    return readUrl(Urls, QStringLiteral("quelmStoreGetCoinsUrl"), productWebSite());
}
QUrl TQuelmConfig::getQuelmPageUrl()
{
    return readUrl(Urls, QStringLiteral("quelmPageUrl"), productWebSite());
}
QUrl TQuelmConfig::getPremiumUrl()
{
    return readUrl(Urls, QStringLiteral("getPremiumUrl"), productWebSite());
}
QUrl TQuelmConfig::getCreateAccountUrl()
{
    return readUrl(Urls, QStringLiteral("createAccountUrl"), productWebSite());
}
QUrl TQuelmConfig::getLostAccountUrl()
{
    return readUrl(Urls, QStringLiteral("lostAccountUrl"), productWebSite());
}
QUrl TQuelmConfig::getAccessAccountUrl()
{
    return readUrl(Urls, QStringLiteral("accessAccountUrl"), productWebSite());
}
QUrl TQuelmConfig::getManualUrl()
{
    return readUrl(Urls, QStringLiteral("manualUrl"), productWebSite());
}
QUrl TQuelmConfig::getFaqUrl()
{
    return readUrl(Urls, QStringLiteral("faqUrl"), productWebSite());
}
QUrl TQuelmConfig::getGeneralOptionsUrl()
{
    return readUrl(Urls, QStringLiteral("generalOptionsUrl"), productWebSite());
}
QUrl TQuelmConfig::getStatusOptionsUrl()
{
    return readUrl(Urls, QStringLiteral("statusOptionsUrl"), productWebSite());
}
QUrl TQuelmConfig::getGraphicsOptionsUrl()
{
    return readUrl(Urls, QStringLiteral("graphicsOptionsUrl"), productWebSite());
}
QUrl TQuelmConfig::getMessagesOptionsUrl()
{
    return readUrl(Urls, QStringLiteral("messagesOptionsUrl"), productWebSite());
}
QUrl TQuelmConfig::getLimesurveyUrl()
{
    return readUrl(Urls, QStringLiteral("limesurveyUrl"), productWebSite());
}

// Unparseable text reads as 0, which is below the minimum, so 100 is written back and returned.
int64_t TQuelmConfig::getFpsHistorySampleRate()
{
    return readInt64WithMinimum(FpsHistory, QStringLiteral("sampleRateMsec"), 1000, 100);
}

int64_t TQuelmConfig::getFpsHistoryUploadRate()
{
    return readInt64WithMinimum(FpsHistory, QStringLiteral("uploadRateSec"), 60, 1);
}

// Only an upper clamp: the default is 200, and unparseable text returns 0 without being written
// back.
uint32_t TQuelmConfig::getMaximumNumberOfEffects()
{
    const QString key = QStringLiteral("maximumNumberOfEffects");
    const uint32_t value = readUInt(Graphics, key, 200);
    if (value > MaximumNumberOfEffects)
    {
        writeValue(Graphics, key, QVariant::fromValue<uint>(MaximumNumberOfEffects));
        return MaximumNumberOfEffects;
    }
    return value;
}

// Returned as text without checking it against any set of loop types.
QString TQuelmConfig::getRenderLoopType()
{
    return valueText(readValue(Graphics, QStringLiteral("renderLoopType"), QStringLiteral("basic")));
}

// readDouble has already turned nan and inf into 0.0, so the two checks leave the value within
// [0.1, 1000]. For example, bad text gives 0.0, and 0.1 is written back.
double TQuelmConfig::getTimeLapseFactor()
{
    const QString key = QStringLiteral("timeLapseFactor");
    double value = readDouble(SessionDump, key, 1.0);
    if (value < MinimumTimeLapseFactor)
    {
        value = MinimumTimeLapseFactor;
        writeValue(SessionDump, key, value);
    }
    if (value > MaximumTimeLapseFactor)
    {
        value = MaximumTimeLapseFactor;
        writeValue(SessionDump, key, value);
    }
    return value;
}

::shared::TMilliseconds TQuelmConfig::getSimulatedGameclientLag()
{
    return ::shared::TMilliseconds(readUInt(Debug, QStringLiteral("simulatedGameclientLag"), 0));
}

::shared::TMilliseconds TQuelmConfig::getSimulatedGameserverLag()
{
    return ::shared::TMilliseconds(readUInt(Debug, QStringLiteral("simulatedGameserverLag"), 0));
}

// Read as unsigned 64-bit without a range check; both a missing key and unparseable text give 0.
uint64_t TQuelmConfig::getMaxMillisecondsToFinishCurrentMovementBeforeSendNext()
{
    const QVariant value =
        readValue(Movement, QStringLiteral("maxMillisecondsToFinishCurrentMovementBeforeSendNext"),
                  QVariant::fromValue<qulonglong>(0));
    if (value.type() == QVariant::ULongLong)
    {
        return value.toULongLong();
    }
    bool converted = false;
    const qulonglong result = valueText(value).trimmed().toULongLong(&converted);
    return converted ? result : 0;
}

namespace
{

// Saturates instead of wrapping: 3000000000 becomes 2147483647, and values up to INT_MAX pass
// unchanged.
int clampToInt(uint32_t Value)
{
    return static_cast<int>(
        std::min<uint32_t>(Value, static_cast<uint32_t>(std::numeric_limits<int>::max())));
}

} // namespace

int TQuelmConfig::getMaxConcurrentDownloads()
{
    return clampToInt(readUIntWithMinimum(Network, QStringLiteral("maxConcurrentDownloads"), 5, 1));
}

int TQuelmConfig::getQsgAtlasWidth()
{
    return clampToInt(readUIntWithMinimum(Graphics, QStringLiteral("qsgAtlasWidth"), 2048, 512));
}

int TQuelmConfig::getQsgAtlasHeight()
{
    return clampToInt(readUIntWithMinimum(Graphics, QStringLiteral("qsgAtlasHeight"), 2048, 512));
}

uint32_t TQuelmConfig::getMaxChatBacklogLength()
{
    return readUIntWithMinimum(Chat, QStringLiteral("maxChatBacklogLength"), 1000, 5);
}

uint32_t TQuelmConfig::getMaxChatInputHistoryLength()
{
    return readUIntWithMinimum(Chat, QStringLiteral("maxChatInputHistoryLength"), 1000, 1);
}

// A missing key gives an empty string, which the check below reports as not configured.
QString TQuelmConfig::getGameserverRsaPublicKeyModulus()
{
    return valueText(readValue(Network, QStringLiteral("gameserverRsaPublicKeyModulus"), QString()))
        .trimmed();
}

// The checks run in a fixed order (empty, non-hexadecimal, bit length, parity), and the first
// failure's message is returned.
QString TQuelmConfig::checkGameserverRsaPublicKeyModulus()
{
    const QString modulus = getGameserverRsaPublicKeyModulus();
    if (modulus.isEmpty())
    {
        return QStringLiteral("The game server's RSA public key is not configured: set %1/%2 in config.ini.")
            .arg(Network, QStringLiteral("gameserverRsaPublicKeyModulus"));
    }
    for (const QChar character : modulus)
    {
        // The ASCII test comes first because toLatin1 maps characters outside Latin-1 to 0; the
        // cast keeps isxdigit's argument within unsigned char.
        if (character.unicode() > 0x7f || !std::isxdigit(static_cast<unsigned char>(character.toLatin1())))
        {
            return QStringLiteral(
                "The game server's RSA public key modulus in config.ini is not a hexadecimal "
                "number.");
        }
    }
    // Leading zeros are skipped so that they do not count toward the length: "00ff" counts as 8
    // bits.
    int firstSignificant = 0;
    while (firstSignificant < modulus.size() && modulus.at(firstSignificant) == QLatin1Char('0'))
    {
        ++firstSignificant;
    }
    const QString significant = modulus.mid(firstSignificant);
    // An all-zero modulus leaves nothing significant, so bits stays 0 and fails the range check.
    const int leadingDigit = significant.isEmpty() ? 0 : significant.left(1).toInt(nullptr, 16);
    int bits = 0;
    if (leadingDigit != 0)
    {
        // Each digit after the first adds 4 bits, and the first adds its own bit length. For
        // example, 256 digits starting with 8 give 255*4 + 4 = 1024, and starting with 1 give
        // 1021, which is rejected.
        bits = (significant.size() - 1) * 4;
        for (int digit = leadingDigit; digit != 0; digit >>= 1)
        {
            ++bits;
        }
    }
    if (bits < MinimumRsaModulusBits || bits > MaximumRsaModulusBits)
    {
        return QStringLiteral(
                   "The game server's RSA public key modulus in config.ini has %1 bits; between %2 and "
                   "%3 are needed.")
            .arg(bits)
            .arg(MinimumRsaModulusBits)
            .arg(MaximumRsaModulusBits);
    }
    // An even number is never the product of two large primes.
    if (significant.right(1).toInt(nullptr, 16) % 2 == 0)
    {
        // Parity is read from the last hexadecimal digit alone, since 16 is even.
        return QStringLiteral(
            "The game server's RSA public key modulus in config.ini is even, so it is no RSA "
            "modulus.");
    }
    // An empty string is the signal that the modulus passed every check.
    return QString();
}

QString TQuelmConfig::getLauncherFileName()
{
    const QString name =
        valueText(readValue(Launcher, QStringLiteral("launcherFileName"), defaultLauncherFileName()))
            .trimmed();
    // Rejects empty names, "." and "..", and any forward or backward slash. For example, "../run"
    // fails on the slash.
    bool plainFileName = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    for (const QChar character : name)
    {
        // Control characters below 0x20 and DEL also reject the name; once false, the flag stays
        // false for the rest of the loop.
        plainFileName = plainFileName && character.unicode() >= 0x20 && character.unicode() != 0x7f;
    }
    if (!plainFileName)
    {
        // The name that was given is not logged, only the default that replaces it.
        qWarning().noquote() << "config.ini: launcherFileName must be a plain file name; using"
                             << defaultLauncherFileName();
        return defaultLauncherFileName();
    }
    return name;
}

} // namespace quelm::config
