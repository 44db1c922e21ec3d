/*
 * Runs a game session against a game server. initialize builds the storages, the protocol and
 * game-action handlers, an encrypted connection over a new QTcpSocket, the player movement
 * handling and the protocol pipeline. It wires each handler's send signals to the protocol message
 * queue, and the queue's received signals to the handlers. Login goes through the login process
 * controller, using request data copied from the meta info and a password fetched only when the
 * login starts. Each prepared frame pulls incoming frames through the pipeline and advances the
 * game state. A flag, raised on quit or death and withdrawn on entering the world, decides whether
 * the server closing the connection is reported as an error.
 */
#include "session/gameservergamesession.h"

#include "appearances/appearancesmanager.h"
#include "authentication/authenticationandencryptioninfo.h"
#include "authentication/gameserverconnectionpipeline.h"
#include "authentication/gameserverloginprocesscontroller.h"
#include "authentication/gameserverrsapublickey.h"
#include "authentication/loginprotocolmessagehandler.h"
#include "chat/chatgameactionhandler.h"
#include "chat/textstorage.h"
#include "config/quelmconfig.h"
#include "container/containergameactionhandler.h"
#include "container/containerprotocolmessagehandler.h"
#include "creatures/creature.h"
#include "creatures/creaturesgameactionhandler.h"
#include "creatures/creaturestorage.h"
#include "creatures/vipgameactionhandler.h"
#include "game/edittextprotocolmessagehandler.h"
#include "game/gameactionrouter.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "input/genericgameactionhandler.h"
#include "input/playermovementgameactionhandler.h"
#include "input/playermovementintenthandler.h"
#include "input/usewithgameactionhandler.h"
#include "market/marketprotocolmessagehandler.h"
#include "network/gameserverencryptedconnection.h"
#include "network/networkqualityprotocolmessagehandler.h"
#include "prey/preyprotocolmessagehandler.h"
#include "protocol/protocolmessagequeue.h"
#include "questlog/questlogprotocolmessagehandler.h"
#include "reporting/bugreportprotocolmessagehandler.h"
#include "reporting/ruleviolationprotocolmessagehandler.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/gameservergamesessionmetainfo.h"
#include "session/lentminimapstorage.h"
#include "session/playergameactionhandler.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/statuslinemessageforwarder.h"
#include "shared/exceptiontext.h"
#include "shared/iclockservice.h"
#include "store/storeprotocolmessagehandler.h"
#include "trade/npctradeprotocolmessagehandler.h"
#include "trade/playertradegameactionhandler.h"
#include "trade/playertradeprotocolmessagehandler.h"
#include "worldmap/worldmapgameactionhandler.h"
#include "worldmap/worldmapstorage.h"

#include <QtCore/QDebug>
#include <QtNetwork/QTcpSocket>

#include <stdexcept>
#include <utility>

namespace quelm::game
{

using protocol::TProtocolMessageQueue;

// Only the authentication and encryption info is created here. The login handler, the login
// process controller and the pipeline built in initialize all share this one object, and
// installGameserverRsaPublicKey writes the key into it.
TGameserverGameSession::TGameserverGameSession(
    std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
    std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<config::TClientOptions> pClientOptions,
    std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
    std::shared_ptr<shared::TQuelmUrlTools> pUrlTools, std::shared_ptr<::shared::IClockService> pClock)
    : TGameSessionBase(std::move(pFileSystemHelper), std::move(pAppearancesManager),
                       std::move(pAppearanceInstanceFactory), std::move(pClientOptions),
                       std::move(pClipboardHelper), std::move(pUrlTools), std::move(pClock)),
      m_pAuthenticationAndEncryptionInfo(std::make_shared<authentication::TAuthenticationAndEncryptionInfo>())
{
}

TGameserverGameSession::~TGameserverGameSession()
{
    // The socket may still report its end while the members go; nothing of that may reach a
    // session that is being destroyed.
    if (m_pConnection)
    {
        m_pConnection->disconnect(this);
        // The socket is a separate QObject, so its own connections to this session are cut as well
        // as those of the connection object.
        m_pConnection->socket()->disconnect(this);
    }
    if (m_pLoginProcessController)
    {
        m_pLoginProcessController->disconnect(this);
    }
}

void TGameserverGameSession::initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo)
{
    // The base runs before the meta info type is checked, so a meta info of the wrong type throws
    // after the base has already been initialized.
    TGameSessionBase::initialize(pMetaInfo);
    const auto metaInfo = std::dynamic_pointer_cast<TGameserverGameSessionMetaInfo>(pMetaInfo);
    if (!metaInfo)
    {
        throw std::invalid_argument("wrong type of TGameSessionMetaInfo submitted");
    }
    // The steps run in dependency order. Handlers exist before they are connected. The connection
    // exists before createPlayerMovementHandling hands it to the login process controller. The
    // movement game-action handler exists before connectProtocolMessageHandlers wires its cancel
    // signal.
    createStorages(pMetaInfo);
    createProtocolMessageHandlers();
    createRenderProviders();
    createGameActionProvidersAndHandlers();
    // The connection is given its own new socket, which stop and the destructor reach through
    // socket().
    m_pConnection = std::make_shared<network::TGameserverEncryptedConnection>(std::make_shared<QTcpSocket>());
    createPlayerMovementHandling(pMetaInfo);
    // The movement game-action handler can only be built after createPlayerMovementHandling has
    // made the intent handler it wraps.
    m_pPlayerMovementGameActionHandler =
        std::make_shared<input::TPlayerMovementGameActionHandler>(m_pPlayerMovementIntentHandler);
    connectProtocolMessageHandlers();
    connectGameActionHandlers();
    // Comes last because the pipeline needs the connection and the queue, and it connects to the
    // signals of the login process controller and the login handler made above.
    createProtocolPipeline(pMetaInfo);

    // The request is reset before it is filled, so a second initialize keeps nothing of the first
    // one. The password is not stored here; startGameserverLogin asks for it.
    m_LoginRequestData = authentication::TGameserverLoginRequestData();
    m_LoginRequestData.credentials.accountName = metaInfo->accountName;
    m_LoginRequestData.credentials.token = metaInfo->token;
    m_LoginRequestData.credentials.stayLoggedIn = metaInfo->stayLoggedIn;
    m_LoginRequestData.credentials.sessionKey = metaInfo->sessionKey;
    m_LoginRequestData.characterName = metaInfo->character.characterName;
    m_LoginRequestData.address = metaInfo->character.address;
    m_LoginRequestData.port = metaInfo->character.port;
    m_LoginRequestData.worldName = metaInfo->character.worldName;
    m_LoginRequestData.tutorial = metaInfo->character.tutorial;
    m_LoginRequestData.isMale = metaInfo->character.isMale;
    m_LoginRequestData.loginValue = metaInfo->loginValue;
}

