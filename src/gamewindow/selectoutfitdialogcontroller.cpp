/*
 * Runs the outfit dialog. An offer passed to showDialog is stored as m_pDialogData and mirrored
 * into a QML wrapper that the dialog document edits. Changes to the wrapper's addons and colours
 * are copied back into the data and rebuild the outfit preview. The previous and next buttons step
 * through the offered outfits and mounts and rebuild their previews, and advanceAnimations moves
 * both previews along. OK reads the current indices and the wrapper's values and publishes a
 * set-outfit game action; the store buttons close the dialog and open the session's store.
 */
#include "gamewindow/selectoutfitdialogcontroller.h"

#include "appearances/appearancecategory.h"
#include "appearances/appearanceinstance.h"
#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "appearances/appearancetype.h"
#include "appearances/outfitappearanceinstance.h"
#include "appearances/outfitcolors.h"
#include "config/clientoptions.h"
#include "game/selectoutfitdialogdata.h"
#include "gamemodel/gameactionsetplayeroutfit.h"
#include "gamewindow/outfitdialogdataqmlwrapper.h"
#include "session/igamesession.h"
#include "session/playerprotocolmessagehandler.h"
#include "shared/colorrules.h"
#include "store/storeprotocolmessagehandler.h"

#include <QtCore/QDebug>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

const QUrl SelectOutfitDialogUrl(QStringLiteral("qrc:/qml/SelectOutfitDialog.qml"));

// Palette indices run from 0 to 132, each turned into a colour by shared::outfitColor.
constexpr int OutfitPaletteSize = 133;
// The outfit previews look at the player, as the character does on the map when it stands still.
constexpr quint8 PreviewDirection = 2;
constexpr int StoreServiceTypeOutfits = 3;
constexpr int StoreServiceTypeMounts = 4;

// The index after a step through a list of Count entries, wrapping at both ends.
std::size_t steppedIndex(std::size_t Index, std::size_t Count, int Step)
{
    // With an empty list the result is 0, which the show functions treat as out of range.
    if (Count == 0)
    {
        return 0;
    }
    // Only the sign of Step counts: a positive step moves one forward, zero or negative one back.
    // With Count 5, index 4 plus one gives 0, and index 0 minus one gives (0+5-1)%5 = 4.
    return Step > 0 ? (Index + 1) % Count : (Index + Count - 1) % Count;
}

// The first entry whose id matches; else the previous index while it lies in the list, else the first.
template <typename TEntries, typename TIdOf>
std::size_t matchingIndex(const TEntries& Entries, std::size_t Previous, quint32 ID, TIdOf IdOf)
{
    for (std::size_t index = 0; index < Entries.size(); ++index)
    {
        if (IdOf(Entries[index]) == ID)
        {
            return index;
        }
    }
    // For ids [10, 20, 30], ID 20 gives 1; ID 99 with Previous 2 gives 2, with Previous 5 gives 0.
    // An empty list always gives 0.
    return Previous < Entries.size() ? Previous : 0;
}

} // namespace

QVariantList outfitPaletteColors()
{
    // Built once, on the first call, and shared by every dialog after that.
    static const QVariantList Colors = []
    {
        QVariantList colors;
        for (int index = 0; index < OutfitPaletteSize; ++index)
        {
            colors.append(QVariant::fromValue(::shared::outfitColor(index)));
        }
        return colors;
    }();
    return Colors;
}

