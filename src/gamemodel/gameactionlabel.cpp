/*
 * Maps an action to the translation id of its context-menu entry. Most codes are found by binary
 * search in a table of rows sorted by code. The shared-experience action is checked first, because
 * its id depends on the action's enabled flag. Codes with no row give an empty string, which
 * callers read as no label. Two codes, 31 and 46, share one id.
 */
#include "gamemodel/gameactionlabel.h"

#include "gamemodel/gameactionsetsharedexperience.h"
#include "gamemodel/gameactiontype.h"

#include <algorithm>
#include <iterator>

namespace quelm::input
{

namespace
{

// One table row: a type code and the translation id shown for it.
struct TLabelRow
{
    std::int32_t type;
    // Points at a string literal with static storage, so the pointer never dangles.
    const char* labelId;
};

// Sorted by code.
constexpr TLabelRow labelRows[] = {
    {3, "context_use"},
    {4, "context_use_with"},
    {9, "context_look"},
    {11, "context_inspect_object"},
    {12, "context_invite_to_inspect_player"},
    {13, "context_ask_to_inspect"},
    {14, "context_allow_inspect_player"},
    {15, "context_inspect_player"},
    {16, "context_revoke_inspect_player"},
    {19, "context_wrap"},
    {20, "context_unwrap"},
    {21, "context_rotate"},
    {22, "context_browsefield"},
    {23, "context_open"},
    {24, "context_open_new_window"},
    {25, "context_move_up"},
    {26, "context_attack"},
    {27, "context_stop_attack"},
    {28, "context_follow"},
    {29, "context_stop_follow"},
    {31, "context_copy_name"},
    {36, "context_message_to"},
    {37, "context_close_chat"},
    {39, "context_clear_chat"},
    {40, "context_show_server_messages"},
    {41, "context_hide_server_messages"},
    {43, "context_save_channel"},
    {44, "context_select_all"},
    {45, "context_copy_message"},
    {46, "context_copy_name"},
    {47, "context_copy_selection"},
    {49, "context_invite_to_channel"},
    {52, "context_mount"},
    {53, "context_dismount"},
    {67, "context_open_prey_dialog"},
    {68, "context_invite"},
    {69, "context_exclude"},
    {70, "context_create_mark"},
    {71, "context_edit_mark"},
    {73, "context_delete_mark"},
    {86, "context_select_outfit"},
    {90, "context_join_aggression"},
    {91, "context_invite_to_party"},
    {92, "context_join_party"},
    {93, "context_revoke_party_invitation"},
    {94, "context_pass_party_leadership"},
    {95, "context_leave_party"},
    {101, "context_add_vip"},
    {102, "context_add_player_to_vip"},
    {103, "context_remove_vip"},
    {104, "context_edit_vip"},
    {106, "context_add_vip_group"},
    {108, "context_remove_vip_group"},
    {109, "context_edit_vip_group"},
    {111, "context_sort_vip_by_name"},
    {112, "context_sort_vip_by_icon"},
    {113, "context_sort_vip_by_status"},
    {114, "context_hide_offline_vips"},
    {115, "context_show_offline_vips"},
    {116, "context_show_vip_groups"},
    {117, "context_hide_vip_groups"},
    {123, "context_trade"},
    {127, "context_report_statement"},
    {128, "context_report_name"},
    {129, "context_report_bot"},
    {131, "context_thank_player"},
    {136, "context_ignore"},
    {137, "context_unignore"},
    {140, "context_edit_guild_message"},
    {142, "context_report_coordinate"},
    {143, "context_report_typo"},
};

} // namespace

// The table must stay in ascending order of code, or lower_bound can skip rows that exist.
QString gameActionLabelId(const IGameAction& GameAction)
{
    const std::int32_t type = GameAction.getType();
    // Checked before the table because this label follows the enabled flag rather than the code
    // alone; the static_cast holds only if this code is used by no other class.
    if (type == GameActionSetSharedExperience)
    {
        // Any nonzero value counts as enabled.
        return static_cast<const TGameActionSetSharedExperience&>(GameAction).getEnabled() != 0
                   ? QStringLiteral("context_shared_exp_on")
                   : QStringLiteral("context_shared_exp_off");
    }
    // Finds the first row whose code is not below type; for type 45 this is the row {45,
    // context_copy_message}.
    const auto row =
        std::lower_bound(std::begin(labelRows), std::end(labelRows), type,
                         [](const TLabelRow& Row, std::int32_t Type) { return Row.type < Type; });
    // A miss shows either as the end of the table (type 200) or as a larger code (type 5 lands on
    // row 9).
    if (row == std::end(labelRows) || row->type != type)
    {
        // An empty QString signals that the action has no menu label.
        return QString();
    }
    // The ids are plain ASCII literals, so Latin-1 decoding keeps them unchanged.
    return QString::fromLatin1(row->labelId);
}

} // namespace quelm::input
