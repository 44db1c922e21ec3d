/*
 * Checks how TContainerRenderProvider turns the inventory and the open containers held in a shared
 * TContainerStorage into per-slot records, and how TContainerSlotQmlInformation republishes one
 * such record as Qt properties with change signals. The first fixture builds objects through
 * TContainerObjects and fills the storage's inventory or adds a TContainer. It then reads
 * inventorySlotData or containerViewData from a provider built on the same storage pointer. The
 * second fixture connects every change signal of a single slot object to a lambda that records the
 * property name. Each test can then compare the exact sequence of signals that one setSlotData or
 * setter call produced.
 */
#include "containerobjects.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "appearances/generatedappearances.h"
#include "container/container.h"
#include "container/containerrenderprovider.h"
#include "container/containerslotqmlinformation.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using quelm::appearances::TAppearanceInstanceSpriteInfoWrapper;
using quelm::container::TContainer;
using quelm::container::TContainerRenderProvider;
using quelm::container::TContainerSlotData;
using quelm::container::TContainerSlotQmlInformation;
using quelm::container::TContainerStorage;
namespace generated = quelm::assetgenerator::object;
using quelm::test::TContainerObjects;

// Members are initialised in declaration order, so m_pStorage must stay above m_Provider. The
// provider is constructed from that pointer and would otherwise receive an empty one.
class ContainerRenderProvider : public ::testing::Test
{
protected:
    TContainerObjects m_Objects;
    std::shared_ptr<TContainerStorage> m_pStorage = std::make_shared<TContainerStorage>();
    TContainerRenderProvider m_Provider{m_pStorage};
};

TEST_F(ContainerRenderProvider, EveryInventorySlotHasARecordAndAcceptsDrops)
{
    const auto pInventory = m_pStorage->getInventoryContainer();
    const auto pRing = m_Objects.make(generated::Ring);
    pInventory->setSlot(1, pRing);
    // stack(Coins, 37) gives a stack count of 37, which the record for slot 6 shows later as the
    // text "37".
    pInventory->setSlot(6, m_Objects.make(TContainerObjects::stack(generated::Coins, 37)));
    // The marker id comes first and the slot second: marker 4 goes on slot 6, which is what the
    // loop below expects.
    pInventory->setTutorialMarker(4, 6);

    const auto Records = m_Provider.inventorySlotData();

    // The inventory yields exactly eleven records, one per slot, whether the slot holds an object
    // or not.
    ASSERT_EQ(Records.size(), 11u);
    for (const auto& [Slot, Record] : Records)
    {
        // Only slots 1 and 6 were set. Every other slot must report no object and no sprite, yet
        // still accept drops and be updatable.
        const bool Filled = Slot == 1 || Slot == 6;
        EXPECT_EQ(Record.slotID, Slot);
        EXPECT_EQ(Record.isFilled, Filled) << Slot;
        EXPECT_EQ(Record.spriteInfo != nullptr, Filled) << Slot;
        EXPECT_TRUE(Record.acceptsDrop) << Slot;
        EXPECT_TRUE(Record.isUpdatable) << Slot;
        EXPECT_EQ(Record.tutorialMarkerID, Slot == 6 ? 4 : 0) << Slot;
    }
    // Records is keyed by slot number and its first key is 1, so there is no record for slot 0.
    EXPECT_EQ(Records.begin()->first, 1u);
    EXPECT_EQ(Records.at(1).spriteInfo, pRing->currentSpriteInfo());
    // A single ring carries no text, while the 37-coin stack shows its count.
    EXPECT_EQ(Records.at(1).text, "");
    EXPECT_EQ(Records.at(6).text, "37");
}

TEST_F(ContainerRenderProvider, OnlyStacksOfMoreThanOneShowACount)
{
    // Each case pairs an object with the text expected for it. Only stacks of two or more show
    // their number, while a stack of one, a plain object and a liquid of 5 all show nothing.
    const std::pair<quelm::protobuf::protocol::AppearanceInstance, QString> Cases[] = {
        {TContainerObjects::stack(generated::Coins, 1), ""},
        {TContainerObjects::stack(generated::Coins, 2), "2"},
        {TContainerObjects::stack(generated::Coins, 255), "255"},
        {TContainerObjects::plain(generated::Ring), ""},
        {TContainerObjects::liquid(generated::Vial, 5), ""},
    };
    const auto pInventory = m_pStorage->getInventoryContainer();
    for (const auto& [Object, Text] : Cases)
    {
        // Slot 2 is overwritten on every pass, so each check sees only the object of the current
        // case.
        pInventory->setSlot(2, m_Objects.make(Object));
        EXPECT_EQ(m_Provider.inventorySlotData().at(2).text, Text);
    }
}

