// The options dialog with its real documents: what each page edits reaches the stored options and
// the options file on OK, and nothing on Cancel.
#include "chat/chatmodemanager.h"
#include "config/clientoptions.h"
#include "gamemodel/gameactionopenoptiondialog.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/generaloptionsextended.h"
#include "gamewindow/helptabsettingqmlwrapper.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "gamewindow/quelmgraphicoptionsqmlwrapper.h"
#include "qmldocumentenvironment.h"
#include "qtwindowsopengltester/qtrenderer.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace
{

using quelm::gamewindow::TOptionMenuController;

class OptionMenuControllerTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, not in the order of this list: m_Environment,
    // m_pOptions, m_pChatModeManager, then m_pFrameRateIndicator from its default initialiser, and
    // only then m_Controller. That is why the indicator handed to the controller already exists.
    // Moving the m_pFrameRateIndicator field below m_Controller would pass an empty pointer.
    OptionMenuControllerTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pChatModeManager(std::make_shared<quelm::chat::TChatModeManager>()),
          m_Controller(m_Environment.engine(), m_Environment.dialogParent(), nullptr, m_pOptions,
                       m_pChatModeManager, nullptr, nullptr, m_pFrameRateIndicator, nullptr)
    {
        // Only the action's type is kept, so tests compare plain integers against the game action
        // constants. The connection needs no context object, because m_Controller dies with the
        // fixture that owns the vector.
        QObject::connect(&m_Controller, &TOptionMenuController::publishGameAction,
                         [this](std::shared_ptr<quelm::input::IGameAction> pAction)
                         { m_Published.push_back(pAction->getType()); });
    }

    // Tests expect this to be null once OK, Cancel, a key or a session change has closed the
    // dialog. A pointer taken before a close must not be reused.
    QQuickItem* document() const { return m_Controller.dialogQuickItem(); }

    // Searches the visual tree: the help rows come from a repeater and are no object children.
    QQuickItem* find(const char* pObjectName) const
    {
        // A name that no item carries gives null, so tests assert on the result before touching
        // it.
        return findIn(document(), QString::fromLatin1(pObjectName));
    }

    // Searches depth first. QObject::findChild already searches object children recursively, so
    // the walk over childItems only runs when that fails. It then checks each visual child's own
    // name before descending into it. A null root gives null, which lets callers pass document()
    // while the dialog is closed.
    static QQuickItem* findIn(QQuickItem* pRoot, const QString& Name)
    {
        if (pRoot == nullptr)
        {
            return nullptr;
        }
        if (QQuickItem* pChild = pRoot->findChild<QQuickItem*>(Name))
        {
            return pChild;
        }
        for (QQuickItem* pChild : pRoot->childItems())
        {
            // The name is checked before recursing, so an item reachable only as a visual child
            // can match itself and not just its descendants.
            if (QQuickItem* pFound = pChild->objectName() == Name ? pChild : findIn(pChild, Name))
            {
                return pFound;
            }
        }
        return nullptr;
    }

    // Reads the file the controller writes on OK and returns one top-level group. If the file
    // can't be opened or the group is missing, the result is an empty object. value() on that
    // gives an undefined QJsonValue, so a comparison fails instead of crashing.
    QJsonObject storedGroup(const char* pGroup) const
    {
        QFile file(m_Environment.clientOptionsPath());
        if (!file.open(QIODevice::ReadOnly))
        {
            return {};
        }
        return QJsonDocument::fromJson(file.readAll()).object().value(QString::fromLatin1(pGroup)).toObject();
    }

    void expectNoWarnings() const
    {
        // All warnings are joined into the failure message so that one run shows everything the
        // documents logged.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<quelm::chat::TChatModeManager> m_pChatModeManager;
    // Shared with the controller so TheGraphicsPageFollowsTheFrameRate can feed statistics in from
    // outside and watch the page follow.
    std::shared_ptr<quelm::gamewindow::TFPSLatencyIndicatorController> m_pFrameRateIndicator =
        std::make_shared<quelm::gamewindow::TFPSLatencyIndicatorController>();
    TOptionMenuController m_Controller;
    // Action types in the order they were published. Tests clear it between passes when they only
    // care about one step.
    std::vector<int> m_Published;
};

// For each of tabs 0 to 4, the tab index must become the document's currentTabIndex and the page
// with the paired objectName must exist. The helper's list of catalogue ids seen in the document
// must stay empty.
TEST_F(OptionMenuControllerTest, EveryTabCreatesItsPageWithoutWarnings)
{
    struct TTab
    {
        int index;
        const char* pPage;
    };
    // Ties each tab index to the objectName of its page. Renaming a page in the document, or
    // reordering the tabs, fails here.
    for (const TTab& tab : {TTab{0, "optionsGeneral"}, TTab{1, "optionsStatus"}, TTab{2, "optionsGraphic"},
                            TTab{3, "optionsConsole"}, TTab{4, "optionsHotkey"}})
    {
        m_Controller.showOptions(tab.index);
        ASSERT_NE(document(), nullptr);
        EXPECT_EQ(document()->property("currentTabIndex").toInt(), tab.index);
        EXPECT_NE(find(tab.pPage), nullptr) << tab.pPage;
        const QStringList IdsShown = quelm::test::catalogueIdsShown(document());
        EXPECT_TRUE(IdsShown.isEmpty()) << tab.pPage << ": " << IdsShown.join(' ').toStdString();
    }
    // Index 5 has no page name in the list. The help page is recognised by its about-dialog button
    // instead.
    m_Controller.showOptions(5);
    EXPECT_NE(find("helpButton_showAboutDialog"), nullptr);
    // These compare addresses: the document must bind to the very objects the controller owns, or
    // edits on the pages would land in copies the controller never reads.
    EXPECT_EQ(document()->property("optionsGeneral").value<QObject*>(), &m_Controller.generalOptionsCopy());
    EXPECT_EQ(document()->property("optionsGraphic").value<QObject*>(), m_Controller.graphicOptions());
    EXPECT_EQ(document()->property("optionsHelpTab").value<QObject*>(), m_Controller.helpTabSettings());
    EXPECT_FALSE(m_Controller.hotkeyActionRows().isEmpty());
    expectNoWarnings();
}

// One edit per row, made on the page's control the way a click makes it.
struct TOptionEdit
{
    // Used both as the suffix of the generated test name and as the printed parameter, so it must
    // be a unique identifier.
    const char* pName;
    // The tab index passed to showOptions.
    int tab;
    // objectName of the control, found through the visual tree with find().
    const char* pControl;
    // Property written on the control. Writing it directly stands in for the user's click.
    const char* pControlProperty;
    QVariant value;
    // Top-level group in the options file that the edit should reach.
    const char* pGroup;
    const char* pKey;
    // Expected value in the file. An undefined or null value skips the file check, so only
    // takenByClient is verified.
    QJsonValue stored;
    // Checked against the live options after OK, for options whose client form differs from the
    // control or the file.
    std::function<bool(const quelm::config::TClientOptions&)> takenByClient;
};

// gtest calls PrintTo when it prints a parameter. Printing only the name keeps the std::function
// and QVariant members out of failure output.
void PrintTo(const TOptionEdit& Edit, std::ostream* pStream)
{
    *pStream << Edit.pName;
}

// Several rows show that the control, the file and the client can disagree. InvertedAutoChase
// unchecks autoChaseOff yet expects autoChase true in both the file and the client. HudStyle sets
// index 1, which is stored as the string "arc". AmbientLight's slider 60 is stored as 60 but held
// as 0.6, compared within 1e-4 because of float rounding. Renderer passes a null stored value, so
// only the client check runs.
std::vector<TOptionEdit> optionEdits()
{
    using quelm::config::TClientOptions;
    return {
        {"SystemCursor", 0, "systemCursor", "checked", true, "generalOptions", "systemCursor", true,
         [](const TClientOptions& Options) { return Options.generalOptions()->systemCursor(); }},
        {"ControlScheme", 0, "controlScheme", "currentIndex", 0, "generalOptions", "controlScheme", 0,
         [](const TClientOptions& Options) { return Options.generalOptions()->controlSchemeIndex() == 0; }},
        {"InvertedAutoChase", 0, "autoChaseOff", "checked", false, "generalOptions", "autoChase", true,
         [](const TClientOptions& Options) { return Options.generalOptions()->autoChase(); }},
        {"KeyboardDelay", 0, "keyboardDelaySlider", "value", 120, "generalOptions", "keyboardDelay", 120,
         [](const TClientOptions& Options)
         { return Options.generalOptions()->keyboardDelayMillis() == 120; }},
        {"PlayerHud", 1, "playerHudEnabled", "checked", false, "statusOptions", "playerHudEnabled", false,
         [](const TClientOptions& Options) { return !Options.statusOptions()->playerHudEnabled(); }},
        {"HudStyle", 1, "playerHudStyle", "currentIndex", 1, "statusOptions", "playerHudStyle", "arc",
         [](const TClientOptions& Options) { return Options.statusOptions()->playerHudStyle() == 1; }},
        {"Renderer", 2, "comboBoxRenderer", "currentIndex", 1, "graphicsOptions", "renderer", QJsonValue(),
         [](const TClientOptions& Options) { return Options.graphicsOptions().renderer != 0; }},
        {"AmbientLight", 2, "ambientLightSlider", "value", 60, "graphicsOptions", "ambientLight", 60,
         [](const TClientOptions& Options)
         { return qAbs(Options.graphicsOptions().ambientLight - 0.6f) < 1e-4f; }},
        {"NoFrameRateLimit", 2, "noFrameRateLimit", "checked", false, "graphicsOptions", "noFrameRateLimit",
         false,
         [](const TClientOptions& Options) { return Options.graphicsOptions().frameRateLimitEnabled; }},
        {"Timestamps", 3, "showTimestampsInConsole", "checked", false, "messagesOptions",
         "showTimestampsInConsole", false,
         [](const TClientOptions& Options) { return !Options.messagesOptions()->showTimestampsInConsole(); }},
    };
}

// Runs the fixture once per TOptionEdit row, each with a fresh environment and controller.
class OptionMenuRoundTripTest : public OptionMenuControllerTest,
                                public ::testing::WithParamInterface<TOptionEdit>
{
};

// Two passes of the same edit: Cancel must leave the serialised options byte for byte as before,
// then OK must carry the edit to the client and to the file.
TEST_P(OptionMenuRoundTripTest, OkStoresTheEditAndCancelDropsIt)
{
    const TOptionEdit& edit = GetParam();
    // Keeps the whole options as JSON bytes, so a stray change in any group fails the Cancel
    // check, not just the edited key.
    const QByteArray before = m_pOptions->toJson().toJson();

    m_Controller.showOptions(edit.tab);
    QQuickItem* pControl = find(edit.pControl);
    ASSERT_NE(pControl, nullptr);
    pControl->setProperty(edit.pControlProperty, edit.value);
    m_Controller.onCancelClicked();
    EXPECT_EQ(m_pOptions->toJson().toJson(), before);
    // Cancel must leave the options file in place.
    EXPECT_TRUE(QFile::exists(m_Environment.clientOptionsPath()));

    // The dialog is opened again and the control looked up anew: the item found in the first pass
    // belonged to the dialog that Cancel closed.
    m_Controller.showOptions(edit.tab);
    pControl = find(edit.pControl);
    ASSERT_NE(pControl, nullptr);
    pControl->setProperty(edit.pControlProperty, edit.value);
    m_Controller.onOkClicked();
    // OK closes the dialog before the checks.
    EXPECT_EQ(document(), nullptr);
    EXPECT_TRUE(edit.takenByClient(*m_pOptions));
    // A null stored value, as in the Renderer row, skips the file comparison.
    if (!edit.stored.isUndefined() && !edit.stored.isNull())
    {
        EXPECT_EQ(storedGroup(edit.pGroup).value(QString::fromLatin1(edit.pKey)), edit.stored);
    }
    expectNoWarnings();
}

// The name generator returns pName, so every row needs a distinct name made only of letters and
// digits, as gtest requires.
INSTANTIATE_TEST_SUITE_P(EveryPage, OptionMenuRoundTripTest, ::testing::ValuesIn(optionEdits()),
                         [](const ::testing::TestParamInfo<TOptionEdit>& Info) { return Info.param.pName; });

// Options that a page cannot show as they are stored: the premium panel box shows the panel as it
// is (here shown for a premium running out, though the player wished it away), the delay slider
// ends at 1000 ms, and the renderer list leaves out the software OpenGL rasteriser. Opening every
// page and pressing OK stores each option as it was, and shows or hides no panel.
TEST_F(OptionMenuControllerTest, OkKeepsEveryOptionThePlayerDidNotTouch)
{
    // Builds options no page can show as stored: the panel wish is off, and the keyboard delay is
    // an explicit 1500 ms, beyond the slider's end.
    quelm::config::TGeneralOptions general;
    general.assign(*m_pOptions->generalOptions());
    general.setDesiredIsPremiumPanelVisible(false);
    general.setUseDefaultKeyboardDelay(false);
    general.setKeyboardDelayMillis(1500);
    m_pOptions->setGeneralOptions(general);
    quelm::config::TGraphicsOptions graphics = m_pOptions->graphicsOptions();
    // The renderer list does not offer this renderer. The file check below expects its stored
    // number to survive.
    graphics.renderer = static_cast<int>(quelm::EQtRenderer::SoftwareOpenGL);
    m_pOptions->setGraphicsOptions(graphics);
    // The panel is reported shown, against the stored wish. The box on tab 0 then shows checked
    // while the wish stays false.
    m_Controller.onPremiumPanelIsVisibleChanged(true);
    const QByteArray before = m_pOptions->toJson().toJson();

    // Tabs 0 to 4 are each opened and accepted untouched. No sub dialog such as a restart or
    // warning prompt may stay open, and nothing may be published.
    for (int tab = 0; tab <= 4; ++tab)
    {
        m_Controller.showOptions(tab);
        m_Controller.onOkClicked();
        EXPECT_EQ(m_Controller.subDialog(), nullptr) << "tab " << tab;
    }
    // Compared as std::string so gtest prints a readable diff of the two JSON texts.
    EXPECT_EQ(m_pOptions->toJson().toJson().toStdString(), before.toStdString());
    EXPECT_EQ(storedGroup("generalOptions").value(QStringLiteral("desiredIsPremiumPanelVisible")), false);
    EXPECT_EQ(storedGroup("generalOptions").value(QStringLiteral("keyboardDelay")), 1500);
    EXPECT_EQ(storedGroup("graphicsOptions").value(QStringLiteral("renderer")), 2);
    EXPECT_TRUE(m_Published.empty());
    expectNoWarnings();
}

// A click on the premium panel box stores the wish it shows and makes the panel follow it.
TEST_F(OptionMenuControllerTest, AClickOnThePremiumPanelBoxStoresTheWishAndTheChangeOfThePanel)
{
    // Runs once with the panel shown and once hidden. m_Published is cleared so each pass checks
    // only its own actions.
    for (const bool shown : {true, false})
    {
        m_Published.clear();
        m_Controller.onPremiumPanelIsVisibleChanged(shown);
        m_Controller.showOptions(0);
        QQuickItem* pBox = find("showPremiumPanel");
        ASSERT_NE(pBox, nullptr);
        EXPECT_EQ(pBox->property("checked").toBool(), shown);
        // invokeMethod on the clicked signal only emits it and does not toggle the box. So checked
        // is set first, and handlers see the state a real click leaves.
        pBox->setProperty("checked", !shown);
        QMetaObject::invokeMethod(pBox, "clicked");
        m_Controller.onOkClicked();
        // The wish must follow the box. The reevaluate action only has to be among the published
        // ones, so other actions may come with it.
        EXPECT_EQ(m_pOptions->generalOptions()->desiredIsPremiumPanelVisible(), !shown) << shown;
        EXPECT_NE(
            std::find(m_Published.begin(), m_Published.end(), quelm::input::GameActionReevaluatePremiumPanel),
            m_Published.end())
            << shown;
    }
    expectNoWarnings();
}

// A click on the premium panel box in a dialog the player then cancelled is gone: the next OK, with
// the box untouched, keeps the stored wish and moves no panel.
TEST_F(OptionMenuControllerTest, ACancelledClickOnThePremiumPanelBoxDoesNotCountAtTheNextOk)
{
    for (const bool shown : {true, false})
    {
        m_Published.clear();
        m_Controller.onPremiumPanelIsVisibleChanged(shown);
        // Read after onPremiumPanelIsVisibleChanged, so the expected wish is whatever the options
        // hold before the dialog opens, not a fixed value.
        const bool stored = m_pOptions->generalOptions()->desiredIsPremiumPanelVisible();
        m_Controller.showOptions(0);
        QQuickItem* pBox = find("showPremiumPanel");
        ASSERT_NE(pBox, nullptr);
        pBox->setProperty("checked", !shown);
        QMetaObject::invokeMethod(pBox, "clicked");
        m_Controller.onCancelClicked();

        m_Controller.showOptions(0);
        pBox = find("showPremiumPanel");
        ASSERT_NE(pBox, nullptr);
        // The reopened box shows the panel state again, not the cancelled click.
        EXPECT_EQ(pBox->property("checked").toBool(), shown) << shown;
        m_Controller.onOkClicked();
        EXPECT_EQ(m_pOptions->generalOptions()->desiredIsPremiumPanelVisible(), stored) << shown;
        EXPECT_TRUE(m_Published.empty()) << shown;
    }
    expectNoWarnings();
}

// Three Applies on the graphics page, each made through the controller's wrapper rather than the
// stored options. A frame rate limit alone opens no sub dialog. A vSync flip opens one but leaves
// rendererChangeConfirmationRequired false. A renderer change to 3 is stored at once and sets that
// flag.
TEST_F(OptionMenuControllerTest, ApplyAsksForARestartOnlyForTheRendererAndVerticalSync)
{
    m_Controller.showOptions(2);
    m_Controller.graphicOptions()->setFrameRateLimit(90);
    m_Controller.onApplyClicked();
    EXPECT_EQ(m_Controller.subDialog(), nullptr);

    // Starts from the wrapper's current state so that only vSync differs from what is stored.
    quelm::config::TGraphicsOptions vsyncOnly = m_Controller.graphicOptions()->graphicsOptions();
    vsyncOnly.vSync = !m_pOptions->graphicsOptions().vSync;
    m_Controller.graphicOptions()->setGraphicsOptions(vsyncOnly);
    m_Controller.onApplyClicked();
    EXPECT_NE(m_Controller.subDialog(), nullptr);
    EXPECT_FALSE(m_pOptions->graphicsOptions().rendererChangeConfirmationRequired);

    quelm::config::TGraphicsOptions renderer = m_Controller.graphicOptions()->graphicsOptions();
    renderer.renderer = 3;
    m_Controller.graphicOptions()->setGraphicsOptions(renderer);
    m_Controller.onApplyClicked();
    EXPECT_EQ(m_pOptions->graphicsOptions().renderer, 3);
    EXPECT_TRUE(m_pOptions->graphicsOptions().rendererChangeConfirmationRequired);
    // Closes what the last Apply left open before the warning check.
    m_Controller.onCancelClicked();
    expectNoWarnings();
}

// Clearing all three rotation modifiers on the dialog's general copy makes Apply open a warning
// sub dialog, yet rotateWithCtrl is already false in the stored options.
TEST_F(OptionMenuControllerTest, ApplyWithoutARotationKeyWarnsAndStoresAllTheSame)
{
    m_Controller.showOptions(0);
    m_Controller.generalOptionsCopy().setRotateWithCtrl(false);
    m_Controller.generalOptionsCopy().setRotateWithShift(false);
    m_Controller.generalOptionsCopy().setRotateWithAlt(false);
    m_Controller.onApplyClicked();
    ASSERT_NE(m_Controller.subDialog(), nullptr);
    EXPECT_FALSE(m_pOptions->generalOptions()->rotateWithCtrl());
    m_Controller.onCancelClicked();
}

// Apply on the messages page with nothing edited publishes nothing. Neither does a messages change
// made through m_pOptions before the page is reopened. Each general change publishes exactly one
// inspection action: a cooldown bar change sends state 7, and allowing everyone to inspect sends
// state 6.
TEST_F(OptionMenuControllerTest, OnlyAGeneralChangeSendsTheInspectionPermissionOnce)
{
    m_Controller.showOptions(3);
    m_Controller.onApplyClicked();
    EXPECT_TRUE(m_Published.empty());

    quelm::config::TMessagesOptions messages;
    messages.assign(*m_pOptions->messagesOptions());
    messages.setShowLevelsInConsole(false);
    m_pOptions->setMessagesOptions(messages);
    m_Controller.showOptions(3);
    m_Controller.onApplyClicked();
    EXPECT_TRUE(m_Published.empty());

    // The dialog is still open after Apply, so the general copy can be edited again.
    m_Controller.generalOptionsCopy().setShowCooldownBar(false);
    m_Controller.onApplyClicked();
    EXPECT_EQ(m_Published, std::vector<int>{quelm::input::GameActionSendInspectPlayerState7});
    // Cleared so the second check sees only the second Apply's action.
    m_Published.clear();
    m_Controller.generalOptionsCopy().setAllowAllToInspectPlayer(true);
    m_Controller.onApplyClicked();
    EXPECT_EQ(m_Published, std::vector<int>{quelm::input::GameActionSendInspectPlayerState6});
    m_Controller.onCancelClicked();
}

// What every control of a page shows, in the order of the item tree.
QStringList controlStates(QQuickItem* pRoot)
{
    // Walks the item tree depth first in pre-order. For each of checked, value and currentIndex
    // that an item has, it records "name.property=value". property() returns an invalid QVariant
    // for a property the item lacks, so plain items add nothing. Two snapshots differ when any
    // control's state, or the set of controls, changes.
    QStringList states;
    for (const char* pProperty : {"checked", "value", "currentIndex"})
    {
        const QVariant Value = pRoot->property(pProperty);
        if (Value.isValid())
        {
            states.append(pRoot->objectName() + QLatin1Char('.') + QLatin1String(pProperty) +
                          QLatin1Char('=') + Value.toString());
        }
    }
    for (QQuickItem* pChild : pRoot->childItems())
    {
        states.append(controlStates(pChild));
    }
    return states;
}

// A help mark often lies in the row of the option it explains; a click on it shows the help and
// changes no option.
TEST_F(OptionMenuControllerTest, AClickOnAHelpMarkShowsItsHelpAndChangesNoOption)
{
    // Clicks go through scene coordinates, so a real shown window is needed.
    ASSERT_TRUE(m_Environment.showWindow(1024, 768));
    int marksClicked = 0;
    for (int tab = 0; tab <= 4; ++tab)
    {
        m_Controller.showOptions(tab);
        // Waits for two frames so the page is laid out and its marks have a size and position to
        // click.
        ASSERT_TRUE(m_Environment.waitForFrames(2, 5000));
        const QStringList Before = controlStates(document());
        for (QQuickItem* pMark : quelm::test::itemsNamed(document(), QStringLiteral("guiHelpTooltip")))
        {
            // Hidden marks are skipped: a click at their place would hit whatever lies beneath.
            if (!pMark->isVisible())
            {
                continue;
            }
            // The click goes to the window at the mark's centre, as a real click does. A control
            // in the same row under the mark would catch it if the mark did not.
            const QPointF Centre = pMark->mapToScene(QPointF(pMark->width() / 2, pMark->height() / 2));
            QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, Centre.toPoint());
            EXPECT_TRUE(pMark->property("tooltipVisible").toBool())
                << "tab " << tab << ": " << pMark->property("text").toString().toStdString();
            ++marksClicked;
        }
        // Both snapshots are joined by newlines so a failure shows which control changed.
        EXPECT_EQ(controlStates(document()).join(QLatin1Char('\n')).toStdString(),
                  Before.join(QLatin1Char('\n')).toStdString())
            << "tab " << tab;
    }
    // Keyboard delay, staying logged in, inspection, rotation keys, vertical sync and frame rate.
    EXPECT_GE(marksClicked, 6);
    // Cancel drops anything a click might have changed before the warning check.
    m_Controller.onCancelClicked();
    expectNoWarnings();
}

