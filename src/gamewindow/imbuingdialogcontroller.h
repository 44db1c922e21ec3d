#pragma once

#include "appearances/appearanceinstance.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "imbuing/imbuementslot.h"
#include "shared/firstofturn.h"
#include "shared/onceperturn.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}
namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class IGameSession;
class TPremiumTimeStorage;
} // namespace quelm::game
namespace quelm::imbuing
{
class TQmlExistingImbuement;
class TQmlImbuementData;
} // namespace quelm::imbuing
namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TMessageDialogController;

// The shrine's dialog: the item and its slots, the imbuements a slot may take with their costs,
// and the confirmations before an imbuement is applied or cleared.
class TImbuingDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QVariant imbuedItemAppearanceInstance READ imbuedItemAppearanceInstance NOTIFY
                   imbuedItemAppearanceChanged)
    Q_PROPERTY(QList<QObject*> imbuementSlots READ imbuementSlots NOTIFY imbuementSlotsChanged)
    Q_PROPERTY(QStringList imbuementCategories READ imbuementCategories NOTIFY imbuingQmlDataChanged)
    Q_PROPERTY(
        QStringList imbuementNamesForCategory READ imbuementNamesForCategory NOTIFY imbuingQmlDataChanged)
    Q_PROPERTY(QObject* currentImbuementData READ currentImbuementData NOTIFY imbuingQmlDataChanged)
    Q_PROPERTY(QObject* existingImbuement READ existingImbuement NOTIFY imbuingQmlDataChanged)
    Q_PROPERTY(QString bankGoldBalanceString READ bankGoldBalanceString NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString inventoryGoldBalanceString READ inventoryGoldBalanceString NOTIFY goldBalanceChanged)
    Q_PROPERTY(quint64 totalGoldBalance READ totalGoldBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString totalGoldBalanceString READ totalGoldBalanceString NOTIFY goldBalanceChanged)
    Q_PROPERTY(bool isPremium READ isPremium NOTIFY premiumStatusChanged)
    Q_PROPERTY(bool clientSettingSmoothFiltering READ clientSettingSmoothFiltering CONSTANT)

public:
    TImbuingDialogController(
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<config::TClientOptions> pClientOptions, QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TImbuingDialogController() override;

    void loadDialogQuickItem() override;
    void connectToGameSession(const std::shared_ptr<game::IGameSession>& pGameSession);
    void setPremiumTimeStorage(const std::shared_ptr<game::TPremiumTimeStorage>& pPremiumTimeStorage);
    void advanceAnimations(qint64 Time);

    QVariant imbuedItemAppearanceInstance() const { return m_ItemIcon; }
    QList<QObject*> imbuementSlots() const { return m_SlotObjects; }
    QStringList imbuementCategories() const { return m_Categories; }
    QStringList imbuementNamesForCategory() const;
    QObject* currentImbuementData() const;
    QObject* existingImbuement() const;
    QString bankGoldBalanceString() const;
    QString inventoryGoldBalanceString() const;
    quint64 totalGoldBalance() const;
    QString totalGoldBalanceString() const;
    bool isPremium() const;
    bool clientSettingSmoothFiltering() const;

    // The confirmations and the result dialog, for the tests that answer them.
    TMessageDialogController& resultDialog() { return *m_pResultDialog; }
    TMessageDialogController& imbueConfirmation() { return *m_pImbueConfirmation; }
    TMessageDialogController& clearingConfirmation() { return *m_pClearingConfirmation; }

signals:
    void imbuingQmlDataChanged();
    void imbuementSlotsChanged();
    void goldBalanceChanged();
    void premiumStatusChanged();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void imbuedItemAppearanceChanged();

public slots:
    void showDialog();
    void closeDialog() override;
    void requestImbue(bool UseProtectionCharm);
    void requestClearImbuement();
    void requestSelectImbuementSlot(uint Slot);
    void requestSelectImbuementCategory(int CategoryIndex);
    void requestSelectImbuement(int ImbuementIndex);
    void requestOpenStoreWithPremiumCategory();
    // The player's close, or one the client makes of its own.
    void requestClose();

private slots:
    // The server's show or refresh, done once the messages of this turn are handled.
    void onShowOrRefreshRequested();
    void onImbuingStorageDataChanged();
    void onDisplayResultMessage(const QString& ResultMessage);
    void onImbueSlotConfirmed();
    void onClearSlotConfirmed();

private:
    // What the choice shows: a refresh that finds it unchanged builds nothing.
    struct TShownChoice
    {
        QStringList categories;
        std::vector<imbuing::TImbuement> imbuementsOfCategory;
        std::optional<imbuing::TImbuement> selected;
        std::optional<imbuing::TImbuementSlot> existing;
        std::vector<imbuing::TImbuementAstralSourceAmount> stock;
        bool enough = false;
    };
    friend bool operator==(const TShownChoice& Left, const TShownChoice& Right);

    // Whether the item's picture changed.
    bool updateItemAndSlots();
    // These say whether the choice changed.
    bool buildChoice();
    bool buildExistingImbuement(const imbuing::TImbuementSlot& Slot);
    bool showChoiceIfChanged();
    void updateComboBoxes();
    void buildQmlData(const std::vector<imbuing::TImbuementAstralSourceAmount>& Stock, bool Enough);
    void closeAndTellTheServer(bool AskedByTheServer);
    void releaseQmlData();
    // The storage's slot count, 0 without a session.
    std::size_t storageSlotCount() const;
    // An appearance of an object type the server named, or none for a type the appearances lack.
    std::shared_ptr<appearances::TAppearanceInstance> makeObjectInstance(quint16 TypeId) const;

    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    std::shared_ptr<game::TPremiumTimeStorage> m_pPremiumTimeStorage;
    std::shared_ptr<TMessageDialogController> m_pResultDialog;
    std::shared_ptr<TMessageDialogController> m_pImbueConfirmation;
    std::shared_ptr<TMessageDialogController> m_pClearingConfirmation;
    ::shared::ZOvConnectionManager m_Connections;
    QMetaObject::Connection m_PremiumConnection;
    QList<QObject*> m_SlotObjects;
    QStringList m_Categories;
    imbuing::TQmlImbuementData* m_pCurrentImbuementData = nullptr;
    imbuing::TQmlExistingImbuement* m_pExistingImbuement = nullptr;
    std::shared_ptr<appearances::TAppearanceInstance> m_pItemAppearanceInstance;
    appearances::TSpriteInfoPointer m_pItemSpriteInfo;
    QVariant m_ItemIcon;
    std::optional<quint16> m_ShownItemTypeId;
    std::optional<TShownChoice> m_ShownChoice;
    quint8 m_SelectedSlot = 0;
    std::vector<imbuing::TImbuement> m_ImbuementsOfCategory;
    std::optional<imbuing::TImbuement> m_SelectedImbuement;
    std::optional<imbuing::TImbuementSlot> m_ExistingSlot;
    bool m_UseProtectionCharm = false;
    // A dialog the server opens and closes again within what has arrived is never made: to the
    // server it was open all the same.
    ::shared::TRefreshGate m_ShowRequested{[this] { showDialog(); }};
    // The storage's changes reach an open dialog through this gate.
    ::shared::TRefreshGate m_StorageChanged{[this] { onImbuingStorageDataChanged(); }};
    // A close the client makes of its own is told to the server once per turn at most.
    ::shared::TFirstOfTurn m_OwnClose;
};

} // namespace quelm::gamewindow