void TGameserverGameSession::setMinimapStorage(
    std::shared_ptr<minimap::TMinimapTileStorage> pMinimapStorage,
    std::shared_ptr<minimap::TMinimapMarkerStorage> pMinimapMarkerStorage)
{
    TGameSessionBase::setMinimapStorage(std::move(pMinimapStorage), std::move(pMinimapMarkerStorage));
    // Needs initialize to have built the intent handler. The intent handler receives the lent
    // minimap storage, not the storages passed in.
    m_pPlayerMovementIntentHandler->setMinimapStorage(lentMinimapStorage());
}

void TGameserverGameSession::start() {}

// Only asks the socket to close. Before initialize there is no connection and the call does
// nothing.
void TGameserverGameSession::stop()
{
    if (m_pConnection)
    {
        m_pConnection->socket()->disconnectFromHost();
    }
}

std::int64_t TGameserverGameSession::getRoundTripTime() const
{
    // Reports 0 until initialize has created the network quality handler.
    return m_pNetworkQualityProtocolMessageHandler ? m_pNetworkQualityProtocolMessageHandler->roundTripTime()
                                                   : 0;
}

bool TGameserverGameSession::hasUnhandledServerData() const
{
    // Server data counts as unhandled while either the base or the pipeline still holds some.
    return TGameSessionBase::hasUnhandledServerData() ||
           (m_pConnectionPipeline && m_pConnectionPipeline->hasDataWaiting());
}

// Incoming data is handled in onPrepareNextFrameToRender instead.
void TGameserverGameSession::processPendingMessages() {}

void TGameserverGameSession::updatePlayerMovement()
{
    // The same update that the movement callback timer runs when a requested time arrives.
    m_pPlayerMovementIntentHandler->update();
}

std::shared_ptr<authentication::TGameserverLoginProcessController>
TGameserverGameSession::getGameserverLoginProcessController() const
{
    return m_pLoginProcessController;
}

void TGameserverGameSession::startGameserverLogin()
{
    // Works on a copy, so a fetched password lives only in this request and m_LoginRequestData
    // never holds one. Without a source the password stays default-constructed. Needs initialize
    // to have created the login process controller.
    authentication::TGameserverLoginRequestData request = m_LoginRequestData;
    if (m_LoginPasswordSource)
    {
        request.credentials.password = m_LoginPasswordSource();
    }
    getGameserverLoginProcessController()->requestGameserverLogin(request);
}

void TGameserverGameSession::setLoginPasswordSource(TLoginPasswordSource Source)
{
    // The source is asked once per startGameserverLogin call, so it can supply a password entered
    // after initialize.
    m_LoginPasswordSource = std::move(Source);
}

