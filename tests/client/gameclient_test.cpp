#include "client/gameclient.h"

#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "config/quelmconfig.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/movementintentdirection.h"
#include "input/gameactionruleset.h"
#include "input/keyboardstatusstorage.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// "step N", "stop" or "other" for every game action the client published.
class GameClientKeyboardTest : public ::testing::Test
{
protected:
    GameClientKeyboardTest()
    {
        // The set-up that makes the keyboard services; no window and no session are needed.
        Client.createMinimapServices();
        QObject::connect(&Client, &quelm::client::TGameClient::publishGameAction,
                         [this](std::shared_ptr<quelm::input::IGameAction> pAction)
                         { Published.push_back(describe(*pAction)); });
    }

    static QString describe(const quelm::input::IGameAction& Action)
    {
        const auto* pMovement = dynamic_cast<const quelm::input::TGameActionPlayerMovementIntent*>(&Action);
        if (pMovement == nullptr)
        {
            return "other";
        }
        const auto& pIntent = pMovement->getIntent();
        if (const auto* pStep = dynamic_cast<const quelm::input::TMovementIntentDirection*>(pIntent.get()))
        {
            return QString("step %1").arg(pStep->getDirection());
        }
        return pIntent->getType() == quelm::input::PlayerMovementIntentStop ? "stop" : "other";
    }

    QTemporaryDir Base;
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> FileSystem =
        std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
            QDir(Base.path()), std::make_shared<::shared::TFileSystemHelper>());
    std::shared_ptr<quelm::config::TClientOptions> Options =
        std::make_shared<quelm::config::TClientOptions>(nullptr, FileSystem);
    quelm::client::TGameClient Client{nullptr,    nullptr,
                                      FileSystem, std::make_shared<quelm::config::TQuelmConfig>(FileSystem),
                                      Options,    nullptr};
    QStringList Published;
};

TEST_F(GameClientKeyboardTest, PublishesTheMovementKeysAsTheyChange)
{
    const std::shared_ptr<quelm::input::TKeyboardStatusStorage> Keys = Client.keyboardStatusStorage();
    QObject::connect(Keys.get(), &quelm::input::TKeyboardStatusStorage::changed, &Client,
                     &quelm::client::TGameClient::onKeyboardStatusStorageChanged);

    // Press and release arrive back to back, as a short tap does: the step still goes out.
    Keys->onKeyPressed(Qt::Key_Up, false, Qt::NoModifier);
    Keys->onKeyReleased(Qt::Key_Up, false, Qt::NoModifier);
    EXPECT_EQ(Published, (QStringList{"step 0", "stop"}));

    // A check without a change (the delayed one) publishes nothing.
    Published.clear();
    Client.onKeyboardStatusStorageChanged();
    EXPECT_TRUE(Published.isEmpty());

    Keys->onKeyPressed(Qt::Key_Left, false, Qt::NoModifier);
    Keys->onKeyPressed(Qt::Key_Down, false, Qt::NoModifier);
    EXPECT_EQ(Published, (QStringList{"step 6", "step 4"}));
}

TEST_F(GameClientKeyboardTest, ClicksFollowTheControlSchemeOfTheGeneralOptions)
{
    const std::shared_ptr<quelm::input::TGameActionRuleSet> Rules = Client.gameActionRuleSet();
    ASSERT_TRUE(Rules);
    EXPECT_EQ(Rules->activeTableKey(), quelm::input::ControlSchemeLeftSmartClick) << "the default scheme";

    // As the option page applies a choice: the whole general record at once.
    const auto chooseIndex = [this](int Index)
    {
        quelm::config::TGeneralOptions Chosen;
        Chosen.setValues(Options->generalOptions()->values());
        Chosen.setControlSchemeIndex(Index);
        Options->setGeneralOptions(Chosen);
    };
    for (const quelm::config::EControlScheme Scheme :
         {quelm::config::EControlScheme::Classic, quelm::config::EControlScheme::Legacy,
          quelm::config::EControlScheme::LeftSmartClick, quelm::config::EControlScheme::Classic})
    {
        chooseIndex(Options->generalOptions()->findControlSchemeListModelIndex(Scheme));
        EXPECT_EQ(Rules->activeTableKey(), static_cast<std::uint8_t>(Scheme));
    }
    // The classic scheme walks with a plain left click on the map.
    EXPECT_EQ(Rules->findClickRule(quelm::input::ClickAreaWorldMap, Qt::LeftButton, Qt::NoModifier),
              std::vector<int>{quelm::input::GameActionPlayerMovementIntent});
    // An index that names no scheme leaves the last one in force.
    chooseIndex(17);
    EXPECT_EQ(Rules->activeTableKey(), quelm::input::ControlSchemeClassic);
}

} // namespace
