/*
 * Drives the sidebar prey widget built from preywidget.qml. The controller hands itself to that
 * document and keeps one TPreyRenderInfo for each prey slot of the current session in preyList.
 * The content height follows the client options, both at construction and whenever they change.
 * Each new session part rebuilds the whole list. The opening button only publishes a simple game
 * action.
 */
#include "gamewindow/preywidgetcontroller.h"

#include "config/clientoptions.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/preyrenderinfo.h"
#include "gamewindow/sessionpart.h"
#include "prey/preystorage.h"
#include "shared/drawnframes.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

TPreyWidgetController::TPreyWidgetController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                             QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine)
    : TSidebarWidgetControllerBase(QUrl(QStringLiteral("qrc:/qml/preywidget.qml")), pGameWindowQuickItem,
                                   pEngine),
      m_pOptions(std::move(pClientOptions))
{
    // Set before the list and the height exist, so the document's bindings can reach the
    // controller from the start.
    widgetQuickItem()->setProperty("widgetController", QVariant::fromValue<QObject*>(this));
    // Applied once by hand, because the connection below only catches later changes.
    onPreyWidgetOptionsChanged();
    connect(m_pOptions.get(), &config::TClientOptions::preyWidgetOptionsChanged, this,
            &TPreyWidgetController::onPreyWidgetOptionsChanged);
}

TPreyWidgetController::~TPreyWidgetController()
{
    clearPreyList();
}

void TPreyWidgetController::onPreyWidgetOptionsChanged()
{
    const int Height = m_pOptions->preyWidgetOptions().contentHeight;
    // A height of zero or below leaves the content height untouched.
    if (Height > 0)
    {
        setInitialContentHeight(Height);
    }
}

void TPreyWidgetController::clearPreyList()
{
    // Copy, clear and emit first, so the views drop their references before deletion is queued.
    const QList<QObject*> Old = m_PreyList;
    m_PreyList.clear();
    emit preyListChanged();
    // Later, once the delegates that read them are gone.
    for (QObject* pInfo : Old)
    {
        pInfo->deleteLater();
    }
}

void TPreyWidgetController::setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession)
{
    setSessionParts(sessionPart(pGameSession, &game::IGameSession::getPreyStorage));
}

void TPreyWidgetController::setSessionParts(std::shared_ptr<prey::TPreyStorage> pPreyStorage)
{
    clearPreyList();
    m_pPreyStorage = std::move(pPreyStorage);
    // Without storage the list stays empty, as right after clearPreyList.
    if (!m_pPreyStorage)
    {
        return;
    }
    for (const std::shared_ptr<prey::TPreyData>& pSlot : m_pPreyStorage->preySlots())
    {
        // The widget only shows the slots: rerolls cost gold and go through the prey dialog, which
        // asks first, so the slot's own requests stay unconnected here.
        auto* pInfo = new TPreyRenderInfo(pSlot, ::shared::TDrawnFrames::of(qmlEngine()));
        // CppOwnership stops QML's garbage collector from deleting objects handed out through
        // preyList; clearPreyList frees them.
        QQmlEngine::setObjectOwnership(pInfo, QQmlEngine::CppOwnership);
        m_PreyList.append(pInfo);
    }
    emit preyListChanged();
}

void TPreyWidgetController::requestOpenPreyDialog()
{
    emit publishGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionOpenPreyDialog));
}

} // namespace quelm::gamewindow
