/*
 * Reads the whole hints script: a root object with male and female outfits and an "actions" object
 * that maps decimal timestamp keys to arrays of hint objects. Each hint is built by
 * createSessiondumpHintFromJsonObject and put in time order by addHint. A processor then walks the
 * list through nextPendingHint and skipHintsBefore, which rely on that order. Any malformed part
 * makes the constructor throw std::invalid_argument, so no half-read script is kept.
 */
#include "tutorial/sessiondumphints.h"

#include "tutorial/sessiondumphintbase.h"
#include "tutorial/sessiondumphintjson.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/outfitappearanceinstance.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quelm::tutorial
{

namespace
{

[[noreturn]] void failDocument()
{
    throw std::invalid_argument(InvalidHintsDocumentMessage);
}

// A missing or non-object member is a document fault, not a hint fault.
QJsonObject documentObjectMember(const QJsonObject& Object, const QString& Key)
{
    const QJsonValue value = Object.value(Key);
    if (!value.isObject())
    {
        failDocument();
    }
    return value.toObject();
}

// A timestamp key: decimal digits only (no sign, no blanks), within the signed 64-bit range in
// which timestamps are compared.
std::int64_t readTimestampKey(const QString& Key)
{
    // Example: "0042" gives 42. "", "+5", " 5" and "-1" fail the digit check, which leaves
    // converted false. "9223372036854775808" passes the digit check but is above the signed
    // maximum. A key too long for 64 unsigned bits makes toULongLong fail. All of these throw the
    // timestamp message.
    const bool onlyDigits = !Key.isEmpty() && std::all_of(Key.begin(), Key.end(),
                                                          [](QChar Character) {
                                                              return Character >= QLatin1Char('0') &&
                                                                     Character <= QLatin1Char('9');
                                                          });
    bool converted = false;
    const qulonglong value = onlyDigits ? Key.toULongLong(&converted, 10) : 0;
    if (!converted || value > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
    {
        throw std::invalid_argument(InvalidHintsTimestampMessage);
    }
    return static_cast<std::int64_t>(value);
}

} // namespace

// Order of checks: the document must be an object, then "outfit", "male", "female" and "actions"
// must all be objects. Both outfits are read before any hint.
TSessiondumpHints::TSessiondumpHints(const QJsonDocument& Document)
{
    if (!Document.isObject())
    {
        failDocument();
    }
    const QJsonObject root = Document.object();
    const QJsonObject outfit = documentObjectMember(root, QStringLiteral("outfit"));
    const QJsonObject male = documentObjectMember(outfit, QStringLiteral("male"));
    const QJsonObject female = documentObjectMember(outfit, QStringLiteral("female"));
    const QJsonObject actions = documentObjectMember(root, QStringLiteral("actions"));

    m_MaleOutfit = readOutfit(male);
    m_FemaleOutfit = readOutfit(female);

    // The keys come sorted as strings ("100" before "20"); addHint puts them in time order.
    for (auto member = actions.begin(); member != actions.end(); ++member)
    {
        const std::int64_t timestamp = readTimestampKey(member.key());
        // Each timestamp must map to an array, and each entry in it to an object. Faults inside an
        // entry throw the hint message instead.
        if (!member.value().isArray())
        {
            failDocument();
        }
        const QJsonArray hintObjects = member.value().toArray();
        for (const QJsonValue hintObject : hintObjects)
        {
            if (!hintObject.isObject())
            {
                failDocument();
            }
            // Hints of an unknown kind come back empty and are dropped without failing the script.
            if (auto pHint = createSessiondumpHintFromJsonObject(hintObject.toObject(), timestamp))
            {
                addHint(std::move(pHint));
            }
        }
    }
}

TSessiondumpHints::~TSessiondumpHints() = default;

// All six members are required and must be integral, or the document throws.
TSessiondumpHints::TOutfit TSessiondumpHints::readOutfit(const QJsonObject& Outfit)
{
    std::int64_t values[6] = {};
    const char* const keys[6] = {"id", "head", "torso", "legs", "detail", "addons"};
    for (int index = 0; index < 6; ++index)
    {
        if (!readIntegralJsonNumber(Outfit.value(QLatin1String(keys[index])), values[index]))
        {
            failDocument();
        }
    }
    // Colour indices and addons keep their low bits, like every other integer of the script.
    TOutfit result;
    result.lookType = static_cast<std::int32_t>(static_cast<std::uint32_t>(values[0]));
    result.colors = appearances::TOutfitColors(
        static_cast<quint32>(values[1]), static_cast<quint32>(values[2]), static_cast<quint32>(values[3]),
        static_cast<quint32>(values[4]), static_cast<quint32>(values[5]));
    return result;
}

// A null factory leaves pOutfitInstance as it was.
void TSessiondumpHints::createPlayerOutfitAppearance(
    std::shared_ptr<appearances::TOutfitAppearanceInstance>& pOutfitInstance, bool Male,
    const std::shared_ptr<appearances::TAppearanceInstanceFactory>& pFactory) const
{
    if (!pFactory)
    {
        return;
    }
    const TOutfit& outfit = Male ? m_MaleOutfit : m_FemaleOutfit;
    // The look type keeps its low 16 bits here.
    pOutfitInstance = pFactory->createOutfitInstanceWithColors(static_cast<quint16>(outfit.lookType), 0,
                                                               outfit.colors, 0, 0);
}

// Returns a copy of the list, but the hints are shared pointers, so marking a returned hint done
// changes it here too.
std::vector<std::shared_ptr<TSessiondumpHintBase>> TSessiondumpHints::hints() const
{
    return m_Hints;
}

// A null hint is ignored. The whole list is sorted again after each push.
void TSessiondumpHints::addHint(std::shared_ptr<TSessiondumpHintBase> pHint)
{
    if (!pHint)
    {
        return;
    }
    m_Hints.push_back(std::move(pHint));
    // Stable: of two hints with one timestamp the one added first stays first, which also keeps the
    // hints of one array in array order.
    std::stable_sort(m_Hints.begin(), m_Hints.end(),
                     [](const std::shared_ptr<TSessiondumpHintBase>& pLeft,
                        const std::shared_ptr<TSessiondumpHintBase>& pRight)
                     { return pLeft->timestamp() < pRight->timestamp(); });
}

// Because the list is sorted, this is the earliest pending hint; hints already done are passed
// over wherever they stand.
std::shared_ptr<TSessiondumpHintBase> TSessiondumpHints::nextPendingHint() const
{
    const auto pending =
        std::find_if(m_Hints.begin(), m_Hints.end(),
                     [](const std::shared_ptr<TSessiondumpHintBase>& pHint) { return !pHint->isDone(); });
    return pending == m_Hints.end() ? nullptr : *pending;
}

// Example: hints at 10 (done), 20 and 30, with Time 25. Hint 20 is marked done, and the loop stops
// at 30. A hint due exactly at Time stays pending.
void TSessiondumpHints::skipHintsBefore(std::int64_t Time)
{
    for (auto pHint = nextPendingHint(); pHint && pHint->timestamp() < Time; pHint = nextPendingHint())
    {
        pHint->setDone();
    }
}

} // namespace quelm::tutorial
