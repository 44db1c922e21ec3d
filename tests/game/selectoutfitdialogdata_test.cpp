/*
 * Tests how TSelectOutfitDialogData is built from a GameserverMessageOutfit. The current outfit
 * and mount are kept only when offered; otherwise the first offered one is used, or 0 when nothing
 * is offered. The colours are copied unchanged. When no mounts are offered, the mount list holds
 * one entry with id 0. Offered names pass through keptName.
 */
#include "game/selectoutfitdialogdata.h"
#include "protocol/servermessages.h"
#include "shared/keptname.h"
#include "support/hidingcharacters.h"

#include <gtest/gtest.h>

#include <vector>

using quelm::game::TSelectOutfitDialogData;
using namespace quelm::protobuf::protocol;

namespace
{

struct TOutfitCase
{
    const char* description;
    quint32 currentOutfit;
    quint32 currentAddons;
    quint32 currentMount;
    std::vector<quint32> availableOutfits;
    std::vector<quint32> availableMounts;
    quint16 expectedOutfit;
    quint8 expectedAddons;
    quint16 expectedMount;
    std::vector<quint16> expectedMountList;
};

class SelectOutfitDialogDataCases : public ::testing::TestWithParam<TOutfitCase>
{
};

// Builds a message with colours 1 to 4, the case's current outfit, addons and mount, and one entry
// per offered outfit (addons 3, name "Outfit N") and offered mount (name "Mount N").
GameserverMessageOutfit outfitMessage(const TOutfitCase& Case)
{
    GameserverMessageOutfit Message;
    Outfit* pCurrent = Message.mutable_outfit();
    pCurrent->set_outfit_id(Case.currentOutfit);
    pCurrent->set_head(1);
    pCurrent->set_torso(2);
    pCurrent->set_legs(3);
    pCurrent->set_detail(4);
    pCurrent->set_addons(Case.currentAddons);
    Message.set_mount_id(Case.currentMount);
    for (const quint32 Type : Case.availableOutfits)
    {
        AvailableOutfit* pOutfit = Message.add_available_outfits();
        pOutfit->set_outfit_id(Type);
        pOutfit->set_name("Outfit " + std::to_string(Type));
        pOutfit->set_addons(3);
    }
    for (const quint32 Mount : Case.availableMounts)
    {
        AvailableMountOutfit* pMount = Message.add_available_mounts();
        pMount->set_outfit_id(Mount);
        pMount->set_name("Mount " + std::to_string(Mount));
    }
    return Message;
}

} // namespace

TEST_P(SelectOutfitDialogDataCases, StartsWithAnOfferedOutfitAndMount)
{
    const TOutfitCase& Case = GetParam();
    const TSelectOutfitDialogData Data(outfitMessage(Case));
    EXPECT_EQ(Data.outfitType, Case.expectedOutfit);
    EXPECT_EQ(Data.addons, Case.expectedAddons);
    EXPECT_EQ(Data.mount, Case.expectedMount);
    // The colours always stay.
    EXPECT_EQ(Data.head, 1);
    EXPECT_EQ(Data.torso, 2);
    EXPECT_EQ(Data.legs, 3);
    EXPECT_EQ(Data.detail, 4);
    // Outfits get exactly one entry per offered outfit, with no extra empty entry as mounts have.
    ASSERT_EQ(Data.outfits.size(), Case.availableOutfits.size());
    std::vector<quint16> Mounts;
    for (const auto& Mount : Data.mounts)
    {
        Mounts.push_back(Mount.mount);
    }
    EXPECT_EQ(Mounts, Case.expectedMountList);
}

// Traces: 75 is not offered, so type becomes the first offered, 128, and addons reset to 0; 65536
// + 128 cut to 16 bits is 128, so it matches and addons 1 stay; mount 0 with 368 and 369 offered
// becomes 368; mount 5 with none offered becomes 0, with list {0}.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectOutfitDialogDataCases,
    ::testing::Values(
        TOutfitCase{"current outfit offered", 128, 2, 0, {128, 136}, {}, 128, 2, 0, {0}},
        TOutfitCase{"current outfit not offered", 75, 3, 0, {128, 136}, {}, 128, 0, 0, {0}},
        TOutfitCase{"nothing offered", 128, 3, 0, {}, {}, 0, 0, 0, {0}},
        TOutfitCase{"type compared in 16 bits", 65536 + 128, 1, 0, {128}, {}, 128, 1, 0, {0}},
        TOutfitCase{
            "riding a mount that is offered", 128, 0, 369, {128}, {368, 369}, 128, 0, 369, {368, 369}},
        TOutfitCase{
            "riding nothing with mounts offered", 128, 0, 0, {128}, {368, 369}, 128, 0, 368, {368, 369}},
        TOutfitCase{"riding a mount when none is offered", 128, 0, 5, {128}, {}, 128, 0, 0, {0}}));

TEST(SelectOutfitDialogDataTest, CopiesTheOfferedNamesAndAddons)
{
    GameserverMessageOutfit Message;
    AvailableOutfit* pOutfit = Message.add_available_outfits();
    pOutfit->set_outfit_id(300);
    pOutfit->set_name("Bürger");
    pOutfit->set_addons(2);
    // Only one outfit is offered and no mount, which shows how the dialog data fills in the single
    // empty mount entry.
    const TSelectOutfitDialogData Data(Message);
    ASSERT_EQ(Data.outfits.size(), 1u);
    EXPECT_EQ(Data.outfits.front().outfitType, 300);
    EXPECT_EQ(Data.outfits.front().name, QString::fromUtf8("Bürger"));
    EXPECT_EQ(Data.outfits.front().addons, 2);
    // With no mount offered, one entry is still added for choosing no mount.
    ASSERT_EQ(Data.mounts.size(), 1u);
    // Without a loaded catalogue the translation is its text id.
    EXPECT_EQ(Data.mounts.front().name, "outfit_no_mount");
}

// The dialog lays out no name of any length a server sends, and no character hides the rest.
TEST(SelectOutfitDialogDataTest, KeepsTheOfferedNamesAsNamesAreKept)
{
    // A long name made of characters that hide text, as sent by a server.
    const std::string Sent = quelm::test::longHidingNameUtf8();
    // The expected form comes from the same keptName used for names elsewhere.
    const QString Kept = ::shared::keptName(QString::fromStdString(Sent));
    GameserverMessageOutfit Message;
    // This outfit entry has no id; only its name is checked.
    Message.add_available_outfits()->set_name(Sent);
    AvailableMountOutfit* pMount = Message.add_available_mounts();
    pMount->set_outfit_id(368);
    pMount->set_name(Sent);
    const TSelectOutfitDialogData Data(Message);
    ASSERT_EQ(Data.outfits.size(), 1u);
    EXPECT_EQ(Data.outfits.front().name, Kept);
    ASSERT_EQ(Data.mounts.size(), 1u);
    EXPECT_EQ(Data.mounts.front().name, Kept);
    // The kept name is exactly MaximumNameLength long, so the sent name was cut.
    EXPECT_EQ(Kept.size(), ::shared::MaximumNameLength);
}
