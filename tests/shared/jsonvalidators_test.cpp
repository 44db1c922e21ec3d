/*
 * Tests the JSON value, object and array validators, whose checks each return a new validator
 * carrying a validity flag. A failed check clears the flag, and once cleared it stays cleared
 * through any later checks and member steps, so a whole chain can be judged by one isValid call at
 * the end. Most value cases are table rows that pair a JSON text with a chain of calls.
 */
#include "shared/jsonarrayvalidator.h"
#include "shared/jsonobjectvalidator.h"
#include "shared/jsonvaluevalidator.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using shared::TJsonArrayValidator;
using shared::TJsonObjectValidator;
using shared::TJsonValueValidator;

QJsonValue parseValue(const char* pJson)
{
    // Wrapped in an array so that scalars parse too.
    const QJsonDocument Document = QJsonDocument::fromJson(QByteArray("[") + pJson + "]");
    EXPECT_TRUE(Document.isArray()) << pJson;
    // Returns the single element. If parsing failed, the test is marked failed and at(0) on the
    // empty array gives an undefined value.
    return Document.array().at(0);
}

struct TValueCheckCase
{
    const char* name;
    const char* json;
    // Builds the chain of calls under test; only the validity of the validator it returns is
    // compared.
    std::function<TJsonValueValidator(const TJsonValueValidator&)> check;
    bool expectedValid;
};

class JsonValueValidatorTest : public ::testing::TestWithParam<TValueCheckCase>
{
};

TEST_P(JsonValueValidatorTest, ChecksShape)
{
    const TValueCheckCase& Case = GetParam();
    EXPECT_EQ(Case.check(TJsonValueValidator(parseValue(Case.json))).isValid(), Case.expectedValid);
}

