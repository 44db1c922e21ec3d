#pragma once

#include "config/battlelistwidgetoptions.h"
#include "config/chatoptions.h"
#include "config/gamewindowoptions.h"
#include "config/generaloptions.h"
#include "config/graphicsoptions.h"
#include "config/hotkeyoptions.h"
#include "config/messagesoptions.h"
#include "config/npctradeoptions.h"
#include "config/paneloptions.h"
#include "config/playeroptions.h"
#include "config/preywidgetoptions.h"
#include "config/sidebarpanelsmanageroptions.h"
#include "config/sidebarwidgetsmanageroptions.h"
#include "config/skillswidgetoptions.h"
#include "config/statusoptions.h"
#include "config/surveyoptions.h"
#include "config/vipwidgetoptions.h"
#include "config/whiteblacklistoptions.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace quelm::shared
{
class TQuelmFileSystemHelper;
}

namespace quelm::config
{

// Every option the player can change that survives a restart, kept in clientoptions.json.
// While the tutorial runs it holds the tutorial's read-only options instead, which are never
// written. GUI thread only.
class TClientOptions : public QObject
{
    Q_OBJECT

public:
    TClientOptions(QObject* pParent,
                   std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> pFileSystemHelper);
    ~TClientOptions() override;

    virtual void loadFromJsonFile();
    virtual void resetControlSchemeIndex();
    virtual void loadTutorialOptions();
    virtual void emitAllOptionsChanged();
    virtual void setGraphicsOptions(const TGraphicsOptions& Options);
    virtual const TGraphicsOptions& graphicsOptions() const;
    virtual void setGeneralOptions(const TGeneralOptions& Options);
    virtual TGeneralOptions* generalOptions() const;
    virtual void setMessagesOptions(const TMessagesOptions& Options);
    virtual TMessagesOptions* messagesOptions() const;
    virtual void setMapWindowHeight(uint16_t MapWindowHeight);
    virtual const TGameWindowOptions& gameWindowOptions() const;
    virtual void setGameWindowOptions(const TGameWindowOptions& Options);
    virtual void setPlayerOptions(const TPlayerOptions& Options);
    virtual const TPlayerOptions& playerOptions() const;
    virtual void setPanelOptions(const TPanelOptions& Options);
    virtual const TPanelOptions& panelOptions() const;
    virtual void setStatusOptions(const TStatusOptions& Options);
    virtual TStatusOptions* statusOptions() const;
    virtual void setHotkeyOptions(const THotkeyOptions& Options);
    virtual const THotkeyOptions& hotkeyOptions() const;
    virtual void setNpcTradeOptions(const TNpcTradeOptions& Options);
    virtual const TNpcTradeOptions& npcTradeOptions() const;
    virtual void setSkillsWidgetOptions(const TSkillsWidgetOptions& Options);
    virtual const TSkillsWidgetOptions& skillsWidgetOptions() const;
    virtual void setVipWidgetOptions(const TVipWidgetOptions& Options);
    virtual const TVipWidgetOptions& vipWidgetOptions() const;
    virtual void setBattleListWidgetOptions(const TBattleListWidgetOptions& Options);
    virtual const TBattleListWidgetOptions& battleListWidgetOptions() const;
    virtual void setPreyWidgetOptions(const TPreyWidgetOptions& Options);
    virtual const TPreyWidgetOptions& preyWidgetOptions() const;
    virtual void setSidebarWidgetsManagerOptions(const TSidebarWidgetsManagerOptions& Options);
    virtual const TSidebarWidgetsManagerOptions& sidebarWidgetsManagerOptions() const;
    virtual void setSidebarPanelsManagerOptions(const TSidebarPanelsManagerOptions& Options);
    virtual const TSidebarPanelsManagerOptions& sidebarPanelsManagerOptions() const;
    virtual void setChatOptions(const TChatOptions& Options);
    virtual const TChatOptions& chatOptions() const;
    virtual void setWhiteBlacklistOptions(const TWhiteBlacklistOptions& Options);
    virtual const TWhiteBlacklistOptions& whiteBlacklistOptions() const;
    virtual void setConvertedLegacyConfiguration(bool Converted);
    virtual bool convertedLegacyConfiguration() const;
    virtual void setSurveyOptions(const TSurveyOptions& Options);
    virtual const TSurveyOptions& surveyOptions() const;
    virtual void setUseProtectedNetworkRoute(bool UseProtectedNetworkRoute);
    virtual bool useProtectedNetworkRoute() const;
    // Applies a document; emits none of this object's signals. Throws std::runtime_error when a
    // hotkey cannot be read; the groups read before it keep their new values.
    virtual void fromJson(const QJsonDocument& Document);
    virtual QJsonDocument toJson() const;
    virtual void addMissingGlobalShortcuts();
    virtual bool isReadOnly() const;
    virtual void setReadOnly(bool ReadOnly);
    virtual int readOnly() const;

