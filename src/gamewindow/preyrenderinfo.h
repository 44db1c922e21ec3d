/*
 * Exposes one prey slot to QML as read-only properties and turns the slot's button presses into
 * signals. The properties fall into a few groups, and each group shares one notify signal: state,
 * time left, bonus, monster, free list reroll and reroll list. The private slots react to the prey
 * data. They do not emit at once: noteChange queues the group's signal in m_PendingTells, and
 * tellChanges sends the queue when the refresh gate m_Changed runs it. The monster icon and the
 * reroll list are held in members, so QML reads them without going back to the prey data.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

namespace quelm::input
{
class IGameAction;
}
namespace quelm::prey
{
class TPreyData;
}

namespace shared
{
class TDrawnFrames;
}

namespace quelm::gamewindow
{

// What the prey views show of one prey slot, and the requests its buttons make.
class TPreyRenderInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint preyId READ preyId CONSTANT)
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY stateChanged)
    Q_PROPERTY(bool isInactive READ isInactive NOTIFY stateChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY stateChanged)
    Q_PROPERTY(bool isSelecting READ isSelecting NOTIFY stateChanged)
    Q_PROPERTY(EQmlPreyUnlockOption unlockOption READ unlockOption NOTIFY stateChanged)
    Q_PROPERTY(QString timeLeft READ timeLeft NOTIFY timeLeftChanged)
    Q_PROPERTY(double timeLeftProgress READ timeLeftProgress NOTIFY timeLeftChanged)
    Q_PROPERTY(QString bonusIcon READ bonusIcon NOTIFY bonusChanged)
    Q_PROPERTY(QString bonusIconSmall READ bonusIconSmall NOTIFY bonusChanged)
    Q_PROPERTY(QString bonusValueText READ bonusValueText NOTIFY bonusChanged)
    Q_PROPERTY(uint bonusGrade READ bonusGrade NOTIFY bonusChanged)
    Q_PROPERTY(uint maximumBonusGrade READ maximumBonusGrade NOTIFY bonusChanged)
    Q_PROPERTY(QString bonusGradeText READ bonusGradeText NOTIFY bonusChanged)
    Q_PROPERTY(QString bonusTypeText READ bonusTypeText NOTIFY bonusChanged)
    Q_PROPERTY(QString preyDescription READ preyDescription NOTIFY bonusChanged)
    Q_PROPERTY(QString monsterName READ monsterName NOTIFY monsterChanged)
    Q_PROPERTY(QVariant monsterIcon READ monsterIcon NOTIFY monsterChanged)
    Q_PROPERTY(bool hasFreeListReroll READ hasFreeListReroll NOTIFY timeUntilFreeListRerollChanged)
    Q_PROPERTY(QString timeToFreeListReroll READ timeToFreeListReroll NOTIFY timeUntilFreeListRerollChanged)
    Q_PROPERTY(double timeToFreeListRerollProgress READ timeToFreeListRerollProgress NOTIFY
                   timeUntilFreeListRerollChanged)
    Q_PROPERTY(QList<QObject*> listRerollData READ listRerollData NOTIFY listRerollDataChanged)

public:
    // The explicit values keep the numbers QML compares against fixed, even if the entries are
    // reordered.
    enum EQmlPreyUnlockOption
    {
        UNLOCK_OPTION_PREMIUM_OR_STORE = 0,
        UNLOCK_OPTION_STORE = 1,
        UNLOCK_OPTION_NONE = 2
    };
    // Q_ENUM makes the option names usable from QML, as in TPreyRenderInfo.UNLOCK_OPTION_STORE.
    Q_ENUM(EQmlPreyUnlockOption)

    static constexpr unsigned int MaximumBonusGrade = 10;

    // For the type registration only; its properties are not to be read.
    TPreyRenderInfo();
    // Throws std::invalid_argument without prey data. The slot's changes reach the views once per
    // frame of pFrames drawn, without frames once per turn.
    explicit TPreyRenderInfo(std::shared_ptr<prey::TPreyData> pPreyData,
                             ::shared::TDrawnFrames* pFrames = nullptr);
    ~TPreyRenderInfo() override;

    uint preyId() const;
    bool isLocked() const;
    bool isInactive() const;
    bool isActive() const;
    bool isSelecting() const;
    EQmlPreyUnlockOption unlockOption() const;
    QString timeLeft() const;
    double timeLeftProgress() const;
    QString bonusIcon() const;
    QString bonusIconSmall() const;
    QString bonusValueText() const;
    uint bonusGrade() const;
    // Always 10, yet the property notifies with bonusChanged, so QML reads it again together with
    // the other bonus values.
    uint maximumBonusGrade() const { return MaximumBonusGrade; }
    QString bonusGradeText() const;
    QString bonusTypeText() const;
    QString preyDescription() const;
    QString monsterName() const;
    // Returns the copy cached in m_MonsterIcon instead of asking the prey data on every read.
    QVariant monsterIcon() const { return m_MonsterIcon; }
    bool hasFreeListReroll() const;
    QString timeToFreeListReroll() const;
    double timeToFreeListRerollProgress() const;
    // Returns the pointer list by value; the objects themselves are the ones held in
    // m_ListRerollData.
    QList<QObject*> listRerollData() const { return m_ListRerollData; }

signals:
    void stateChanged();
    void unlockOptionChanged();
    void timeLeftChanged();
    void timeUntilFreeListRerollChanged();
    void bonusChanged();
    void monsterChanged();
    void listRerollDataChanged();
    // Game actions go out as signals; whoever connects to them runs the action.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    // Requests carry the slot's id as quint8, while the preyId property is exposed as uint.
    void requestBonusReroll(quint8 PreyId);
    void requestListReroll(quint8 PreyId);

public slots:
    // Public slots so that QML buttons can call them directly.
    void rerollPreyBonusClicked();
    void listRerollClicked();
    void confirmListRerollClicked(int Index);
    void unlockPermanentlyClicked();
    void unlockWithPermiumClicked();

private slots:
    // Private slots: only connections made inside the class can reach them.
    void onMonsterInformationChanged();
    void onMonsterListChanged();
    void onMonsterIconChanged();
    void onMonsterIconInListChanged(quint8 Index);

private:
    void clearListRerollData();
    // The slot's changes of a turn or frame, each told once, in the order they first came.
    void noteChange(void (TPreyRenderInfo::*Tell)());
    // Tells noteChange whether a signal is already queued, so each one is queued only once.
    bool isPending(void (TPreyRenderInfo::*Tell)()) const;
    // Emits the queued signals and is what m_Changed's callback runs.
    void tellChanges();

    ::shared::ZOvConnectionManager m_Connections;
    // Shared ownership keeps the slot's data alive for as long as this object.
    std::shared_ptr<prey::TPreyData> m_pPreyData;
    QVariant m_MonsterIcon;
    QList<QObject*> m_ListRerollData;
    // A vector instead of a set keeps the signals in the order their first change came.
    std::vector<void (TPreyRenderInfo::*)()> m_PendingTells;
    ::shared::TRefreshGate m_Changed{[this] { tellChanges(); }};
};

} // namespace quelm::gamewindow