TSelectOutfitDialogController::TSelectOutfitDialogController(
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
    std::shared_ptr<config::TClientOptions> pOptions, QQmlEngine* pEngine, QQuickItem* pParentItem,
    QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_pFactory(std::move(pFactory)),
      m_pOptions(std::move(pOptions)), m_pWrapper(std::make_shared<TOutfitDialogDataQmlWrapper>())
{
    // copyBack wraps a field writer into a slot that copies the wrapper's value into the offer and
    // refreshes the preview; it does nothing until showDialog has stored an offer.
    const auto copyBack = [this](auto Write)
    {
        return [this, Write]
        {
            if (m_pDialogData)
            {
                Write(*m_pDialogData, *m_pWrapper);
                rebuildOutfitPreview();
            }
        };
    };
    using TData = game::TSelectOutfitDialogData;
    using TWrapper = TOutfitDialogDataQmlWrapper;
    // One connection per editable field: addons and the four colour parts.
    connect(m_pWrapper.get(), &TWrapper::addonsCheckedChanged, this,
            copyBack([](TData& Data, const TWrapper& Wrapper) { Data.addons = Wrapper.addonsChecked(); }));
    connect(m_pWrapper.get(), &TWrapper::headColorIndexChanged, this,
            copyBack([](TData& Data, const TWrapper& Wrapper)
                     { Data.head = static_cast<quint8>(Wrapper.headColorIndex()); }));
    connect(m_pWrapper.get(), &TWrapper::torsoColorIndexChanged, this,
            copyBack([](TData& Data, const TWrapper& Wrapper)
                     { Data.torso = static_cast<quint8>(Wrapper.torsoColorIndex()); }));
    connect(m_pWrapper.get(), &TWrapper::legsColorIndexChanged, this,
            copyBack([](TData& Data, const TWrapper& Wrapper)
                     { Data.legs = static_cast<quint8>(Wrapper.legsColorIndex()); }));
    connect(m_pWrapper.get(), &TWrapper::detailColorIndexChanged, this,
            copyBack([](TData& Data, const TWrapper& Wrapper)
                     { Data.detail = static_cast<quint8>(Wrapper.detailColorIndex()); }));
}

TSelectOutfitDialogController::~TSelectOutfitDialogController()
{
    m_Connections.disconnectAll();
    destroyDialogQuickItem();
}

void TSelectOutfitDialogController::loadDialogQuickItem()
{
    // The document is created only once; later offers reach it through the same wrapper object.
    if (dialogQuickItem() != nullptr)
    {
        return;
    }
    if (!createDialogDocument(SelectOutfitDialogUrl))
    {
        return;
    }
    dialogQuickItem()->setProperty("hsvColors", outfitPaletteColors());
    dialogQuickItem()->setProperty("dialogData",
                                   QVariant::fromValue(static_cast<QObject*>(m_pWrapper.get())));
    // Smoothing follows the antialiasing option and is off when no options were given.
    dialogQuickItem()->setProperty("clientSettingSmoothFiltering",
                                   m_pOptions && m_pOptions->graphicsOptions().antialiasing);
}

void TSelectOutfitDialogController::connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // An offer the session sent before it ended is shown as it came.
    m_ShowReceived.runIfPosted();
    m_Connections.disconnectAll();
    m_pGameSession = std::move(pGameSession);
    // Without a session or player handler, no connection is made and no offer arrives.
    const auto pHandler = m_pGameSession ? m_pGameSession->getPlayerProtocolMessageHandler() : nullptr;
    if (pHandler)
    {
        m_Connections.add(connect(pHandler.get(),
                                  &game::TPlayerProtocolMessageHandler::showSelectOutfitDialog, this,
                                  [this](std::shared_ptr<game::TSelectOutfitDialogData> pDialogData)
                                  { m_ShowReceived.post(std::move(pDialogData)); }));
    }
}

void TSelectOutfitDialogController::showDialog(std::shared_ptr<game::TSelectOutfitDialogData> pDialogData)
{
    // A null offer is ignored and the previous offer stays.
    if (!pDialogData)
    {
        return;
    }
    m_pDialogData = std::move(pDialogData);
    // The trim runs before the outfit is shown, so the enabled addons already reflect it.
    limitAddonsToAppearances();
    game::TSelectOutfitDialogData& data = *m_pDialogData;
    // When the offered type or mount is not in its list, the previous index is kept while it is
    // still in range.
    m_CurrentOutfitIndex = matchingIndex(data.outfits, m_CurrentOutfitIndex, data.outfitType,
                                         [](const auto& Outfit) { return quint32(Outfit.outfitType); });
    m_CurrentMountIndex = matchingIndex(data.mounts, m_CurrentMountIndex, data.mount,
                                        [](const auto& Mount) { return quint32(Mount.mount); });
    showCurrentOutfit();
    m_pWrapper->setHeadColorIndex(data.head);
    m_pWrapper->setTorsoColorIndex(data.torso);
    m_pWrapper->setLegsColorIndex(data.legs);
    m_pWrapper->setDetailColorIndex(data.detail);
    showCurrentMount();
    rebuildOutfitPreview();
    rebuildMountPreview();
    // The document is loaded after the wrapper is filled, so its first read sees this offer.
    loadDialogQuickItem();
    show();
}

