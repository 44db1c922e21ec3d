// Arbitrary bytes parsed as JSON and run through every validator check, in the shapes the client
// uses them (nested members, arrays of a type, the first element of an array).
#include "shared/jsonarrayvalidator.h"
#include "shared/jsonobjectvalidator.h"
#include "shared/jsonvaluevalidator.h"

#include "fuzzsupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cstddef>
#include <cstdint>

namespace
{

// Runs every check on the validator and discards the results, then recurses into object members
// and into an array's first element. Recursion stops below depth 4.
void checkEverything(const shared::TJsonValueValidator& Validator, int Depth)
{
    // All seven QJsonValue types, Undefined included, go to both isOfType and isArrayOf.
    const QJsonValue::Type Types[] = {QJsonValue::Null,     QJsonValue::Bool,  QJsonValue::Double,
                                      QJsonValue::String,   QJsonValue::Array, QJsonValue::Object,
                                      QJsonValue::Undefined};
    Validator.isBool();
    Validator.isDouble();
    Validator.isInteger().isValid();
    Validator.isString();
    Validator.isObject();
    for (QJsonValue::Type Type : Types)
    {
        Validator.isOfType(Type);
        Validator.isArrayOf(Type).isValid();
    }
    // The root is depth 0. Values at depth 4 still get every check above but are not descended
    // into, so deeply nested input stays cheap.
    if (Depth > 3)
    {
        return;
    }
    if (Validator.value().isObject())
    {
        const QJsonObject Object = Validator.value().toObject();
        const shared::TJsonObjectValidator ObjectValidator(Object);
        int Members = 0;
        // At most 8 members per object are visited, which bounds the work on wide objects.
        for (auto Member = Object.constBegin(); Member != Object.constEnd() && Members < 8;
             ++Member, ++Members)
        {
            // Each member is reached two ways: through the value validator, which recurses, and
            // through an object validator built directly from the object.
            checkEverything(Validator.member(Member.key()), Depth + 1);
            ObjectValidator.member(Member.key()).isArrayOf(QJsonValue::Double).isValid();
        }
        // These keys are usually absent, so the lookups also exercise the path for a missing
        // member.
        Validator.member(QStringLiteral("errorCode")).isInteger();
        ObjectValidator.member(QStringLiteral("missing")).isString();
    }
    if (Validator.value().isArray())
    {
        // The array validator inherits whether the value that holds the array was valid.
        const shared::TJsonArrayValidator ArrayValidator(Validator.value().toArray(), Validator.isValid());
        checkEverything(ArrayValidator.firstElement(), Depth + 1);
    }
}

} // namespace

// Inputs such as {"a":{},"a":1} would otherwise stop every run on Qt's own leak.
extern "C" const char* __lsan_default_suppressions()
{
    return quelm::fuzz::qtCoreLeakSuppressions();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<int>(Size));
    const QJsonDocument Document = QJsonDocument::fromJson(Bytes);
    // Parse failures and any other document shape end the run with nothing checked.
    if (Document.isObject())
    {
        checkEverything(shared::TJsonValueValidator(QJsonValue(Document.object())), 0);
    }
    else if (Document.isArray())
    {
        checkEverything(shared::TJsonValueValidator(QJsonValue(Document.array())), 0);
    }
    return 0;
}