    // The outcome of the last load, for the message the game window shows.
    bool loadingFailed() const { return m_LoadingFailed; }
    const QString& loadErrorMessage() const { return m_LoadErrorMessage; }
    // Where an unreadable clientoptions.json was kept; empty when none was set aside.
    const QString& brokenFileBackupPath() const { return m_BrokenFileBackupPath; }
    // The window record as it was last written to (or read from) the file.
    const TGameWindowOptions& lastWrittenGameWindowOptions() const { return m_LastWrittenGameWindowOptions; }

    // Saves the options unless the file already holds them as saveToJsonFile would write them:
    // the rewrite in the current format at every start.
    void saveToJsonFileUnlessCurrent();

public slots:
    virtual void saveToJsonFile();
    // The message of the last save when it failed, empty after a successful one; lets the game
    // client show a failure that happened before it existed.
    const QString& lastSaveErrorMessage() const { return m_LastSaveErrorMessage; }

signals:
    void clientOptionsChanged();
    void graphicsOptionsChanged();
    void generalOptionsChanged();
    void messagesOptionsChanged();
    void playerOptionsChanged();
    void panelOptionsChanged();
    void statusOptionsChanged();
    void hotkeyOptionsChanged();
    void npcTradeOptionsChanged();
    void skillsWidgetOptionsChanged();
    void vipWidgetOptionsChanged();
    void battleListWidgetOptionsChanged();
    void preyWidgetOptionsChanged();
    void sidebarWidgetManagerOptionsChanged();
    void sidebarPanelsManagerOptionChanged();
    void chatOptionsChanged();
    void whiteBlacklistOptionsChanged();
    void surveyInvitationOptionsChanged();
    void failedToSaveClientOptions(QString Message);

private:
    void keepBrokenOptionsFileAside();
    void reportSaveFailure(const QString& Message, const QString& Reason);
    template <typename TRecord> bool storeIfDifferent(TRecord& Stored, const TRecord& Given);

    void readGraphicsOptions(const QJsonObject& Object);
    void readGeneralOptions(const QJsonObject& Object);
    void readMessagesOptions(const QJsonObject& Object);
    void readGameWindowOptions(const QJsonObject& Object);
    void readPlayerOptions(const QJsonObject& Object);
    void readPanelOptions(const QJsonObject& Object);
    void readStatusOptions(const QJsonObject& Object);
    void readNpcTradeOptions(const QJsonObject& Object);
    void readSkillsWidgetOptions(const QJsonObject& Object);
    void readVipWidgetOptions(const QJsonObject& Object);
    void readBattleListWidgetOptions(const QJsonObject& Object);
    void readPreyWidgetOptions(const QJsonObject& Object);
    void readSidebarWidgetsManagerOptions(const QJsonObject& Object);
    void readSidebarPanelsManagerOptions(const QJsonObject& Object);
    void readChatOptions(const QJsonObject& Object);
    void readWhiteBlacklistOptions(const QJsonObject& Object);
    void readSurveyOptions(const QJsonObject& Object);
    void readNetworkOptions(const QJsonObject& Object);

    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    TGraphicsOptions m_GraphicsOptions;
    TGeneralOptions* m_pGeneralOptions;
    TMessagesOptions* m_pMessagesOptions;
    TGameWindowOptions m_GameWindowOptions;
    TPlayerOptions m_PlayerOptions;
    TPanelOptions m_PanelOptions;
    TStatusOptions* m_pStatusOptions;
    THotkeyOptions m_HotkeyOptions;
    TNpcTradeOptions m_NpcTradeOptions;
    TSkillsWidgetOptions m_SkillsWidgetOptions;
    TVipWidgetOptions m_VipWidgetOptions;
    TBattleListWidgetOptions m_BattleListWidgetOptions;
    TPreyWidgetOptions m_PreyWidgetOptions;
    TSidebarWidgetsManagerOptions m_SidebarWidgetsManagerOptions;
    TSidebarPanelsManagerOptions m_SidebarPanelsManagerOptions;
    TChatOptions m_ChatOptions;
    TWhiteBlacklistOptions m_WhiteBlacklistOptions;
    TSurveyOptions m_SurveyOptions;
    bool m_UseProtectedNetworkRoute = true;
    TGameWindowOptions m_LastWrittenGameWindowOptions;
    bool m_ConvertedLegacyConfiguration = false;
    bool m_LoadingFailed = false;
    QString m_LoadErrorMessage;
    bool m_ReadOnly = false;
    QString m_BrokenFileBackupPath;
    // Set when an unreadable file could not be kept aside: writing would destroy it.
    QString m_SaveRefusedReason;
    QString m_LastSaveErrorMessage;
};

} // namespace quelm::config