// isInteger accepts a whole number, written with or without .0, only inside the signed 32-bit
// range. isArrayOf with a type needs a non-empty array holding only that type, while Undefined
// accepts any array, even an empty one. A missing member passes a Null check but not a String
// check, and member on an array fails.
const TValueCheckCase ValueCases[] = {
    {"BoolIsBool", "true", [](const TJsonValueValidator& V) { return V.isBool(); }, true},
    {"NumberIsNotBool", "1", [](const TJsonValueValidator& V) { return V.isBool(); }, false},
    {"NumberIsDouble", "1.5", [](const TJsonValueValidator& V) { return V.isDouble(); }, true},
    {"StringIsNotDouble", "\"1\"", [](const TJsonValueValidator& V) { return V.isDouble(); }, false},
    {"WholeNumberIsInteger", "3.0", [](const TJsonValueValidator& V) { return V.isInteger(); }, true},
    {"FractionIsNotInteger", "3.5", [](const TJsonValueValidator& V) { return V.isInteger(); }, false},
    {"HugeIsNotInteger", "3e10", [](const TJsonValueValidator& V) { return V.isInteger(); }, false},
    {"Int32MaxIsInteger", "2147483647.0", [](const TJsonValueValidator& V) { return V.isInteger(); }, true},
    {"Int32MaxPlusOneIsNotInteger", "2147483648.0",
     [](const TJsonValueValidator& V) { return V.isInteger(); }, false},
    {"Int32MinIsInteger", "-2147483648", [](const TJsonValueValidator& V) { return V.isInteger(); }, true},
    {"Int32MinMinusOneIsNotInteger", "-2147483649",
     [](const TJsonValueValidator& V) { return V.isInteger(); }, false},
    {"StringIsNotInteger", "\"3\"", [](const TJsonValueValidator& V) { return V.isInteger(); }, false},
    {"StringIsString", "\"a\"", [](const TJsonValueValidator& V) { return V.isString(); }, true},
    {"ObjectIsObject", "{}", [](const TJsonValueValidator& V) { return V.isObject(); }, true},
    {"ArrayIsNotObject", "[]", [](const TJsonValueValidator& V) { return V.isObject(); }, false},
    {"IsOfTypeNull", "null", [](const TJsonValueValidator& V) { return V.isOfType(QJsonValue::Null); }, true},
    {"ArrayOfStrings", "[\"a\",\"b\"]",
     [](const TJsonValueValidator& V) { return V.isArrayOf(QJsonValue::String); }, true},
    {"ArrayWithNumberAfterString", "[\"a\",1]",
     [](const TJsonValueValidator& V) { return V.isArrayOf(QJsonValue::String); }, false},
    {"ArrayWithNumberLast", "[\"a\",\"b\",\"c\",null]",
     [](const TJsonValueValidator& V) { return V.isArrayOf(QJsonValue::String); }, false},
    {"EmptyArrayOfStrings", "[]",
     [](const TJsonValueValidator& V) { return V.isArrayOf(QJsonValue::String); }, false},
    {"EmptyArrayOfUndefined", "[]",
     [](const TJsonValueValidator& V) { return V.isArrayOf(QJsonValue::Undefined); }, true},
    {"MixedArrayOfUndefined", "[1,\"a\"]",
     [](const TJsonValueValidator& V) { return V.isArrayOf(QJsonValue::Undefined); }, true},
    {"ObjectIsNotArray", "{}",
     [](const TJsonValueValidator& V) { return V.isArrayOf(QJsonValue::Undefined); }, false},
    {"MemberOfObject", "{\"a\":\"x\"}", [](const TJsonValueValidator& V) { return V.member("a").isString(); },
     true},
    {"MissingMemberIsNull", "{\"a\":\"x\"}",
     [](const TJsonValueValidator& V) { return V.member("b").isOfType(QJsonValue::Null); }, true},
    {"MissingMemberIsNotString", "{}", [](const TJsonValueValidator& V) { return V.member("b").isString(); },
     false},
    {"MemberOfArrayFails", "[1]",
     [](const TJsonValueValidator& V) { return V.member("a").isOfType(QJsonValue::Undefined); }, false},
    {"NestedMembers", "{\"a\":{\"b\":[1,2]}}",
     [](const TJsonValueValidator& V) { return V.member("a").member("b").isArrayOf(QJsonValue::Double); },
     true},
    {"FailedCheckMakesMemberInvalid", "{\"a\":1}",
     [](const TJsonValueValidator& V) { return V.isString().member("a"); }, false},
    {"FailureStaysThroughLaterPasses", "{\"a\":1}",
     [](const TJsonValueValidator& V)
     { return V.isArrayOf(QJsonValue::Undefined).isObject().member("a").isDouble(); },
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonValueValidatorTest, ::testing::ValuesIn(ValueCases),
                         [](const ::testing::TestParamInfo<TValueCheckCase>& Info)
                         { return std::string(Info.param.name); });

TEST(JsonValueValidator, MemberAfterFailureIsUndefinedEvenWhenPresent)
{
    // The second argument false starts the validator already failed, so member yields an undefined
    // value even though the key exists.
    const TJsonValueValidator Member = TJsonValueValidator(parseValue("{\"a\":\"x\"}"), false).member("a");
    EXPECT_FALSE(Member.isValid());
    EXPECT_TRUE(Member.value().isUndefined());
}

TEST(JsonObjectValidator, MemberRequiresKeyAndCarriesFlag)
{
    const QJsonObject Object{{"a", 1}};
    EXPECT_TRUE(TJsonObjectValidator(Object).member("a").isInteger().isValid());
    EXPECT_FALSE(TJsonObjectValidator(Object).member("b").isValid());
    // Unlike the value validator, a failed object validator still passes on the member's value;
    // only its flag is false.
    EXPECT_FALSE(TJsonObjectValidator(Object, false).member("a").isValid());
    EXPECT_EQ(TJsonObjectValidator(Object, false).member("a").value().toInt(), 1);
}

TEST(JsonArrayValidator, FirstElementNeedsValidNonEmptyArray)
{
    const QJsonArray Array{"x", 2};
    EXPECT_TRUE(TJsonArrayValidator(Array).firstElement().isString().isValid());
    // An already failed array validator yields an undefined first element, and an empty array
    // fails even when the flag is set.
    EXPECT_FALSE(TJsonArrayValidator(Array, false).firstElement().isValid());
    EXPECT_TRUE(TJsonArrayValidator(Array, false).firstElement().value().isUndefined());
    EXPECT_FALSE(TJsonArrayValidator(QJsonArray()).firstElement().isValid());
}

} // namespace