// Help is asked for tabs 0 to 5, but only tabs 0 to 3 publish, one help address each, in tab
// order. The vector comparison checks both count and order, so tabs 4 and 5 must publish nothing.
TEST_F(OptionMenuControllerTest, TheHelpButtonOpensTheHelpOfItsTabOnly)
{
    for (int tab = 0; tab <= 5; ++tab)
    {
        m_Controller.onHelpClicked(tab);
    }
    EXPECT_EQ(m_Published, (std::vector<int>{quelm::input::GameActionOpenGeneralOptionsHelpUrl,
                                             quelm::input::GameActionOpenStatusOptionsHelpUrl,
                                             quelm::input::GameActionOpenGraphicsOptionsHelpUrl,
                                             quelm::input::GameActionOpenMessagesOptionsHelpUrl}));
}

// Both help rows start hidden. Once the settings say they are available, the lens help row shows.
// The FAQ button publishes and leaves the dialog open, while the lens help button publishes as the
// latest action and closes the dialog.
TEST_F(OptionMenuControllerTest, TheHelpPageOffersLensHelpAndTheChannelOnlyInAGame)
{
    m_Controller.showOptions(5);
    QQuickItem* pLenshelp = find("helpRow_activateLensehelp");
    QQuickItem* pChannel = find("helpRow_openHelpChannel");
    ASSERT_NE(pLenshelp, nullptr);
    ASSERT_NE(pChannel, nullptr);
    EXPECT_FALSE(pLenshelp->isVisible());
    EXPECT_FALSE(pChannel->property("visible").toBool());
    m_Controller.helpTabSettings()->setLenshelpAvailable(true);
    m_Controller.helpTabSettings()->setHelpChannelAvailable(true);
    EXPECT_TRUE(pLenshelp->property("visible").toBool());

    QMetaObject::invokeMethod(find("helpButton_openFaqUrl"), "clicked");
    EXPECT_EQ(m_Published, std::vector<int>{quelm::input::GameActionOpenFaqUrl});
    EXPECT_NE(document(), nullptr);

    QMetaObject::invokeMethod(find("helpButton_activateLensehelp"), "clicked");
    EXPECT_EQ(m_Published.back(), quelm::input::GameActionTurnLenshelpOn);
    EXPECT_EQ(document(), nullptr);
    expectNoWarnings();
}

