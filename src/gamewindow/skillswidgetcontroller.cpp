/*
 * Builds the skills widget's rows once from a fixed descriptor table and then fills them with the
 * player's values each time a refresh runs. Data rows are kept in a map keyed by row kind.
 * Separators, captions and the boost button are kept in a list. Both containers own the row
 * objects, and m_Rows holds plain pointers for the document. Player-data and premium-time changes
 * only make a request to the refresh gate, while a tooltip that is about to show and a new session
 * refresh at once. Hidden progress bars live in the local options copy: the right-click menu edits
 * it and saveWidgetOptions writes it back.
 */
#include "gamewindow/skillswidgetcontroller.h"

#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "game/experiencecalculator.h"
#include "game/playerdata.h"
#include "game/premiumtimestorage.h"
#include "gamewindow/numbertexts.h"
#include "gamewindow/skillsrows.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"
#include "store/storeprotocolmessagehandler.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

using TSkillsEntry = TSkillsWidgetEntryData;
// The service type that the boost button's click passes to the shop handler's openStore.
constexpr store::EServiceType XpBoostServiceType = 6;

// A menu entry with only its separator flag set. The right-click menu uses it twice, to split the
// reset entry, the per-row bar entries and the show-all entry.
TCheckableMenuEntry menuSeparator()
{
    TCheckableMenuEntry Separator;
    Separator.separator = true;
    return Separator;
}

} // namespace

const std::vector<TSkillsWidgetController::TRowDescriptor>& TSkillsWidgetController::rowDescriptors()
{
    // The order of this table is the order of rows in the document. Each kind appears once as a
    // NONE row, because m_DataRows is keyed by kind and a second NONE row of the same kind would
    // take the first one's slot while m_Rows still lists the first. Kinds 3, 21, 23 and 25 repeat
    // only as XP_BOOST_BUTTON or CAPTION rows, and kind 0 appears only as a separator.
    static const std::vector<TRowDescriptor> Descriptors{
        {2, {"level"}, true, TSkillsEntry::NONE},
        {1, {"experience", "experience_short"}, false, TSkillsEntry::NONE},
        {3, {"experience_gain"}, false, TSkillsEntry::NONE},
        {3, {}, false, TSkillsEntry::XP_BOOST_BUTTON},
        {6, {"hit_points"}, false, TSkillsEntry::NONE},
        {7, {"mana"}, false, TSkillsEntry::NONE},
        {18, {"soul_points"}, false, TSkillsEntry::NONE},
        {9, {"capacity"}, false, TSkillsEntry::NONE},
        {8, {"speed"}, false, TSkillsEntry::NONE},
        {17, {"food"}, false, TSkillsEntry::NONE},
        {19, {"stamina"}, true, TSkillsEntry::NONE},
        {20, {"offline_training"}, true, TSkillsEntry::NONE},
        {4, {"magic_level"}, true, TSkillsEntry::NONE},
        {0, {}, false, TSkillsEntry::SEPARATOR},
        {15, {"fist_fighting"}, true, TSkillsEntry::NONE},
        {12, {"club_fighting"}, true, TSkillsEntry::NONE},
        {13, {"sword_fighting"}, true, TSkillsEntry::NONE},
        {14, {"axe_fighting"}, true, TSkillsEntry::NONE},
        {11, {"distance_fighting"}, true, TSkillsEntry::NONE},
        {10, {"shielding"}, true, TSkillsEntry::NONE},
        {16, {"fishing"}, true, TSkillsEntry::NONE},
        {0, {}, false, TSkillsEntry::SEPARATOR},
        {21, {"critical_hit_caption"}, false, TSkillsEntry::CAPTION},
        {21, {"skill_chance"}, false, TSkillsEntry::NONE},
        {22, {"critical_extra_damage"}, false, TSkillsEntry::NONE},
        {23, {"hit_points_leech_caption"}, false, TSkillsEntry::CAPTION},
        {23, {"skill_chance"}, false, TSkillsEntry::NONE},
        {24, {"skill_amount"}, false, TSkillsEntry::NONE},
        {25, {"mana_leech_caption"}, false, TSkillsEntry::CAPTION},
        {25, {"skill_chance"}, false, TSkillsEntry::NONE},
        {26, {"skill_amount"}, false, TSkillsEntry::NONE}};
    return Descriptors;
}

