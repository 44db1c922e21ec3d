#pragma once

#include <QtCore/QJsonObject>

#include <cstdint>
#include <memory>

namespace quelm::tutorial
{

class TSessiondumpHintBase;
class TSessiondumpHintCondition;

// The texts of the faults of a hints script; each leaves as std::invalid_argument.
extern const char* const InvalidHintsDocumentMessage;
extern const char* const InvalidHintsTimestampMessage;
extern const char* const InvalidHintObjectMessage;

// One hint from its object in the script, due at Timestamp; empty for a kind this client does not
// know. A malformed object throws std::invalid_argument with InvalidHintObjectMessage.
std::shared_ptr<TSessiondumpHintBase> createSessiondumpHintFromJsonObject(const QJsonObject& HintObject,
                                                                          std::int64_t Timestamp);

// A condition hint with its expected action and its markers and texts; empty for an unknown
// condition type. Malformed objects throw like createSessiondumpHintFromJsonObject.
std::shared_ptr<TSessiondumpHintCondition> createConditionHintFromJsonObject(const QJsonObject& HintObject);

// A JSON number without a fractional part that fits a signed 64-bit integer.
bool readIntegralJsonNumber(const QJsonValue& Value, std::int64_t& Number);

} // namespace quelm::tutorial