void TGameserverGameSession::connectPlayerMovementIntentHandler()
{
    const auto intent = m_pPlayerMovementIntentHandler.get();
    const auto player = m_pPlayerProtocolMessageHandler.get();
    using TIntent = input::TPlayerMovementIntentHandler;
    using TPlayer = TPlayerProtocolMessageHandler;
    // Each movement intent maps to the player protocol handler slot of the same direction or
    // action.
    connect(intent, &TIntent::sendGoNorth, player, &TPlayer::goNorth);
    connect(intent, &TIntent::sendGoEast, player, &TPlayer::goEast);
    connect(intent, &TIntent::sendGoSouth, player, &TPlayer::goSouth);
    connect(intent, &TIntent::sendGoWest, player, &TPlayer::goWest);
    connect(intent, &TIntent::sendGoNorthEast, player, &TPlayer::goNorthEast);
    connect(intent, &TIntent::sendGoSouthEast, player, &TPlayer::goSouthEast);
    connect(intent, &TIntent::sendGoSouthWest, player, &TPlayer::goSouthWest);
    connect(intent, &TIntent::sendGoNorthWest, player, &TPlayer::goNorthWest);
    connect(intent, &TIntent::sendStop, player, &TPlayer::stop);
    connect(intent, &TIntent::sendCancel, player, &TPlayer::cancel);
    connect(intent, &TIntent::sendGoPath, player, &TPlayer::goPath);
    connect(intent, &TIntent::sendRotateNorth, player, &TPlayer::rotateNorth);
    connect(intent, &TIntent::sendRotateEast, player, &TPlayer::rotateEast);
    connect(intent, &TIntent::sendRotateSouth, player, &TPlayer::rotateSouth);
    connect(intent, &TIntent::sendRotateWest, player, &TPlayer::rotateWest);
    // Walking away ends a chase: the server is told to follow nobody.
    TProtocolMessageQueue* const queue = m_pProtocolMessageQueue.get();
    // The queue is the context object of this connection, so the raw queue pointer in the lambda
    // is used only while the queue exists.
    connect(intent, &TIntent::sendFollowZero, queue,
            [queue]
            {
                protobuf::protocol::GameclientMessageFollow message;
                message.set_creature_id(0);
                queue->sendFollow(message);
            });
    // Besides the signal routes, the player handler also receives a shared reference to the intent
    // handler itself.
    player->setPlayerMovementIntentHandler(m_pPlayerMovementIntentHandler);
}

std::shared_ptr<authentication::TLoginProtocolMessageHandler>
TGameserverGameSession::getLoginProtocolMessageHandler() const
{
    return m_pLoginProtocolMessageHandler;
}

std::shared_ptr<network::TNetworkQualityProtocolMessageHandler>
TGameserverGameSession::getNetworkQualityProtocolMessageHandler() const
{
    return m_pNetworkQualityProtocolMessageHandler;
}

std::shared_ptr<input::TPlayerMovementIntentHandler>
TGameserverGameSession::getPlayerMovementIntentHandler() const
{
    return m_pPlayerMovementIntentHandler;
}

std::shared_ptr<input::TPlayerMovementGameActionHandler>
TGameserverGameSession::getPlayerMovementGameActionHandler() const
{
    return m_pPlayerMovementGameActionHandler;
}

std::shared_ptr<network::TGameserverEncryptedConnection> TGameserverGameSession::getConnection() const
{
    return m_pConnection;
}

void TGameserverGameSession::onPrepareNextFrameToRender(
    const ::shared::TMicroseconds& CurrentAverageFramePrepareTime)
{
    // A listener reached from here may drop the session; it goes when this frame is done.
    const std::shared_ptr<IGameSession> keepAlive = shared_from_this();
    try
    {
        // Incoming frames are processed before advancing, so the frame is prepared from the latest
        // server messages.
        processIncomingFrames();
        advanceFrame(CurrentAverageFramePrepareTime);
        // Ping bookkeeping runs only once the login handler reports a successful login.
        if (m_pLoginProtocolMessageHandler && m_pLoginProtocolMessageHandler->isLoggedIn())
        {
            m_pNetworkQualityProtocolMessageHandler->update();
        }
    }
    catch (...)
    {
        // Any exception is logged and swallowed, so one failing frame does not escape into the
        // render loop; the next frame calls in again.
        qWarning().noquote() << "Preparing the next frame failed:" << ::shared::describeCurrentException();
    }
}

void TGameserverGameSession::onQuitMessageTriggeredByPlayer()
{
    // Connected next to the queue's sendQuitGame, so a quit by the player marks the coming
    // disconnect as expected. onConnectionError then stays silent when the server closes the
    // connection.
    onDisconnectExpectationChanged(true);
}

void TGameserverGameSession::onDisconnectExpectationChanged(bool DisconnectWasExpected)
{
    // Entering the world withdraws the expectation that a death or a quit raised, so a later
    // loss of the connection is reported as the failure it is.
    m_DisconnectExpected = DisconnectWasExpected;
    // Listeners of the session learn the same expectation.
    emit expectDisconnect(DisconnectWasExpected);
}

