/*
 * Builds the JSON login request from credentials and reads the web login answer into world,
 * character, session and survey data. The anonymous helpers each check one value and throw through
 * refuse on a bad type, length, content or range. parseWorld and parseCharacter catch that and
 * turn it into a skipped entry; parsePlayData and parseSession let it reach the caller. Each
 * reader fills a local copy and assigns its output only once every check has passed. Survey values
 * use non-throwing readers, so a bad survey is only dropped.
 */
#include "authentication/authenticationjsondocumenthelper.h"

#include "shared/jsonobjectvalidator.h"
#include "shared/jsonvaluevalidator.h"

#include <QtCore/QDebug>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonValue>
#include <QtNetwork/QHostAddress>

#include <cmath>
#include <stdexcept>

namespace quelm::authentication
{

namespace
{

[[noreturn]] void refuse(const QString& Reason)
{
    // Every rejection goes through this function as std::runtime_error, which is the type that
    // parseWorld and parseCharacter catch.
    throw std::runtime_error(QStringLiteral("Invalid login answer: %1").arg(Reason).toStdString());
}

bool hasKey(const QJsonObject& Object, const QString& Key)
{
    // This tests presence only. A key whose value is null counts as present and then fails the
    // type check of the reader.
    return Object.contains(Key);
}

// Names are shown to the player and sent back to servers: no control characters.
bool isPrintableText(const QString& Text)
{
    // Each UTF-16 unit is tested: the Cc and Cf categories are refused, and so are U+2028 and
    // U+2029, which belong to neither category.
    for (const QChar Character : Text)
    {
        if (Character.category() == QChar::Other_Control || Character.category() == QChar::Other_Format ||
            Character == QChar::LineSeparator || Character == QChar::ParagraphSeparator)
        {
            return false;
        }
    }
    return true;
}

QString readString(const QJsonObject& Object, const QString& Key, const QString& Context, int MaximumLength,
                   bool AllowEmpty)
{
    const QJsonValue Value = Object.value(Key);
    if (!shared::TJsonValueValidator(Value).isString().isValid())
    {
        refuse(QStringLiteral("%1: \"%2\" is not a string").arg(Context, Key));
    }
    const QString Text = Value.toString();
    // The size counts UTF-16 units. A name of 33 emoji, each a surrogate pair, is 66 long and
    // exceeds MaximumNameLength of 64.
    if (Text.size() > MaximumLength)
    {
        refuse(
            QStringLiteral("%1: \"%2\" is longer than %3 characters").arg(Context, Key).arg(MaximumLength));
    }
    if (!AllowEmpty && Text.isEmpty())
    {
        refuse(QStringLiteral("%1: \"%2\" is empty").arg(Context, Key));
    }
    if (!isPrintableText(Text))
    {
        refuse(QStringLiteral("%1: \"%2\" contains control characters").arg(Context, Key));
    }
    return Text;
}

std::int32_t readInteger(const QJsonObject& Object, const QString& Key, const QString& Context)
{
    const QJsonValue Value = Object.value(Key);
    if (!shared::TJsonValueValidator(Value).isInteger().isValid())
    {
        refuse(QStringLiteral("%1: \"%2\" is not a 32-bit integer").arg(Context, Key));
    }
    return static_cast<std::int32_t>(Value.toDouble());
}

bool readBool(const QJsonObject& Object, const QString& Key, const QString& Context)
{
    const QJsonValue Value = Object.value(Key);
    if (!Value.isBool())
    {
        refuse(QStringLiteral("%1: \"%2\" is not a boolean").arg(Context, Key));
    }
    return Value.toBool();
}

bool isHostName(const QString& Address)
{
    // Labels of letters, digits and hyphens separated by dots; nothing that could carry a port,
    // a path or a user name into the URL the connection is made from.
    const QStringList Labels = Address.split(QLatin1Char('.'));
    for (const QString& Label : Labels)
    {
        // The labels come from splitting on dots, so a leading, trailing or doubled dot ("a..b")
        // gives an empty label and fails. 63 is the DNS label limit.
        if (Label.isEmpty() || Label.size() > 63 || Label.startsWith(QLatin1Char('-')) ||
            Label.endsWith(QLatin1Char('-')))
        {
            return false;
        }
        for (const QChar Character : Label)
        {
            const ushort Code = Character.unicode();
            // Only ASCII letters, digits and the hyphen pass, so a name containing ':', '@', '/'
            // or a non-ASCII letter is refused.
            const bool Allowed = (Code >= 'a' && Code <= 'z') || (Code >= 'A' && Code <= 'Z') ||
                                 (Code >= '0' && Code <= '9') || Code == '-';
            if (!Allowed)
            {
                return false;
            }
        }
    }
    return true;
}

QString readAddress(const QJsonObject& Object, const QString& Key, const QString& Context)
{
    const QString Address =
        readString(Object, Key, Context, TAuthenticationJsonDocumentHelper::MaximumAddressLength, false);
    if (!QHostAddress(Address).isNull() || isHostName(Address))
    {
        return Address;
    }
    // refuse is [[noreturn]], so this path never falls off the end of the function without a
    // value.
    refuse(QStringLiteral("%1: \"%2\" is not a host name or IP address").arg(Context, Key));
}

std::int32_t locationFromText(const QString& Location)
{
    if (Location == QLatin1String("EUR"))
    {
        return 1;
    }
    if (Location == QLatin1String("USA"))
    {
        return 2;
    }
    if (Location == QLatin1String("BRA"))
    {
        return 3;
    }
    // Any unknown text, including an empty one, maps to 0 rather than being refused.
    return 0;
}

std::int32_t accountStatusFromText(const QString& Status)
{
    if (Status == QLatin1String("frozen"))
    {
        return 1;
    }
    if (Status == QLatin1String("suspended"))
    {
        return 2;
    }
    // Any other status text, including an empty one, gives 0.
    return 0;
}

// A survey number: any non-negative integral JSON number, of which the low 32 bits are kept.
bool readSurveyNumber(const QJsonObject& Object, const QString& Key, std::uint32_t& Number)
{
    const QJsonValue Value = Object.value(Key);
    if (!Value.isDouble())
    {
        return false;
    }
    const double Double = Value.toDouble();
    // This is 2^53. Above it, doubles skip integers, so larger numbers are refused rather than
    // silently rounded.
    constexpr double LargestExactInteger = 9007199254740992.0;
    if (!std::isfinite(Double) || Double < 0.0 || Double > LargestExactInteger ||
        std::floor(Double) != Double)
    {
        return false;
    }
    // Only the low 32 bits survive: 4294967297 (2^32 + 1) becomes 1.
    Number = static_cast<std::uint32_t>(static_cast<std::uint64_t>(Double) & 0xFFFFFFFFu);
    return true;
}

bool readSurveyText(const QJsonObject& Object, const QString& Key, int MaximumLength, QString& Text)
{
    const QJsonValue Value = Object.value(Key);
    // A missing key gives an undefined value, which fails isString.
    if (!Value.isString() || Value.toString().size() > MaximumLength)
    {
        return false;
    }
    Text = Value.toString();
    return true;
}

} // namespace

QJsonDocument
TAuthenticationJsonDocumentHelper::createLoginRequest(const TLoginCredentials& Credentials) const
{
    QJsonObject Request;
    Request.insert(QStringLiteral("type"), QStringLiteral("login"));
    Request.insert(QStringLiteral("accountname"), Credentials.accountName);
    Request.insert(QStringLiteral("password"), Credentials.password);
    // Without a two-factor token the key is left out entirely; it is never sent as an empty
    // string.
    if (!Credentials.token.isEmpty())
    {
        Request.insert(QStringLiteral("token"), Credentials.token);
    }
    Request.insert(QStringLiteral("stayloggedin"), Credentials.stayLoggedIn);
    return QJsonDocument(Request);
}

bool TAuthenticationJsonDocumentHelper::parseWorld(const QJsonObject& WorldObject, TWorldData& World) const
{
    try
    {
        // Only std::runtime_error is caught here, which covers every rejection raised through
        // refuse.
        return readWorld(WorldObject, World);
    }
    catch (const std::runtime_error& Error)
    {
        // One bad entry costs only itself; the player still gets every other world.
        qWarning().noquote() << "Login answer: skipped a world:" << Error.what();
        return false;
    }
}

bool TAuthenticationJsonDocumentHelper::readWorld(const QJsonObject& WorldObject, TWorldData& World) const
{
    static const QStringList RequiredKeys = {
        QStringLiteral("id"),           QStringLiteral("name"),         QStringLiteral("externaladdress"),
        QStringLiteral("externalport"), QStringLiteral("previewstate"), QStringLiteral("location")};
    // A missing key is not an error: the entry is simply skipped, and parsePlayData logs the
    // warning for it.
    for (const QString& Key : RequiredKeys)
    {
        if (!hasKey(WorldObject, Key))
        {
            return false;
        }
    }

    // The id is read first so that every later message names the world, for example "world 7: port
    // 0 is outside 1..65535".
    const std::int32_t Id = readInteger(WorldObject, QStringLiteral("id"), QStringLiteral("a world"));
    const QString Context = QStringLiteral("world %1").arg(Id);
    TWorldData Parsed;
    Parsed.id = Id;
    Parsed.name = readString(WorldObject, QStringLiteral("name"), Context, MaximumNameLength, false);
    // externaladdress is validated even when the protected and unprotected pair later overrides
    // it, so a bad external address still rejects the world.
    const QString ExternalAddress = readAddress(WorldObject, QStringLiteral("externaladdress"), Context);
    Parsed.port = readInteger(WorldObject, QStringLiteral("externalport"), Context);
    if (Parsed.port < 1 || Parsed.port > 65535)
    {
        refuse(QStringLiteral("%1: port %2 is outside 1..65535").arg(Context).arg(Parsed.port));
    }
    Parsed.previewState = readInteger(WorldObject, QStringLiteral("previewstate"), Context);
    // The location may be empty, in which case it maps to 0.
    Parsed.location = locationFromText(
        readString(WorldObject, QStringLiteral("location"), Context, MaximumNameLength, true));

    const QString ProtectedKey = QStringLiteral("externaladdressprotected");
    const QString UnprotectedKey = QStringLiteral("externaladdressunprotected");
    // The alternative addresses are used only as a pair. If just one of them is present, both fall
    // back to externaladdress.
    if (hasKey(WorldObject, ProtectedKey) && hasKey(WorldObject, UnprotectedKey))
    {
        Parsed.protectedAddress = readAddress(WorldObject, ProtectedKey, Context);
        Parsed.unprotectedAddress = readAddress(WorldObject, UnprotectedKey, Context);
    }
    else
    {
        Parsed.protectedAddress = ExternalAddress;
        Parsed.unprotectedAddress = ExternalAddress;
    }
    // World is assigned only here, so it is left unchanged when the method returns false or
    // throws.
    World = Parsed;
    return true;
}

bool TAuthenticationJsonDocumentHelper::parseCharacter(const QJsonObject& CharacterObject,
                                                       TCharacterData& Character) const
{
    try
    {
        return readCharacter(CharacterObject, Character);
    }
    catch (const std::runtime_error& Error)
    {
        qWarning().noquote() << "Login answer: skipped a character:" << Error.what();
        return false;
    }
}

bool TAuthenticationJsonDocumentHelper::readCharacter(const QJsonObject& CharacterObject,
                                                      TCharacterData& Character) const
{
    if (!hasKey(CharacterObject, QStringLiteral("name")) ||
        !hasKey(CharacterObject, QStringLiteral("worldid")))
    {
        return false;
    }
    const QString Context = QStringLiteral("a character");
    TCharacterData Parsed;
    Parsed.name = readString(CharacterObject, QStringLiteral("name"), Context, MaximumNameLength, false);
    Parsed.worldId = readInteger(CharacterObject, QStringLiteral("worldid"), Context);
    // ismale is read only inside the tutorial branch. Without a tutorial key it is ignored even
    // when present, and isMale keeps its default.
    if (hasKey(CharacterObject, QStringLiteral("tutorial")))
    {
        Parsed.tutorial = readBool(CharacterObject, QStringLiteral("tutorial"), Context);
        if (hasKey(CharacterObject, QStringLiteral("ismale")))
        {
            Parsed.isMale = readBool(CharacterObject, QStringLiteral("ismale"), Context);
        }
    }
    Character = Parsed;
    return true;
}

void TAuthenticationJsonDocumentHelper::parsePlayData(const QJsonObject& Answer, TCharacterList& Characters,
                                                      TWorldList& Worlds) const
{
    const QString PlayDataKey = QStringLiteral("playdata");
    // A missing playdata key adds nothing. Both output lists are only appended to and never
    // cleared, so earlier contents remain.
    if (!hasKey(Answer, PlayDataKey))
    {
        return;
    }
    const QJsonValue PlayDataValue = Answer.value(PlayDataKey);
    if (!PlayDataValue.isObject())
    {
        refuse(QStringLiteral("\"playdata\" is not an object"));
    }
    const QJsonObject PlayData = PlayDataValue.toObject();
    const QJsonValue CharactersValue = PlayData.value(QStringLiteral("characters"));
    const QJsonValue WorldsValue = PlayData.value(QStringLiteral("worlds"));
    // If either list is missing, the method returns silently with nothing added, even when the
    // other list is present.
    if (CharactersValue.isUndefined() || WorldsValue.isUndefined())
    {
        return;
    }
    if (!CharactersValue.isArray() || !WorldsValue.isArray())
    {
        refuse(QStringLiteral("\"characters\" and \"worlds\" must be arrays"));
    }
    const QJsonArray CharacterArray = CharactersValue.toArray();
    const QJsonArray WorldArray = WorldsValue.toArray();
    // Both counts are checked before any element is parsed, so an oversized answer adds nothing at
    // all.
    if (CharacterArray.size() > MaximumCharacterCount)
    {
        refuse(QStringLiteral("more than %1 characters").arg(MaximumCharacterCount));
    }
    if (WorldArray.size() > MaximumWorldCount)
    {
        refuse(QStringLiteral("more than %1 worlds").arg(MaximumWorldCount));
    }

    for (const QJsonValue& Element : CharacterArray)
    {
        if (!Element.isObject())
        {
            qWarning() << "Login answer: skipped a character: a character is not an object";
            continue;
        }
        TCharacterData Character;
        // parseCharacter returns false both for a missing key and for a malformed value. In the
        // second case, this warning follows the one already logged inside it.
        if (parseCharacter(Element.toObject(), Character))
        {
            Characters.push_back(Character);
        }
        else
        {
            qWarning() << "Login answer: skipped a character without name or world id";
        }
    }
    for (const QJsonValue& Element : WorldArray)
    {
        if (!Element.isObject())
        {
            qWarning() << "Login answer: skipped a world: a world is not an object";
            continue;
        }
        TWorldData World;
        if (parseWorld(Element.toObject(), World))
        {
            // Worlds are stored under their id, so a later entry with the same id overwrites the
            // earlier one.
            Worlds[World.id] = World;
        }
        else
        {
            qWarning() << "Login answer: skipped a world without one of its required keys";
        }
    }
}

void TAuthenticationJsonDocumentHelper::parseSession(const QJsonObject& Answer,
                                                     TPlaySessionData& PlaySessionData) const
{
    const QJsonValue SessionValue = Answer.value(QStringLiteral("session"));
    // Unlike the play data, a missing session is an error, since there is no login without a
    // session key.
    if (SessionValue.isUndefined())
    {
        refuse(QStringLiteral("no \"session\""));
    }
    if (!SessionValue.isObject())
    {
        refuse(QStringLiteral("\"session\" is not an object"));
    }
    const QJsonObject Session = SessionValue.toObject();
    const QString Context = QStringLiteral("session");
    if (!hasKey(Session, QStringLiteral("sessionkey")))
    {
        refuse(QStringLiteral("the session has no \"sessionkey\""));
    }
    TPlaySessionData Parsed;
    Parsed.sessionKey =
        readString(Session, QStringLiteral("sessionkey"), Context, MaximumSessionKeyLength, false);
    // Optional fields that are absent keep the defaults of TPlaySessionData.
    if (hasKey(Session, QStringLiteral("ispremium")))
    {
        Parsed.isPremium = readBool(Session, QStringLiteral("ispremium"), Context);
    }
    if (hasKey(Session, QStringLiteral("premiumuntil")))
    {
        Parsed.premiumUntil = readInteger(Session, QStringLiteral("premiumuntil"), Context);
        // The process controller casts premiumUntil to std::uint32_t, where -1 would become
        // 4294967295; refusing negatives here prevents that.
        if (Parsed.premiumUntil < 0)
        {
            refuse(QStringLiteral("the session's \"premiumuntil\" is negative"));
        }
    }
    if (hasKey(Session, QStringLiteral("status")))
    {
        Parsed.status = accountStatusFromText(
            readString(Session, QStringLiteral("status"), Context, MaximumStatusLength, true));
    }
    PlaySessionData = Parsed;
}

bool TAuthenticationJsonDocumentHelper::parseSurvey(const QJsonObject& Answer,
                                                    gamewindow::TSurveyInformation& SurveyInformation) const
{
    const QJsonValue SurveyValue = Answer.value(QStringLiteral("survey"));
    // A missing or non-object survey returns false quietly. Only a survey object that is present
    // but incomplete gets logged.
    if (!SurveyValue.isObject())
    {
        return false;
    }
    const QJsonObject Survey = SurveyValue.toObject();
    gamewindow::TSurveyInformation Parsed;
    // All four values are required. The || chain stops at the first failure and leaves
    // SurveyInformation untouched.
    if (!readSurveyNumber(Survey, QStringLiteral("id"), Parsed.id) ||
        !readSurveyText(Survey, QStringLiteral("invitationtext"), MaximumSurveyTextLength,
                        Parsed.invitationText) ||
        !readSurveyText(Survey, QStringLiteral("invitationtoken"), MaximumSurveyTokenLength,
                        Parsed.invitationToken) ||
        !readSurveyNumber(Survey, QStringLiteral("endtimestamp"), Parsed.endTimestamp))
    {
        qWarning() << "Login answer: ignored a survey invitation with missing or malformed values";
        return false;
    }
    SurveyInformation = Parsed;
    return true;
}

} // namespace quelm::authentication
