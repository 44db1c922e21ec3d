#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "shared/lastperturn.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QVariantList>

#include <cstddef>
#include <memory>

namespace quelm::appearances
{
class TAppearanceInstance;
class TAppearanceInstanceFactory;
} // namespace quelm::appearances

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::game
{
class IGameSession;
struct TSelectOutfitDialogData;
} // namespace quelm::game

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TOutfitDialogDataQmlWrapper;

// The 133 outfit colours of the palette, by colour index.
QVariantList outfitPaletteColors();

// The player's choice of outfit, addons, colours and mount among what the server offered, with
// animated previews; confirming asks the server to dress the character so. Of the offers the server
// sends in one turn of the event loop only the last is shown, when the loop turns again.
class TSelectOutfitDialogController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TSelectOutfitDialogController(std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
                                  std::shared_ptr<config::TClientOptions> pOptions, QQmlEngine* pEngine,
                                  QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TSelectOutfitDialogController() override;

    void loadDialogQuickItem() override;
    virtual void connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    virtual void showDialog(std::shared_ptr<quelm::game::TSelectOutfitDialogData> pDialogData);
    virtual void advanceAnimations(qint64 CurrentTimeMilliseconds);

    TOutfitDialogDataQmlWrapper* dialogData() const { return m_pWrapper.get(); }
    std::size_t currentOutfitIndex() const { return m_CurrentOutfitIndex; }
    std::size_t currentMountIndex() const { return m_CurrentMountIndex; }

signals:
    void outfitSelected();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onCancelClicked();
    void onOkClicked();
    void onClickedPreviousOutfit();
    void onClickedNextOutfit();
    void onClickedPreviousMountOutfit();
    void onClickedNextMountOutfit();
    void onClickedOpenStoreOutfits();
    void onClickedOpenStoreMounts();
    virtual void onControllerFinished();

private:
    void limitAddonsToAppearances();
    void showCurrentOutfit();
    void showCurrentMount();
    void stepOutfit(int Step);
    void stepMount(int Step);
    void rebuildOutfitPreview();
    void rebuildMountPreview();
    void openStore(int ServiceType);

    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    std::size_t m_CurrentOutfitIndex = 0;
    std::size_t m_CurrentMountIndex = 0;
    std::shared_ptr<game::TSelectOutfitDialogData> m_pDialogData;
    std::shared_ptr<TOutfitDialogDataQmlWrapper> m_pWrapper;
    std::shared_ptr<appearances::TAppearanceInstance> m_pOutfitInstance;
    std::shared_ptr<appearances::TAppearanceInstance> m_pMountInstance;
    ::shared::TLastPerTurn<std::shared_ptr<game::TSelectOutfitDialogData>> m_ShowReceived{
        [this](std::shared_ptr<game::TSelectOutfitDialogData> pDialogData)
        { showDialog(std::move(pDialogData)); }};
};

} // namespace quelm::gamewindow