void TGameserverGameSession::createProtocolMessageHandlers()
{
    // The base creates the shared handlers first; only the login and network quality handlers are
    // added by this session.
    TGameSessionBase::createProtocolMessageHandlers();
    m_pLoginProtocolMessageHandler =
        std::make_shared<authentication::TLoginProtocolMessageHandler>(m_pAuthenticationAndEncryptionInfo);
    m_pNetworkQualityProtocolMessageHandler =
        std::make_shared<network::TNetworkQualityProtocolMessageHandler>(getClockService());
    const auto login = m_pLoginProtocolMessageHandler.get();
    using TLogin = authentication::TLoginProtocolMessageHandler;
    // Login errors, advice, waiting and challenges are forwarded straight to the session's own
    // signals, unchanged.
    connect(login, &TLogin::gameLoginErrorMessage, this, &IGameSession::gameLoginErrorMessage);
    connect(login, &TLogin::gameLoginAdviceMessage, this, &IGameSession::gameLoginAdviceMessage);
    connect(login, &TLogin::gameLoginWaitMessage, this, &IGameSession::gameLoginWaitMessage);
    connect(login, &TLogin::gameLoginChallengeMessage, this, &IGameSession::gameLoginChallengeMessage);
}

void TGameserverGameSession::connectProtocolMessageHandlers()
{
    // The queue is the single hub. Received signals go from the queue to the handlers, and the
    // handlers' send signals go to the queue's send slots.
    TGameSessionBase::connectProtocolMessageHandlers();
    TProtocolMessageQueue* const q = m_pProtocolMessageQueue.get();
    using Q = TProtocolMessageQueue;

    const auto login = m_pLoginProtocolMessageHandler.get();
    using TLogin = authentication::TLoginProtocolMessageHandler;
    connect(q, &Q::receivedLoginChallengeMessage, login, &TLogin::handleLoginChallengeMessage);
    connect(q, &Q::receivedLoginErrorMessage, login, &TLogin::handleLoginErrorMessage);
    connect(q, &Q::receivedLoginWaitMessage, login, &TLogin::handleLoginWaitMessage);
    connect(q, &Q::receivedLoginAdviceMessage, login, &TLogin::handleLoginAdviceMessage);
    connect(q, &Q::receivedLoginSuccessMessage, login, &TLogin::handleLoginSuccessMessage);
    connect(login, &TLogin::sendLoginMessage, q, &Q::sendLogin);

    const auto game = m_pGameProtocolMessageHandler.get();
    using TGame = TGameProtocolMessageHandler;
    connect(q, &Q::receivedPendingStateEnteredMessage, game, &TGame::handlePendingStateEnteredMessage);
    connect(q, &Q::receivedDeadMessage, game, &TGame::handleDeadMessage);
    connect(game, &TGame::sendEnterWorldMessage, q, &Q::sendEnterWorld);
    // The game handler raises the expectation on death and withdraws it when entering the world;
    // both reach m_DisconnectExpected through onDisconnectExpectationChanged.
    connect(game, &TGame::expectDisconnect, this, &TGameserverGameSession::onDisconnectExpectationChanged);

    const auto quality = m_pNetworkQualityProtocolMessageHandler.get();
    using TQuality = network::TNetworkQualityProtocolMessageHandler;
    // Every received message also goes to the quality handler, besides the typed signals below.
    connect(q, &Q::receivedMessage, quality, &TQuality::handleMessage);
    connect(q, &Q::receivedPingMessage, quality, &TQuality::handlePingMessage);
    connect(q, &Q::receivedPingBackMessage, quality, &TQuality::handlePingBackMessage);
    // Login success reaches both the login handler and the quality handler, so the ping state
    // starts over at each login.
    connect(q, &Q::receivedLoginSuccessMessage, quality, &TQuality::reset);
    connect(quality, &TQuality::sendPingBackMessage, q, &Q::sendPingBack);
    connect(quality, &TQuality::sendPingMessage, q, &Q::sendPing);
    connect(quality, &TQuality::pingTimeoutOccurred, this, &IGameSession::pingTimeout);
    connect(quality, &TQuality::pingTimeoutRecovered, this, &IGameSession::pingTimeoutRecovered);
    connect(quality, &TQuality::pingAnswered, this, &IGameSession::pingAnswered);

    const auto container = m_pContainerProtocolMessageHandler.get();
    using TContainer = container::TContainerProtocolMessageHandler;
    connect(container, &TContainer::sendCloseContainerMessage, q, &Q::sendCloseContainer);
    connect(container, &TContainer::sendUpContainerMessage, q, &Q::sendUpContainer);
    connect(container, &TContainer::sendSeekInContainerMessage, q, &Q::sendSeekInContainer);

    const auto generic = m_pGenericGameActionHandler.get();
    using TGeneric = input::TGenericGameActionHandler;
    connect(generic, &TGeneric::sendToggleWrapState, q, &Q::sendToggleWrapState);
    connect(generic, &TGeneric::sendTurnObject, q, &Q::sendTurnObject);
    connect(generic, &TGeneric::sendUseObject, q, &Q::sendUseObject);
    connect(generic, &TGeneric::sendLook, q, &Q::sendLook);
    connect(generic, &TGeneric::sendInspectObject, q, &Q::sendInspectObject);
    connect(generic, &TGeneric::sendBrowseField, q, &Q::sendBrowseField);
    // sendMoveObject reaches the queue from the generic, container and world map handlers, and
    // sendInspectObject from the generic and both trade handlers. All of them share one send slot
    // on the queue.
    connect(generic, &TGeneric::sendMoveObject, q, &Q::sendMoveObject);
    connect(generic, &TGeneric::sendQuitGame, q, &Q::sendQuitGame);
    connect(generic, &TGeneric::sendQuitGame, this, &TGameserverGameSession::onQuitMessageTriggeredByPlayer);
    connect(generic, &TGeneric::sendThankYou, q, &Q::sendThankYou);
    connect(generic, &TGeneric::showCharacterSelectionDialog, this,
            &IGameSession::showCharacterSelectionDialog);
    connect(generic, &TGeneric::sendRequestResourceBalance, q, &Q::sendRequestResourceBalance);

    const auto creatures = m_pCreaturesGameActionHandler.get();
    using TCreatures = creatures::TCreaturesGameActionHandler;
    connect(creatures, &TCreatures::sendAttack, q, &Q::sendAttack);
    connect(creatures, &TCreatures::sendFollow, q, &Q::sendFollow);
    connect(creatures, &TCreatures::sendLookAtCreature, q, &Q::sendLookAtCreature);
    connect(creatures, &TCreatures::sendInspectPlayer, q, &Q::sendInspectPlayer);
    connect(creatures, &TCreatures::sendInviteToParty, q, &Q::sendInviteToParty);
    connect(creatures, &TCreatures::sendJoinParty, q, &Q::sendJoinParty);
    connect(creatures, &TCreatures::sendRevokeInvitation, q, &Q::sendRevokeInvitation);
    connect(creatures, &TCreatures::sendPassLeadership, q, &Q::sendPassLeadership);
    connect(creatures, &TCreatures::sendLeaveParty, q, &Q::sendLeaveParty);
    connect(creatures, &TCreatures::sendShareExperience, q, &Q::sendShareExperience);
    connect(creatures, &TCreatures::sendJoinAggression, q, &Q::sendJoinAggression);

    const auto playerActions = m_pPlayerGameActionHandler.get();
    using TPlayerActions = TPlayerGameActionHandler;
    connect(playerActions, &TPlayerActions::sendMount, q, &Q::sendMount);
    connect(playerActions, &TPlayerActions::sendGetOutfit, q, &Q::sendGetOutfit);
    connect(playerActions, &TPlayerActions::sendSetOutfit, q, &Q::sendSetOutfit);
    connect(playerActions, &TPlayerActions::sendInspectPlayer, q, &Q::sendInspectPlayer);

    const auto containerActions = m_pContainerGameActionHandler.get();
    using TContainerActions = container::TContainerGameActionHandler;
    connect(containerActions, &TContainerActions::sendMoveObject, q, &Q::sendMoveObject);
    connect(containerActions, &TContainerActions::sendEquipObject, q, &Q::sendEquipObject);

    connect(m_pWorldMapGameActionHandler.get(), &worldmap::TWorldMapGameActionHandler::sendMoveObject, q,
            &Q::sendMoveObject);

    const auto useWith = m_pUseWithGameActionHandler.get();
    using TUseWith = input::TUseWithGameActionHandler;
    connect(useWith, &TUseWith::sendUseTwoObjects, q, &Q::sendUseTwoObjects);
    connect(useWith, &TUseWith::sendUseOnCreature, q, &Q::sendUseOnCreature);

    connect(playerActions, &TPlayerActions::sendSetTactics, q, &Q::sendSetTactics);

    // The world entered message goes to the player handler, although the game handler is the one
    // that sent enter world.
    connect(q, &Q::receivedWorldEnteredMessage, m_pPlayerProtocolMessageHandler.get(),
            &TPlayerProtocolMessageHandler::handleWorldEnteredMessage);

    const auto chat = m_pChatGameActionHandler.get();
    using TChat = chat::TChatGameActionHandler;
    connect(chat, &TChat::sendGetChanneList, q, &Q::sendGetChanneList);
    connect(chat, &TChat::sendJoinChannel, q, &Q::sendJoinChannel);
    connect(chat, &TChat::sendOpenChannel, q, &Q::sendOpenChannel);
    connect(chat, &TChat::sendPrivateChannel, q, &Q::sendPrivateChannel);
    connect(chat, &TChat::sendCloseNPCChannel, q, &Q::sendCloseNPCChannel);
    connect(chat, &TChat::sendLeaveChannel, q, &Q::sendLeaveChannel);
    connect(chat, &TChat::sendInviteToChannel, q, &Q::sendInviteToChannel);
    connect(chat, &TChat::sendExcludeFromChannel, q, &Q::sendExcludeFromChannel);
    connect(chat, &TChat::sendGuildMessage, q, &Q::sendGuildMessage);
    connect(chat, &TChat::sendTalkMessage, q, &Q::sendTalkMessage);

    const auto market = m_pMarketProtocolMessageHandler.get();
    using TMarket = market::TMarketProtocolMessageHandler;
    connect(market, &TMarket::sendMarketLeave, q, &Q::sendMarketLeave);
    connect(market, &TMarket::sendMarketBrowse, q, &Q::sendMarketBrowse);
    connect(market, &TMarket::sendMarketCancel, q, &Q::sendMarketCancel);
    connect(market, &TMarket::sendMarketAccept, q, &Q::sendMarketAccept);
    connect(market, &TMarket::sendMarketCreate, q, &Q::sendMarketCreate);

    // Needs the queue and the player protocol handler, which the base and
    // createProtocolMessageHandlers have made by now.
    connectPlayerMovementIntentHandler();
    // A cancel from the movement game-action handler takes the same route as the intent handler's
    // sendCancel.
    connect(m_pPlayerMovementGameActionHandler.get(), &input::TPlayerMovementGameActionHandler::sendCancel,
            m_pPlayerProtocolMessageHandler.get(), &TPlayerProtocolMessageHandler::cancel);

    const auto npcTrade = m_pNPCTradeProtocolMessageHandler.get();
    using TNpcTrade = trade::TNPCTradeProtocolMessageHandler;
    connect(npcTrade, &TNpcTrade::sendCloseNPCTrade, q, &Q::sendCloseNPCTrade);
    connect(npcTrade, &TNpcTrade::sendLookNPCTrade, q, &Q::sendLookNPCTrade);
    connect(npcTrade, &TNpcTrade::sendInspectObject, q, &Q::sendInspectObject);
    connect(npcTrade, &TNpcTrade::sendBuyObject, q, &Q::sendBuyObject);
    connect(npcTrade, &TNpcTrade::sendSellObject, q, &Q::sendSellObject);

    const auto playerTrade = m_pPlayerTradeProtocolMessageHandler.get();
    using TPlayerTrade = trade::TPlayerTradeProtocolMessageHandler;
    connect(playerTrade, &TPlayerTrade::sendAcceptTrade, q, &Q::sendAcceptTrade);
    connect(playerTrade, &TPlayerTrade::sendRejectTrade, q, &Q::sendRejectTrade);
    connect(playerTrade, &TPlayerTrade::sendLookTrade, q, &Q::sendLookTrade);
    connect(playerTrade, &TPlayerTrade::sendInspectObject, q, &Q::sendInspectObject);

    connect(m_pPlayerTradeGameActionHandler.get(), &trade::TPlayerTradeGameActionHandler::sendTradeObject, q,
            &Q::sendTradeObject);

    const auto vip = m_pVipGameActionHandler.get();
    using TVip = creatures::TVipGameActionHandler;
    connect(vip, &TVip::sendAddBuddy, q, &Q::sendAddBuddy);
    connect(vip, &TVip::sendRemoveBuddy, q, &Q::sendRemoveBuddy);
    connect(vip, &TVip::sendEditBuddy, q, &Q::sendEditBuddy);
    connect(vip, &TVip::sendBuddyGroup, q, &Q::sendBuddyGroup);

    const auto questLog = m_pQuestLogProtocolMessageHandler.get();
    using TQuestLog = questlog::TQuestLogProtocolMessageHandler;
    connect(questLog, &TQuestLog::sendGetQuestLog, q, &Q::sendGetQuestLog);
    connect(questLog, &TQuestLog::sendGetQuestLine, q, &Q::sendGetQuestLine);

    connect(m_pServerModalDialogProtocolMessageHandler.get(),
            &TServerModalDialogProtocolMessageHandler::sendAnswerModalDialog, q, &Q::sendAnswerModalDialog);
    connect(m_pRuleViolationProtocolMessageHandler.get(),
            &reporting::TRuleViolationProtocolMessageHandler::sendRuleViolationReport, q,
            &Q::sendRuleViolationReport);
    connect(m_pBugReportProtocolMessageHandler.get(),
            &reporting::TBugReportProtocolMessageHandler::sendBugReport, q, &Q::sendBugReport);

    const auto editText = m_pEditTextProtocolMessageHandler.get();
    using TEditText = TEditTextProtocolMessageHandler;
    connect(editText, &TEditText::sendEditText, q, &Q::sendEditText);
    connect(editText, &TEditText::sendEditList, q, &Q::sendEditList);
    connect(editText, &TEditText::sendEditGuildMessage, q, &Q::sendEditGuildMessage);

    const auto store = m_pStoreProtocolMessageHandler.get();
    using TStore = store::TStoreProtocolMessageHandler;
    connect(store, &TStore::sendOpenIngameShop, q, &Q::sendOpenIngameShop);
    connect(store, &TStore::sendRequestShopOffers, q, &Q::sendRequestShopOffers);
    connect(store, &TStore::sendBuyIngameShopOffer, q, &Q::sendBuyIngameShopOffer);
    connect(store, &TStore::sendOpenTransactionHistory, q, &Q::sendOpenTransactionHistory);
    connect(store, &TStore::sendGetTransactionHistory, q, &Q::sendGetTransactionHistory);
    connect(store, &TStore::sendTransferCurrency, q, &Q::sendTransferCurrency);
    connect(store, &TStore::sendStoreEvent, q, &Q::sendStoreEvent);

    const auto imbuing = m_pImbuingProtocolMessageHandler.get();
    using TImbuing = imbuing::TImbuingProtocolMessageHandler;
    connect(imbuing, &TImbuing::sendApplyImbuement, q, &Q::sendApplyImbuement);
    connect(imbuing, &TImbuing::sendApplyClearingCharm, q, &Q::sendApplyClearingCharm);
    connect(imbuing, &TImbuing::sendCloseImbuingDialog, q, &Q::sendCloseImbuingDialog);

    connect(m_pPreyProtocolMessageHandler.get(), &prey::TPreyProtocolMessageHandler::sendPreyAction, q,
            &Q::sendPreyAction);
}

