/*
 * Fakes for the dialogs, storages and asset check that the authentication process drives, each
 * implementing its interface by storing the arguments in public fields and tracking visibility and
 * show counts. Test-only methods such as clickAccept, enter, dismiss, answer, choose, cancel and
 * completeNow play the user or the asset check by emitting the interface's signals, so whatever
 * the controller does in response happens inside that call. Tests read and reset the public fields
 * directly.
 */
#pragma once

#include "authentication/iassetcompletion.h"
#include "authentication/icharacterselectioncontroller.h"
#include "authentication/ienteredtextdialogcontroller.h"
#include "authentication/imessagedialogcontroller.h"
#include "authentication/ipremiumtimestorage.h"
#include "authentication/isurveyinvitationdialogcontroller.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace quelm::test
{

// Stand-ins for the game window's dialogs and the game's storages that the login drives. They
// record what they were told and emit their signals when a test "clicks".

struct TShownMessage
{
    QString caption;
    QString message;
    QStringList buttons;
};

class TFakeMessageDialog : public authentication::IMessageDialogController
{
public:
    // Appends every message and never clears, so shown[0] is the first one shown and tests can
    // count them all.
    void showMessage(const QString& Caption, const QString& Message, const QStringList& ButtonIds) override
    {
        shown.push_back({Caption, Message, ButtonIds});
        visible = true;
    }
    void closeDialog() override { visible = false; }
    void clickAccept() { emit acceptClicked(); }
    void clickDiscard() { emit discardClicked(); }
    // Needs at least one shown message; back() on an empty vector is undefined.
    const TShownMessage& last() const { return shown.back(); }

    std::vector<TShownMessage> shown;
    bool visible = false;
};

class TFakeTokenDialog : public authentication::IEnteredTextDialogController
{
public:
    void showDialog(const QString& PresetText) override
    {
        text = PresetText;
        visible = true;
        ++showCount;
    }
    void closeDialog() override { visible = false; }
    QString enteredText() const override { return text; }
    // The text is stored before the signal so enteredText returns it to the controller, and the
    // dialog is hidden first, so a reopen from the controller's reaction leaves it visible again.
    void enter(const QString& Text)
    {
        text = Text;
        visible = false;
        emit textEntered();
    }
    void dismiss()
    {
        visible = false;
        emit abort();
    }

    QString text;
    bool visible = false;
    int showCount = 0;
};

class TFakeSurveyDialog : public authentication::ISurveyInvitationDialogController
{
public:
    void setSurveyInformation(const gamewindow::TSurveyInformation& Information) override
    {
        information = Information;
    }
    void showDialog() override { visible = true; }
    void closeDialog() override { visible = false; }
    // Hides first, then emits dialogClosed, on which the controller goes on.
    void answer()
    {
        visible = false;
        emit dialogClosed();
    }

    gamewindow::TSurveyInformation information;
    bool visible = false;
};

class TFakeCharacterSelection : public authentication::ICharacterSelectionController
{
public:
    void setCharacterListAndWorlds(const authentication::TCharacterList& Characters,
                                   const authentication::TWorldList& Worlds) override
    {
        characters = Characters;
        worlds = Worlds;
    }
    void setPremiumState(int PremiumState, std::uint16_t RemainingPremiumDays) override
    {
        premiumState = PremiumState;
        remainingPremiumDays = RemainingPremiumDays;
    }
    void setAccountStatus(int AccountStatus) override { accountStatus = AccountStatus; }
    void setLastSelectedCharacterName(const QString& CharacterName) override { lastSelected = CharacterName; }
    void showDialog() override
    {
        visible = true;
        ++showCount;
    }
    void closeDialog() override { visible = false; }
    // Records the name, then selects it as a click would, so requestCharacterLogin is emitted from
    // within this call.
    void loginCharacterDirectly(const QString& CharacterName) override
    {
        directLogins.append(CharacterName);
        choose(CharacterName);
    }
    void clearTutorialFlag(const QString& CharacterName) override { clearedTutorials.append(CharacterName); }
    authentication::TSelectedCharacterList selectedCharacters() const override { return selected; }

    // Selects a character of the list, as the dialog builds the entry from the world record.
    bool choose(const QString& Name)
    {
        // The old selection is cleared first, so an unknown name leaves it empty and emits
        // nothing.
        selected.clear();
        for (const auto& Character : characters)
        {
            // A character whose worldId is missing from worlds is skipped even if its name
            // matches.
            const auto World = worlds.find(Character.worldId);
            if (Character.name == Name && World != worlds.end())
            {
                // Address, port and world name come from the world record; tutorial and isMale
                // come from the character.
                selected.push_back({Character.name, World->second.protectedAddress, World->second.port,
                                    World->second.name, Character.tutorial, Character.isMale});
                emit requestCharacterLogin();
                return true;
            }
        }
        return false;
    }
    void cancel() { emit abort(); }

    authentication::TCharacterList characters;
    authentication::TWorldList worlds;
    authentication::TSelectedCharacterList selected;
    // -1 shows that the controller never set the value.
    int premiumState = -1;
    int remainingPremiumDays = -1;
    int accountStatus = -1;
    QString lastSelected;
    QStringList directLogins;
    QStringList clearedTutorials;
    bool visible = false;
    int showCount = 0;
};

class TFakeAssetCompletion : public authentication::IAssetCompletion
{
public:
    bool areAssetsComplete() const override { return complete; }
    void completeNow()
    {
        complete = true;
        emit assetsComplete();
    }

    // True by default, so logins go on unless a test clears it before choosing.
    bool complete = true;
};

// Counts whole days against a fixed "now", as the premium time storage counts against the time
// it was last set.
class TFakePremiumTimeStorage : public authentication::IPremiumTimeStorage
{
public:
    static constexpr std::uint32_t Now = 1700000000;

    void setPremiumTime(bool IsPremium, std::uint32_t PremiumEnd) override
    {
        premium = IsPremium;
        premiumEnd = PremiumEnd;
        ++setCount;
    }
    // 2 for premium that ended before Now, 1 for premium running until Now or later, 0 without
    // premium.
    int getPremiumState() override { return premium ? (premiumEnd < Now ? 2 : 1) : 0; }
    std::uint32_t getRemainingPremiumDays() override
    {
        // Whole days rounded down, and 0 for an end at or before Now instead of an unsigned wrap;
        // an end at Now + 10 * 86400 + 3600 gives 10.
        return premiumEnd > Now ? (premiumEnd - Now) / 86400 : 0;
    }

    bool premium = false;
    std::uint32_t premiumEnd = 0;
    // Counts setPremiumTime calls.
    int setCount = 0;
};

} // namespace quelm::test
