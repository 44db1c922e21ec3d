// The windows a server opens, taking a thousand of its changes while they are open, through the real
// controllers and documents over a replayed session: in one read a burst builds what one change
// builds, and a change a read each, faster than the window is drawn, builds that once per frame
// drawn; the window shows the last change, and what the burst took comes back.
#include "container/containerslotqmlinformation.h"
#include "enteredworldreplay.h"
#include "game/playerdata.h"
#include "game/premiumtimestorage.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/hitpointmanabarcontroller.h"
#include "gamewindow/imbuingdialogcontroller.h"
#include "gamewindow/marketcontroller.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/playerinventoryandstatuscontroller.h"
#include "gamewindow/playertradecontroller.h"
#include "gamewindow/premiummessage.h"
#include "gamewindow/premiumpanelcontroller.h"
#include "gamewindow/preydialogcontroller.h"
#include "gamewindow/preyrenderinfo.h"
#include "gamewindow/preywidgetcontroller.h"
#include "gamewindow/questlogcontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/skillsrows.h"
#include "gamewindow/skillswidgetcontroller.h"
#include "gamewindow/storedialogcontroller.h"
#include "gamewindow/unjustifiedpointswidgetcontroller.h"
#include "gamewindow/vipwidgetcontroller.h"
#include "gamewindow/vipwidgetdatamodel.h"
#include "imbuing/qmlastralsource.h"
#include "imbuing/qmlimbuementdata.h"
#include "prey/preystorage.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmlcomponents/skillswidgetentrydata.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessionservices.h"
#include "shared/downloadpool.h"
#include "shared/drawnframes.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "store/dynamicallyloadedimagemanager.h"
#include "support/documentrows.h"
#include "support/fakeclockservice.h"
#include "support/objectsbuilt.h"
#include "support/servermessagescenarios.h"
#include "support/sidebarwidgetmessages.h"
#include "support/storemessages.h"
#include "testworld/testworldrefreshfloods.h"

#include <gtest/gtest.h>

#include <QtCore/QThread>

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

using testworld::TTestWorldRefreshFloods;
using TPackets = std::vector<std::vector<protobuf::protocol::GameserverMessage>>;

constexpr int Changes = TTestWorldRefreshFloods::RefreshCount;
// A packet holds at most 64 kB: one read of the burst is as many packets, handled in one turn.
constexpr int ChangesPerPacket = 50;
// The window is drawn once every this many reads of the burst a read each.
constexpr int ReadsPerFrame = 100;
// What a burst's reads make beside the windows' refreshes (the session's own objects): fewer than any
// window's refresh makes, so a second refresh of a frame still shows.
constexpr std::int64_t ReadObjects = 8;

double heapInUseMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// A turn of the event loop and what it leaves for the next ones: deletions, the views' delegates.
void turn()
{
    for (int settle = 0; settle < 3; ++settle)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The game window with its column, where the trades and the containers show.
struct TScene
{
    TScene()
    {
        quelm::shared::registerImagestripImageProviders(*environment.engine());
        EXPECT_TRUE(environment.showWindow(800, 600));
        gameWindow.setParentItem(environment.window()->contentItem());
        gameWindow.setSize(QSizeF(800, 600));
        columns.setParentItem(&gameWindow);
        columns.setSize(QSizeF(800, 600));
        for (const auto& pSidebar : sidebars->sidebars())
        {
            pSidebar->sidebarItem()->setSize(QSizeF(176, 600));
        }
    }

    test::TQmlDocumentEnvironment environment;
    test::TInstalledDialogStack dialogStack;
    QQuickItem gameWindow;
    QQuickItem columns;
    std::shared_ptr<TSidebarManager> sidebars =
        std::make_shared<TSidebarManager>(environment.engine(), &columns, static_cast<QQuickItem*>(nullptr));
};

// An open window of one kind over the session, and what it shows of the change it took last.
class TOpenWindow
{
public:
    virtual ~TOpenWindow() = default;
    virtual QString shown() = 0;
    // The window shows what opened it: one whose notices come from what the opening made counts
    // them from here.
    virtual void opened() {}
    // The entries it lists, where a burst may add to them (the market merges the offers of its
    // answers): each new one is built once.
    virtual int entries() { return 0; }
    // The times it has told its document that what it shows changed, for a window whose refresh
    // changes values in place and builds nothing.
    int notices() const { return m_Notices; }

protected:
    template <class TSender, class TSignal> void countNotices(TSender* pSender, TSignal Signal)
    {
        QObject::connect(pSender, Signal, &m_NoticesContext, [this] { ++m_Notices; });
    }

private:
    int m_Notices = 0;
    QObject m_NoticesContext;
};

class TShrine : public TOpenWindow
{
public:
    TShrine(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Dialog(test::TSessionServices::factory(), Scene.environment.makeClientOptions(),
                   Scene.environment.engine(), Scene.environment.dialogParent())
    {
        m_Dialog.connectToGameSession(pSession);
    }
    ~TShrine() override { m_Dialog.connectToGameSession(nullptr); }
    // The crystals held, "held/needed", of the chosen imbuement.
    QString shown() override
    {
        imbuing::TQmlImbuementData* pData = imbuement();
        return pData != nullptr && !pData->astralSources().isEmpty()
                   ? pData->astralSources().front()->property("resourceString").toString()
                   : QString();
    }
    // A refresh of the stock alone changes the shown sources' counts in place.
    void opened() override
    {
        if (imbuing::TQmlImbuementData* pData = imbuement())
        {
            for (QObject* pSource : pData->astralSources())
            {
                countNotices(qobject_cast<imbuing::TQmlAstralSource*>(pSource),
                             &imbuing::TQmlAstralSource::stockChanged);
            }
        }
    }

private:
    imbuing::TQmlImbuementData* imbuement() const
    {
        return qobject_cast<imbuing::TQmlImbuementData*>(m_Dialog.currentImbuementData());
    }

    TImbuingDialogController m_Dialog;
};

class TMarket : public TOpenWindow
{
public:
    TMarket(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Market(Scene.environment.engine(), Scene.environment.dialogParent())
    {
        m_Market.connectToGameSession(pSession);
    }
    ~TMarket() override { m_Market.connectToGameSession(nullptr); }
    // The buy offers the document lists, and whether the newest answer's first is among them.
    QString shown() override
    {
        const QList<QObject*> Rows = test::documentRows(rows("buyOffersModel"));
        int newest = 0;
        for (QObject* pRow : Rows)
        {
            // A row the table has not taken yet reads as none.
            newest = pRow != nullptr
                         ? std::max(newest, pRow->property("terminationTimestampUniqueIdentifier").toInt())
                         : newest;
        }
        return QStringLiteral("%1 up to %2").arg(Rows.size()).arg(newest);
    }
    int entries() override
    {
        int count = 0;
        for (const char* pModel : {"buyOffersModel", "sellOffersModel"})
        {
            count += test::documentRows(rows(pModel)).size();
        }
        return count;
    }

private:
    QVariant rows(const char* pModel) const
    {
        QQuickItem* pDocument = m_Market.dialogQuickItem();
        return pDocument != nullptr ? pDocument->property(pModel) : QVariant();
    }

    market::TMarketController m_Market;
};

class TTrade : public TOpenWindow
{
public:
    TTrade(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Trade(&Scene.gameWindow, Scene.environment.engine())
    {
        m_Trade.widgetQuickItem()->setParentItem(&Scene.gameWindow);
        m_Trade.setGameSession(pSession);
    }
    ~TTrade() override { m_Trade.setGameSession(nullptr); }
    // The partner's coins.
    QString shown() override
    {
        return m_Trade.counterOffer().size() == 2
                   ? m_Trade.counterOffer()[1]->property("objectCount").toString()
                   : QString();
    }

private:
    TPlayerTradeController m_Trade;
};

class TNpcTrade : public TOpenWindow
{
public:
    TNpcTrade(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Trade(&Scene.gameWindow, Scene.environment.engine())
    {
        m_Trade.widgetQuickItem()->setParentItem(&Scene.gameWindow);
        m_Trade.setGameSession(pSession);
    }
    ~TNpcTrade() override { m_Trade.setGameSession(nullptr); }
    // The first good's name.
    QString shown() override
    {
        return m_Trade.traderInventory().isEmpty()
                   ? QString()
                   : m_Trade.traderInventory().front()->property("name").toString();
    }

private:
    TNPCTradeController m_Trade;
};

class TContainer : public TOpenWindow
{
public:
    TContainer(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Containers(Scene.sidebars, TSlotInteractionServices{}, &Scene.gameWindow)
    {
        m_Containers.setGameSession(pSession);
    }
    ~TContainer() override { m_Containers.setGameSession(nullptr); }
    // The coins' count in the first slot.
    QString shown() override
    {
        TContainerController* pWidget =
            m_Containers.containerWidget(TTestWorldRefreshFloods::RefreshContainerId);
        return pWidget != nullptr && !pWidget->slotObjects().isEmpty()
                   ? pWidget->slotObjects().front()->property("text").toString()
                   : QString();
    }

private:
    TContainerStorageController m_Containers;
};

// A widget of the column over the session, made of Arguments.
template <class TWidget> class TColumnWidget : public TOpenWindow
{
public:
    template <class... TArguments>
    TColumnWidget(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession,
                  TArguments&&... Arguments)
        : m_Widget(std::forward<TArguments>(Arguments)...)
    {
        m_Widget.widgetQuickItem()->setParentItem(&Scene.gameWindow);
        m_Widget.setGameSession(pSession);
    }
    ~TColumnWidget() override { m_Widget.setGameSession(nullptr); }

protected:
    TWidget m_Widget;
};

// The hit point bar of the panel above the column.
class THitPoints : public TOpenWindow
{
public:
    THitPoints(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_pItem(qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/HitpointsManaPanel.qml")),
                                               Scene.environment.engine(), &Scene.gameWindow, nullptr))
    {
        m_Bar.setPanelQuickItem(m_pItem.get());
        m_Bar.setGameSession(pSession);
        countNotices(&m_Bar, &THitpointManabarController::currentHitpointsChanged);
    }
    ~THitPoints() override
    {
        m_Bar.setGameSession(nullptr);
        m_Bar.releasePanelQuickItem();
    }
    QString shown() override { return QString::number(m_Bar.currentHitpoints()); }

private:
    THitpointManabarController m_Bar;
    std::unique_ptr<QQuickItem> m_pItem;
};

// The skills widget's fishing row.
class TSkills : public TColumnWidget<TSkillsWidgetController>
{
public:
    TSkills(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : TColumnWidget(Scene, pSession, Scene.environment.makeClientOptions(), &Scene.gameWindow,
                        Scene.environment.engine())
    {
        countNotices(fishing(), &TSkillsWidgetEntryData::changed);
    }
    // Its digits, whatever separates the thousands.
    QString shown() override
    {
        return fishing()->valueString().remove(QRegularExpression(QStringLiteral("\\D")));
    }

private:
    TSkillsWidgetEntryData* fishing() const
    {
        for (QObject* pRow : m_Widget.skillsModel())
        {
            auto* pEntry = static_cast<TSkillsWidgetEntryData*>(pRow);
            if (pEntry->kind() == SkillsRowFishing && pEntry->separatorType() == TSkillsWidgetEntryData::NONE)
            {
                return pEntry;
            }
        }
        ADD_FAILURE() << "no fishing row";
        return nullptr;
    }
};

// The coins in the inventory panel's slot.
class TInventorySlot : public TOpenWindow
{
public:
    TInventorySlot(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Panel(Scene.environment.makeClientOptions()),
          m_pItem(qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/inventory.qml")),
                                               Scene.environment.engine(), &Scene.gameWindow, nullptr))
    {
        m_Panel.setPanelQuickItem(m_pItem.get());
        m_Panel.setGameSession(pSession);
        countNotices(slot(), &container::TContainerSlotQmlInformation::textChanged);
    }
    ~TInventorySlot() override
    {
        m_Panel.setGameSession(nullptr);
        m_Panel.releasePanelQuickItem();
    }
    QString shown() override { return slot()->property("text").toString(); }

private:
    container::TContainerSlotQmlInformation* slot() const
    {
        return static_cast<container::TContainerSlotQmlInformation*>(
            m_Panel.slotObjects().at(TTestWorldRefreshFloods::RefreshInventorySlot));
    }

    TPlayerInventoryAndStatusController m_Panel;
    std::unique_ptr<QQuickItem> m_pItem;
};

// The unjustified points widget's kills to the next skull of the day.
class TUnjustifiedPoints : public TColumnWidget<TUnjustifiedPointsWidgetController>
{
public:
    TUnjustifiedPoints(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : TColumnWidget(Scene, pSession, &Scene.gameWindow, Scene.environment.engine())
    {
        countNotices(&m_Widget, &TUnjustifiedPointsWidgetController::displayDataChanged);
    }
    QString shown() override { return QString::number(m_Widget.fullKillsToNextSkullDay()); }
};

// The prey widget's first slot's bonus.
class TPreyWidget : public TColumnWidget<TPreyWidgetController>
{
public:
    TPreyWidget(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : TColumnWidget(Scene, pSession, Scene.environment.makeClientOptions(), &Scene.gameWindow,
                        Scene.environment.engine())
    {
        countNotices(firstSlot(), &TPreyRenderInfo::bonusChanged);
    }
    QString shown() override { return firstSlot()->bonusValueText(); }

private:
    TPreyRenderInfo* firstSlot() const { return static_cast<TPreyRenderInfo*>(m_Widget.preyList().front()); }
};

// The VIP list's entry: its name and whether it is online.
class TVipList : public TColumnWidget<TVipWidgetController>
{
public:
    TVipList(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : TColumnWidget(Scene, pSession, Scene.environment.makeClientOptions(), nullptr,
                        Scene.environment.engine(), &Scene.gameWindow)
    {
        countNotices(&m_Widget.model(), &QAbstractItemModel::dataChanged);
    }
    QString shown() override
    {
        const TVipWidgetDataModel& Model = m_Widget.model();
        QStringList Rows;
        for (int Row = 0; Row < Model.rowCount(); ++Row)
        {
            Rows.append(Model.data(Model.index(Row), TVipWidgetDataModel::VipNameRole).toString() +
                        QLatin1Char(' ') +
                        Model.data(Model.index(Row), TVipWidgetDataModel::VipStateRole).toString());
        }
        return Rows.join(QLatin1Char(','));
    }
    // The state the entry's row shows, and whether it is highlighted; none without a row.
    std::optional<std::pair<int, bool>> stateOf(const QString& Name)
    {
        const TVipWidgetDataModel& Model = m_Widget.model();
        for (int Row = 0; Row < Model.rowCount(); ++Row)
        {
            if (Model.data(Model.index(Row), TVipWidgetDataModel::VipNameRole).toString() == Name)
            {
                return std::make_pair(
                    Model.data(Model.index(Row), TVipWidgetDataModel::VipStateRole).toInt(),
                    Model.data(Model.index(Row), TVipWidgetDataModel::VipHighlightedRole).toBool());
            }
        }
        return std::nullopt;
    }
};

// The store over the session, closed with the window.
class TStore : public TOpenWindow
{
public:
    TStore(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Store(std::make_shared<store::TDynamicallyLoadedImageManager>(
                      std::make_shared<::shared::TDownloadPool>(
                          1, std::make_shared<::shared::QNetworkAccessManagerWrapper>(
                                 std::make_shared<QNetworkAccessManager>())),
                      std::make_shared<sprites::TSpritesheetDecompressorSynchronous>()),
                  Scene.environment.makeClientOptions(), Scene.environment.engine(),
                  Scene.environment.dialogParent())
    {
        m_Store.connectToGameSession(pSession);
    }
    ~TStore() override
    {
        m_Store.closeDialog();
        m_Store.connectToGameSession(nullptr);
    }

protected:
    TStoreDialogController m_Store;
};

// The open store's balance.
class TStoreBalance : public TStore
{
public:
    TStoreBalance(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : TStore(Scene, pSession)
    {
        countNotices(&m_Store, &TStoreDialogController::balanceChanged);
    }
    QString shown() override
    {
        return m_Store.dialogQuickItem() != nullptr ? m_Store.balance()->property("totalBalance").toString()
                                                    : QString();
    }
};

// The coin history the player asked for as the store opens: its first entry.
class TStoreHistory : public TStore
{
public:
    TStoreHistory(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : TStore(Scene, pSession)
    {
        m_Store.openTransactionHistory();
        countNotices(&m_Store, &TStoreDialogController::transactionPageChanged);
    }
    QString shown() override
    {
        const QObject* pPage = m_Store.transactionPage();
        const QList<QObject*> Entries = pPage != nullptr
                                            ? pPage->property("transactionEntries").value<QList<QObject*>>()
                                            : QList<QObject*>();
        return Entries.isEmpty() ? QString() : Entries.front()->property("description").toString();
    }
};

// The prey dialog, open once every slot is known: the bank gold it shows, in digits.
class TPreyDialog : public TOpenWindow
{
public:
    TPreyDialog(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Dialog(Scene.environment.makeClientOptions(), Scene.environment.engine(),
                   Scene.environment.dialogParent())
    {
        pSession->getPlayerData()->setHasReachedMain(1);
        prey::TPreyStorage& Slots = *pSession->getPreyStorage();
        for (quint8 Slot = 0; Slot < prey::TPreyStorage::SlotCount; ++Slot)
        {
            Slots.setSlotInactive(Slot);
            Slots.markSlotReceived(Slot);
        }
        m_Dialog.connectToGameSession(pSession);
        m_Dialog.showDialog();
        countNotices(&m_Dialog, &TPreyDialogController::goldBalanceChanged);
    }
    ~TPreyDialog() override { m_Dialog.connectToGameSession(nullptr); }
    QString shown() override
    {
        return m_Dialog.dialogQuickItem() != nullptr
                   ? m_Dialog.bankBalance().remove(QRegularExpression(QStringLiteral("\\D")))
                   : QString();
    }

private:
    TPreyDialogController m_Dialog;
};

// The quest log the player opened: its first line.
class TQuestLog : public TOpenWindow
{
public:
    TQuestLog(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Dialog(Scene.environment.engine(), Scene.environment.dialogParent())
    {
        m_Dialog.connectToGameSession(pSession);
        m_Dialog.showDialog();
        countNotices(&m_Dialog, &TQuestLogController::questLinesChanged);
    }
    ~TQuestLog() override { m_Dialog.connectToGameSession(nullptr); }
    QString shown() override
    {
        return m_Dialog.questLines().isEmpty()
                   ? QString()
                   : m_Dialog.questLines().front()->property("questLineName").toString();
    }

private:
    TQuestLogController m_Dialog;
};

// The premium panel of the column, its feature list shown: the features it lists, by trigger.
class TPremiumPanel : public TOpenWindow
{
public:
    TPremiumPanel(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Panel(Scene.environment.makeClientOptions()),
          m_pItem(qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/PremiumPanel.qml")),
                                               Scene.environment.engine(), &Scene.gameWindow, nullptr))
    {
        m_Panel.setPanelQuickItem(m_pItem.get());
        m_Panel.setGameSession(pSession);
        m_Panel.maximizePanel();
        countNotices(&m_Panel, &TPremiumPanelController::premiumMessagesChanged);
    }
    ~TPremiumPanel() override
    {
        m_Panel.setGameSession(nullptr);
        m_Panel.releasePanelQuickItem();
    }
    QString shown() override
    {
        QStringList Triggers;
        for (QObject* pMessage : m_Panel.premiumMessages())
        {
            Triggers.append(QString::number(static_cast<TPremiumMessage*>(pMessage)->trigger()));
        }
        return Triggers.join(QLatin1Char(' '));
    }

private:
    TPremiumPanelController m_Panel;
    std::unique_ptr<QQuickItem> m_pItem;
};

// The premium panel of the column, the renewal message listed: the text its row shows the player,
// with the premium days the server sent last.
class TPremiumDays : public TOpenWindow
{
public:
    TPremiumDays(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
        : m_Panel(Scene.environment.makeClientOptions()),
          m_pItem(qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/PremiumPanel.qml")),
                                               Scene.environment.engine(), &Scene.gameWindow, nullptr))
    {
        pSession->setPremiumTimeStorage(m_pStorage);
        m_Panel.setPanelQuickItem(m_pItem.get());
        m_Panel.setPremiumTimeStorage(m_pStorage);
        m_Panel.setGameSession(pSession);
        m_Panel.maximizePanel();
    }
    ~TPremiumDays() override
    {
        m_Panel.setGameSession(nullptr);
        m_Panel.setPremiumTimeStorage(nullptr);
        m_Panel.releasePanelQuickItem();
    }
    // The days change the listed message's text in place.
    void opened() override
    {
        for (QObject* pMessage : m_Panel.premiumMessages())
        {
            countNotices(static_cast<TPremiumMessage*>(pMessage), &TPremiumMessage::messageChanged);
        }
    }
    QString shown() override
    {
        QList<QQuickItem*> Items{m_pItem.get()};
        while (!Items.isEmpty())
        {
            QQuickItem* pItem = Items.takeFirst();
            if (pItem->objectName() == QLatin1String("premiumMessageText"))
            {
                return pItem->property("text").toString();
            }
            Items.append(pItem->childItems());
        }
        return QString();
    }

private:
    std::shared_ptr<game::TPremiumTimeStorage> m_pStorage =
        std::make_shared<game::TPremiumTimeStorage>(std::make_shared<test::TFakeClockService>());
    TPremiumPanelController m_Panel;
    std::unique_ptr<QQuickItem> m_pItem;
};

struct TKind
{
    const char* name;
    std::function<std::unique_ptr<TOpenWindow>(TScene&, const std::shared_ptr<game::IGameSession>&)> open;
    // What opens the window before its changes, and the change numbered Number; the opening takes
    // the changes up to Opened.
    test::TServerMessages opening;
    int opened;
    std::function<protobuf::protocol::GameserverMessage(int Number)> change;
    // What the window shows of the change numbered Number.
    std::function<QString(int Number)> shows;
};

template <class TWindow>
std::unique_ptr<TOpenWindow> openWindow(TScene& Scene, const std::shared_ptr<game::IGameSession>& pSession)
{
    return std::make_unique<TWindow>(Scene, pSession);
}

// The trader's goods numbered Number, but every GoldEvery-th change the player's bank gold instead,
// less often than frames are drawn: gold that buys more of the goods lists them again, at once
// where no frame has listed them yet.
constexpr int GoldEvery = 150;

// Gold in the player's bank.
protobuf::protocol::GameserverMessage bankGold(int Gold)
{
    protobuf::protocol::GameserverMessage envelope;
    auto* pBalance = test::typedServerMessage<protobuf::protocol::GameserverMessageResourceBalance>(
        envelope, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_RESOURCE_BALANCE);
    pBalance->set_resource_type(protobuf::protocol::RESOURCE_TYPE_BANK_BALANCE);
    pBalance->set_amount(std::uint64_t(Gold));
    return envelope;
}

protobuf::protocol::GameserverMessage npcGoodsOrGold(int Number)
{
    // The goods cost 10 gold and more: each change buys more of them.
    return Number % GoldEvery != 0 ? TTestWorldRefreshFloods::npcGoods(Number)
                                   : bankGold(Number / GoldEvery * 10);
}

// The quest log of one line, named by Number.
protobuf::protocol::GameserverMessage questLog(int Number)
{
    return test::makeQuestLog({{1, "Refresh quest " + std::to_string(Number), false, {}}});
}

// The premium features numbered Number: two of them, never the same two in two numbers in turn.
constexpr int PremiumTriggerCount = protobuf::protocol::PREMIUM_TRIGGER_ARENA + 1;

protobuf::protocol::GameserverMessage premiumFeatures(int Number)
{
    return test::makePremiumTrigger({std::uint32_t(Number % PremiumTriggerCount),
                                     std::uint32_t(Number / PremiumTriggerCount % PremiumTriggerCount)});
}

QString premiumFeaturesOf(int Number)
{
    return QStringLiteral("%1 %2")
        .arg(Number % PremiumTriggerCount)
        .arg(Number / PremiumTriggerCount % PremiumTriggerCount);
}

// The renewal message alone, listed as the panel opens.
test::TServerMessages renewalListed()
{
    return {test::makePremiumTrigger({std::uint32_t(game::PREMIUM_TRIGGER_UNKNOWN)})};
}

// Premium for Number days and an hour more, counted from the time the storage's clock reads.
protobuf::protocol::GameserverMessage premiumDays(int Number)
{
    test::TTestPlayer player;
    player.premium = true;
    player.premiumUntil = std::uint32_t(test::TFakeClockService().getCurrentDateTime().toSecsSinceEpoch() +
                                        std::int64_t(Number) * 86400 + 3600);
    return test::makePlayerDataBasic(player);
}

QString premiumDaysOf(int Number)
{
    return (Number == 1 ? QStringLiteral("Your premium time expires in %1 day.")
                        : QStringLiteral("Your premium time expires in %1 days."))
        .arg(Number);
}

// The VIP entry goes online when Number is odd, offline when it is even.
protobuf::protocol::GameserverMessage vipState(int Number)
{
    return test::makeVipState(TTestWorldRefreshFloods::RefreshVipId, std::uint32_t(Number % 2));
}

QString vipStateOf(int Number)
{
    return QStringLiteral("Refresh Friend %1").arg(Number % 2);
}

// The coin history's page of one entry, described by Number.
protobuf::protocol::GameserverMessage historyPage(int Number)
{
    return test::makeTransactionHistory(0, 1, {{0, 0, Number, "Refresh entry " + std::to_string(Number)}});
}

QString firstGoodOf(int Number)
{
    return QStringLiteral("refresh %1 good 1").arg(Number);
}

QString coinsOf(int Number)
{
    return QString::number(Number % 100 + 1);
}

QString numberOf(int Number)
{
    return QString::number(Number);
}

// The bursts of the table's rows that Wanted picks.
void checkRefreshBursts(const std::function<bool(const char* pKind, bool OneRead)>& Wanted)
{
    using T = TTestWorldRefreshFloods;
    const TKind Kinds[] = {
        {"shrine",
         &openWindow<TShrine>,
         {},
         1,
         &T::shrineRefresh,
         [](int Number) { return QStringLiteral("%1/5").arg(Number); }},
        // The answers' offers merge into the ring's list: each answer's buy offers join it. The opening
        // fills the dialog's page, so that what a change shows more is the rows it brings.
        {"market",
         &openWindow<TMarket>,
         {T::marketEntry()},
         30,
         &T::browseAnswer,
         [](int Number)
         {
             return QStringLiteral("%1 up to %2")
                 .arg(Number * T::BrowseOffers / 2)
                 .arg((Number - 1) * T::BrowseOffers + T::BrowseOffers - 1);
         }},
        {"trade", &openWindow<TTrade>, {T::ownTradeOffer()}, 1, &T::tradeOffer, &coinsOf},
        {"NPC trade", &openWindow<TNpcTrade>, {}, 1, &T::npcGoods, &firstGoodOf},
        // The goods and the gold each have a gate of the window: between two frames both list the
        // goods only once.
        {"NPC trade and gold", &openWindow<TNpcTrade>, {}, 1, &npcGoodsOrGold, &firstGoodOf},
        {"container", &openWindow<TContainer>, {}, 1, &T::containerContent, &coinsOf},
        {"hit points", &openWindow<THitPoints>, {}, 1, &T::playerStats, &numberOf},
        {"skills", &openWindow<TSkills>, {}, 1, &T::playerSkills, &numberOf},
        {"inventory slot", &openWindow<TInventorySlot>, {}, 1, &T::inventorySlot, &coinsOf},
        {"unjustified points",
         &openWindow<TUnjustifiedPoints>,
         {},
         1,
         &T::unjustifiedPoints,
         [](int Number) { return QString::number(Number % 250); }},
        {"prey widget",
         &openWindow<TPreyWidget>,
         {},
         1,
         &T::preySlot,
         [](int Number) { return QStringLiteral("+%1%").arg(Number % 100 + 1); }},
        {"VIP list", &openWindow<TVipList>, {}, 1, &T::vipEntry, &vipStateOf},
        // The entry listed, its state changes reach its rows alone.
        {"VIP states", &openWindow<TVipList>, {T::vipEntry(0)}, 1, &vipState, &vipStateOf},
        {"store balance",
         &openWindow<TStoreBalance>,
         {test::makeIngameShop(1, 1, {{"Home", "What is new", "", 0, {}}})},
         1,
         &T::storeBalance,
         &numberOf},
        {"store history",
         &openWindow<TStoreHistory>,
         {test::makeIngameShop(1, 1, {{"Home", "What is new", "", 0, {}}})},
         1,
         &historyPage,
         [](int Number) { return QStringLiteral("Refresh entry %1").arg(Number); }},
        {"prey dialog", &openWindow<TPreyDialog>, {}, 1, &bankGold, &numberOf},
        {"quest log",
         &openWindow<TQuestLog>,
         {},
         1,
         &questLog,
         [](int Number) { return QStringLiteral("Refresh quest %1").arg(Number); }},
        {"premium panel", &openWindow<TPremiumPanel>, {}, 1, &premiumFeatures, &premiumFeaturesOf},
        // The premium time's changes reach the renewal message's text in place.
        {"premium days", &openWindow<TPremiumDays>, renewalListed(), 1, &premiumDays, &premiumDaysOf},
    };
    for (const TKind& Kind : Kinds)
    {
        for (const bool OneRead : {true, false})
        {
            if (!Wanted(Kind.name, OneRead))
            {
                continue;
            }
            SCOPED_TRACE(std::string(Kind.name) + (OneRead ? " in one read" : " a read each"));
            const int First = Kind.opened + 2;
            const int Last = First + Changes - 1;
            TPackets packets{Kind.opening, {Kind.change(Kind.opened + 1)}};
            for (int number = 1; number <= Kind.opened; ++number)
            {
                packets.front().push_back(Kind.change(number));
            }
            for (int number = First; number <= Last; ++number)
            {
                if (!OneRead || (number - First) % ChangesPerPacket == 0)
                {
                    packets.emplace_back();
                }
                packets.back().push_back(Kind.change(number));
            }
            packets.push_back({Kind.change(Last + 1)});
            packets.push_back(TTestWorldRefreshFloods::closes());
            TScene scene;
            test::TEnteredWorldReplay replay(packets);
            const std::unique_ptr<TOpenWindow> window = Kind.open(scene, replay.session());
            ::shared::TDrawnFrames* frames = ::shared::TDrawnFrames::of(scene.environment.engine());
            // A window that holds its changes for a while between two it takes (the market's tables,
            // while frames are drawn) shows the last once the while is over, at a frame with nothing new.
            const auto waitOutAHold = [&](const QString& Last)
            {
                for (int wait = 0; wait < 100 && frames->isDrawing() && window->shown() != Last; ++wait)
                {
                    QThread::msleep(5);
                    turn();
                    frames->frameStarting();
                }
            };
            // The window draws what it shows, as its frames come on the clock: a slow build draws
            // within a burst, so that one change is counted with the drawing it brings.
            const auto settle = [&]
            {
                for (int wait = 0; wait < 5; ++wait)
                {
                    QThread::msleep(5);
                    turn();
                }
            };
            ASSERT_TRUE(replay.deliverNextPacket());
            turn();
            settle();
            ASSERT_EQ(window->shown(), Kind.shows(Kind.opened));
            window->opened();

            std::int64_t one = 0;
            const int noticesBefore = window->notices();
            {
                const test::TObjectsBuilt built;
                ASSERT_TRUE(replay.deliverNextPacket());
                turn();
                settle();
                one = built.count();
            }
            const int noticesOfOne = window->notices() - noticesBefore;
            ASSERT_EQ(window->shown(), Kind.shows(Kind.opened + 1));

            const double heapBefore = heapInUseMegabytes();
            const int entriesBefore = window->entries();
            const int noticesBeforeBurst = window->notices();
            std::int64_t burst = 0;
            int framesDrawn = 0;
            {
                const test::TObjectsBuilt built;
                if (OneRead)
                {
                    for (int packet = 0; packet < (Changes + ChangesPerPacket - 1) / ChangesPerPacket;
                         ++packet)
                    {
                        ASSERT_TRUE(replay.deliverNextPacket());
                    }
                    turn();
                }
                else
                {
                    frames->setDrawing(true);
                    for (int read = 1; read <= Changes; ++read)
                    {
                        ASSERT_TRUE(replay.deliverNextPacket());
                        QCoreApplication::processEvents();
                        if (read % ReadsPerFrame == 0)
                        {
                            frames->frameStarting();
                            ++framesDrawn;
                        }
                    }
                    frames->frameStarting();
                    turn();
                    waitOutAHold(Kind.shows(Last));
                }
                burst = built.count();
            }
            EXPECT_EQ(window->shown(), Kind.shows(Last));
            const int added = window->entries() - entriesBefore;
            EXPECT_LE(window->notices() - noticesBeforeBurst, noticesOfOne * (framesDrawn + 1))
                << "one change told the document " << noticesOfOne << " times";
            // One change again, now that the window shows all the burst brought (the market lists more
            // rows on its page).
            std::int64_t oneAfter = 0;
            {
                const test::TObjectsBuilt built;
                ASSERT_TRUE(replay.deliverNextPacket());
                turn();
                waitOutAHold(Kind.shows(Last + 1));
                settle();
                oneAfter = built.count();
            }
            EXPECT_EQ(window->shown(), Kind.shows(Last + 1));
            EXPECT_LE(burst, std::max(one, oneAfter) * (framesDrawn + 1) + added + ReadObjects)
                << "one change built " << one << " and " << oneAfter << ", the burst added " << added
                << " entries";
            frames->setDrawing(false);
            // What the burst brought goes with the window.
            ASSERT_TRUE(replay.deliverNextPacket());
            turn();
            EXPECT_LT(heapInUseMegabytes() - heapBefore, 4.0);
        }
    }
}

bool isVipList(const char* pKind, bool /*OneRead*/)
{
    return std::string(pKind).rfind("VIP", 0) == 0;
}

TEST(OpenWindowRefreshes, ABurstBuildsWhatOneChangeBuildsOncePerFrameAndTheWindowShowsTheLast)
{
    checkRefreshBursts([](const char* pKind, bool OneRead) { return !isVipList(pKind, OneRead); });
}

// The VIP list's rows of entries that stay take their changes and their states in place, held for the
// frame drawn.
TEST(OpenWindowRefreshes, TheVipListsEntriesChangeInTheRowsItShows)
{
    checkRefreshBursts(&isVipList);
}

// A burst of state changes shows each entry's last state and highlights its rows as its last change
// would have on screen: a coming online, even right after going offline, and nothing else. States that
// wait when the entries' data changes in the same burst highlight the rows all the same.
TEST(OpenWindowRefreshes, AVipStateBurstShowsTheLastStatesAndHighlightsOnlyAComingOnline)
{
    struct TCase
    {
        const char* name;
        std::uint32_t listed;
        std::vector<std::uint32_t> states;
        // The entry's data comes after its states, in the same read.
        bool dataAfter;
        int shows;
        bool highlighted;
    };
    const TCase Cases[] = {
        {"online and offline again", 0, {1, 0}, false, 0, false},
        {"offline and online again", 1, {0, 1}, false, 1, true},
        {"online", 0, {1}, false, 1, true},
        {"online twice", 0, {1, 1}, false, 1, true},
        {"online by way of pending", 0, {2, 1}, false, 1, false},
        {"offline", 1, {0}, false, 0, false},
        {"online again without going offline", 1, {1}, false, 1, false},
        {"offline and online again before its data", 1, {0, 1}, true, 1, true},
        {"online and offline again before its data", 0, {1, 0}, true, 0, false},
    };
    const auto entry = [&Cases](const TCase& Case, std::uint32_t State)
    {
        test::TTestVip vip;
        vip.id = 0x62000000 + std::uint32_t(&Case - Cases);
        vip.name = Case.name;
        vip.state = State;
        return vip;
    };
    // The entries listed, the states alone in one read, then states and data in the next.
    TPackets packets(3);
    for (const TCase& Case : Cases)
    {
        packets[0].push_back(test::makeVipEntry(entry(Case, Case.listed)));
        for (const std::uint32_t State : Case.states)
        {
            packets[Case.dataAfter ? 2 : 1].push_back(test::makeVipState(entry(Case, State).id, State));
        }
    }
    for (const TCase& Case : Cases)
    {
        if (Case.dataAfter)
        {
            packets[2].push_back(test::makeVipEntry(entry(Case, Case.states.back())));
        }
    }
    TScene scene;
    test::TEnteredWorldReplay replay(packets);
    TVipList window(scene, replay.session());
    for (int read = 0; read < 3; ++read)
    {
        ASSERT_TRUE(replay.deliverNextPacket());
        turn();
    }
    for (const TCase& Case : Cases)
    {
        EXPECT_EQ(window.stateOf(QString::fromLatin1(Case.name)),
                  std::make_pair(Case.shows, Case.highlighted))
            << Case.name;
    }
}

} // namespace
} // namespace quelm::gamewindow