// The options are read before buildModel, so the first progress-bar flags come from them. The
// document receives widgetController before the rows exist and learns of them through
// skillsModelChanged.
TSkillsWidgetController::TSkillsWidgetController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                                 QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine)
    : TSidebarWidgetControllerBase(QUrl(QStringLiteral("qrc:/qml/skillswidget.qml")), pGameWindowQuickItem,
                                   pEngine),
      m_pClientOptions(std::move(pClientOptions))
{
    // Binds the gate to this engine's frames before any request can arrive through the connections
    // made below.
    m_RowsChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    m_Options = m_pClientOptions->skillsWidgetOptions();
    QQuickItem* pItem = widgetQuickItem();
    pItem->setProperty("widgetController", QVariant::fromValue<QObject*>(this));
    buildModel();
    // Applies the stored content height and the bar visibility to the rows that were just built.
    onSkillsWidgetOptionsChanged();
    connect(m_pClientOptions.get(), &config::TClientOptions::skillsWidgetOptionsChanged, this,
            &TSkillsWidgetController::onSkillsWidgetOptionsChanged);
    // String-based connections, because these signals are declared by the QML item and there is no
    // C++ member pointer to connect to.
    connect(pItem, SIGNAL(rightButtonClicked()), this, SLOT(onRightButtonClicked()));
    connect(pItem, SIGNAL(beforeTooltipShow()), this, SLOT(onBeforeTooltipShow()));
    connect(pItem, SIGNAL(openStoreWithXpBoost()), this, SLOT(onStoreXpBoostButtonClicked()));
}

TSkillsWidgetController::~TSkillsWidgetController()
{
    // The document outlives this destructor's members; it must let go of the rows first.
    m_Rows.clear();
    // Announces the empty list, so the document's model no longer refers to the rows that
    // m_DataRows and m_OtherRows delete after this body.
    emit skillsModelChanged();
    // Cuts the player-data and premium-time connections so neither can request the gate of an
    // object that is being destroyed.
    m_Connections.disconnectAll();
    disconnect(m_PremiumTimeConnection);
}

// Empties m_Rows and notifies before the old row objects are destroyed. It then creates one row
// per descriptor in table order and notifies again with the full list.
void TSkillsWidgetController::buildModel()
{
    m_Rows.clear();
    emit skillsModelChanged();
    m_DataRows.clear();
    m_OtherRows.clear();
    for (const TRowDescriptor& Descriptor : rowDescriptors())
    {
        QStringList Captions;
        for (const QString& Id : Descriptor.captionIds)
        {
            // Each caption id is translated; several ids for one row become one caption through
            // joinLengthVariants.
            Captions << qtTrId(Id.toUtf8().constData());
        }
        auto pRow =
            std::make_unique<TSkillsWidgetEntryData>(Descriptor.kind, joinLengthVariants(Captions),
                                                     Descriptor.hasProgressBar, Descriptor.separatorType);
        // C++ ownership keeps the QML engine from deleting rows that the unique_ptrs below own.
        QQmlEngine::setObjectOwnership(pRow.get(), QQmlEngine::CppOwnership);
        m_Rows.append(pRow.get());
        if (Descriptor.separatorType == TSkillsEntry::NONE)
        {
            // Only data rows get the flag. A kind listed in invisibleProgressBars starts with its
            // bar disabled.
            pRow->setProgressBarEnabled(m_Options.invisibleProgressBars.count(Descriptor.kind) == 0);
            m_DataRows[Descriptor.kind] = std::move(pRow);
        }
        else
        {
            m_OtherRows.push_back(std::move(pRow));
        }
    }
    emit skillsModelChanged();
}

// Rereads the client options into the local copy, so bar toggles that were not saved are replaced
// by what the options hold.
void TSkillsWidgetController::onSkillsWidgetOptionsChanged()
{
    m_Options = m_pClientOptions->skillsWidgetOptions();
    // A height of zero or less leaves the current content height as it is.
    if (m_Options.contentHeight > 0)
    {
        setInitialContentHeight(m_Options.contentHeight);
    }
    applyProgressBarVisibility();
}

// Walks the descriptor table, not the stored set, so setProgressBarVisible may insert into or
// erase from the set during the loop.
void TSkillsWidgetController::applyProgressBarVisibility()
{
    for (const TRowDescriptor& Descriptor : rowDescriptors())
    {
        if (Descriptor.separatorType == TSkillsEntry::NONE && Descriptor.hasProgressBar)
        {
            setProgressBarVisible(Descriptor.kind,
                                  m_Options.invisibleProgressBars.count(Descriptor.kind) == 0);
        }
    }
}

