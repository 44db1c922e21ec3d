// The web login answer as the login reads it: whatever the service sends, what is accepted must
// hold only usable worlds and characters, and everything else must be refused with an exception.
#include "authentication/authenticationjsondocumenthelper.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QtGlobal>
#include <QtNetwork/QHostAddress>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

// Qt 5.15's JSON parser leaks its partial containers on some malformed nested input; that is
// not this reader's leak and would hide everything else the target could find.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}

// Qt is built without frame pointers: only the slow unwinder finds the parser in a leak's stack.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

namespace
{

void ignoreMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void requireUsableAddress(const QString& Address)
{
    if (Address.isEmpty() ||
        Address.size() > quelm::authentication::TAuthenticationJsonDocumentHelper::MaximumAddressLength ||
        Address.contains(QLatin1Char('/')) || Address.contains(QLatin1Char('@')) ||
        (Address.contains(QLatin1Char(':')) && QHostAddress(Address).isNull()))
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    static const bool Silenced = []
    {
        qInstallMessageHandler(ignoreMessages);
        return true;
    }();
    Q_UNUSED(Silenced);

    using namespace quelm::authentication;
    const QJsonDocument Document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(pData), int(Size)));
    if (!Document.isObject())
    {
        return 0;
    }
    const TAuthenticationJsonDocumentHelper Helper;
    TCharacterList Characters;
    TWorldList Worlds;
    TPlaySessionData Session;
    quelm::gamewindow::TSurveyInformation Survey;
    try
    {
        Helper.parsePlayData(Document.object(), Characters, Worlds);
        Helper.parseSession(Document.object(), Session);
    }
    catch (const std::runtime_error&)
    {
        return 0;
    }
    Helper.parseSurvey(Document.object(), Survey);

    if (Session.sessionKey.isEmpty() || Session.premiumUntil < 0 ||
        Characters.size() > std::size_t(TAuthenticationJsonDocumentHelper::MaximumCharacterCount))
    {
        std::abort();
    }
    for (const auto& [Id, World] : Worlds)
    {
        if (Id != World.id || World.port < 1 || World.port > 65535 || World.name.isEmpty() ||
            World.name.size() > TAuthenticationJsonDocumentHelper::MaximumNameLength)
        {
            std::abort();
        }
        requireUsableAddress(World.protectedAddress);
        requireUsableAddress(World.unprotectedAddress);
    }
    for (const TCharacterData& Character : Characters)
    {
        if (Character.name.isEmpty() ||
            Character.name.size() > TAuthenticationJsonDocumentHelper::MaximumNameLength)
        {
            std::abort();
        }
    }
    return 0;
}
