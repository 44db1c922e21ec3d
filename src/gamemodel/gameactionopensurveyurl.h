/*
 * Asks for a survey page; the action carries a survey ID and a token string on top of a fixed type
 * code.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionOpenSurveyUrl : public TGameActionSimple
{
public:
    // Both values are stored unchecked; an empty token is kept as is.
    TGameActionOpenSurveyUrl(std::int32_t SurveyID, const QString& Token)
        : TGameActionSimple(GameActionOpenSurveyUrl), m_SurveyID(SurveyID), m_Token(Token)
    {
    }

    std::int32_t getSurveyID() const { return m_SurveyID; }
    // The reference is valid only while the action lives.
    const QString& getToken() const { return m_Token; }

private:
    std::int32_t m_SurveyID;
    QString m_Token;
};

} // namespace quelm::input