void TGameserverGameSession::connectGameActionHandlers()
{
    TGameSessionBase::connectGameActionHandlers();
    // Both movement handlers receive game actions from the internal router and publish their own
    // actions back into it. This lets an action raised by one reach the other and every handler
    // registered with the base.
    const auto internal = m_pGameActionRouter->internalRouter().get();
    internal->connectHandler(m_pPlayerMovementGameActionHandler.get(),
                             &input::TPlayerMovementGameActionHandler::handleGameAction);
    internal->connectHandler(m_pPlayerMovementIntentHandler.get(),
                             &input::TPlayerMovementIntentHandler::handleGameAction);
    connect(m_pPlayerMovementGameActionHandler.get(),
            &input::TPlayerMovementGameActionHandler::publishGameAction, internal,
            &TInternalGameActionRouter::handleGameActionInternal);
    connect(m_pPlayerMovementIntentHandler.get(), &input::TPlayerMovementIntentHandler::publishGameAction,
            internal, &TInternalGameActionRouter::handleGameActionInternal);
}

void TGameserverGameSession::createPlayerMovementHandling(
    const std::shared_ptr<TGameSessionMetaInfo>& pMetaInfo)
{
    // Built here rather than with the other handlers because it needs m_pConnection, which
    // initialize creates just before this call.
    m_pLoginProcessController = std::make_shared<authentication::TGameserverLoginProcessController>(
        m_pConnection, m_pAuthenticationAndEncryptionInfo);
    m_pPlayerMovementIntentHandler = std::make_shared<input::TPlayerMovementIntentHandler>(
        pMetaInfo->movementConfiguration, m_pClientOptions, getClockService(), m_pWorldMapStorage,
        std::make_shared<TStatusLineMessageForwarder>(m_pTextStorage), m_pCreatureStorage, m_pSpeedCalculator,
        m_pPlayerData);
    // If the player creature already exists, it is handed over now. Otherwise the intent handler
    // waits for playerCreatureAddedToCreatureStorage.
    if (const auto player = m_pPlayerCreature.lock())
    {
        m_pPlayerMovementIntentHandler->setPlayer(player);
    }
    else
    {
        const std::weak_ptr<input::TPlayerMovementIntentHandler> weakIntent = m_pPlayerMovementIntentHandler;
        // The intent handler is the context of this connection and is captured weakly, so the
        // lambda neither keeps it alive nor runs after it is gone. A player that has already
        // expired at delivery is passed on as null.
        connect(this, &IGameSession::playerCreatureAddedToCreatureStorage,
                m_pPlayerMovementIntentHandler.get(),
                [weakIntent](std::weak_ptr<creatures::TCreature> pPlayer)
                {
                    if (const auto intent = weakIntent.lock())
                    {
                        intent->setPlayer(pPlayer.lock());
                    }
                });
    }

    // The timer is single-shot and precise. Each requestTimedCallback restarts it, so only the
    // most recent request fires, and only once.
    m_MovementCallbackTimer.setSingleShot(true);
    m_MovementCallbackTimer.setTimerType(Qt::PreciseTimer);
    const std::weak_ptr<input::TPlayerMovementIntentHandler> weakIntent = m_pPlayerMovementIntentHandler;
    connect(&m_MovementCallbackTimer, &QTimer::timeout, m_pPlayerMovementIntentHandler.get(),
            [weakIntent]
            {
                if (const auto intent = weakIntent.lock())
                {
                    // Exceptions are caught inside the slot, so none unwinds through Qt's event
                    // loop.
                    try
                    {
                        intent->update();
                    }
                    catch (...)
                    {
                        qWarning().noquote()
                            << "The timed movement step failed:" << ::shared::describeCurrentException();
                    }
                }
            });
    // The clock is captured by value, so the lambda keeps the clock service alive for as long as
    // the connection exists.
    const std::shared_ptr<::shared::IClockService> clock = getClockService();
    QTimer* const timer = &m_MovementCallbackTimer;
    // timedCallbackDelay turns the requested clock time and the current elapsed time into the
    // timer's delay. The session is the context, so the connection ends with the session.
    connect(m_pPlayerMovementIntentHandler.get(), &input::TPlayerMovementIntentHandler::requestTimedCallback,
            this,
            [timer, clock](::shared::TMilliseconds When)
            { timer->start(input::timedCallbackDelay(When, clock->getElapsedMilliseconds())); });
}

