/*
 * Runs lens-help mode. Switching it on sets the lens cursor, ensures the popup item, shows every
 * Lenshelp hover item and installs an application-wide filter; the filter's first non-move input
 * switches the mode off again. Game actions turn the mode on, show the translated title and text
 * of an object kind at a target rectangle, or hide the popup. The most recently constructed
 * manager is published through current(), so hover items can reach its popup controller.
 */
#include "qmlcomponents/lenshelpmanager.h"

#include "gamemodel/gameactionshowlenshelp.h"
#include "gamemodel/gameactiontype.h"
#include "qmlcomponents/lenshelpquickitem.h"
#include "qmlcomponents/notmousemoveeventfilter.h"
#include "shared/exceptiontext.h"

#include <QCoreApplication>
#include <QtDebug>

#include <map>
#include <utility>

namespace quelm::qmlcomponents
{

namespace
{

// Set by each constructor. A destructor clears it only while it still points at that manager, so
// destroying an older manager leaves a newer one reachable.
TLenshelpManager* CurrentManager = nullptr;

struct TLenshelpKindRow
{
    int m_Kind;
    const char* m_pTitleId;
    const char* m_pTextId;
};

// Each row maps an object kind to the translation ids of its title and text; kinds missing from
// this table are rejected with a warning.
constexpr TLenshelpKindRow LenshelpKinds[] = {
    {1000, "lenshelp_creatures_title", "lenshelp_creatures_text"},
    {1001, "lenshelp_player_title", "lenshelp_player_text"},
    {1002, "lenshelp_container_title", "lenshelp_container_text"},
    {1100, "lenshelp_ladder_title", "lenshelp_ladder_text"},
    {1101, "lenshelp_sewergrate_title", "lenshelp_sewergrate_text"},
    {1102, "lenshelp_dungeonfloor_title", "lenshelp_dungeonfloor_text"},
    {1103, "lenshelp_lever_title", "lenshelp_lever_text"},
    {1104, "lenshelp_door_title", "lenshelp_door_text"},
    {1105, "lenshelp_nameddoor_title", "lenshelp_nameddoor_text"},
    {1106, "lenshelp_stairs_title", "lenshelp_stairs_text"},
    {1107, "lenshelp_mailbox_title", "lenshelp_mailbox_text"},
    {1108, "lenshelp_depotbox_title", "lenshelp_depotbox_text"},
    {1109, "lenshelp_dustbin_title", "lenshelp_dustbin_text"},
    {1110, "lenshelp_stonepile_title", "lenshelp_stonepile_text"},
    {1111, "lenshelp_sign_title", "lenshelp_sign_text"},
    {1112, "lenshelp_book_title", "lenshelp_book_text"},
};

// Translated once, at the first request, and kept for the rest of the run.
const std::pair<QString, QString>* translatedTextsOfKind(int Kind)
{
    // Built on the first call, when qtTrId runs; translators installed after that call do not
    // change these texts.
    static const std::map<int, std::pair<QString, QString>> Texts = []
    {
        std::map<int, std::pair<QString, QString>> texts;
        for (const TLenshelpKindRow& row : LenshelpKinds)
        {
            texts.emplace(row.m_Kind, std::make_pair(qtTrId(row.m_pTitleId), qtTrId(row.m_pTextId)));
        }
        return texts;
    }();
    const auto found = Texts.find(Kind);
    // The returned pointer stays valid for the rest of the run because the map is never changed
    // after it is built.
    return found == Texts.end() ? nullptr : &found->second;
}

} // namespace

TLenshelpManager::TLenshelpManager(QQmlEngine* pEngine, QQuickItem* pPopupParentItem)
    : m_pNotMouseMoveEventFilter(new TNotMouseMoveEventFilter(this)),
      m_LenshelpController(pEngine, pPopupParentItem)
{
    CurrentManager = this;
}

TLenshelpManager::~TLenshelpManager()
{
    // Undoes the mode while the controller member still exists, since members are destroyed only
    // after this body.
    disableLenshelp();
    if (CurrentManager == this)
    {
        CurrentManager = nullptr;
    }
}

TLenshelpManager* TLenshelpManager::current()
{
    return CurrentManager;
}

bool TLenshelpManager::isLenshelpActive()
{
    return TLenshelpQuickItem::isLenshelpActive();
}

void TLenshelpManager::setCursorModeSetter(TCursorModeSetter SetCursorMode)
{
    m_SetCursorMode = std::move(SetCursorMode);
}

void TLenshelpManager::enableLenshelp()
{
    if (TLenshelpQuickItem::isLenshelpActive())
    {
        return;
    }
    try
    {
        // Any of these steps may throw; the catch undoes whatever had been done up to that point.
        if (m_SetCursorMode)
        {
            m_SetCursorMode(true);
        }
        m_LenshelpController.ensureLenshelpItem();
        TLenshelpQuickItem::setAllLenshelpItemsActive(true);
        QCoreApplication::instance()->installEventFilter(m_pNotMouseMoveEventFilter);
        // Qt::UniqueConnection keeps a repeated switch-on from connecting the slot twice, which
        // would run disableLenshelp twice per event.
        connect(m_pNotMouseMoveEventFilter, &TNotMouseMoveEventFilter::notMouseMoveEventHappend, this,
                &TLenshelpManager::disableLenshelp, Qt::UniqueConnection);
    }
    catch (...)
    {
        qWarning() << "Lens help could not be switched on:"
                   << qUtf8Printable(::shared::describeCurrentException());
        // disableLenshelp would return early if the failure came before the items were marked
        // active, so the unguarded teardown is called directly.
        disableLenshelpAfterFailure();
    }
}

void TLenshelpManager::disableLenshelp()
{
    // The guard makes repeated signals from the filter, and the destructor's call, do nothing when
    // the mode is already off.
    if (!TLenshelpQuickItem::isLenshelpActive())
    {
        return;
    }
    disableLenshelpAfterFailure();
}

void TLenshelpManager::disableLenshelpAfterFailure()
{
    if (m_SetCursorMode)
    {
        m_SetCursorMode(false);
    }
    m_LenshelpController.reset();
    // The popup item is discarded on every switch-off, so the next switch-on creates a fresh one
    // from the template.
    m_LenshelpController.discardLenshelpItem();
    TLenshelpQuickItem::setAllLenshelpItemsActive(false);
    // The application object may already be gone when a manager is destroyed late, hence the null
    // check.
    if (QCoreApplication* pApplication = QCoreApplication::instance())
    {
        pApplication->removeEventFilter(m_pNotMouseMoveEventFilter);
    }
    disconnect(m_pNotMouseMoveEventFilter, &TNotMouseMoveEventFilter::notMouseMoveEventHappend, this,
               &TLenshelpManager::disableLenshelp);
}

void TLenshelpManager::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    switch (pGameAction->getType())
    {
    case input::GameActionTurnLenshelpOn:
        enableLenshelp();
        return;
    case input::GameActionShowLenshelp:
        showObjectKind(*pGameAction);
        return;
    case input::GameActionHideLenshelp:
        // Hiding clears the popup but leaves lens-help mode on.
        m_LenshelpController.reset();
        return;
    default:
        return;
    }
}

void TLenshelpManager::showObjectKind(const input::IGameAction& GameAction)
{
    const auto* pShow = dynamic_cast<const input::TGameActionShowLenshelp*>(&GameAction);
    // Actions that are not a TGameActionShowLenshelp are ignored. Kind 0 is dropped silently,
    // before the lookup that would warn about it.
    if (!pShow || pShow->getLenshelpKind() == 0)
    {
        return;
    }
    const std::pair<QString, QString>* pTexts = translatedTextsOfKind(pShow->getLenshelpKind());
    if (!pTexts)
    {
        qWarning() << "Lens help of an unknown object kind ignored:" << pShow->getLenshelpKind();
        return;
    }
    // The same field under a resting mouse arrives every frame: the popup stays as it is.
    if (pTexts->first == m_LenshelpController.caption() && pTexts->second == m_LenshelpController.content() &&
        pShow->getTargetRect() == m_LenshelpController.targetRect())
    {
        return;
    }
    m_LenshelpController.showLenshelp(pTexts->first, pTexts->second, pShow->getTargetRect());
}

} // namespace quelm::qmlcomponents
