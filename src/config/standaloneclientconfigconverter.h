#pragma once

#include "config/battlelistwidgetoptions.h"
#include "config/chatoptions.h"
#include "config/gamewindowoptions.h"
#include "config/generaloptions.h"
#include "config/graphicsoptions.h"
#include "config/hotkeyoptions.h"
#include "config/messagesoptions.h"
#include "config/npctradeoptions.h"
#include "config/playeroptions.h"
#include "config/sidebarpanelsmanageroptions.h"
#include "config/sidebarwidgetsmanageroptions.h"
#include "config/skillswidgetoptions.h"
#include "config/statusoptions.h"
#include "config/vipwidgetoptions.h"
#include "config/whiteblacklistoptions.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace quelm::config
{

class IObjectTypeFlagsProvider;
class TClientOptions;

// Carries the options of the previous standalone client ("Quelm.cfg", a line-oriented key/value
// file) into the client options, once per installation. Created, fed and applied in one go.
class TStandAloneClientConfigConverter
{
public:
    // The legacy file is read up to this size; anything beyond is no option file.
    static constexpr qint64 MaximumFileSize = 4 * 1024 * 1024;

    explicit TStandAloneClientConfigConverter(std::shared_ptr<const IObjectTypeFlagsProvider> pObjectTypes);
    ~TStandAloneClientConfigConverter();

    // A file that cannot be opened yields no lines; the records stay at their defaults.
    void importFile(const QString& Path);
    // The same for text already in memory.
    void importText(const QString& Text);
    void applyTo(TClientOptions& Options) const;

private:
    struct TPreprocessedLine
    {
        QString key;
        QString value;
    };

    void importLine(const QString& Line);
    bool handleGeneral(const TPreprocessedLine& Line);
    bool handleMessages(const TPreprocessedLine& Line);
    bool handleStatus(const TPreprocessedLine& Line);
    bool handleGraphics(const TPreprocessedLine& Line);
    bool handlePlayer(const TPreprocessedLine& Line);
    bool handleNpcTrade(const TPreprocessedLine& Line);
    bool handleSkillBars(const TPreprocessedLine& Line);
    bool handleVip(const TPreprocessedLine& Line);
    bool handleWidgets(const TPreprocessedLine& Line);
    bool handlePanels(const TPreprocessedLine& Line);
    bool handleChat(const TPreprocessedLine& Line);
    bool handleNameLists(const TPreprocessedLine& Line);
    bool handleHotkeys(const TPreprocessedLine& Line);
    bool handleMinimapZoom(const TPreprocessedLine& Line);
    bool importHotkey(const QStringList& Entries);
    EHotkeyUseType useTypeFor(long long UseMode, uint16_t ObjectTypeId) const;

    std::shared_ptr<const IObjectTypeFlagsProvider> m_pObjectTypes;
    std::unique_ptr<TGeneralOptions> m_pGeneralOptions;
    std::unique_ptr<TMessagesOptions> m_pMessagesOptions;
    std::unique_ptr<TStatusOptions> m_pStatusOptions;
    TGraphicsOptions m_GraphicsOptions;
    TPlayerOptions m_PlayerOptions;
    TNpcTradeOptions m_NpcTradeOptions;
    TSkillsWidgetOptions m_SkillsWidgetOptions;
    TVipWidgetOptions m_VipWidgetOptions;
    TBattleListWidgetOptions m_BattleListWidgetOptions;
    TSidebarWidgetsManagerOptions m_SidebarWidgetsManagerOptions;
    TSidebarPanelsManagerOptions m_SidebarPanelsManagerOptions;
    TChatOptions m_ChatOptions;
    TWhiteBlacklistOptions m_WhiteBlacklistOptions;
    THotkeyOptions m_HotkeyOptions;
    TGameWindowOptions m_GameWindowOptions;
};

} // namespace quelm::config