TEST_F(ContainerRenderProvider, AContainerAlwaysShowsCapacitySlots)
{
    // The expected 3 pages and current page 3 agree with a total of 19 objects over 8 slots and a
    // first index of 16. Nineteen over eight rounds up to 3 pages, and 16 / 8 + 1 puts this view
    // on page 3. The slots are then numbered 16 to 23.
    auto pContainer = std::make_shared<TContainer>(5, m_Objects.make(generated::Chest), "old chest", 8, true,
                                                   false, true, 19, 16);
    // The three stacks occupy the first three of the eight slots, and only the middle one, 12, is
    // large enough to show a count.
    for (const quint32 Count : {1u, 12u, 3u})
    {
        pContainer->appendObject(m_Objects.make(TContainerObjects::stack(generated::Coins, Count)));
    }
    // Marker 9 goes on slot 17, which is the second slot of this page because slot numbers start
    // at 16.
    pContainer->setTutorialMarker(9, 17);
    m_pStorage->addContainer(pContainer);

    // The second argument comes back as isNewContainer, as the last check with false confirms.
    const auto View = m_Provider.containerViewData(5, true);

    ASSERT_TRUE(View);
    // The caption is returned with each word capitalised.
    EXPECT_EQ(View->caption, "Old Chest");
    EXPECT_EQ(View->numberOfPages, 3u);
    EXPECT_EQ(View->currentPage, 3u);
    EXPECT_EQ(View->numberOfContainerSlots, 8u);
    EXPECT_EQ(View->numberOfFilledContainerSlots, 3u);
    EXPECT_TRUE(View->hasParent);
    EXPECT_FALSE(View->isUpdatable);
    EXPECT_TRUE(View->isNewContainer);
    EXPECT_EQ(View->iconSpriteInfo, pContainer->getAppearanceInstance()->currentSpriteInfo());
    // The view always lists as many records as the capacity, eight here, although only three slots
    // hold objects.
    ASSERT_EQ(View->containerSlots.size(), 8u);
    for (quint32 Index = 0; Index < 8; ++Index)
    {
        const TContainerSlotData& Record = View->containerSlots[Index];
        const bool Filled = Index < 3;
        EXPECT_EQ(Record.slotID, 16 + Index);
        // For container slots acceptsDrop follows whether an object is present. isFilled stays
        // false even for occupied slots, unlike the inventory records above.
        EXPECT_EQ(Record.acceptsDrop, Filled) << Index;
        EXPECT_EQ(Record.spriteInfo != nullptr, Filled) << Index;
        EXPECT_FALSE(Record.isFilled) << Index;
        EXPECT_FALSE(Record.isUpdatable) << Index;
        EXPECT_EQ(Record.tutorialMarkerID, Index == 1 ? 9 : 0) << Index;
    }
    EXPECT_EQ(View->containerSlots[1].text, "12");
    EXPECT_FALSE(m_Provider.containerViewData(5, false)->isNewContainer);
}

TEST_F(ContainerRenderProvider, AContainerThatIsNotOpenHasNoView)
{
    // No container with id 3 was ever added, so the provider returns an empty result instead of a
    // view.
    EXPECT_FALSE(m_Provider.containerViewData(3, false));
}

class ContainerSlotQmlInformation : public ::testing::Test
{
protected:
    ContainerSlotQmlInformation()
    {
        using T = TContainerSlotQmlInformation;
        // Pairs each change signal with the name recorded when it fires; tests compare these names
        // rather than signal pointers.
        const std::pair<void (T::*)(), const char*> Signals[] = {
            {&T::slotIDChanged, "slotID"},
            {&T::textChanged, "text"},
            {&T::appearanceInstanceSpriteInfoWrapperChanged, "spriteInfo"},
            {&T::acceptsDropChanged, "acceptsDrop"},
            {&T::backgroundImageChanged, "backgroundImage"},
            {&T::isUpdatableChanged, "isUpdatable"},
            {&T::tutorialMarkerIDChanged, "tutorialMarkerID"},
        };
        for (const auto& [Signal, Name] : Signals)
        {
            // Name = Name copies the string pointer into the lambda because C++17 does not let a
            // lambda capture a structured binding directly.
            QObject::connect(&m_Slot, Signal, [this, Name = Name] { m_Emitted.push_back(Name); });
        }
    }

    // The change signals that one setSlotData emits, in order.
    std::vector<std::string> emittedBy(const TContainerSlotData& Data)
    {
        // Emissions left over from earlier calls are dropped so the result covers only this one
        // setSlotData.
        m_Emitted.clear();
        m_Slot.setSlotData(Data);
        return m_Emitted;
    }

    TContainerObjects m_Objects;
    TContainerSlotQmlInformation m_Slot;
    std::vector<std::string> m_Emitted;
};

