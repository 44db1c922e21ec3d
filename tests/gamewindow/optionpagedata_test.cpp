// The objects the option pages bind to: the graphics record in page units and the general options
// with the premium panel's rule.
#include "game/premiumtimestorage.h"
#include "gamewindow/generaloptionsextended.h"
#include "gamewindow/quelmgraphicoptionsqmlwrapper.h"
#include "qtwindowsopengltester/qtrenderer.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <utility>

namespace
{

using quelm::gamewindow::TQuelmGraphicOptionsQmlWrapper;

// Renderer codes as the graphics record stores them; the expectations below compare stored and
// chosen renderers against these values.
constexpr int Automatic = 0;
constexpr int DesktopOpenGL = 1;
constexpr int Software = 3;

// Support predicate handed to the wrapper that accepts every renderer code, so the renderer list
// holds all five entries.
bool everyRenderer(int)
{
    return true;
}

// Support predicate for a machine that offers only the fallbacks, so the list shrinks to the
// automatic and the software entries.
bool onlyTheFallbacks(int Renderer)
{
    return Renderer == Automatic || Renderer == Software;
}

// The wrapper runs the software renderer, so its getters report light effects and vertical sync
// off even though the stored record has both on.
TEST(GraphicOptionsWrapperTest, TheSoftwareRendererLocksLightAndVerticalSyncOff)
{
    TQuelmGraphicOptionsQmlWrapper wrapper(Software, onlyTheFallbacks);
    quelm::config::TGraphicsOptions options;
    options.lightEffects = true;
    options.vSync = true;
    wrapper.setGraphicsOptions(options);
    // The spy is attached after the record is set, so it counts only the setter calls that follow.
    QSignalSpy changed(&wrapper, &TQuelmGraphicOptionsQmlWrapper::changed);

    EXPECT_TRUE(wrapper.rendererLimitationsActive());
    EXPECT_FALSE(wrapper.lightEffects());
    EXPECT_FALSE(wrapper.vsync());
    // Writing off to a locked setting emits nothing and leaves the stored record untouched; light
    // effects stay true underneath.
    wrapper.setLightEffects(false);
    wrapper.setVsync(false);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(wrapper.graphicsOptions().lightEffects);
}

TEST(GraphicOptionsWrapperTest, PercentagesAndTheRendererIndexTranslateBothWays)
{
    TQuelmGraphicOptionsQmlWrapper wrapper(DesktopOpenGL, everyRenderer);
    QSignalSpy changed(&wrapper, &TQuelmGraphicOptionsQmlWrapper::changed);
    // The page works in percent and the record in fractions: 50 is stored as 0.5 and reads back as
    // 50. Repeating the same value emits no second change, so the count stays at 1.
    wrapper.setAmbientLight(50);
    EXPECT_FLOAT_EQ(wrapper.graphicsOptions().ambientLight, 0.5f);
    EXPECT_NEAR(wrapper.ambientLight(), 50.0, 1e-4);
    wrapper.setAmbientLight(50);
    EXPECT_EQ(changed.count(), 1);

    EXPECT_EQ(wrapper.rendererListModel().size(), 5);
    // With every renderer supported, the last index maps to the software renderer.
    wrapper.setRendererIndex(wrapper.rendererListModel().size() - 1);
    EXPECT_EQ(wrapper.graphicsOptions().renderer, Software);
    // An index past the end of the list, such as 17, selects the automatic renderer.
    wrapper.setRendererIndex(17);
    EXPECT_EQ(wrapper.graphicsOptions().renderer, Automatic);

    quelm::config::TGraphicsOptions emulator;
    // The emulator renderer is not in the list, so the wrapper reports index 0 for it.
    emulator.renderer = 2;
    wrapper.setGraphicsOptions(emulator);
    EXPECT_EQ(wrapper.rendererIndex(), 0);
}

// The list shows a renderer it leaves out (the emulator, or one this machine lacks) at index 0: the
// page writing that index back keeps the stored renderer; another index chooses.
TEST(GraphicOptionsWrapperTest, WritingBackTheShownIndexKeepsARendererTheListLeavesOut)
{
    // There are two cases. In the first, the emulator is stored while every renderer is supported.
    // In the second, desktop OpenGL is stored while only the fallbacks are supported. Neither
    // stored renderer appears in its list.
    for (const auto& [supported, stored] : {std::pair{&everyRenderer, 2}, std::pair{&onlyTheFallbacks, 1}})
    {
        TQuelmGraphicOptionsQmlWrapper wrapper(Automatic, supported);
        quelm::config::TGraphicsOptions options;
        options.renderer = stored;
        wrapper.setGraphicsOptions(options);
        QSignalSpy changed(&wrapper, &TQuelmGraphicOptionsQmlWrapper::changed);
        // The index shown here is 0, so writing it back leaves the stored renderer as it is and
        // emits no change.
        wrapper.setRendererIndex(wrapper.rendererIndex());
        EXPECT_EQ(wrapper.graphicsOptions().renderer, stored);
        EXPECT_EQ(changed.count(), 0);
        // Choosing a different index still selects a renderer, here software.
        wrapper.setRendererIndex(wrapper.rendererListModel().size() - 1);
        EXPECT_EQ(wrapper.graphicsOptions().renderer, Software);
    }
}

TEST(GraphicOptionsWrapperTest, TheRendererNoticeNamesTheRunningAndTheMissingRenderers)
{
    TQuelmGraphicOptionsQmlWrapper complete(Automatic, everyRenderer);
    // Automatic is chosen and every renderer is supported, so the notice has nothing to report and
    // is empty.
    EXPECT_TRUE(complete.tooltipTextDisabledRenderers().isEmpty());

    // Automatic is chosen but software is running, and three renderer codes are unsupported.
    TQuelmGraphicOptionsQmlWrapper limited(Software, onlyTheFallbacks);
    EXPECT_EQ(limited.rendererListModel(),
              (QStringList{quelm::rendererDisplayName(Automatic), quelm::rendererDisplayName(Software)}));
    // The running renderer differs from the chosen automatic one, and three are missing: the two
    // parts are set apart by one empty line, and the missing names follow their heading line by line.
    const QStringList lines = limited.tooltipTextDisabledRenderers().split('\n');
    EXPECT_EQ(
        lines,
        (QStringList{qtTrId("graphicoptions_engine_tooltip_auto").arg(quelm::rendererDisplayName(Software)),
                     QString(), qtTrId("graphicoptions_engine_tooltip_disabled"),
                     quelm::rendererDisplayName(DesktopOpenGL), quelm::rendererDisplayName(5),
                     quelm::rendererDisplayName(4)}));

    // Only missing renderers: the heading is the first line, no empty line anywhere.
    TQuelmGraphicOptionsQmlWrapper chosen(Software, onlyTheFallbacks);
    // The stored choice matches the running software renderer, so the notice drops the part about
    // the running renderer.
    quelm::config::TGraphicsOptions software;
    software.renderer = Software;
    chosen.setGraphicsOptions(software);
    EXPECT_EQ(chosen.tooltipTextDisabledRenderers().split('\n'),
              (QStringList{qtTrId("graphicoptions_engine_tooltip_disabled"),
                           quelm::rendererDisplayName(DesktopOpenGL), quelm::rendererDisplayName(5),
                           quelm::rendererDisplayName(4)}));
}

TEST(GraphicOptionsWrapperTest, TheFrameRateSignalsOnlyAChange)
{
    TQuelmGraphicOptionsQmlWrapper wrapper(Automatic, everyRenderer);
    QSignalSpy frameRate(&wrapper, &TQuelmGraphicOptionsQmlWrapper::frameRateChanged);
    // The rate is shown as text with two decimals, so 59.456 becomes "59.46". The identical second
    // call emits nothing.
    wrapper.setCurrentFrameRate(59.456);
    wrapper.setCurrentFrameRate(59.456);
    EXPECT_EQ(frameRate.count(), 1);
    EXPECT_EQ(wrapper.currentFrameRate(), "59.46");
}

// Stub premium storage that reports no premium status, no remaining time and no premium data.
class TFreeAccount : public quelm::game::TPremiumTimeStorage
{
public:
    TFreeAccount() : quelm::game::TPremiumTimeStorage(nullptr) {}
    bool isPremium() override { return false; }
    bool hasRemainingPremiumTime() override { return false; }
    bool hasPremiumData() override { return false; }
};

TEST(GeneralOptionsExtendedTest, APremiumWishNeedsThePremiumRule)
{
    quelm::gamewindow::TGeneralOptionsExtended options;
    // No premium storage is attached, so the premium panel cannot be changed, while the PvP frame
    // setting can.
    EXPECT_FALSE(options.canChangeShowPremiumPanel());
    EXPECT_TRUE(options.canChangePvPFrameSetting());
    QSignalSpy settings(&options, &quelm::gamewindow::TGeneralOptionsExtended::settingsChanged);
    // Even so, the wish to show the panel is recorded and signalled once.
    options.setDesiredPremiumPanelVisibility(true);
    EXPECT_TRUE(options.desiredIsPremiumPanelVisible());
    EXPECT_EQ(settings.count(), 1);

    // After a free account is attached, the wish to hide the panel is not taken, and the desired
    // visibility stays true.
    options.setPremiumTimeStorage(std::make_shared<TFreeAccount>());
    options.setDesiredPremiumPanelVisibility(false);
    EXPECT_TRUE(options.desiredIsPremiumPanelVisible());
}

} // namespace