TEST_F(OptionMenuControllerTest, TheOpenOptionsActionShowsTheAskedTab)
{
    // The action carries the tab index. Handling it must both create the document and leave it
    // visible on that tab.
    m_Controller.handleGameAction(std::make_shared<quelm::input::TGameActionOpenOptionDialog>(3));
    ASSERT_NE(document(), nullptr);
    EXPECT_EQ(document()->property("currentTabIndex").toInt(), 3);
    EXPECT_TRUE(document()->isVisible());
}

// The menu's keys on every page but the hotkeys': the tabs have the keys at opening and keep them
// on Tab; Return is OK and Escape is Cancel, also after a click on one of the page's check boxes.
TEST_F(OptionMenuControllerTest, ReturnIsOkAndEscapeIsCancelOnEveryPage)
{
    // Keys need a shown window with focus, so this runs in a real window.
    ASSERT_TRUE(m_Environment.showWindow(1024, 768));
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        int tab;
        // objectName of a check box to click before the key, or null for no click.
        const char* click; // a check box of the page, or null
        // Whether Tab is pressed before the key, to see that the tabs keep the keys.
        bool tabKey;
        Qt::Key key;
        // The expected first argument of finished: true for OK, false for Cancel.
        bool accepted;
    };
    std::vector<TCase> Cases;
    // Tab 4, the hotkey page, is left out; its key handling is tested with the hotkeys.
    for (const int Tab : {0, 1, 2, 3, 5})
    {
        Cases.push_back({Tab, nullptr, false, Qt::Key_Return, true});
        Cases.push_back({Tab, nullptr, false, Qt::Key_Escape, false});
        // Keypad Enter after Tab must also accept.
        Cases.push_back({Tab, nullptr, true, Qt::Key_Enter, true});
    }
    Cases.push_back({0, "highlightMouseTarget", false, Qt::Key_Return, true});
    Cases.push_back({1, "playerHudEnabled", false, Qt::Key_Escape, false});
    for (const TCase& Case : Cases)
    {
        // Readable case name for failure messages; the key is printed as its number.
        const std::string Name = "tab " + std::to_string(Case.tab) + (Case.click ? ", a click" : "") +
                                 (Case.tabKey ? ", Tab" : "") + ", key " + std::to_string(Case.key);
        // A new spy per case, so each case expects exactly one finished signal.
        QSignalSpy Finished(&m_Controller, &TOptionMenuController::finished);
        m_Controller.handleGameAction(std::make_shared<quelm::input::TGameActionOpenOptionDialog>(Case.tab));
        ASSERT_NE(document(), nullptr) << Name;
        QQuickItem* pTabs = quelm::test::itemWithId(document(), "tabView");
        EXPECT_TRUE(quelm::test::holdsKeys(pTabs)) << Name << ": " << quelm::test::keyHolder(pWindow);
        if (Case.click != nullptr)
        {
            QQuickItem* pBox = find(Case.click);
            ASSERT_NE(pBox, nullptr) << Name;
            // Waits until layout has given the box a width, or the click point would be wrong.
            ASSERT_TRUE(quelm::test::waitUntil([pBox] { return pBox->width() > 0; })) << Name;
            // Clicks 6 px in from the box's left edge at half its height, inside the box's area.
            QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier,
                              pBox->mapToScene(QPointF(6, pBox->height() / 2)).toPoint());
            // Lets the click's effects, including any change of keyboard focus, settle before the
            // key is pressed.
            QCoreApplication::processEvents();
        }
        if (Case.tabKey)
        {
            quelm::test::pressKey(pWindow, Qt::Key_Tab);
            EXPECT_TRUE(quelm::test::holdsKeys(pTabs)) << Name << ": " << quelm::test::keyHolder(pWindow);
        }
        // Key_Enter is sent with the keypad modifier, as the keypad sends it.
        quelm::test::pressKey(pWindow, Case.key,
                              Case.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ASSERT_EQ(Finished.count(), 1) << Name << ": " << quelm::test::keyHolder(pWindow);
        EXPECT_EQ(Finished.at(0).at(0).toBool(), Case.accepted) << Name;
        // Every case must close the dialog, so the next case opens a fresh one.
        EXPECT_EQ(document(), nullptr) << Name;
    }
    expectNoWarnings();
}