TEST_F(ContainerSlotQmlInformation, StartsEmpty)
{
    // A fresh slot holds zeros, empty strings, false flags and an invalid sprite-info variant.
    EXPECT_EQ(m_Slot.slotID(), 0u);
    EXPECT_FALSE(m_Slot.appearanceInstanceSpriteInfo().isValid());
    EXPECT_EQ(m_Slot.text(), "");
    EXPECT_FALSE(m_Slot.acceptsDrop());
    EXPECT_FALSE(m_Slot.isUpdatable());
    EXPECT_EQ(m_Slot.backgroundImage(), "");
    EXPECT_EQ(m_Slot.tutorialMarkerID(), 0);
}

TEST_F(ContainerSlotQmlInformation, AnnouncesOnlyWhatChanged)
{
    TContainerSlotData Full;
    Full.slotID = 4;
    Full.spriteInfo = m_Objects.make(generated::Ring)->currentSpriteInfo();
    Full.text = "12";
    Full.acceptsDrop = true;
    Full.isFilled = true;
    Full.isUpdatable = true;
    Full.tutorialMarkerID = 3;
    // Filling every field from the empty start emits one signal per changed property. Text comes
    // first and slotID second, and the expected vector pins that order.
    EXPECT_EQ(emittedBy(Full), (std::vector<std::string>{"text", "slotID", "spriteInfo", "acceptsDrop",
                                                         "isUpdatable", "tutorialMarkerID"}));
    // Applying identical data a second time emits nothing.
    EXPECT_EQ(emittedBy(Full), std::vector<std::string>{});

    // Another sprite info of the same picture is no change; a different picture is.
    TContainerSlotData SamePicture = Full;
    SamePicture.spriteInfo =
        quelm::test::separateSpriteInfoLike(m_Objects.make(generated::Ring)->currentSpriteInfo());
    // This guard makes the next check meaningful: the pointers differ, so an empty result shows
    // the comparison is made by picture, not by pointer.
    ASSERT_NE(SamePicture.spriteInfo, Full.spriteInfo);
    EXPECT_EQ(emittedBy(SamePicture), std::vector<std::string>{});
    TContainerSlotData OtherPicture = Full;
    OtherPicture.spriteInfo = m_Objects.make(generated::Table)->currentSpriteInfo();
    EXPECT_EQ(emittedBy(OtherPicture), std::vector<std::string>{"spriteInfo"});

    TContainerSlotData NotFilled = OtherPicture;
    // isFilled has no change signal of its own. The call emits nothing, yet the check below shows
    // the stored record took the new false value.
    NotFilled.isFilled = false;
    EXPECT_EQ(emittedBy(NotFilled), std::vector<std::string>{});
    EXPECT_FALSE(m_Slot.slotData().isFilled);

    // Returning to default data emits the same six signals in the same order as the first fill.
    EXPECT_EQ(emittedBy(TContainerSlotData()),
              (std::vector<std::string>{"text", "slotID", "spriteInfo", "acceptsDrop", "isUpdatable",
                                        "tutorialMarkerID"}));
}

TEST_F(ContainerSlotQmlInformation, HandsTheSpriteInfoToQmlInAWrapper)
{
    TContainerSlotData Data;
    Data.spriteInfo = m_Objects.make(generated::Ring)->currentSpriteInfo();
    m_Slot.setSlotData(Data);

    // The property system hands the sprite info over as a shared pointer to a wrapper that holds
    // the very sprite info set above.
    const QVariant Property = m_Slot.property("appearanceInstanceSpriteInfo");
    const auto pWrapper = Property.value<std::shared_ptr<TAppearanceInstanceSpriteInfoWrapper>>();
    ASSERT_TRUE(pWrapper);
    EXPECT_EQ(pWrapper->getSpriteInfo(), Data.spriteInfo);
    // slotID stays 0 because Data left it at its default.
    EXPECT_EQ(m_Slot.property("slotID").toUInt(), 0u);
}

TEST_F(ContainerSlotQmlInformation, BackgroundImageChangesOnlyWhenDifferent)
{
    // m_Emitted has not been cleared in this test, and it was empty after construction, so it
    // holds exactly what these two calls emit.
    m_Slot.setBackgroundImage("/images/inventory-head.png");
    m_Slot.setBackgroundImage("/images/inventory-head.png");
    EXPECT_EQ(m_Emitted, std::vector<std::string>{"backgroundImage"});
    EXPECT_EQ(m_Slot.property("backgroundImage").toString(), "/images/inventory-head.png");
}

TEST_F(ContainerSlotQmlInformation, IsKnownToQmlByItsPointerTypeName)
{
    // Registration happens first so that the lookup by type name can find this pointer type.
    TContainerSlotQmlInformation::registerMetaType();
    const int Type = QMetaType::type("quelm::container::TContainerSlotQmlInformation*");
    ASSERT_NE(Type, QMetaType::UnknownType);
    // A variant built from the pointer carries the same user type id as the lookup by name.
    const QVariant Value = QVariant::fromValue(&m_Slot);
    EXPECT_EQ(Value.userType(), Type);
}

} // namespace
