/*
 * Helpers for tutorial tests: they parse JSON text into an object, wrap a given "actions" value in
 * a hints document with fixed outfits, and downcast a game action to a concrete type.
 */
#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <memory>

namespace quelm::test
{

inline QJsonObject jsonObject(const char* pJson)
{
    // Text that is not a JSON object gives an empty object, because object() of a failed or
    // non-object document is empty.
    return QJsonDocument::fromJson(QByteArray(pJson)).object();
}

// A hints document with neutral outfits and the given "actions" member (JSON text).
inline QJsonDocument hintsDocument(const QByteArray& ActionsJson)
{
    // ActionsJson is spliced in as raw text, so it must be a valid JSON value or the whole
    // document fails to parse.
    return QJsonDocument::fromJson(
        R"({"outfit": {"male": {"id": 128, "head": 78, "torso": 69, "legs": 58, "detail": 76, "addons": 0},
                       "female": {"id": 129, "head": 78, "torso": 69, "legs": 58, "detail": 76, "addons": 3}},
            "actions": )" +
        ActionsJson + "}");
}

template <typename TAction> std::shared_ptr<TAction> as(const std::shared_ptr<input::IGameAction>& pAction)
{
    // Yields null when the action is not a TAction.
    return std::dynamic_pointer_cast<TAction>(pAction);
}

} // namespace quelm::test