void TSelectOutfitDialogController::limitAddonsToAppearances()
{
    if (!m_pFactory)
    {
        return;
    }
    for (auto& outfit : m_pDialogData->outfits)
    {
        try
        {
            const quint32 variants =
                m_pFactory->appearanceType(appearances::EAppearanceCategory::Outfits, outfit.outfitType)
                    .frameGroup(appearances::TAppearanceType::FrameGroupOutfitIdle)
                    .patternHeight();
            // The base look is one variant; each further one is an addon.
            if (variants >= 1 && variants <= 8)
            {
                // With 3 variants the mask is (1<<2)-1 = 0b11, keeping two addon bits; with 1
                // variant it is 0, and every addon is dropped.
                outfit.addons = static_cast<quint8>(outfit.addons & ((1u << (variants - 1)) - 1));
            }
        }
        catch (const std::exception&)
        {
            // A type without an idle group keeps the addons the server named.
        }
    }
}

void TSelectOutfitDialogController::showCurrentOutfit()
{
    const auto& outfits = m_pDialogData->outfits;
    if (m_CurrentOutfitIndex >= outfits.size())
    {
        // With no outfit at this index, the name clears and no addon can be toggled; the checked
        // addons are left as they were.
        m_pWrapper->setOutfitName(QString());
        m_pWrapper->setAddonsEnabled(0);
        return;
    }
    const auto& outfit = outfits[m_CurrentOutfitIndex];
    m_pWrapper->setOutfitName(outfit.name);
    // Checked follows what the offer wears, while enabled follows what the chosen outfit owns.
    m_pWrapper->setAddonsChecked(m_pDialogData->addons);
    m_pWrapper->setAddonsEnabled(outfit.addons);
}

void TSelectOutfitDialogController::showCurrentMount()
{
    const auto& mounts = m_pDialogData->mounts;
    m_pWrapper->setMountOutfitName(m_CurrentMountIndex < mounts.size() ? mounts[m_CurrentMountIndex].name
                                                                       : QString());
}

void TSelectOutfitDialogController::stepOutfit(int Step)
{
    if (!m_pDialogData || m_pDialogData->outfits.empty())
    {
        return;
    }
    m_CurrentOutfitIndex = steppedIndex(m_CurrentOutfitIndex, m_pDialogData->outfits.size(), Step);
    const auto& outfit = m_pDialogData->outfits[m_CurrentOutfitIndex];
    // The offer's type follows the step, so the preview rebuilt below shows the new outfit.
    m_pDialogData->outfitType = outfit.outfitType;
    // Every addon the character owns for the new outfit is worn.
    m_pDialogData->addons = outfit.addons;
    showCurrentOutfit();
    rebuildOutfitPreview();
}

void TSelectOutfitDialogController::stepMount(int Step)
{
    if (!m_pDialogData || m_pDialogData->mounts.empty())
    {
        return;
    }
    m_CurrentMountIndex = steppedIndex(m_CurrentMountIndex, m_pDialogData->mounts.size(), Step);
    m_pDialogData->mount = m_pDialogData->mounts[m_CurrentMountIndex].mount;
    showCurrentMount();
    rebuildMountPreview();
}

void TSelectOutfitDialogController::rebuildOutfitPreview()
{
    if (!m_pDialogData || !m_pFactory)
    {
        return;
    }
    const game::TSelectOutfitDialogData& data = *m_pDialogData;
    // The preview takes its colours and addons from the offer, which copyBack keeps in step with
    // the wrapper.
    m_pOutfitInstance = m_pFactory->createOutfitInstanceWithColors(
        data.outfitType, PreviewDirection,
        appearances::TOutfitColors(data.head, data.torso, data.legs, data.detail, data.addons), 0, 0);
    m_pWrapper->setOutfitSprite(appearances::TAppearanceInstanceSpriteInfoWrapper(
        m_pOutfitInstance ? m_pOutfitInstance->currentSpriteInfo() : nullptr));
}

