#pragma once

#include "config/skillswidgetoptions.h"
#include "gamewindow/checkablemenuentry.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "qmlcomponents/skillswidgetentrydata.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <QtCore/QList>

#include <map>
#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class IGameSession;
class TPremiumTimeStorage;
} // namespace quelm::game

namespace quelm::gamewindow
{

// The skills widget: a fixed column of rows with the player's values, refreshed whenever the
// player data or the premium time reports a change.
class TSkillsWidgetController : public TSidebarWidgetControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> skillsModel READ skillsModel NOTIFY skillsModelChanged)

public:
    struct TRowDescriptor
    {
        int kind = 0;
        QStringList captionIds;
        bool hasProgressBar = false;
        TSkillsWidgetEntryData::ESeparatorType separatorType = TSkillsWidgetEntryData::NONE;
    };

    TSkillsWidgetController(std::shared_ptr<config::TClientOptions> pClientOptions,
                            QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine);
    ~TSkillsWidgetController() override;

    void setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession);
    void setPremiumTimeStorage(std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage);
    void setMenuHost(TWidgetMenuHost MenuHost) { m_MenuHost = std::move(MenuHost); }
    // Writes the content height and the hidden progress bars into the client options.
    void saveWidgetOptions();

    QList<QObject*> skillsModel() const { return m_Rows; }
    const config::TSkillsWidgetOptions& widgetOptions() const { return m_Options; }
    void setProgressBarVisible(int Kind, bool Visible);
    static const std::vector<TRowDescriptor>& rowDescriptors();

signals:
    void skillsModelChanged();

public slots:
    void updateRows();

private slots:
    void onPlayerDataChanged();
    void onBeforeTooltipShow();
    void onRightButtonClicked();
    void onStoreXpBoostButtonClicked();
    void onSkillsWidgetOptionsChanged();

private:
    void buildModel();
    void applyProgressBarVisibility();

    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    QList<QObject*> m_Rows;
    std::map<int, std::unique_ptr<TSkillsWidgetEntryData>> m_DataRows;
    std::vector<std::unique_ptr<TSkillsWidgetEntryData>> m_OtherRows;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    config::TSkillsWidgetOptions m_Options;
    std::shared_ptr<game::TPremiumTimeStorage> m_pPremiumTimeStorage;
    QMetaObject::Connection m_PremiumTimeConnection;
    quint16 m_LastExperienceGainRate = 100;
    TWidgetMenuHost m_MenuHost;
    // The player data's and the premium time's changes reach the rows through this gate, once per
    // drawn frame.
    ::shared::TRefreshGate m_RowsChanged{[this] { updateRows(); }};
};

} // namespace quelm::gamewindow
