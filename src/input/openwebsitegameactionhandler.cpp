/*
 * Maps each open-page action type to a configured address and opens it through openUrl. openUrl
 * refuses anything but an absolute http(s) address before handing it to the overridable
 * openInBrowser. Premium and survey actions build their address from a configured base plus data
 * carried by the action. handleGameAction catches and logs every error.
 */
#include "input/openwebsitegameactionhandler.h"
#include "shared/exceptiontext.h"

#include "config/quelmconfig.h"
#include "gamemodel/gameactionopengetpremiumurl.h"
#include "gamemodel/gameactionopensurveyurl.h"
#include "gamemodel/gameactiontype.h"
#include "quelmshared/quelmurltools.h"

#include <QtCore/QDebug>

#include <exception>

namespace quelm::input
{

TOpenWebsiteGameActionHandler::TOpenWebsiteGameActionHandler(std::shared_ptr<config::TQuelmConfig> pConfig)
    : m_pConfig(std::move(pConfig))
{
}

void TOpenWebsiteGameActionHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // An exception from a config getter or from opening the page is logged and swallowed here.
    try
    {
        config::TQuelmConfig& config = *m_pConfig;
        switch (pGameAction->getType())
        {
        case GameActionOpenGetPremiumUrl:
            handleOpenGetPremiumUrlGameAction(pGameAction);
            break;
        case GameActionOpenStoreGetCoinsUrl:
            openUrl(config.getQuelmStoreGetCoinsUrl());
            break;
        case GameActionOpenHomePageUrl:
            openUrl(config.getQuelmPageUrl());
            break;
        case GameActionOpenCreateAccountUrl:
            openUrl(config.getCreateAccountUrl());
            break;
        case GameActionOpenAccessAccountUrl:
            openUrl(config.getAccessAccountUrl());
            break;
        case GameActionOpenMakerPageUrl:
            openUrl(config.getVelmoraUrl());
            break;
        case GameActionOpenManualUrl:
            openUrl(config.getManualUrl());
            break;
        case GameActionOpenFaqUrl:
            openUrl(config.getFaqUrl());
            break;
        case GameActionOpenGeneralOptionsHelpUrl:
            openUrl(config.getGeneralOptionsUrl());
            break;
        case GameActionOpenGraphicsOptionsHelpUrl:
            openUrl(config.getGraphicsOptionsUrl());
            break;
        case GameActionOpenMessagesOptionsHelpUrl:
            openUrl(config.getMessagesOptionsUrl());
            break;
        case GameActionOpenStatusOptionsHelpUrl:
            openUrl(config.getStatusOptionsUrl());
            break;
        case GameActionOpenSurveyUrl:
            handleOpenSurveyUrlGameAction(pGameAction);
            break;
        case GameActionOpenLostAccountUrl:
            openUrl(config.getLostAccountUrl());
            break;
        // Action types that open no page are ignored.
        default:
            break;
        }
    }
    catch (...)
    {
        qWarning().noquote() << "Opening a web page failed:"
                             << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TOpenWebsiteGameActionHandler::handleOpenGetPremiumUrlGameAction(
    std::shared_ptr<IGameAction> pGameAction)
{
    const QUrl base = m_pConfig->getPremiumUrl();
    // An empty base still goes through openUrl, which refuses and logs it.
    if (base.isEmpty())
    {
        openUrl(base);
        return;
    }
    // The cast assumes a premium-page action; handleGameAction calls this only for that type.
    const auto& action = static_cast<const TGameActionOpenGetPremiumUrl&>(*pGameAction);
    // The reason is a number of ours, so appending its digits cannot change the address's parts.
    openUrl(QUrl(base.toString() + QString::number(action.getReason())));
}

void TOpenWebsiteGameActionHandler::handleOpenSurveyUrlGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    const QUrl base = m_pConfig->getLimesurveyUrl();
    if (base.isEmpty())
    {
        openUrl(base);
        return;
    }
    // As above, the cast assumes a survey action.
    const auto& action = static_cast<const TGameActionOpenSurveyUrl&>(*pGameAction);
    // The token comes from the web login; it travels only as an encoded query value.
    const QUrl survey(base.toString() + QString::number(action.getSurveyID()) + QStringLiteral("/lang-en"));
    // Example: a base ending in /s/ with survey id 42 gives /s/42/lang-en, and the token is then
    // added as an encoded query item.
    openUrl(shared::TQuelmUrlTools::withQueryItems(survey, {{QStringLiteral("token"), action.getToken()}}));
}

bool TOpenWebsiteGameActionHandler::openUrl(const QUrl& Url)
{
    // The check lives here and not in openInBrowser, so an override of openInBrowser still
    // receives only checked addresses.
    if (!shared::TQuelmUrlTools::isOpenableWebUrl(Url))
    {
        qWarning().noquote() << "Refused to open a web page whose address is not an absolute http(s) URL:"
                             << Url.toDisplayString();
        return false;
    }
    // Returns the browser call's result; a refused address returns false.
    return openInBrowser(Url);
}

bool TOpenWebsiteGameActionHandler::openInBrowser(const QUrl& Url)
{
    return shared::TQuelmUrlTools::openWebUrl(Url);
}

} // namespace quelm::input