void TGameserverGameSession::createProtocolPipeline(const std::shared_ptr<TGameSessionMetaInfo>& pMetaInfo)
{
    Q_UNUSED(pMetaInfo);
    // The RSA public key comes from the client's config into the shared authentication info. A
    // problem is only logged, and the pipeline is still built.
    config::TQuelmConfig configIni(m_pFileSystemHelper);
    const QString keyProblem =
        authentication::installGameserverRsaPublicKey(configIni, *m_pAuthenticationAndEncryptionInfo);
    if (!keyProblem.isEmpty())
    {
        qWarning().noquote() << keyProblem;
    }
    // The pipeline reads from the connection and fills the shared queue, using the special
    // appearances the parser needs.
    m_pConnectionPipeline = std::make_shared<authentication::TGameserverConnectionPipeline>(
        m_pConnection, m_pAuthenticationAndEncryptionInfo, m_pProtocolMessageQueue, getClockService(),
        m_pAppearancesManager->specialAppearancesForProtocolParsing());

    const std::weak_ptr<authentication::TGameserverConnectionPipeline> weakPipeline = m_pConnectionPipeline;
    // The ping's deadline holds while what the server sent waits in the client.
    const std::weak_ptr<protocol::TProtocolMessageQueue> weakQueue = m_pProtocolMessageQueue;
    // Both the queue and the pipeline are held weakly; one that has been destroyed counts as
    // having nothing waiting.
    m_pNetworkQualityProtocolMessageHandler->setWaitingDataProbe(
        [weakPipeline, weakQueue]
        {
            const auto queue = weakQueue.lock();
            const auto pipeline = weakPipeline.lock();
            return (queue && queue->hasIncomingMessagesWaiting()) || (pipeline && pipeline->hasDataWaiting());
        });
    // An error found by the login handler ends the pipeline's connection with that description, if
    // the pipeline still exists.
    connect(m_pLoginProtocolMessageHandler.get(),
            &authentication::TLoginProtocolMessageHandler::connectionError, this,
            [weakPipeline](const QString& ErrorDescription)
            {
                if (const auto pipeline = weakPipeline.lock())
                {
                    pipeline->endConnectionWithError(ErrorDescription);
                }
            });

    // The login process reports the connection's errors and its own refusals (no key, bad port).
    connect(m_pLoginProcessController.get(),
            &authentication::TGameserverLoginProcessController::connectionError, this,
            &TGameserverGameSession::onConnectionError);
    // Queued, so connected and disconnected reach listeners through the event loop after the
    // connection's own signal has returned.
    connect(m_pConnection.get(), &network::TGameserverEncryptedConnection::connected, this,
            &IGameSession::connected, Qt::QueuedConnection);
    connect(m_pConnection.get(), &network::TGameserverEncryptedConnection::disconnected, this,
            &IGameSession::disconnected, Qt::QueuedConnection);
}

void TGameserverGameSession::onConnectionError(const QString& ErrorDescription)
{
    // After a quit the server closes the connection; that is the end we were told to expect.
    if (m_DisconnectExpected && m_pConnection->socket()->error() == QAbstractSocket::RemoteHostClosedError)
    {
        // Example: a quit raised the flag and the server then closes the connection, giving
        // RemoteHostClosedError, so nothing is reported. A timeout, or a remote close without a
        // quit or death before it, is still reported.
        return;
    }
    // The signal is emitted through the event loop after this call returns. The session is the
    // target, so the pending emit is dropped if the session is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, ErrorDescription] { emit connectionError(ErrorDescription); }, Qt::QueuedConnection);
}

void TGameserverGameSession::processIncomingFrames()
{
    // Needs createProtocolPipeline to have run; onPrepareNextFrameToRender calls it on every
    // frame.
    m_pConnectionPipeline->processIncomingFrames();
}

} // namespace quelm::game