// Kinds without a data row, such as the separators' 0, are ignored. Each toggle also updates the
// local options copy, but only saveWidgetOptions passes that copy on to the client options.
void TSkillsWidgetController::setProgressBarVisible(int Kind, bool Visible)
{
    const auto Row = m_DataRows.find(Kind);
    if (Row == m_DataRows.end())
    {
        return;
    }
    Row->second->setProgressBarEnabled(Visible);
    if (Visible)
    {
        m_Options.invisibleProgressBars.erase(Kind);
    }
    else
    {
        m_Options.invisibleProgressBars.insert(Kind);
    }
}

void TSkillsWidgetController::saveWidgetOptions()
{
    // Works on a copy, so the kept content height is written out without changing m_Options.
    config::TSkillsWidgetOptions Options = m_Options;
    Options.contentHeight = keptContentHeight();
    m_pClientOptions->setSkillsWidgetOptions(Options);
}

// The previous session's player-data connection is dropped first, so old player data can no longer
// request refreshes. A session without player data still becomes current; updateRows then returns
// early and the rows keep their values.
void TSkillsWidgetController::setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession)
{
    m_Connections.disconnectAll();
    m_pGameSession = pGameSession;
    if (m_pGameSession && m_pGameSession->getPlayerData())
    {
        m_Connections.add(connect(m_pGameSession->getPlayerData().get(),
                                  &game::TPlayerData::playerDataChanged, this,
                                  &TSkillsWidgetController::onPlayerDataChanged));
    }
    // Refreshes at once rather than through the gate, so the rows reflect the new session straight
    // away.
    updateRows();
}

void TSkillsWidgetController::setPremiumTimeStorage(
    std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage)
{
    // Disconnecting a default-constructed connection returns false and changes nothing, so the
    // first call needs no check. Unlike setGameSession, no refresh runs here; the premium flag is
    // read at the next updateRows.
    disconnect(m_PremiumTimeConnection);
    m_pPremiumTimeStorage = std::move(pPremiumTimeStorage);
    if (m_pPremiumTimeStorage)
    {
        m_PremiumTimeConnection =
            connect(m_pPremiumTimeStorage.get(), &game::TPremiumTimeStorage::premiumTimeChanged, this,
                    [this] { m_RowsChanged.request(); });
    }
}

void TSkillsWidgetController::onPlayerDataChanged()
{
    m_RowsChanged.request();
}

// Refreshes synchronously, so a tooltip shows the values of this moment rather than those of the
// last gate run.
void TSkillsWidgetController::onBeforeTooltipShow()
{
    updateRows();
}

void TSkillsWidgetController::updateRows()
{
    // Any pending gate request is covered by this run, so it is dropped.
    m_RowsChanged.cancel();
    if (!m_pGameSession || !m_pGameSession->getPlayerData())
    {
        return;
    }
    const std::shared_ptr<game::TPlayerData> pPlayerData = m_pGameSession->getPlayerData();
    TSkillsRowContext Context;
    // The speed the creature walks with is the one shown; the base speed stays as reported.
    if (const std::shared_ptr<creatures::TCreature> pPlayer = m_pGameSession->getPlayerCreature().lock())
    {
        Context.currentSpeed = pPlayer->getSpeed();
    }
    // Without a calculator experiencePerMinute stays empty. With one, the average is taken at the
    // session's current time.
    if (const std::shared_ptr<game::TExperienceCalculator> pCalculator =
            m_pGameSession->getExperienceCalculator())
    {
        Context.experiencePerMinute =
            pCalculator->getAverageExperiencePerMinute(m_pGameSession->getCurrentTime().count());
    }
    // False when no premium storage has been set.
    Context.premium = m_pPremiumTimeStorage && m_pPremiumTimeStorage->isPremium();
    for (const auto& [Kind, pRow] : m_DataRows)
    {
        const TSkillsRowValues Values = skillsRowValues(Kind, *pPlayerData, Context);
        bool Highlight = false;
        // Only the experience-gain row can highlight, and only on the refresh where its rate
        // differs from the last one seen. m_LastExperienceGainRate starts at 100, so a first rate
        // of 100 does not highlight, while 150 highlights once and clears on the next refresh that
        // reads 150 again.
        if (Kind == SkillsRowExperienceGain)
        {
            const std::uint16_t Rate = experienceGainRate(pPlayerData->getExperienceGainFactors());
            Highlight = Rate != m_LastExperienceGainRate;
            m_LastExperienceGainRate = Rate;
        }
        pRow->setChangeHighlight(Highlight);
        pRow->setValueString(Values.value);
        pRow->setValueStringColor(Values.valueColour);
        pRow->setProgressBarValue(Values.progress);
        pRow->setTooltip(Values.tooltip);
        pRow->setProgressBarColor(Values.progressColour);
    }
    for (const auto& pRow : m_OtherRows)
    {
        QString Tooltip;
        bool ShowButton = false;
        if (pRow->separatorType() == TSkillsEntry::XP_BOOST_BUTTON)
        {
            // Shown only while a boost is offered and no boost time runs. For example, offered 1
            // with time 0 shows the button, and any nonzero time hides it.
            ShowButton =
                pPlayerData->getStoreXpBoostOffered() != 0 && pPlayerData->getStoreXpBoostTime() == 0;
        }
        else if (pRow->separatorType() == TSkillsEntry::CAPTION)
        {
            // Caption rows get the pair tooltip without the row's bonus text, which belongs to the
            // value rows below them.
            Tooltip = skillPairTooltip(pRow->kind(), *pPlayerData, false);
        }
        // Separators fall through to an empty tooltip and a hidden button.
        pRow->setTooltip(Tooltip);
        pRow->setShowButton(ShowButton);
    }
}