TEST_F(OptionMenuControllerTest, TogglingTheHudsHidesThemAndBringsBackTheRememberedSwitches)
{
    // Each call sends the toggle action through handleGameAction, as the game would.
    const auto toggle = [this]
    {
        m_Controller.handleGameAction(std::make_shared<quelm::input::TGameActionSimple>(
            quelm::input::GameActionToggleCreatureHudsVisible));
    };
    // Starts with the creature HUD off and the player HUD as the options hold it.
    quelm::config::TStatusOptions status;
    status.assign(*m_pOptions->statusOptions());
    status.setCreatureHudEnabled(false);
    m_pOptions->setStatusOptions(status);

    // The first toggle turns both HUD switches off. The second brings back the player HUD that was
    // on, while the creature HUD stays off as before.
    toggle();
    EXPECT_FALSE(m_pOptions->statusOptions()->playerHudEnabled());
    EXPECT_FALSE(m_pOptions->statusOptions()->creatureHudEnabled());
    toggle();
    EXPECT_TRUE(m_pOptions->statusOptions()->playerHudEnabled());
    EXPECT_FALSE(m_pOptions->statusOptions()->creatureHudEnabled());

    // Only the marks of creatures count as hidden: the remembered switches come back.
    status.assign(*m_pOptions->statusOptions());
    // The setters share one member function pointer type, which the braced list needs in order to
    // deduce its element type.
    for (auto setter : {&quelm::config::TStatusOptions::setPlayerShowName,
                        &quelm::config::TStatusOptions::setPlayerShowHealth,
                        &quelm::config::TStatusOptions::setPlayerShowMana,
                        &quelm::config::TStatusOptions::setPlayerShowMarks,
                        &quelm::config::TStatusOptions::setCreatureShowName,
                        &quelm::config::TStatusOptions::setCreatureShowHealth,
                        &quelm::config::TStatusOptions::setNpcShowIcon})
    {
        (status.*setter)(false);
    }
    // Stores the status options with all these display switches off.
    m_pOptions->setStatusOptions(status);
    // With these display switches off, the next toggle must still leave the player HUD enabled.
    toggle();
    EXPECT_TRUE(m_pOptions->statusOptions()->playerHudEnabled());
}

