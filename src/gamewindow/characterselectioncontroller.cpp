/*
 * Runs the character selection dialog. Login data arrives through setCharactersAndWorlds,
 * setAccountPremiumStatus and setAccountStatus, and is kept both as raw lists and as row objects
 * for QML. When a row is confirmed, by click or by loginCharacterByName, it becomes a
 * TSelectedCharacter record with the world address picked by the route option. The dialog then
 * closes and the record goes out through requestCharacterLogin. While the dialog is shown, an
 * application-wide event filter keeps restarting a single-shot timer. If 30 seconds pass without
 * input, the dialog closes and aborts the same way Cancel does.
 */
#include "gamewindow/characterselectioncontroller.h"

#include "config/clientoptions.h"
#include "gamemodel/gameactionopengetpremiumurl.h"
#include "gamewindow/characterinformationmodeldata.h"
#include "gamewindow/preventautocloseeventfilter.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>

namespace quelm::gamewindow
{

namespace
{

// The document is created from this resource each time showDialog runs.
const QUrl CharacterSelectionUrl(QStringLiteral("qrc:/qml/CharacterSelection.qml"));

// The four-iterator std::equal is false when the lengths differ, and the order matters. This lets
// setCharactersAndWorlds skip rebuilding rows when only a repeated login sends the same list.
bool sameCharacters(const authentication::TCharacterList& Left, const authentication::TCharacterList& Right)
{
    return std::equal(Left.begin(), Left.end(), Right.begin(), Right.end(),
                      [](const authentication::TCharacterData& A, const authentication::TCharacterData& B)
                      {
                          return A.vocation == B.vocation && A.level == B.level && A.name == B.name &&
                                 A.worldId == B.worldId && A.tutorial == B.tutorial && A.isMale == B.isMale;
                      });
}

// The location code is left out on purpose: it does not change what the list shows.
bool sameWorlds(const authentication::TWorldList& Left, const authentication::TWorldList& Right)
{
    // The elements are key/data pairs in the map's key order, so two maps with the same world ids
    // always pair the same worlds.
    return std::equal(Left.begin(), Left.end(), Right.begin(), Right.end(),
                      [](const auto& A, const auto& B)
                      {
                          return A.first == B.first && A.second.id == B.second.id &&
                                 A.second.name == B.second.name &&
                                 A.second.unprotectedAddress == B.second.unprotectedAddress &&
                                 A.second.protectedAddress == B.second.protectedAddress &&
                                 A.second.port == B.second.port &&
                                 A.second.previewState == B.second.previewState;
                      });
}

} // namespace

// The timer fires once, AutoCloseMilliseconds after its last start. Each preventAutoClose from the
// filter restarts it, so the dialog closes itself only after that long without input.
TCharacterSelectionController::TCharacterSelectionController(std::shared_ptr<config::TClientOptions> pOptions,
                                                             QQmlEngine* pEngine, QQuickItem* pParentItem,
                                                             QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_pOptions(std::move(pOptions)),
      m_pPreventAutoCloseFilter(new TPreventAutoCloseEventFilter(this))
{
    m_AutoCloseTimer.setSingleShot(true);
    m_AutoCloseTimer.setInterval(AutoCloseMilliseconds);
    connect(&m_AutoCloseTimer, &QTimer::timeout, this, &TCharacterSelectionController::onAutocloseTimer);
    connect(m_pPreventAutoCloseFilter, &TPreventAutoCloseEventFilter::preventAutoClose, this,
            &TCharacterSelectionController::onPreventAutoclose);
}

TCharacterSelectionController::~TCharacterSelectionController()
{
    // The application object may already be gone during shutdown, and removing the filter then
    // would dereference null.
    if (QCoreApplication* pApplication = QCoreApplication::instance())
    {
        pApplication->removeEventFilter(m_pPreventAutoCloseFilter);
    }
    // The row objects are deleted with deleteLater, so a document that is still bound to them does
    // not read freed memory.
    deleteCharacterList();
}

void TCharacterSelectionController::loadDialogQuickItem()
{
    createDialogDocument(CharacterSelectionUrl);
}

// The document is loaded before show, and the timer and input watch start only after the dialog is
// visible.
void TCharacterSelectionController::showDialog()
{
    loadDialogQuickItem();
    TDialogControllerBase::show();
    m_AutoCloseTimer.start();
    // Input anywhere in the client counts, not only inside the dialog.
    QCoreApplication::instance()->installEventFilter(m_pPreventAutoCloseFilter);
}

void TCharacterSelectionController::closeDialog()
{
    // The filter comes off first, so input after closing can no longer restart the timer.
    QCoreApplication::instance()->removeEventFilter(m_pPreventAutoCloseFilter);
    TDialogControllerBase::closeDialog();
    // Stopping the timer keeps a pending timeout from closing and aborting a dialog that is
    // already closed.
    m_AutoCloseTimer.stop();
}

// Account status wins over premium state: 1 and 2 give their own texts whatever the premium is.
// Premium states 0 and 2 give fixed texts, and any other value shows the days left.
QString TCharacterSelectionController::accountPremiumStatus() const
{
    if (m_AccountStatus == 1)
    {
        return qtTrId("characterselection_status_frozen");
    }
    if (m_AccountStatus == 2)
    {
        return qtTrId("characterselection_status_suspended");
    }
    if (m_PremiumState == 0)
    {
        return qtTrId("characterselection_status_free");
    }
    if (m_PremiumState == 2)
    {
        return qtTrId("characterselection_status_free_premium");
    }
    // The days are coloured only below FewPremiumDays: 13 days are coloured, 14 are not.
    const bool FewDaysLeft = m_PremiumDays < FewPremiumDays;
    const QString OpeningTag =
        FewDaysLeft ? QStringLiteral("<font color=%1>").arg(QColor(248, 96, 96).name()) : QString();
    const QString ClosingTag = FewDaysLeft ? QStringLiteral("</font>") : QString();
    // Only exactly 1 day takes the singular text, so 0 days reads as plural.
    const QString DayText = (m_PremiumDays == 1 ? qtTrId("characterselection_status_premiumtime")
                                                : qtTrId("characterselection_status_premiumtime_plural"))
                                .arg(m_PremiumDays);
    // Chained arg() fills the lowest free marker each time, so the order %1, %2, %3, %4 makes the
    // tags wrap the day text. Example with 5 days: the premium text, then "(", the opening font
    // tag, the 5-day text, the closing tag, and ")".
    return QStringLiteral("%1 (%2%4%3)")
        .arg(qtTrId("characterselection_status_premium"))
        .arg(OpeningTag)
        .arg(ClosingTag)
        .arg(DayText);
}

bool TCharacterSelectionController::showGetPremiumButton() const
{
    // The button shows for state 0, and for state 1 with fewer than 14 days. Example: state 1 with
    // 13 days gives true. State 2 never shows it.
    return m_PremiumState == 0 || (m_PremiumState == 1 && m_PremiumDays < FewPremiumDays);
}

void TCharacterSelectionController::setLastSelectedCharacterName(const QString& CharacterName)
{
    if (CharacterName == m_LastSelectedCharacterName)
    {
        return;
    }
    m_LastSelectedCharacterName = CharacterName;
    // lastSelectedIndex notifies through characterListChanged, so this signal makes the document
    // re-read the preselected row.
    emit characterListChanged();
}

void TCharacterSelectionController::loginCharacterByName(const QString& CharacterName)
{
    const int Index = indexOfCharacter(CharacterName);
    if (Index >= 0)
    {
        // The row is confirmed as if clicked, which closes the dialog and emits
        // requestCharacterLogin. An unknown name does nothing.
        onCharacterSelectionConfirmed({Index});
    }
}

int TCharacterSelectionController::lastSelectedIndex() const
{
    // -1, for an unknown or empty name or an empty list, becomes 0, so the first row is
    // preselected.
    return std::max(0, indexOfCharacter(m_LastSelectedCharacterName));
}

void TCharacterSelectionController::clearTutorialFlag(const QString& CharacterName)
{
    const int Index = indexOfCharacter(CharacterName);
    if (Index >= 0)
    {
        // Only the raw list changes. The rows are not rebuilt and nothing is emitted, but the next
        // confirmation of this character carries tutorial false.
        m_Characters[static_cast<std::size_t>(Index)].tutorial = false;
    }
}

bool TCharacterSelectionController::useDosProtection() const
{
    // The option is read on every call, and m_pOptions must not be null.
    return m_pOptions->useProtectedNetworkRoute();
}

void TCharacterSelectionController::setAccountPremiumStatus(int PremiumState, std::uint16_t PremiumDays)
{
    // Both the status text and the button visibility notify through this one signal, so it is
    // emitted only when something changed.
    if (PremiumState == m_PremiumState && PremiumDays == m_PremiumDays)
    {
        return;
    }
    m_PremiumState = PremiumState;
    m_PremiumDays = PremiumDays;
    emit accountPremiumStatusChanged();
}

void TCharacterSelectionController::setCharactersAndWorlds(const authentication::TCharacterList& Characters,
                                                           const authentication::TWorldList& Worlds)
{
    if (sameCharacters(Characters, m_Characters) && sameWorlds(Worlds, m_Worlds))
    {
        return;
    }
    // Rows are built in m_Characters order, so row n is character n. onCharacterSelectionConfirmed
    // relies on this when it indexes by row.
    m_Characters = Characters;
    m_Worlds = Worlds;
    deleteCharacterList();
    for (const authentication::TCharacterData& Character : m_Characters)
    {
        // Only worlds at LocationWithRouteChoice show the route switch on their rows.
        const bool EnableDosProtection = worldOf(Character).location == LocationWithRouteChoice;
        m_CharacterList.append(new TCharacterInformationModelData(
            Character.vocation, static_cast<uint>(Character.level), Character.name,
            worldDisplayText(Character.worldId), EnableDosProtection));
    }
    emit characterListChanged();
}

// Nothing is emitted. The document sees the new status on its next read of accountPremiumStatus,
// for example after accountPremiumStatusChanged.
void TCharacterSelectionController::setAccountStatus(int AccountStatus)
{
    m_AccountStatus = AccountStatus;
}

void TCharacterSelectionController::onCancelClicked()
{
    closeDialog();
    emit abort();
}

void TCharacterSelectionController::onCharacterSelectionConfirmed(const QList<int>& SelectedCharacters)
{
    // Each confirmation replaces the previous result, and out-of-range rows are skipped silently.
    m_SelectedCharacters.clear();
    for (const int Row : SelectedCharacters)
    {
        if (Row < 0 || Row >= static_cast<int>(m_Characters.size()))
        {
            continue;
        }
        const authentication::TCharacterData& Character = m_Characters[static_cast<std::size_t>(Row)];
        const authentication::TWorldData& World = worldOf(Character);
        // The protected address is used unless the world lets the player choose and the option is
        // off. Example: a location-3 world with the option off gets unprotectedAddress, while any
        // other location always gets protectedAddress.
        const bool UseProtectedAddress =
            World.location != LocationWithRouteChoice || m_pOptions->useProtectedNetworkRoute();
        authentication::TSelectedCharacter Selected;
        Selected.characterName = Character.name;
        Selected.address = UseProtectedAddress ? World.protectedAddress : World.unprotectedAddress;
        Selected.port = World.port;
        Selected.worldName = World.name;
        Selected.tutorial = Character.tutorial;
        Selected.isMale = Character.isMale;
        m_SelectedCharacters.push_back(Selected);
    }
    // If no row was valid, the dialog stays open and no login starts.
    if (m_SelectedCharacters.empty())
    {
        return;
    }
    // Closed before anything else: a second click of the same double click must find no dialog
    // and start no second login.
    closeDialog();
    // Only the first valid row is sent for login. selectedCharacters() returns all of them.
    emit requestCharacterLogin(m_SelectedCharacters.front());
}

void TCharacterSelectionController::onUseDosProtectionChanged(bool UseDosProtection)
{
    // The new choice is stored in the shared options and applies to the next confirmation.
    m_pOptions->setUseProtectedNetworkRoute(UseDosProtection);
}

void TCharacterSelectionController::onGetPremiumClicked()
{
    emit publishGameAction(std::make_shared<input::TGameActionOpenGetPremiumUrl>(0));
}

void TCharacterSelectionController::onControllerFinished()
{
    // The dialog item is destroyed only here, not in closeDialog.
    destroyDialogQuickItem();
}

void TCharacterSelectionController::onAutocloseTimer()
{
    // A timeout behaves like Cancel: the dialog closes and abort is emitted.
    closeDialog();
    emit abort();
}

void TCharacterSelectionController::onPreventAutoclose()
{
    // Starting an active QTimer restarts its full interval.
    m_AutoCloseTimer.start();
}

int TCharacterSelectionController::indexOfCharacter(const QString& CharacterName) const
{
    // This is a linear search. With duplicate names, the first match wins, and a missing name
    // gives -1.
    for (std::size_t Index = 0; Index < m_Characters.size(); ++Index)
    {
        if (m_Characters[Index].name == CharacterName)
        {
            return static_cast<int>(Index);
        }
    }
    return -1;
}

const authentication::TWorldData&
TCharacterSelectionController::worldOf(const authentication::TCharacterData& Character)
{
    return m_Worlds[Character.worldId];
}

QString TCharacterSelectionController::worldDisplayText(std::int32_t WorldId) const
{
    // find does not insert, unlike worldOf, so an unknown id leaves m_Worlds unchanged and shows
    // an empty world text.
    const auto World = m_Worlds.find(WorldId);
    if (World == m_Worlds.end())
    {
        return QString();
    }
    // Any non-zero preview state puts the world name into the preview text.
    if (World->second.previewState != 0)
    {
        return qtTrId("characterselection_preview_world").arg(World->second.name);
    }
    return World->second.name;
}

void TCharacterSelectionController::deleteCharacterList()
{
    // The document may still read the old rows until it re-binds.
    for (QObject* pEntry : m_CharacterList)
    {
        pEntry->deleteLater();
    }
    m_CharacterList.clear();
}

} // namespace quelm::gamewindow