// Without a menu host nothing is built. Otherwise the menu holds, in this order: the
// experience-counter reset, a separator, one checkable entry per row with a bar, a separator, and
// a show-all toggle that is checked only when every bar is visible.
void TSkillsWidgetController::onRightButtonClicked()
{
    if (!m_MenuHost.showMenu)
    {
        return;
    }
    std::vector<TCheckableMenuEntry> Entries;
    TCheckableMenuEntry Reset;
    Reset.text = qtTrId("rest_exp_counter");
    // Reads the session again when the entry is triggered, so the reset reaches the calculator
    // current at that moment, or does nothing if there is none.
    Reset.triggered = [this](bool)
    {
        if (m_pGameSession && m_pGameSession->getExperienceCalculator())
        {
            m_pGameSession->getExperienceCalculator()->reset();
        }
    };
    Entries.push_back(std::move(Reset));
    Entries.push_back(menuSeparator());
    bool AllShown = true;
    for (const TRowDescriptor& Descriptor : rowDescriptors())
    {
        if (Descriptor.separatorType != TSkillsEntry::NONE || !Descriptor.hasProgressBar)
        {
            continue;
        }
        // at() finds each kind here, because buildModel made a data row for every NONE descriptor.
        const bool Shown = m_DataRows.at(Descriptor.kind)->progressBarVisible();
        AllShown = AllShown && Shown;
        TCheckableMenuEntry Entry;
        // front() has an element, because every row with a bar lists a caption id.
        Entry.text = qtTrId(Descriptor.captionIds.front().toUtf8().constData());
        Entry.checkable = true;
        Entry.checked = Shown;
        // The kind is captured by value, so the entry stays valid after the descriptor loop ends.
        Entry.triggered = [this, Kind = Descriptor.kind](bool Checked)
        { setProgressBarVisible(Kind, Checked); };
        Entries.push_back(std::move(Entry));
    }
    Entries.push_back(menuSeparator());
    TCheckableMenuEntry ShowAll;
    ShowAll.text = qtTrId("show_all_skill_bars");
    ShowAll.checkable = true;
    ShowAll.checked = AllShown;
    // Applies the single checked state to every bar. Unchecking hides all bars, even those already
    // hidden, and each one is recorded in the options copy.
    ShowAll.triggered = [this](bool Checked)
    {
        for (const TRowDescriptor& Descriptor : rowDescriptors())
        {
            if (Descriptor.separatorType == TSkillsEntry::NONE && Descriptor.hasProgressBar)
            {
                setProgressBarVisible(Descriptor.kind, Checked);
            }
        }
    };
    Entries.push_back(std::move(ShowAll));
    m_MenuHost.showMenu(std::move(Entries));
}

// Does nothing without a session or without its shop handler.
void TSkillsWidgetController::onStoreXpBoostButtonClicked()
{
    if (m_pGameSession && m_pGameSession->getStoreProtocolMessageHandler())
    {
        m_pGameSession->getStoreProtocolMessageHandler()->openStore(XpBoostServiceType);
    }
}

} // namespace quelm::gamewindow