void TSelectOutfitDialogController::rebuildMountPreview()
{
    // Mount 0 means no mount, so the preview and its sprite are cleared.
    if (!m_pDialogData || !m_pFactory || m_pDialogData->mount == 0)
    {
        m_pMountInstance.reset();
        m_pWrapper->setMountOutfitSprite(appearances::TAppearanceInstanceSpriteInfoWrapper());
        return;
    }
    m_pMountInstance = m_pFactory->createOutfitInstanceWithColors(m_pDialogData->mount, PreviewDirection,
                                                                  appearances::TOutfitColors(), 0, 0);
    m_pWrapper->setMountOutfitSprite(appearances::TAppearanceInstanceSpriteInfoWrapper(
        m_pMountInstance ? m_pMountInstance->currentSpriteInfo() : nullptr));
}

void TSelectOutfitDialogController::advanceAnimations(qint64 CurrentTimeMilliseconds)
{
    if (m_pOutfitInstance)
    {
        // The previews only move while a caller keeps passing the current time; each call
        // refreshes both sprites.
        m_pOutfitInstance->advanceAnimation(CurrentTimeMilliseconds);
        m_pWrapper->setOutfitSprite(
            appearances::TAppearanceInstanceSpriteInfoWrapper(m_pOutfitInstance->currentSpriteInfo()));
    }
    if (m_pMountInstance)
    {
        m_pMountInstance->advanceAnimation(CurrentTimeMilliseconds);
        m_pWrapper->setMountOutfitSprite(
            appearances::TAppearanceInstanceSpriteInfoWrapper(m_pMountInstance->currentSpriteInfo()));
    }
}

void TSelectOutfitDialogController::onCancelClicked()
{
    closeDialog();
}

void TSelectOutfitDialogController::onOkClicked()
{
    // The dialog closes even when there is no offer to answer.
    closeDialog();
    if (!m_pDialogData)
    {
        return;
    }
    const auto& data = *m_pDialogData;
    // Falls back to the offer's own type when the index points past the list.
    const quint16 outfitType = m_CurrentOutfitIndex < data.outfits.size()
                                   ? data.outfits[m_CurrentOutfitIndex].outfitType
                                   : data.outfitType;
    // Without an offered mount at the index, the action sends mount 0.
    const quint16 mount =
        m_CurrentMountIndex < data.mounts.size() ? data.mounts[m_CurrentMountIndex].mount : 0;
    // Colours and addons are taken from the wrapper, which holds what the player last set.
    emit publishGameAction(std::make_shared<input::TGameActionSetPlayerOutfit>(
        outfitType, static_cast<std::uint8_t>(m_pWrapper->headColorIndex()),
        static_cast<std::uint8_t>(m_pWrapper->torsoColorIndex()),
        static_cast<std::uint8_t>(m_pWrapper->legsColorIndex()),
        static_cast<std::uint8_t>(m_pWrapper->detailColorIndex()), m_pWrapper->addonsChecked(), mount));
}

void TSelectOutfitDialogController::onClickedPreviousOutfit()
{
    stepOutfit(-1);
}

void TSelectOutfitDialogController::onClickedNextOutfit()
{
    stepOutfit(1);
}

void TSelectOutfitDialogController::onClickedPreviousMountOutfit()
{
    stepMount(-1);
}

void TSelectOutfitDialogController::onClickedNextMountOutfit()
{
    stepMount(1);
}

void TSelectOutfitDialogController::onClickedOpenStoreOutfits()
{
    openStore(StoreServiceTypeOutfits);
}

void TSelectOutfitDialogController::onClickedOpenStoreMounts()
{
    openStore(StoreServiceTypeMounts);
}

void TSelectOutfitDialogController::openStore(int ServiceType)
{
    closeDialog();
    // Without a session or store handler, the dialog only closes.
    const auto pStore = m_pGameSession ? m_pGameSession->getStoreProtocolMessageHandler() : nullptr;
    if (pStore)
    {
        pStore->openStore(static_cast<store::EServiceType>(ServiceType));
    }
}

void TSelectOutfitDialogController::onControllerFinished()
{
    // Frees the document; the next loadDialogQuickItem creates a new one.
    destroyDialogQuickItem();
}

} // namespace quelm::gamewindow
