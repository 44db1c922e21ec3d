/*
 * Declares the QML-facing character selection controller. Its properties read the premium status,
 * the row objects, the preselected row and the route option, and its public slots receive the
 * document's clicks. Login data comes in through the virtual setters, and the chosen character
 * goes out through requestCharacterLogin while selectedCharacters keeps it for later reads.
 * Auto-close relies on a QTimer restarted by an application event filter.
 */
#pragma once

#include "authentication/characterdata.h"
#include "authentication/selectedcharacter.h"
#include "authentication/worlddata.h"
#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <cstdint>
#include <memory>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TPreventAutoCloseEventFilter;

// The character list after a web login: the account's characters with their worlds, the premium
// status, and the chosen row turned into the record the game-server login needs.
class TCharacterSelectionController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString accountPremiumStatus READ accountPremiumStatus NOTIFY accountPremiumStatusChanged)
    Q_PROPERTY(QList<QObject*> characterList READ characterList NOTIFY characterListChanged)
    Q_PROPERTY(int lastSelectedIndex READ lastSelectedIndex NOTIFY characterListChanged)
    Q_PROPERTY(bool showGetPremiumButton READ showGetPremiumButton NOTIFY accountPremiumStatusChanged)
    Q_PROPERTY(bool useDosProtection READ useDosProtection CONSTANT)

public:
    // Worlds of this location let the player choose the unprotected address.
    static constexpr std::int32_t LocationWithRouteChoice = 3;
    // This is 30 seconds without input anywhere in the client before the dialog closes itself and
    // emits abort.
    static constexpr int AutoCloseMilliseconds = 30000;
    // Below this many days, the premium days are coloured and the get-premium button shows for
    // premium accounts.
    static constexpr std::uint16_t FewPremiumDays = 14;

    // pOptions must not be null: the route option is read through it without a check.
    TCharacterSelectionController(std::shared_ptr<config::TClientOptions> pOptions, QQmlEngine* pEngine,
                                  QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TCharacterSelectionController() override;

    void loadDialogQuickItem() override;
    virtual void showDialog();
    // Also leaves the application's input watch.
    void closeDialog() override;
    virtual QString accountPremiumStatus() const;
    // The returned objects belong to the controller and are replaced and deleted later when the
    // list changes, so callers must not keep them.
    virtual QList<QObject*> characterList() const { return m_CharacterList; }
    virtual bool showGetPremiumButton() const;
    virtual void setLastSelectedCharacterName(const QString& CharacterName);
    virtual void loginCharacterByName(const QString& CharacterName);
    virtual int lastSelectedIndex() const;
    virtual void clearTutorialFlag(const QString& CharacterName);
    virtual bool useDosProtection() const;
    virtual void setAccountPremiumStatus(int PremiumState, std::uint16_t PremiumDays);
    virtual void setCharactersAndWorlds(const authentication::TCharacterList& Characters,
                                        const authentication::TWorldList& Worlds);
    virtual void setAccountStatus(int AccountStatus);

    // This returns a copy of the last confirmation's valid rows, empty until a row has been
    // confirmed.
    authentication::TSelectedCharacterList selectedCharacters() const { return m_SelectedCharacters; }
    const authentication::TCharacterList& characters() const { return m_Characters; }
    // It is true from showDialog until closeDialog or the timeout.
    bool isAutoCloseTimerActive() const { return m_AutoCloseTimer.isActive(); }

signals:
    // The record is already resolved to an address and port, and only the first selected row is
    // sent.
    void requestCharacterLogin(quelm::authentication::TSelectedCharacter CharacterLoginData);
    void accountPremiumStatusChanged();
    void characterListChanged();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onCancelClicked();
    void onCharacterSelectionConfirmed(const QList<int>& SelectedCharacters);
    void onUseDosProtectionChanged(bool UseDosProtection);
    void onGetPremiumClicked();
    virtual void onControllerFinished();

private slots:
    void onAutocloseTimer();
    void onPreventAutoclose();

private:
    int indexOfCharacter(const QString& CharacterName) const;
    // Looked up with insertion: an unknown world id gets an empty world, which no login reaches.
    const authentication::TWorldData& worldOf(const authentication::TCharacterData& Character);
    QString worldDisplayText(std::int32_t WorldId) const;
    void deleteCharacterList();

    // The shared route option, read when rows are built and when a row is confirmed.
    std::shared_ptr<config::TClientOptions> m_pOptions;
    authentication::TCharacterList m_Characters;
    QString m_LastSelectedCharacterName;
    // Keyed by world id. worldOf may add empty entries for ids that no world matches.
    authentication::TWorldList m_Worlds;
    // One row object per entry of m_Characters, in the same order.
    QList<QObject*> m_CharacterList;
    std::uint16_t m_PremiumDays = 0;
    // 0 and 2 select fixed free texts, and any other value shows premium days.
    int m_PremiumState = 0;
    // 1 and 2 select texts that override any premium state.
    int m_AccountStatus = 0;
    QTimer m_AutoCloseTimer;
    TPreventAutoCloseEventFilter* m_pPreventAutoCloseFilter;
    // All valid rows of the last confirmation, in the order given.
    authentication::TSelectedCharacterList m_SelectedCharacters;
};

} // namespace quelm::gamewindow
