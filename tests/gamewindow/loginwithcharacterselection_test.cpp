// The login state machine with the real character list and the real premium time storage on an
// injected clock, against the test login service on 127.0.0.1.
// Read before the using-directive below, which would make its unqualified `shared` ambiguous in
// a unity batch that meets the header later.
#include "shared/durations.h"

#include "authentication/assetcompletionrelay.h"
#include "authentication/authenticationjsondocumenthelper.h"
#include "authentication/authenticationprocesscontroller.h"
#include "authentication/ienteredtextdialogcontroller.h"
#include "authentication/imessagedialogcontroller.h"
#include "authentication/isurveyinvitationdialogcontroller.h"
#include "authentication/loginrequestuploader.h"
#include "config/clientoptions.h"
#include "game/premiumtimestorage.h"
#include "gamewindow/characterselectioncontroller.h"
#include "gamewindow/characterselectionloginbinding.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "shared/jsondocumenthttppostsender.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"
#include "support/testloginservice.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <memory>

namespace
{

using namespace quelm;

// The three dialog classes implement their interfaces with empty bodies, so the login flow can
// show and close them without any window. The token dialog always reports empty entered text.
class SilentMessageDialog : public authentication::IMessageDialogController
{
public:
    void showMessage(const QString&, const QString&, const QStringList&) override {}
    void closeDialog() override {}
};

class SilentTokenDialog : public authentication::IEnteredTextDialogController
{
public:
    void showDialog(const QString&) override {}
    void closeDialog() override {}
    QString enteredText() const override { return QString(); }
};

class SilentSurveyDialog : public authentication::ISurveyInvitationDialogController
{
public:
    void setSurveyInformation(const gamewindow::TSurveyInformation&) override {}
    void showDialog() override {}
    void closeDialog() override {}
};

// The credentials login opens the character list and records premium time once. Confirming a
// character closes the list, but no game server login is requested until the asset relay reports
// completion; then exactly one request follows, for the chosen character on the added world.
TEST(LoginWithCharacterSelection, ListsTheCharactersCountsPremiumDaysAndWaitsForTheAssets)
{
    auto clock = std::make_shared<test::TFakeClockService>();
    // Seconds since the epoch on the injected clock. The premium end below is set relative to it,
    // so the expected day count does not depend on the real time.
    const qint64 now = clock->getCurrentDateTime().toMSecsSinceEpoch() / 1000;

    test::TTestLoginService service;
    service.setAccount(QStringLiteral("account"), QStringLiteral("secret"));
    // The two characters below name world 1, so a selection resolves to this world's address and
    // port.
    service.addWorld(
        {1, QStringLiteral("Zera"), QStringLiteral("127.0.0.1"), 7172, QStringLiteral("BRA"), 0});
    service.addCharacter({QStringLiteral("Anna"), 1, false, false});
    service.addCharacter({QStringLiteral("Bert"), 1, false, true});
    // The end lies 12 days and 3600 seconds after now. The status below expects 12 in the plural
    // form, so the extra hour does not raise the count to 13.
    service.setPremium(true, now + 12 * 86400 + 3600);

    // The options' files go to this temporary directory, which QTemporaryDir removes when the test
    // ends.
    QTemporaryDir base;
    auto options = std::make_shared<config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(base.path()), std::make_shared<::shared::TFileSystemHelper>()));
    auto premium = std::make_shared<game::TPremiumTimeStorage>(clock);
    test::TQmlDocumentEnvironment environment;
    auto characterSelection = std::make_shared<gamewindow::TCharacterSelectionController>(
        options, environment.engine(), environment.dialogParent());
    auto uploader = std::make_shared<authentication::TLoginRequestUploader>(
        service.url().toString(), std::make_shared<::shared::TJsonDocumentHttpPostSender>(),
        std::make_shared<authentication::TAuthenticationJsonDocumentHelper>());
    bool assetsComplete = false;
    // The predicate reads the local flag by reference, so whether the assets are complete is
    // decided by this test at each check.
    auto assets =
        std::make_shared<authentication::TAssetCompletionRelay>([&assetsComplete] { return assetsComplete; });
    authentication::TAuthenticationProcessController controller(
        options, premium, std::make_shared<gamewindow::TCharacterSelectionLoginBinding>(characterSelection),
        uploader, assets, std::make_shared<SilentTokenDialog>(), std::make_shared<SilentMessageDialog>(),
        std::make_shared<SilentSurveyDialog>());
    QSignalSpy premiumChanged(premium.get(), &game::TPremiumTimeStorage::premiumTimeChanged);
    QSignalSpy request(&controller,
                       &authentication::TAuthenticationProcessController::requestCharacterGameserverLogin);

    // The login runs asynchronously against the local service, so the test waits for the character
    // dialog to appear.
    controller.loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(test::waitUntil([&] { return characterSelection->dialogQuickItem() != nullptr; }));
    EXPECT_EQ(premiumChanged.count(), 1);
    EXPECT_EQ(characterSelection->accountPremiumStatus(),
              qtTrId("characterselection_status_premium") + " (<font color=#f86060>" +
                  qtTrId("characterselection_status_premiumtime_plural").arg(12) + "</font>)");
    // Both characters added to the service are listed, in a list of two.
    ASSERT_EQ(characterSelection->characters().size(), 2u);

    characterSelection->onUseDosProtectionChanged(false);
    // Index 1 is Bert, the second character added. The dialog closes, but the request is held back
    // while the assets are incomplete.
    characterSelection->onCharacterSelectionConfirmed({1});
    EXPECT_EQ(characterSelection->dialogQuickItem(), nullptr);
    EXPECT_EQ(request.count(), 0);

    // The flag is set before the relay fires, so the predicate agrees with the completion the
    // relay reports.
    assetsComplete = true;
    assets->relayAssetsComplete();
    // Checked at once, without waiting: the request is emitted during relayAssetsComplete().
    ASSERT_EQ(request.count(), 1);
    const auto selected = controller.selectedCharacters();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].characterName, QStringLiteral("Bert"));
    EXPECT_EQ(selected[0].port, 7172);
    EXPECT_EQ(selected[0].address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(characterSelection->lastSelectedIndex(), 1);
    // After the request the controller finishes its run, which may take a while, hence the wait.
    EXPECT_TRUE(test::waitUntil([&] { return !controller.isRunning(); }));
}

} // namespace