TEST_F(OptionMenuControllerTest, TheGraphicsPageFollowsTheFrameRate)
{
    m_Controller.showOptions(2);
    QQuickItem* pDisplay = find("frameRateDisplay");
    ASSERT_NE(pDisplay, nullptr);
    // Only the 59.5 argument is checked, through the page's text with two decimals.
    m_pFrameRateIndicator->updateFrameStatistics(1, 30, 59.5);
    // The page takes the indicator's numbers only when the controller is updated, so the text is
    // checked after this call.
    m_Controller.updateWithTimestamp(0);
    EXPECT_TRUE(pDisplay->property("text").toString().contains("59.50"));
    m_Controller.onCancelClicked();
}

TEST_F(OptionMenuControllerTest, ASessionChangeClosesTheMenuAndSetsTheHelpRows)
{
    // A session change while the dialog is open must close it. It then sets the help and general
    // flags for a state without a session: no lens help, the PvP frame setting changeable, and the
    // premium panel setting not changeable.
    m_Controller.showOptions(0);
    m_Controller.setGameSession(nullptr);
    EXPECT_EQ(document(), nullptr);
    EXPECT_FALSE(m_Controller.helpTabSettings()->lenshelpAvailable());
    EXPECT_TRUE(m_Controller.generalOptionsCopy().canChangePvPFrameSetting());
    EXPECT_FALSE(m_Controller.generalOptionsCopy().canChangeShowPremiumPanel());
}

} // namespace
