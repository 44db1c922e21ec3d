#pragma once

#include "authentication/characterdata.h"
#include "authentication/logincredentials.h"
#include "authentication/playsessiondata.h"
#include "authentication/surveyinformation.h"
#include "authentication/worlddata.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace quelm::authentication
{

// Builds the web login request and reads the answer. The answer is outside input: an entry that
// lacks a required key is skipped, but a value of the wrong type, out of range or too long makes
// the parse operations throw std::runtime_error with a text that says what was wrong, so that a
// broken or hostile answer never reaches the character list or the game-server connection.
class TAuthenticationJsonDocumentHelper
{
public:
    static constexpr int MaximumCharacterCount = 1000;
    static constexpr int MaximumWorldCount = 1000;
    static constexpr int MaximumNameLength = 64;
    // A DNS name is at most 253 characters; an IPv6 text is shorter.
    static constexpr int MaximumAddressLength = 253;
    static constexpr int MaximumSessionKeyLength = 1024;
    static constexpr int MaximumStatusLength = 64;
    static constexpr int MaximumSurveyTextLength = 4096;
    static constexpr int MaximumSurveyTokenLength = 1024;

    virtual ~TAuthenticationJsonDocumentHelper() = default;

    virtual QJsonDocument createLoginRequest(const TLoginCredentials& Credentials) const;
    // False, with a warning for a malformed value, when the entry cannot be used.
    virtual bool parseWorld(const QJsonObject& WorldObject, TWorldData& World) const;
    // False, with a warning for a malformed value, when the entry cannot be used.
    virtual bool parseCharacter(const QJsonObject& CharacterObject, TCharacterData& Character) const;
    // Skips every entry that cannot be used; throws only when the lists themselves are malformed
    // or longer than their limits.
    virtual void parsePlayData(const QJsonObject& Answer, TCharacterList& Characters,
                               TWorldList& Worlds) const;
    // Throws when the answer has no usable session: without a session key there is no login.
    virtual void parseSession(const QJsonObject& Answer, TPlaySessionData& PlaySessionData) const;
    // True when a complete "survey" object was read; a broken survey is only logged and ignored.
    virtual bool parseSurvey(const QJsonObject& Answer,
                             gamewindow::TSurveyInformation& SurveyInformation) const;

private:
    // False when a required key is missing; throws on a malformed value.
    bool readWorld(const QJsonObject& WorldObject, TWorldData& World) const;
    bool readCharacter(const QJsonObject& CharacterObject, TCharacterData& Character) const;
};

} // namespace quelm::authentication
