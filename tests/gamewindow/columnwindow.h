#pragma once

// What the column tests set up alike: a game window item in the environment's shown window, so that
// the columns in it are laid out and report their room, and the content heights the options give
// the widgets.
#include "config/clientoptions.h"
#include "gamewindow/sidebarwidgetsmanager.h"
#include "qmldocumentenvironment.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <string>

namespace quelm::test
{

struct TColumnWindow
{
    QQuickItem* pGameWindow = nullptr;
    // The item the sidebar manager puts its columns into.
    QQuickItem* pColumns = nullptr;
};

inline TColumnWindow makeColumnWindow(TQmlDocumentEnvironment& Environment)
{
    EXPECT_TRUE(Environment.showWindow(1000, 800));
    TColumnWindow window;
    window.pGameWindow = new QQuickItem(Environment.window()->contentItem());
    window.pGameWindow->setWidth(1000);
    window.pColumns = new QQuickItem(window.pGameWindow);
    return window;
}

inline void setWidgetContentHeights(config::TClientOptions& Options, int Skills, int BattleList, int Vip)
{
    auto skills = Options.skillsWidgetOptions();
    skills.contentHeight = Skills;
    Options.setSkillsWidgetOptions(skills);
    auto battleList = Options.battleListWidgetOptions();
    battleList.contentHeight = BattleList;
    Options.setBattleListWidgetOptions(battleList);
    auto vip = Options.vipWidgetOptions();
    vip.contentHeight = Vip;
    Options.setVipWidgetOptions(vip);
}

// The player clicks the button of the widget's frame ("minButton", "maxButton", "closeButton").
inline void clickFrameButton(QQuickItem* pWidget, const char* pButton)
{
    QObject* pFound = pWidget->findChild<QObject*>(QString::fromLatin1(pButton));
    ASSERT_NE(pFound, nullptr) << pButton;
    ASSERT_TRUE(QMetaObject::invokeMethod(pFound, "clicked"));
}

// The server opens or closes the trade ("trade") or the NPC's trade ("npctrade"); false for any other
// window.
inline bool serverTradeWindow(gamewindow::TSidebarWidgetsManager& Manager, const std::string& Name, bool Open)
{
    if (Name == "trade")
    {
        Open ? Manager.onPlayerTradeWidgetOpenRequest() : Manager.onPlayerTradeWidgetCloseRequest();
        return true;
    }
    if (Name == "npctrade")
    {
        Open ? Manager.onNPCTradeWidgetOpenRequest() : Manager.onNPCTradeWidgetCloseRequest();
        return true;
    }
    return false;
}

} // namespace quelm::test
