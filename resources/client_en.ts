<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="startscreen_please_wait_caption">
        <source>Please Wait</source>
        <translation>Please Wait</translation>
    </message>
    <message id="startscreen_please_wait_description">
        <source>Loading the client</source>
        <translation>Loading the client</translation>
    </message>
    <message id="manage_account">
        <source>Manage Account</source>
        <translation>Manage Account</translation>
    </message>
    <message id="manage_clients">
        <source>Manage Clients</source>
        <translation>Manage Clients</translation>
    </message>
    <message id="options">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="quit">
        <source>Exit Client</source>
        <translation>Exit Client</translation>
    </message>
    <message id="message_of_the_day">
        <source>Message of the Day</source>
        <translation>Message of the Day</translation>
    </message>
    <message id="account_name">
        <source>Account Name:</source>
        <translation>Account Name:</translation>
    </message>
    <message id="password">
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message id="recover_account">
        <source>Lost your account or password?</source>
        <translation>Lost your account or password?</translation>
    </message>
    <message id="create_account">
        <source>Create a new account</source>
        <translation>Create a new account</translation>
    </message>
    <message id="login">
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message id="renderer_auto">
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message id="renderer_opengl">
        <source>OpenGL</source>
        <translation>OpenGL</translation>
    </message>
    <message id="renderer_opengl_emulator">
        <source>OpenGL (software rasteriser)</source>
        <translation>OpenGL (software rasteriser)</translation>
    </message>
    <message id="renderer_software">
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message id="renderer_anglev1">
        <source>ANGLE (version 1)</source>
        <translation>ANGLE (version 1)</translation>
    </message>
    <message id="renderer_anglev2">
        <source>ANGLE</source>
        <translation>ANGLE</translation>
    </message>
    <message id="dummy_unknown">
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="options_write_error">
        <source>The options could not be saved: %1</source>
        <translation>The options could not be saved: %1</translation>
    </message>
    <message id="configuration_invalid_caption">
        <source>Invalid Configuration</source>
        <translation>Invalid Configuration</translation>
    </message>
    <message id="configuration_invalid">
        <source>Your options could not be loaded. The client starts with the default options.</source>
        <translation>Your options could not be loaded. The client starts with the default options.</translation>
    </message>
    <message id="keep_renderer_after_restart">
        <source>The client was restarted with the renderer %1. Do you want to keep it?</source>
        <translation>The client was restarted with the renderer %1. Do you want to keep it?</translation>
    </message>
    <message id="quest_line_completed">
        <source>%1 (completed)</source>
        <translation>%1 (completed)</translation>
    </message>
    <message id="imbuing_clear_button_tooltip">
        <source>Remove the imbuement from this slot for the gold shown below.</source>
        <translation>Remove the imbuement from this slot for the gold shown below.</translation>
    </message>
    <message id="imbuing_confirm_clearing_text">
        <source>Pay %1 gold to remove %2 from this slot?</source>
        <translation>Pay %1 gold to remove %2 from this slot?</translation>
    </message>
    <message id="imbuing_confirm_clearing_title">
        <source>Remove the Imbuement</source>
        <translation>Remove the Imbuement</translation>
    </message>
    <message id="imbuing_confirm_imbuing_text">
        <source>Imbue %1 with a success chance of %2% for %3 gold?</source>
        <translation>Imbue %1 with a success chance of %2% for %3 gold?</translation>
    </message>
    <message id="imbuing_confirm_imbuing_title">
        <source>Imbue the Item</source>
        <translation>Imbue the Item</translation>
    </message>
    <message id="imbuing_dialog_caption">
        <source>Imbue Item</source>
        <translation>Imbue Item</translation>
    </message>
    <message id="imbuing_imbue_button_tooltip">
        <source>Imbue the slot. You need the gold, the astral sources and, for some imbuements, a premium account.</source>
        <translation>Imbue the slot. You need the gold, the astral sources and, for some imbuements, a premium account.</translation>
    </message>
    <message id="imbuing_item_empty_slot_caption">
        <source>Choose an Imbuement</source>
        <translation>Choose an Imbuement</translation>
    </message>
    <message id="imbuing_item_existing_slot_caption">
        <source>Imbued with %1</source>
        <translation>Imbued with %1</translation>
    </message>
    <message id="imbuing_item_information_caption">
        <source>Item and Slots</source>
        <translation>Item and Slots</translation>
    </message>
    <message id="imbuing_nothing_available">
        <source>No imbuement can be applied to this slot.</source>
        <translation>No imbuement can be applied to this slot.</translation>
    </message>
    <message id="imbuing_premium_mark">
        <source> (Premium)</source>
        <translation> (Premium)</translation>
    </message>
    <message id="imbuing_protection_charm_tooltip">
        <source>Pay for protection and the imbuement cannot fail.</source>
        <translation>Pay for protection and the imbuement cannot fail.</translation>
    </message>
    <message id="imbuing_remove_imbuement">
        <source>Remove imbuement</source>
        <translation>Remove imbuement</translation>
    </message>
    <message id="imbuing_required_materials">
        <source>Required astral sources</source>
        <translation>Required astral sources</translation>
    </message>
    <message id="imbuing_success_rate">
        <source>Success rate:</source>
        <translation>Success rate:</translation>
    </message>
    <message id="imbuing_select_slot">
        <source>Select a slot:</source>
        <translation>Select a slot:</translation>
    </message>
    <message id="imbuing_time_available_slot_tooltip">
        <source>An imbuement slot of this item.</source>
        <translation>An imbuement slot of this item.</translation>
    </message>
    <message id="imbuing_time_locked_slot_tooltip">
        <source>This item has no more imbuement slots.</source>
        <translation>This item has no more imbuement slots.</translation>
    </message>
    <message id="imbuing_time_premium_available_tooltip">
        <source>Your premium account allows this imbuement.</source>
        <translation>Your premium account allows this imbuement.</translation>
    </message>
    <message id="imbuing_time_premium_only_tooltip">
        <source>Only a premium account can apply this imbuement. Click to get premium time in the shop.</source>
        <translation>Only a premium account can apply this imbuement. Click to get premium time in the shop.</translation>
    </message>
    <message id="imbuing_time_remaining">
        <source>Time remaining</source>
        <translation>Time remaining</translation>
    </message>
    <message id="imbuing_time_remaining_tooltip">
        <source>The imbuement lasts this many hours and minutes more.</source>
        <translation>The imbuement lasts this many hours and minutes more.</translation>
    </message>
    <message id="imbuing_time_resource_available_tooltip">
        <source>You carry enough %1.</source>
        <translation>You carry enough %1.</translation>
    </message>
    <message id="imbuing_time_resource_unavailable_tooltip">
        <source>You do not carry enough %1.</source>
        <translation>You do not carry enough %1.</translation>
    </message>
    <message id="imbuing_resource_count">
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message id="market_message_caption">
        <source>Market</source>
        <translation>Market</translation>
    </message>
    <message id="market_buy_offers_nocount">
        <source>Buy Offers:</source>
        <translation>Buy Offers:</translation>
    </message>
    <message id="market_sell_offers_nocount">
        <source>Sell Offers:</source>
        <translation>Sell Offers:</translation>
    </message>
    <message id="market_piece_price">
        <source>Piece Price:</source>
        <translation>Piece Price:</translation>
    </message>
    <message id="market_fee">
        <source>Fee: %1</source>
        <translation>Fee: %1</translation>
    </message>
    <message id="market">
        <source>Market</source>
        <translation>Market</translation>
    </message>
    <message id="market_my_offers">
        <source>My Offers</source>
        <translation>My Offers</translation>
    </message>
    <message id="market_offer_history">
        <source>Offer History</source>
        <translation>Offer History</translation>
    </message>
    <message id="market_offers_button">
        <source>Offers</source>
        <translation>Offers</translation>
    </message>
    <message id="market_details_button">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="market_current_offers_button">
        <source>Current Offers</source>
        <translation>Current Offers</translation>
    </message>
    <message id="market_categories">
        <source>Categories:</source>
        <translation>Categories:</translation>
    </message>
    <message id="market_object_types">
        <source>Items:</source>
        <translation>Items:</translation>
    </message>
    <message id="market_search">
        <source>Search:</source>
        <translation>Search:</translation>
    </message>
    <message id="market_gold">
        <source>Gold: </source>
        <translation>Gold: </translation>
    </message>
    <message id="market_coins">
        <source>Coins: %1</source>
        <translation>Coins: %1</translation>
    </message>
    <message id="market_coins_updating">
        <source> (updating)</source>
        <translation> (updating)</translation>
    </message>
    <message id="market_level_filter_button">
        <source>Lvl</source>
        <translation>Lvl</translation>
    </message>
    <message id="market_level_filter_tooltip">
        <source>Show only items your level allows</source>
        <translation>Show only items your level allows</translation>
    </message>
    <message id="market_vocation_filter_button">
        <source>Voc</source>
        <translation>Voc</translation>
    </message>
    <message id="market_vocation_filter_tooltip">
        <source>Show only items your vocation may use</source>
        <translation>Show only items your vocation may use</translation>
    </message>
    <message id="market_onehand_filter_button">
        <source>1H</source>
        <translation>1H</translation>
    </message>
    <message id="market_onehand_filter_tooltip">
        <source>Show only one-handed weapons</source>
        <translation>Show only one-handed weapons</translation>
    </message>
    <message id="market_twohand_filter_button">
        <source>2H</source>
        <translation>2H</translation>
    </message>
    <message id="market_twohand_filter_tooltip">
        <source>Show only two-handed weapons</source>
        <translation>Show only two-handed weapons</translation>
    </message>
    <message id="market_bidder_name_header">
        <source>Bidder</source>
        <translation>Bidder</translation>
    </message>
    <message id="market_amount_header">
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message id="market_piece_price_header">
        <source>Piece Price</source>
        <translation>Piece Price</translation>
    </message>
    <message id="market_total_price_header">
        <source>Total Price</source>
        <translation>Total Price</translation>
    </message>
    <message id="market_ends_at_header">
        <source>Ends at</source>
        <translation>Ends at</translation>
    </message>
    <message id="market_ended_at_header">
        <source>Ended at</source>
        <translation>Ended at</translation>
    </message>
    <message id="market_status_header">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="market_item_name_header">
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message id="market_create_amount">
        <source>Amount: %1</source>
        <translation>Amount: %1</translation>
    </message>
    <message id="accept">
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message id="market_total_offer_value">
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message id="market_total_offer_gold">
        <source>gold</source>
        <translation>gold</translation>
    </message>
    <message id="market_create_offer">
        <source>Create Offer:</source>
        <translation>Create Offer:</translation>
    </message>
    <message id="market_anonymous_offer">
        <source>Anon.</source>
        <translation>Anon.</translation>
    </message>
    <message id="market_anonymous_offer_tooltip">
        <source>Hide your name in the offer</source>
        <translation>Hide your name in the offer</translation>
    </message>
    <message id="market_create_offer_button">
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message id="market_sell_button">
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
    <message id="market_sell_button_tooltip">
        <source>Offer the item for sale</source>
        <translation>Offer the item for sale</translation>
    </message>
    <message id="market_buy_button">
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message id="market_buy_button_tooltip">
        <source>Offer to buy the item</source>
        <translation>Offer to buy the item</translation>
    </message>
    <message id="market_details">
        <source>Details:</source>
        <translation>Details:</translation>
    </message>
    <message id="market_statistics">
        <source>Statistics:</source>
        <translation>Statistics:</translation>
    </message>
    <message id="market_sell_offers">
        <source>Sell Offers: %1</source>
        <translation>Sell Offers: %1</translation>
    </message>
    <message id="market_buy_offers">
        <source>Buy Offers: %1</source>
        <translation>Buy Offers: %1</translation>
    </message>
    <message id="market_category_armors">
        <source>Armors</source>
        <translation>Armors</translation>
    </message>
    <message id="market_category_amulets">
        <source>Amulets</source>
        <translation>Amulets</translation>
    </message>
    <message id="market_category_boots">
        <source>Boots</source>
        <translation>Boots</translation>
    </message>
    <message id="market_category_containers">
        <source>Containers</source>
        <translation>Containers</translation>
    </message>
    <message id="market_category_decoration">
        <source>Decoration</source>
        <translation>Decoration</translation>
    </message>
    <message id="market_category_food">
        <source>Food</source>
        <translation>Food</translation>
    </message>
    <message id="market_category_helmets">
        <source>Helmets and Hats</source>
        <translation>Helmets and Hats</translation>
    </message>
    <message id="market_category_legs">
        <source>Legs</source>
        <translation>Legs</translation>
    </message>
    <message id="market_category_others">
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message id="market_category_potions">
        <source>Potions</source>
        <translation>Potions</translation>
    </message>
    <message id="market_category_rings">
        <source>Rings</source>
        <translation>Rings</translation>
    </message>
    <message id="market_category_runes">
        <source>Runes</source>
        <translation>Runes</translation>
    </message>
    <message id="market_category_shields">
        <source>Shields</source>
        <translation>Shields</translation>
    </message>
    <message id="market_category_tools">
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message id="market_category_valuables">
        <source>Valuables</source>
        <translation>Valuables</translation>
    </message>
    <message id="market_category_ammo">
        <source>Ammunition</source>
        <translation>Ammunition</translation>
    </message>
    <message id="market_category_axes">
        <source>Axes</source>
        <translation>Axes</translation>
    </message>
    <message id="market_category_clubs">
        <source>Clubs</source>
        <translation>Clubs</translation>
    </message>
    <message id="market_category_distanceweapons">
        <source>Distance Weapons</source>
        <translation>Distance Weapons</translation>
    </message>
    <message id="market_category_swords">
        <source>Swords</source>
        <translation>Swords</translation>
    </message>
    <message id="market_category_wands">
        <source>Wands</source>
        <translation>Wands</translation>
    </message>
    <message id="market_category_premiumscrolls">
        <source>Premium Scrolls</source>
        <translation>Premium Scrolls</translation>
    </message>
    <message id="market_category_quelmcoins">
        <source>Coins</source>
        <translation>Coins</translation>
    </message>
    <message id="market_category_all_weapons">
        <source>Weapons: All</source>
        <translation>Weapons: All</translation>
    </message>
    <message id="market_category_unknown">
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="market_stats_armor">
        <source>Armor: %1</source>
        <translation>Armor: %1</translation>
    </message>
    <message id="market_stats_attack">
        <source>Attack: %1</source>
        <translation>Attack: %1</translation>
    </message>
    <message id="market_stats_capacity">
        <source>Capacity: %1</source>
        <translation>Capacity: %1</translation>
    </message>
    <message id="market_stats_defence">
        <source>Defence: %1</source>
        <translation>Defence: %1</translation>
    </message>
    <message id="market_stats_description">
        <source>Description: %1</source>
        <translation>Description: %1</translation>
    </message>
    <message id="market_stats_expires_after">
        <source>Expires after: %1</source>
        <translation>Expires after: %1</translation>
    </message>
    <message id="market_stats_protection">
        <source>Protection: %1</source>
        <translation>Protection: %1</translation>
    </message>
    <message id="market_stats_minimum_level">
        <source>Minimum level: %1</source>
        <translation>Minimum level: %1</translation>
    </message>
    <message id="market_stats_minimum_magic_level">
        <source>Minimum magic level: %1</source>
        <translation>Minimum magic level: %1</translation>
    </message>
    <message id="market_stats_professions">
        <source>Professions: %1</source>
        <translation>Professions: %1</translation>
    </message>
    <message id="market_stats_spell">
        <source>Spell: %1</source>
        <translation>Spell: %1</translation>
    </message>
    <message id="market_stats_skill_boost">
        <source>Skill boost: %1</source>
        <translation>Skill boost: %1</translation>
    </message>
    <message id="market_stats_charges">
        <source>Charges: %1</source>
        <translation>Charges: %1</translation>
    </message>
    <message id="market_stats_weapon_type">
        <source>Weapon type: %1</source>
        <translation>Weapon type: %1</translation>
    </message>
    <message id="market_stats_weight">
        <source>Weight: %1</source>
        <translation>Weight: %1</translation>
    </message>
    <message id="market_stats_imbuement_slots">
        <source>Imbuement slots: %1</source>
        <translation>Imbuement slots: %1</translation>
    </message>
    <message id="market_stats_number_of_transactions">
        <source>Number of transactions: %1</source>
        <translation>Number of transactions: %1</translation>
    </message>
    <message id="market_stats_highest_price">
        <source>Highest price: %1</source>
        <translation>Highest price: %1</translation>
    </message>
    <message id="market_stats_average_price">
        <source>Average price: %1</source>
        <translation>Average price: %1</translation>
    </message>
    <message id="market_stats_lowest_price">
        <source>Lowest price: %1</source>
        <translation>Lowest price: %1</translation>
    </message>
    <message id="market_status_active">
        <source>active</source>
        <translation>active</translation>
    </message>
    <message id="market_status_bought">
        <source>bought</source>
        <translation>bought</translation>
    </message>
    <message id="market_status_canceled">
        <source>cancelled</source>
        <translation>cancelled</translation>
    </message>
    <message id="market_status_expired">
        <source>expired</source>
        <translation>expired</translation>
    </message>
    <message id="market_status_sold">
        <source>sold</source>
        <translation>sold</translation>
    </message>
    <message id="npc_trade_item_price_and_weight">
        <source>%1 gold, %2 oz</source>
        <translation>%1 gold, %2 oz</translation>
    </message>
    <message id="npc_trade_caption">
        <source>Trade</source>
        <translation>Trade</translation>
    </message>
    <message id="npc_trade_buy">
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message id="npc_trade_buy_tooltip">
        <source>Show what the trader sells</source>
        <translation>Show what the trader sells</translation>
    </message>
    <message id="npc_trade_buy_checked_tooltip">
        <source>You see what the trader sells</source>
        <translation>You see what the trader sells</translation>
    </message>
    <message id="npc_trade_sell">
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
    <message id="npc_trade_sell_tooltip">
        <source>Show what the trader buys</source>
        <translation>Show what the trader buys</translation>
    </message>
    <message id="npc_trade_sell_checked_tooltip">
        <source>You see what the trader buys</source>
        <translation>You see what the trader buys</translation>
    </message>
    <message id="npc_trade_amount">
        <source>Amount:</source>
        <translation>Amount:</translation>
    </message>
    <message id="npc_trade_price">
        <source>Price:</source>
        <translation>Price:</translation>
    </message>
    <message id="npc_trade_money">
        <source>Money:</source>
        <translation>Money:</translation>
    </message>
    <message id="gold_balance_tooltip">
        <source>Carried: %1, bank: %2</source>
        <translation>Carried: %1, bank: %2</translation>
    </message>
    <message id="npc_trade_select_goods_to_buy_tooltip">
        <source>Choose the goods you want to buy</source>
        <translation>Choose the goods you want to buy</translation>
    </message>
    <message id="npc_trade_select_goods_to_sell_tooltip">
        <source>Choose the goods you want to sell</source>
        <translation>Choose the goods you want to sell</translation>
    </message>
    <message id="npc_trade_ok_buy_tooltip">
        <source>Buy %1 x %2 for %3 gold</source>
        <translation>Buy %1 x %2 for %3 gold</translation>
    </message>
    <message id="npc_trade_ok_sell_tooltip">
        <source>Sell %1 x %2 for %3 gold</source>
        <translation>Sell %1 x %2 for %3 gold</translation>
    </message>
    <message id="npc_trade_lenshelp_caption">
        <source>Trade</source>
        <translation>Trade</translation>
    </message>
    <message id="npc_trade_lenshelp">
        <source>Buy goods from the trader or sell yours: choose a good, the amount, then OK.</source>
        <translation>Buy goods from the trader or sell yours: choose a good, the amount, then OK.</translation>
    </message>
    <message id="npc_trade_sort_name">
        <source>Sort by Name</source>
        <translation>Sort by Name</translation>
    </message>
    <message id="npc_trade_sort_price">
        <source>Sort by Price</source>
        <translation>Sort by Price</translation>
    </message>
    <message id="npc_trade_sort_weight">
        <source>Sort by Weight</source>
        <translation>Sort by Weight</translation>
    </message>
    <message id="npc_trade_sort_amount">
        <source>Sort by Amount</source>
        <translation>Sort by Amount</translation>
    </message>
    <message id="npc_trade_buy_backpacks">
        <source>Buy in Shopping Bags</source>
        <translation>Buy in Shopping Bags</translation>
    </message>
    <message id="npc_trade_ignore_capacity">
        <source>Ignore Capacity</source>
        <translation>Ignore Capacity</translation>
    </message>
    <message id="npc_trade_sell_equipped">
        <source>Sell Equipped Objects</source>
        <translation>Sell Equipped Objects</translation>
    </message>
    <message id="player_trade_select_player_to_trade">
        <source>Select a player to trade with.</source>
        <translation>Select a player to trade with.</translation>
    </message>
    <message id="player_trade_caption">
        <source>Trade</source>
        <translation>Trade</translation>
    </message>
    <message id="player_trade_accept">
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message id="player_trade_accept_tooltip">
        <source>Accept the trade as it stands</source>
        <translation>Accept the trade as it stands</translation>
    </message>
    <message id="player_trade_wait_for_offer">
        <source>Wait for a counter offer</source>
        <translation>Wait for a counter offer</translation>
    </message>
    <message id="player_trade_wait_for_partner">
        <source>Wait for the other player to accept</source>
        <translation>Wait for the other player to accept</translation>
    </message>
    <message id="player_trade_reject">
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message id="player_trade_reject_tooltip">
        <source>Reject the trade</source>
        <translation>Reject the trade</translation>
    </message>
    <message id="player_trade_cancel_tooltip">
        <source>Cancel the trade</source>
        <translation>Cancel the trade</translation>
    </message>
    <message id="player_trade_lenshelp_caption">
        <source>Trade</source>
        <translation>Trade</translation>
    </message>
    <message id="player_trade_lenshelp">
        <source>Your offer is on the left, the other player's on the right. The trade happens when both accept.</source>
        <translation>Your offer is on the left, the other player's on the right. The trade happens when both accept.</translation>
    </message>
    <message id="store_coin_amount">
        <source>%1 Coin</source>
        <translation>%1 Coin</translation>
    </message>
    <message id="store_coin_amount_plural">
        <source>%1 Coins</source>
        <translation>%1 Coins</translation>
    </message>
    <message id="store_offer_sale_description">
        <source>On sale until %1 (%2 left): now %3 instead of %5, you save %4%.

%6</source>
        <translation>On sale until %1 (%2 left): now %3 instead of %5, you save %4%.

%6</translation>
    </message>
    <message id="store_offer_sale_short">
        <source>-%1% (%2 left)</source>
        <translation>-%1% (%2 left)</translation>
    </message>
    <message id="store_offer_sale_timed_day">
        <source>%1 day</source>
        <translation>%1 day</translation>
    </message>
    <message id="store_offer_sale_timed_day_plural">
        <source>%1 days</source>
        <translation>%1 days</translation>
    </message>
    <message id="store_offer_sale_timed_hour">
        <source>%1 hour</source>
        <translation>%1 hour</translation>
    </message>
    <message id="store_offer_sale_timed_hour_plural">
        <source>%1 hours</source>
        <translation>%1 hours</translation>
    </message>
    <message id="store_offer_sale_timed_minutes">
        <source>less than an hour</source>
        <translation>less than an hour</translation>
    </message>
    <message id="store_transaction_gift">
        <source>Gift</source>
        <translation>Gift</translation>
    </message>
    <message id="store_transaction_refund">
        <source>Refund</source>
        <translation>Refund</translation>
    </message>
    <message id="ok">
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="yes">
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message id="no">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="abort">
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message id="info">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="warning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="please_wait">
        <source>Please wait ...</source>
        <translation>Please wait ...</translation>
    </message>
    <message id="restart">
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message id="default_motd">
        <source>Welcome! No message of the day is available at the moment.</source>
        <translation>Welcome! No message of the day is available at the moment.</translation>
    </message>
    <message id="time_second">
        <source>%1 second</source>
        <translation>%1 second</translation>
    </message>
    <message id="time_seconds_plural">
        <source>%1 seconds</source>
        <translation>%1 seconds</translation>
    </message>
    <message id="time_minutes">
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message id="characterselection_caption">
        <source>Select Character</source>
        <translation>Select Character</translation>
    </message>
    <message id="characterselection_status_frozen">
        <source>Frozen Account</source>
        <translation>Frozen Account</translation>
    </message>
    <message id="characterselection_status_suspended">
        <source>Suspended Account</source>
        <translation>Suspended Account</translation>
    </message>
    <message id="characterselection_status_free">
        <source>Free Account</source>
        <translation>Free Account</translation>
    </message>
    <message id="characterselection_status_free_premium">
        <source>Free Premium Account</source>
        <translation>Free Premium Account</translation>
    </message>
    <message id="characterselection_status_premium">
        <source>Premium Account</source>
        <translation>Premium Account</translation>
    </message>
    <message id="characterselection_status_premiumtime">
        <source>%1 day left</source>
        <translation>%1 day left</translation>
    </message>
    <message id="characterselection_status_premiumtime_plural">
        <source>%1 days left</source>
        <translation>%1 days left</translation>
    </message>
    <message id="characterselection_preview_world">
        <source>%1 (Preview)</source>
        <translation>%1 (Preview)</translation>
    </message>
    <message id="characterselection_use_ddos_protection">
        <source>Use the protected connection</source>
        <translation>Use the protected connection</translation>
    </message>
    <message id="characterselection_use_ddos_protection_tooltip">
        <source>The game server is reached through a protected network route.</source>
        <translation>The game server is reached through a protected network route.</translation>
    </message>
    <message id="characterselection_use_ddos_protection_disabled_tooltip">
        <source>The game server is reached directly, without the protected network route.</source>
        <translation>The game server is reached directly, without the protected network route.</translation>
    </message>
    <message id="characterselection_accountstatus_caption">
        <source>Account Status:</source>
        <translation>Account Status:</translation>
    </message>
    <message id="get_premium">
        <source>Get Premium</source>
        <translation>Get Premium</translation>
    </message>
    <message id="loginerror_caption">
        <source>Login Error</source>
        <translation>Login Error</translation>
    </message>
    <message id="client_too_old">
        <source>This client is too old. Restart it to update it.</source>
        <translation>This client is too old. Restart it to update it.</translation>
    </message>
    <message id="login_wait_please_wait">
        <source>Please Wait</source>
        <translation>Please Wait</translation>
    </message>
    <message id="login_wait_delay">
        <source>Trying again in %1.</source>
        <translation>Trying again in %1.</translation>
    </message>
    <message id="game_server_not_responding">
        <source>The game server is not responding.</source>
        <translation>The game server is not responding.</translation>
    </message>
    <message id="game_server_not_responding_delay">
        <source>Giving up in %1.</source>
        <translation>Giving up in %1.</translation>
    </message>
    <message id="gameserver_reconnection_attempt">
        <source>Connecting to the game server failed. Reconnection attempt %1.</source>
        <translation>Connecting to the game server failed. Reconnection attempt %1.</translation>
    </message>
    <message id="connection_lost_caption">
        <source>Connection Lost</source>
        <translation>Connection Lost</translation>
    </message>
    <message id="connection_lost_with_reason">
        <source>The connection to the game server was lost: %1</source>
        <translation>The connection to the game server was lost: %1</translation>
    </message>
    <message id="connection_failed_caption">
        <source>Connection Failed</source>
        <translation>Connection Failed</translation>
    </message>
    <message id="connection_failed_with_reason">
        <source>The game server could not be reached: %1</source>
        <translation>The game server could not be reached: %1</translation>
    </message>
    <message id="link_copy_warning_caption">
        <source>Copy Link</source>
        <translation>Copy Link</translation>
    </message>
    <message id="link_copy_warning_body">
        <source>The text holds a link. Copy it to the clipboard anyway?</source>
        <translation>The text holds a link. Copy it to the clipboard anyway?</translation>
    </message>
    <message id="loginwait_caption">
        <source>Logging In</source>
        <translation>Logging In</translation>
    </message>
    <message id="loginwait_text">
        <source>Your account is being checked. Please wait ...</source>
        <translation>Your account is being checked. Please wait ...</translation>
    </message>
    <message id="gamefiles_wait_text">
        <source>The game files are being loaded. Please wait ...</source>
        <translation>The game files are being loaded. Please wait ...</translation>
    </message>
    <message id="request_two_factor_token_caption">
        <source>Authenticator Token</source>
        <translation>Authenticator Token</translation>
    </message>
    <message id="request_two_factor_token_text">
        <source>Enter the token of your authenticator:</source>
        <translation>Enter the token of your authenticator:</translation>
    </message>
    <message id="tutorial_hint_walk">
        <source>Click the marked field to walk there.</source>
        <translation>Click the marked field to walk there.</translation>
    </message>
    <message id="tutorial_hint_greet">
        <source>Click the guide to greet him.</source>
        <translation>Click the guide to greet him.</translation>
    </message>
    <message id="tutorial_hint_greet_battle_list">
        <source>You can also greet him here.</source>
        <translation>You can also greet him here.</translation>
    </message>
    <message id="tutorial_hint_talk">
        <source>Click the word to say it.</source>
        <translation>Click the word to say it.</translation>
    </message>
    <message id="tutorial_hint_open">
        <source>Use the chest to open it.</source>
        <translation>Use the chest to open it.</translation>
    </message>
    <message id="tutorial_hint_drag">
        <source>Drag the ring from the chest...</source>
        <translation>Drag the ring from the chest...</translation>
    </message>
    <message id="tutorial_hint_drop">
        <source>...and drop it on your ring slot.</source>
        <translation>...and drop it on your ring slot.</translation>
    </message>
    <message id="tutorial_hint_attack">
        <source>Click the target to attack it.</source>
        <translation>Click the target to attack it.</translation>
    </message>
    <message id="tutorial_hint_caption">
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message id="tutorialhintdialog_caption_alternative_controls">
        <source>Alternative Controls</source>
        <translation>Alternative Controls</translation>
    </message>
    <message id="tutorialhintdialog_caption_welcome_to_sunmoor">
        <source>Welcome to Sunmoor</source>
        <translation>Welcome to Sunmoor</translation>
    </message>
    <message id="tutorialhintdialog_caption_vocation_change">
        <source>Your Vocation</source>
        <translation>Your Vocation</translation>
    </message>
    <message id="tutorialhintpicture_alternative_controls_heading">
        <source>Mouse and Keys</source>
        <translation>Mouse and Keys</translation>
    </message>
    <message id="tutorialhintpicture_alternative_controls_lesson">
        <source>Left click: use, talk, attack
Right click: all actions
Shift + click: look
Ctrl + click: walk there
Arrow keys: walk</source>
        <translation>Left click: use, talk, attack
Right click: all actions
Shift + click: look
Ctrl + click: walk there
Arrow keys: walk</translation>
    </message>
    <message id="tutorialhintpicture_welcome_heading">
        <source>Sunmoor</source>
        <translation>Sunmoor</translation>
    </message>
    <message id="tutorialhintpicture_welcome_lesson">
        <source>A small town to learn in.
Talk to the Guide, then
follow the green frames.
When you are ready,
a ship takes you on
to the main land.</source>
        <translation>A small town to learn in.
Talk to the Guide, then
follow the green frames.
When you are ready,
a ship takes you on
to the main land.</translation>
    </message>
    <message id="tutorialhintpicture_knight_heading">
        <source>Knight</source>
        <translation>Knight</translation>
    </message>
    <message id="tutorialhintpicture_knight_lesson">
        <source>Fights up close with
sword and shield.
The most hit points of all:
stands in front and keeps
monsters off friends.</source>
        <translation>Fights up close with
sword and shield.
The most hit points of all:
stands in front and keeps
monsters off friends.</translation>
    </message>
    <message id="tutorialhintpicture_paladin_heading">
        <source>Paladin</source>
        <translation>Paladin</translation>
    </message>
    <message id="tutorialhintpicture_paladin_lesson">
        <source>Fights from afar with
bow and spear.
Keeps a distance and heals
with holy magic.</source>
        <translation>Fights from afar with
bow and spear.
Keeps a distance and heals
with holy magic.</translation>
    </message>
    <message id="tutorialhintpicture_sorcerer_heading">
        <source>Sorcerer</source>
        <translation>Sorcerer</translation>
    </message>
    <message id="tutorialhintpicture_sorcerer_lesson">
        <source>Strikes from afar with fire
and energy from a wand.
The strongest attack spells,
but few hit points:
stay out of reach.</source>
        <translation>Strikes from afar with fire
and energy from a wand.
The strongest attack spells,
but few hit points:
stay out of reach.</translation>
    </message>
    <message id="tutorialhintpicture_druid_heading">
        <source>Druid</source>
        <translation>Druid</translation>
    </message>
    <message id="tutorialhintpicture_druid_lesson">
        <source>Heals friends and strikes
with ice and earth
from a rod.
The best healer of all.</source>
        <translation>Heals friends and strikes
with ice and earth
from a rod.
The best healer of all.</translation>
    </message>
    <message id="latency_text">
        <source>%1 (%2 ms)</source>
        <translation>%1 (%2 ms)</translation>
    </message>
    <message id="fps_text">
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message id="benchmark_result_thanks">
        <source>Thank you for your patience
and participation!</source>
        <translation>Thank you for your patience
and participation!</translation>
    </message>
    <message id="benchmark_result_framerate">
        <source>Framerate (average): </source>
        <translation>Framerate (average): </translation>
    </message>
    <message id="benchmark_result_exit">
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message id="latency_low">
        <source>Latency: low</source>
        <translation>Latency: low</translation>
    </message>
    <message id="latency_medium">
        <source>Latency: medium</source>
        <translation>Latency: medium</translation>
    </message>
    <message id="latency_high">
        <source>Latency: high</source>
        <translation>Latency: high</translation>
    </message>
    <message id="asset_file_corrupted_please_restart">
        <source>A game file is damaged. Please restart the client to repair it.</source>
        <translation>A game file is damaged. Please restart the client to repair it.</translation>
    </message>
    <message id="chat_advertising_channel_introduction">
        <source>Here you can offer and look for trades. Please keep to trading.</source>
        <translation>Here you can offer and look for trades. Please keep to trading.</translation>
    </message>
    <message id="chat_channel_closed_message">
        <source>The channel has been closed.</source>
        <translation>The channel has been closed.</translation>
    </message>
    <message id="chat_channel_name_help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="chat_channel_name_local_chat">
        <source>Local Chat</source>
        <translation>Local Chat</translation>
    </message>
    <message id="chat_channel_name_loot">
        <source>Loot</source>
        <translation>Loot</translation>
    </message>
    <message id="chat_channel_name_npcs">
        <source>NPCs</source>
        <translation>NPCs</translation>
    </message>
    <message id="chat_channel_name_server_log">
        <source>Server Log</source>
        <translation>Server Log</translation>
    </message>
    <message id="chat_channel_participants">
        <source>Channel participants: %1</source>
        <translation>Channel participants: %1</translation>
    </message>
    <message id="chat_help_channel_introduction">
        <source>Ask your questions here. Other players and helpers will answer.</source>
        <translation>Ask your questions here. Other players and helpers will answer.</translation>
    </message>
    <message id="chat_user_entered_channel">
        <source> has entered the channel.</source>
        <translation> has entered the channel.</translation>
    </message>
    <message id="chat_user_left_channel">
        <source> has left the channel.</source>
        <translation> has left the channel.</translation>
    </message>
    <message id="connecting_caption">
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message id="connecting_description">
        <source>Connecting to the game world. Please wait.</source>
        <translation>Connecting to the game world. Please wait.</translation>
    </message>
    <message id="hotkey_preset_switched">
        <source>Switched to the hotkey set %1.</source>
        <translation>Switched to the hotkey set %1.</translation>
    </message>
    <message id="ignoring_player_log_message">
        <source>You are now ignoring %1.</source>
        <translation>You are now ignoring %1.</translation>
    </message>
    <message id="launcher_start_failed">
        <source>The launcher could not be started.</source>
        <translation>The launcher could not be started.</translation>
    </message>
    <message id="login_advice_dialog_caption">
        <source>Advice</source>
        <translation>Advice</translation>
    </message>
    <message id="outfit_no_mount">
        <source>No Mount</source>
        <translation>No Mount</translation>
    </message>
    <message id="quit_game_end_tutorial_warning">
        <source>Do you want to end the tutorial and close the client?</source>
        <translation>Do you want to end the tutorial and close the client?</translation>
    </message>
    <message id="quit_game_exit_button">
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message id="quit_game_logout_button">
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message id="quit_game_logout_warning">
        <source>Your character stays in the world for a while if you exit without logging out. Log out first?</source>
        <translation>Your character stays in the world for a while if you exit without logging out. Log out first?</translation>
    </message>
    <message id="speech_bubble_volume_cast">
        <source>%1 casts</source>
        <translation>%1 casts</translation>
    </message>
    <message id="speech_bubble_volume_say">
        <source>%1 says</source>
        <translation>%1 says</translation>
    </message>
    <message id="speech_bubble_volume_whisper">
        <source>%1 whispers</source>
        <translation>%1 whispers</translation>
    </message>
    <message id="speech_bubble_volume_yell">
        <source>%1 yells</source>
        <translation>%1 yells</translation>
    </message>
    <message id="speech_npc_header">
        <source>%1 says</source>
        <translation>%1 says</translation>
    </message>
    <message id="speech_volume_vip_has_logged_in">
        <source>%1 has logged in.</source>
        <translation>%1 has logged in.</translation>
    </message>
    <message id="thank_you_for_your_feedback">
        <source>Thank you for your feedback.</source>
        <translation>Thank you for your feedback.</translation>
    </message>
    <message id="unignoring_player_log_message">
        <source>You are no longer ignoring %1.</source>
        <translation>You are no longer ignoring %1.</translation>
    </message>
    <message id="you_are_too_far_away">
        <source>You are too far away.</source>
        <translation>You are too far away.</translation>
    </message>
    <message id="you_see_nothing">
        <source>You see nothing.</source>
        <translation>You see nothing.</translation>
    </message>
    <message id="slider_button_tooltip">
        <source>Click to move one step. Hold Shift for ten steps, Ctrl for a hundred.</source>
        <translation>Click to move one step. Hold Shift for ten steps, Ctrl for a hundred.</translation>
    </message>
    <message id="generaloptions_keys_for_rotation_caption">
        <source>Turn with:</source>
        <translation>Turn with:</translation>
    </message>
    <message id="generaloptions_rotation_key_ctrl">
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message id="generaloptions_rotation_key_shift">
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message id="generaloptions_rotation_key_alt">
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message id="generaloptions_keys_for_rotation_tooltip">
        <source>Hold one of the ticked keys and press an arrow key to turn your character without walking.</source>
        <translation>Hold one of the ticked keys and press an arrow key to turn your character without walking.</translation>
    </message>
    <message id="currency_view_gold_tooltip">
        <source>Gold coins</source>
        <translation>Gold coins</translation>
    </message>
    <message id="currency_view_preybonusrerolls_tooltip">
        <source>Prey bonus rerolls</source>
        <translation>Prey bonus rerolls</translation>
    </message>
    <message id="currency_view_quelmcoins_tooltip">
        <source>Quelm coins</source>
        <translation>Quelm coins</translation>
    </message>
    <message id="lenshelp_creatures_title">
        <source>Creature</source>
        <translation>Creature</translation>
    </message>
    <message id="lenshelp_creatures_text">
        <source>A creature. Click it to look at it, or attack it from the battle list.</source>
        <translation>A creature. Click it to look at it, or attack it from the battle list.</translation>
    </message>
    <message id="lenshelp_player_title">
        <source>Your character</source>
        <translation>Your character</translation>
    </message>
    <message id="lenshelp_player_text">
        <source>This is you. Click a field to walk there, or use the arrow keys.</source>
        <translation>This is you. Click a field to walk there, or use the arrow keys.</translation>
    </message>
    <message id="lenshelp_container_title">
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message id="lenshelp_container_text">
        <source>A container. Use it to open it and see what it holds.</source>
        <translation>A container. Use it to open it and see what it holds.</translation>
    </message>
    <message id="lenshelp_ladder_title">
        <source>Ladder</source>
        <translation>Ladder</translation>
    </message>
    <message id="lenshelp_ladder_text">
        <source>Use a ladder to climb to the floor above.</source>
        <translation>Use a ladder to climb to the floor above.</translation>
    </message>
    <message id="lenshelp_sewergrate_title">
        <source>Sewer grate</source>
        <translation>Sewer grate</translation>
    </message>
    <message id="lenshelp_sewergrate_text">
        <source>Walk onto a sewer grate to climb down to the floor below.</source>
        <translation>Walk onto a sewer grate to climb down to the floor below.</translation>
    </message>
    <message id="lenshelp_dungeonfloor_title">
        <source>Hole</source>
        <translation>Hole</translation>
    </message>
    <message id="lenshelp_dungeonfloor_text">
        <source>A hole leads down to the floor below.</source>
        <translation>A hole leads down to the floor below.</translation>
    </message>
    <message id="lenshelp_lever_title">
        <source>Lever</source>
        <translation>Lever</translation>
    </message>
    <message id="lenshelp_lever_text">
        <source>Use a lever to switch something nearby.</source>
        <translation>Use a lever to switch something nearby.</translation>
    </message>
    <message id="lenshelp_door_title">
        <source>Door</source>
        <translation>Door</translation>
    </message>
    <message id="lenshelp_door_text">
        <source>Use a door to open or close it.</source>
        <translation>Use a door to open or close it.</translation>
    </message>
    <message id="lenshelp_nameddoor_title">
        <source>Locked door</source>
        <translation>Locked door</translation>
    </message>
    <message id="lenshelp_nameddoor_text">
        <source>Only some characters may pass this door.</source>
        <translation>Only some characters may pass this door.</translation>
    </message>
    <message id="lenshelp_stairs_title">
        <source>Stairs</source>
        <translation>Stairs</translation>
    </message>
    <message id="lenshelp_stairs_text">
        <source>Walk onto stairs to change the floor.</source>
        <translation>Walk onto stairs to change the floor.</translation>
    </message>
    <message id="lenshelp_mailbox_title">
        <source>Mailbox</source>
        <translation>Mailbox</translation>
    </message>
    <message id="lenshelp_mailbox_text">
        <source>Put a letter or a parcel into a mailbox to send it.</source>
        <translation>Put a letter or a parcel into a mailbox to send it.</translation>
    </message>
    <message id="lenshelp_depotbox_title">
        <source>Depot</source>
        <translation>Depot</translation>
    </message>
    <message id="lenshelp_depotbox_text">
        <source>Your depot keeps your belongings safe.</source>
        <translation>Your depot keeps your belongings safe.</translation>
    </message>
    <message id="lenshelp_dustbin_title">
        <source>Dustbin</source>
        <translation>Dustbin</translation>
    </message>
    <message id="lenshelp_dustbin_text">
        <source>Objects put into a dustbin are destroyed.</source>
        <translation>Objects put into a dustbin are destroyed.</translation>
    </message>
    <message id="lenshelp_stonepile_title">
        <source>Pile of stones</source>
        <translation>Pile of stones</translation>
    </message>
    <message id="lenshelp_stonepile_text">
        <source>A pile of stones blocks the way.</source>
        <translation>A pile of stones blocks the way.</translation>
    </message>
    <message id="lenshelp_sign_title">
        <source>Sign</source>
        <translation>Sign</translation>
    </message>
    <message id="lenshelp_sign_text">
        <source>Look at a sign to read it.</source>
        <translation>Look at a sign to read it.</translation>
    </message>
    <message id="lenshelp_book_title">
        <source>Book</source>
        <translation>Book</translation>
    </message>
    <message id="lenshelp_book_text">
        <source>Use a book to read it.</source>
        <translation>Use a book to read it.</translation>
    </message>
    <message id="sorry_not_possible">
        <source>Sorry, not possible.</source>
        <translation>Sorry, not possible.</translation>
    </message>
    <message id="there_is_no_way">
        <source>There is no way.</source>
        <translation>There is no way.</translation>
    </message>
    <message id="destination_out_of_range">
        <source>Destination is out of range.</source>
        <translation>Destination is out of range.</translation>
    </message>
    <message id="first_go_upstairs">
        <source>First go upstairs.</source>
        <translation>First go upstairs.</translation>
    </message>
    <message id="first_go_downstairs">
        <source>First go downstairs.</source>
        <translation>First go downstairs.</translation>
    </message>
    <message id="spell_name_velna">
        <source>Velna</source>
        <translation>Velna</translation>
    </message>
    <message id="spell_name_velna_dorn">
        <source>Velna Dorn</source>
        <translation>Velna Dorn</translation>
    </message>
    <message id="spell_name_velna_sela">
        <source>Velna Sela</source>
        <translation>Velna Sela</translation>
    </message>
    <message id="spell_name_adsun_dorn">
        <source>Adsun Dorn</source>
        <translation>Adsun Dorn</translation>
    </message>
    <message id="spell_name_adsun_sela">
        <source>Adsun Sela</source>
        <translation>Adsun Sela</translation>
    </message>
    <message id="spell_name_mirok_ven">
        <source>Mirok Ven</source>
        <translation>Mirok Ven</translation>
    </message>
    <message id="spell_name_adrak_pik_zul">
        <source>Adrak Pik Zul</source>
        <translation>Adrak Pik Zul</translation>
    </message>
    <message id="spell_name_adrak_zul">
        <source>Adrak Zul</source>
        <translation>Adrak Zul</translation>
    </message>
    <message id="spell_name_olsar_tam">
        <source>Olsar Tam</source>
        <translation>Olsar Tam</translation>
    </message>
    <message id="spell_name_olsar_ril">
        <source>Olsar Ril</source>
        <translation>Olsar Ril</translation>
    </message>
    <message id="spell_name_olsar_dorn_ril">
        <source>Olsar Dorn Ril</source>
        <translation>Olsar Dorn Ril</translation>
    </message>
    <message id="spell_name_adwin_nao">
        <source>Adwin Nao</source>
        <translation>Adwin Nao</translation>
    </message>
    <message id="spell_name_tarun_zul_ven">
        <source>Tarun Zul Ven</source>
        <translation>Tarun Zul Ven</translation>
    </message>
    <message id="spell_name_adhel_ulo">
        <source>Adhel Ulo</source>
        <translation>Adhel Ulo</translation>
    </message>
    <message id="spell_name_adrak_pyre">
        <source>Adrak Pyre</source>
        <translation>Adrak Pyre</translation>
    </message>
    <message id="spell_name_adrak_ora_pyre">
        <source>Adrak Ora Pyre</source>
        <translation>Adrak Ora Pyre</translation>
    </message>
    <message id="spell_name_adhel_ora_pyre">
        <source>Adhel Ora Pyre</source>
        <translation>Adhel Ora Pyre</translation>
    </message>
    <message id="spell_name_adhel_ora_ven">
        <source>Adhel Ora Ven</source>
        <translation>Adhel Ora Ven</translation>
    </message>
    <message id="spell_name_tarun_pyre_ven">
        <source>Tarun Pyre Ven</source>
        <translation>Tarun Pyre Ven</translation>
    </message>
    <message id="spell_name_sibel_{0:-name}">
        <source>Sibel</source>
        <translation>Sibel</translation>
    </message>
    <message id="spell_name_adrak_dorn_nexa">
        <source>Adrak Dorn Nexa</source>
        <translation>Adrak Dorn Nexa</translation>
    </message>
    <message id="spell_name_tarun_zul_ril">
        <source>Tarun Zul Ril</source>
        <translation>Tarun Zul Ril</translation>
    </message>
    <message id="spell_name_tarun_dorn_zul_ril">
        <source>Tarun Dorn Zul Ril</source>
        <translation>Tarun Dorn Zul Ril</translation>
    </message>
    <message id="spell_name_tarun_dorn_ora_pyre">
        <source>Tarun Dorn Ora Pyre</source>
        <translation>Tarun Dorn Ora Pyre</translation>
    </message>
    <message id="spell_name_adhel_serk_pyre">
        <source>Adhel Serk Pyre</source>
        <translation>Adhel Serk Pyre</translation>
    </message>
    <message id="spell_name_adhel_serk_tox">
        <source>Adhel Serk Tox</source>
        <translation>Adhel Serk Tox</translation>
    </message>
    <message id="spell_name_adhel_serk_zul">
        <source>Adhel Serk Zul</source>
        <translation>Adhel Serk Zul</translation>
    </message>
    <message id="spell_name_adhel_ora_serk_pyre">
        <source>Adhel Ora Serk Pyre</source>
        <translation>Adhel Ora Serk Pyre</translation>
    </message>
    <message id="spell_name_purem_tox">
        <source>Purem Tox</source>
        <translation>Purem Tox</translation>
    </message>
    <message id="spell_name_adfen_serk">
        <source>Adfen Serk</source>
        <translation>Adfen Serk</translation>
    </message>
    <message id="spell_name_adlor_tox">
        <source>Adlor Tox</source>
        <translation>Adlor Tox</translation>
    </message>
    <message id="spell_name_adhel_ora_serk_tox">
        <source>Adhel Ora Serk Tox</source>
        <translation>Adhel Ora Serk Tox</translation>
    </message>
    <message id="spell_name_adhel_ora_serk_zul">
        <source>Adhel Ora Serk Zul</source>
        <translation>Adhel Ora Serk Zul</translation>
    </message>
    <message id="spell_name_velna_dorn_hol">
        <source>Velna Dorn Hol</source>
        <translation>Velna Dorn Hol</translation>
    </message>
    <message id="spell_name_olsar_tam_ulo">
        <source>Olsar Tam Ulo</source>
        <translation>Olsar Tam Ulo</translation>
    </message>
    <message id="spell_name_mirok_dorn_ven">
        <source>Mirok Dorn Ven</source>
        <translation>Mirok Dorn Ven</translation>
    </message>
    <message id="spell_name_tarun_bra">
        <source>Tarun Bra</source>
        <translation>Tarun Bra</translation>
    </message>
    <message id="spell_name_tarun_dorn_brisk_ven">
        <source>Tarun Dorn Brisk Ven</source>
        <translation>Tarun Dorn Brisk Ven</translation>
    </message>
    <message id="spell_name_garot_sela">
        <source>Garot Sela</source>
        <translation>Garot Sela</translation>
    </message>
    <message id="spell_name_vemil_vey">
        <source>Vemil Vey</source>
        <translation>Vemil Vey</translation>
    </message>
    <message id="spell_name_tarun_kin_tox">
        <source>Tarun Kin Tox</source>
        <translation>Tarun Kin Tox</translation>
    </message>
    <message id="spell_name_tarun_kin_pyre">
        <source>Tarun Kin Pyre</source>
        <translation>Tarun Kin Pyre</translation>
    </message>
    <message id="spell_name_adhel_tam_pyre">
        <source>Adhel Tam Pyre</source>
        <translation>Adhel Tam Pyre</translation>
    </message>
    <message id="spell_name_tarun_kin">
        <source>Tarun Kin</source>
        <translation>Tarun Kin</translation>
    </message>
    <message id="spell_name_adlor_fal">
        <source>Adlor Fal</source>
        <translation>Adlor Fal</translation>
    </message>
    <message id="spell_name_adhel_ora_zul">
        <source>Adhel Ora Zul</source>
        <translation>Adhel Ora Zul</translation>
    </message>
    <message id="spell_name_tarun_dorn_ora_hald">
        <source>Tarun Dorn Ora Hald</source>
        <translation>Tarun Dorn Ora Hald</translation>
    </message>
    <message id="spell_name_kresh_dorn_kin">
        <source>Kresh Dorn Kin</source>
        <translation>Kresh Dorn Kin</translation>
    </message>
    <message id="spell_name_kresh_pik">
        <source>Kresh Pik</source>
        <translation>Kresh Pik</translation>
    </message>
    <message id="spell_name_kresh_rak">
        <source>Kresh Rak</source>
        <translation>Kresh Rak</translation>
    </message>
    <message id="spell_name_kresh_dorn_rak">
        <source>Kresh Dorn Rak</source>
        <translation>Kresh Dorn Rak</translation>
    </message>
    <message id="spell_name_olsar_zul_ril">
        <source>Olsar Zul Ril</source>
        <translation>Olsar Zul Ril</translation>
    </message>
    <message id="spell_name_hosel_hald">
        <source>Hosel Hald</source>
        <translation>Hosel Hald</translation>
    </message>
    <message id="spell_name_adrak_hald">
        <source>Adrak Hald</source>
        <translation>Adrak Hald</translation>
    </message>
    <message id="spell_name_adfen_hald">
        <source>Adfen Hald</source>
        <translation>Adfen Hald</translation>
    </message>
    <message id="spell_name_tarun_kin_nexa">
        <source>Tarun Kin Nexa</source>
        <translation>Tarun Kin Nexa</translation>
    </message>
    <message id="spell_name_kresh">
        <source>Kresh</source>
        <translation>Kresh</translation>
    </message>
    <message id="spell_name_hosel_ven">
        <source>Hosel Ven</source>
        <translation>Hosel Ven</translation>
    </message>
    <message id="spell_name_velna_dorn_ora_tam">
        <source>Velna Dorn Ora Tam</source>
        <translation>Velna Dorn Ora Tam</translation>
    </message>
    <message id="spell_name_adlor_nexa">
        <source>Adlor Nexa</source>
        <translation>Adlor Nexa</translation>
    </message>
    <message id="spell_name_velna_nao">
        <source>Velna Nao</source>
        <translation>Velna Nao</translation>
    </message>
    <message id="spell_name_adhel_serk_hald">
        <source>Adhel Serk Hald</source>
        <translation>Adhel Serk Hald</translation>
    </message>
    <message id="spell_name_kresh_nexa">
        <source>Kresh Nexa</source>
        <translation>Kresh Nexa</translation>
    </message>
    <message id="spell_name_kresh_zul">
        <source>Kresh Zul</source>
        <translation>Kresh Zul</translation>
    </message>
    <message id="spell_name_kresh_pyre">
        <source>Kresh Pyre</source>
        <translation>Kresh Pyre</translation>
    </message>
    <message id="spell_name_purem_ulo">
        <source>Purem Ulo</source>
        <translation>Purem Ulo</translation>
    </message>
    <message id="spell_name_adhel_ora_tox">
        <source>Adhel Ora Tox</source>
        <translation>Adhel Ora Tox</translation>
    </message>
    <message id="spell_name_brond_zul">
        <source>Brond Zul</source>
        <translation>Brond Zul</translation>
    </message>
    <message id="spell_name_brond_tam">
        <source>Brond Tam</source>
        <translation>Brond Tam</translation>
    </message>
    <message id="spell_name_adhel_serk_sela">
        <source>Adhel Serk Sela</source>
        <translation>Adhel Serk Sela</translation>
    </message>
    <message id="spell_name_tarun_kin_zul">
        <source>Tarun Kin Zul</source>
        <translation>Tarun Kin Zul</translation>
    </message>
    <message id="spell_name_kresh_dorn">
        <source>Kresh Dorn</source>
        <translation>Kresh Dorn</translation>
    </message>
    <message id="spell_name_kresh_ora">
        <source>Kresh Ora</source>
        <translation>Kresh Ora</translation>
    </message>
    <message id="spell_name_kresh_ven">
        <source>Kresh Ven</source>
        <translation>Kresh Ven</translation>
    </message>
    <message id="spell_name_tarun_kin_ven">
        <source>Tarun Kin Ven</source>
        <translation>Tarun Kin Ven</translation>
    </message>
    <message id="spell_name_tarun_kin_serk">
        <source>Tarun Kin Serk</source>
        <translation>Tarun Kin Serk</translation>
    </message>
    <message id="spell_name_brond_kin">
        <source>Brond Kin</source>
        <translation>Brond Kin</translation>
    </message>
    <message id="spell_name_kresh_kin">
        <source>Kresh Kin</source>
        <translation>Kresh Kin</translation>
    </message>
    <message id="spell_name_kresh_brisk">
        <source>Kresh Brisk</source>
        <translation>Kresh Brisk</translation>
    </message>
    <message id="spell_name_kresh_hald">
        <source>Kresh Hald</source>
        <translation>Kresh Hald</translation>
    </message>
    <message id="spell_name_adrak_brisk">
        <source>Adrak Brisk</source>
        <translation>Adrak Brisk</translation>
    </message>
    <message id="spell_name_adrak_ora_brisk">
        <source>Adrak Ora Brisk</source>
        <translation>Adrak Ora Brisk</translation>
    </message>
    <message id="spell_name_adrak_ora_hald">
        <source>Adrak Ora Hald</source>
        <translation>Adrak Ora Hald</translation>
    </message>
    <message id="spell_name_adrak_ora_zul">
        <source>Adrak Ora Zul</source>
        <translation>Adrak Ora Zul</translation>
    </message>
    <message id="spell_name_tarun_dorn_ora_brisk">
        <source>Tarun Dorn Ora Brisk</source>
        <translation>Tarun Dorn Ora Brisk</translation>
    </message>
    <message id="spell_name_tarun_dorn_ora_zul">
        <source>Tarun Dorn Ora Zul</source>
        <translation>Tarun Dorn Ora Zul</translation>
    </message>
    <message id="spell_name_tarun_hald_ven">
        <source>Tarun Hald Ven</source>
        <translation>Tarun Hald Ven</translation>
    </message>
    <message id="spell_name_tarun_brisk_ven">
        <source>Tarun Brisk Ven</source>
        <translation>Tarun Brisk Ven</translation>
    </message>
    <message id="spell_name_kresh_hol">
        <source>Kresh Hol</source>
        <translation>Kresh Hol</translation>
    </message>
    <message id="spell_name_velna_rak">
        <source>Velna Rak</source>
        <translation>Velna Rak</translation>
    </message>
    <message id="spell_name_tarun_ora_hol">
        <source>Tarun Ora Hol</source>
        <translation>Tarun Ora Hol</translation>
    </message>
    <message id="spell_name_velna_hol">
        <source>Velna Hol</source>
        <translation>Velna Hol</translation>
    </message>
    <message id="spell_name_fardu_ora_nao">
        <source>Fardu Ora Nao</source>
        <translation>Fardu Ora Nao</translation>
    </message>
    <message id="spell_name_garot_ora_nao">
        <source>Garot Ora Nao</source>
        <translation>Garot Ora Nao</translation>
    </message>
    <message id="spell_name_renal_ora_nao">
        <source>Renal Ora Nao</source>
        <translation>Renal Ora Nao</translation>
    </message>
    <message id="spell_name_morsk_ora_nao">
        <source>Morsk Ora Nao</source>
        <translation>Morsk Ora Nao</translation>
    </message>
    <message id="spell_name_adrak_hol">
        <source>Adrak Hol</source>
        <translation>Adrak Hol</translation>
    </message>
    <message id="spell_name_mirok_kroni_ven">
        <source>Mirok Kroni Ven</source>
        <translation>Mirok Kroni Ven</translation>
    </message>
    <message id="spell_name_garot_kroni">
        <source>Garot Kroni</source>
        <translation>Garot Kroni</translation>
    </message>
    <message id="spell_name_fardu_kroni">
        <source>Fardu Kroni</source>
        <translation>Fardu Kroni</translation>
    </message>
    <message id="spell_name_garot_kroni_hol">
        <source>Garot Kroni Hol</source>
        <translation>Garot Kroni Hol</translation>
    </message>
    <message id="spell_name_fardu_kroni_hol">
        <source>Fardu Kroni Hol</source>
        <translation>Fardu Kroni Hol</translation>
    </message>
    <message id="spell_name_morsk_pyre">
        <source>Morsk Pyre</source>
        <translation>Morsk Pyre</translation>
    </message>
    <message id="spell_name_morsk_nexa">
        <source>Morsk Nexa</source>
        <translation>Morsk Nexa</translation>
    </message>
    <message id="spell_name_morsk_zul">
        <source>Morsk Zul</source>
        <translation>Morsk Zul</translation>
    </message>
    <message id="spell_name_morsk_dun">
        <source>Morsk Dun</source>
        <translation>Morsk Dun</translation>
    </message>
    <message id="spell_name_morsk_tox">
        <source>Morsk Tox</source>
        <translation>Morsk Tox</translation>
    </message>
    <message id="spell_name_morsk_hol">
        <source>Morsk Hol</source>
        <translation>Morsk Hol</translation>
    </message>
    <message id="spell_name_purem_dun">
        <source>Purem Dun</source>
        <translation>Purem Dun</translation>
    </message>
    <message id="spell_name_purem_pyre">
        <source>Purem Pyre</source>
        <translation>Purem Pyre</translation>
    </message>
    <message id="spell_name_purem_zul">
        <source>Purem Zul</source>
        <translation>Purem Zul</translation>
    </message>
    <message id="spell_name_purem_nexa">
        <source>Purem Nexa</source>
        <translation>Purem Nexa</translation>
    </message>
    <message id="spell_name_kresh_wyr_rak">
        <source>Kresh Wyr Rak</source>
        <translation>Kresh Wyr Rak</translation>
    </message>
    <message id="spell_name_kresh_ilm_zul">
        <source>Kresh Ilm Zul</source>
        <translation>Kresh Ilm Zul</translation>
    </message>
    <message id="spell_name_kresh_dorn_pyre">
        <source>Kresh Dorn Pyre</source>
        <translation>Kresh Dorn Pyre</translation>
    </message>
    <message id="spell_name_kresh_dorn_zul">
        <source>Kresh Dorn Zul</source>
        <translation>Kresh Dorn Zul</translation>
    </message>
    <message id="spell_name_kresh_dorn_brisk">
        <source>Kresh Dorn Brisk</source>
        <translation>Kresh Dorn Brisk</translation>
    </message>
    <message id="spell_name_kresh_dorn_hald">
        <source>Kresh Dorn Hald</source>
        <translation>Kresh Dorn Hald</translation>
    </message>
    <message id="spell_name_kresh_tor_pyre">
        <source>Kresh Tor Pyre</source>
        <translation>Kresh Tor Pyre</translation>
    </message>
    <message id="spell_name_kresh_tor_zul">
        <source>Kresh Tor Zul</source>
        <translation>Kresh Tor Zul</translation>
    </message>
    <message id="spell_name_kresh_tor_brisk">
        <source>Kresh Tor Brisk</source>
        <translation>Kresh Tor Brisk</translation>
    </message>
    <message id="spell_name_kresh_tor_hald">
        <source>Kresh Tor Hald</source>
        <translation>Kresh Tor Hald</translation>
    </message>
    <message id="spell_name_velna_dorn_rak">
        <source>Velna Dorn Rak</source>
        <translation>Velna Dorn Rak</translation>
    </message>
    <message id="spell_name_renal">
        <source>Renal</source>
        <translation>Renal</translation>
    </message>
    <message id="spell_name_renal_dorn">
        <source>Renal Dorn</source>
        <translation>Renal Dorn</translation>
    </message>
    <message id="spell_name_velna_ket">
        <source>Velna Ket</source>
        <translation>Velna Ket</translation>
    </message>
    <message id="spell_name_tarun_ket_pyre_ven">
        <source>Tarun Ket Pyre Ven</source>
        <translation>Tarun Ket Pyre Ven</translation>
    </message>
    <message id="spell_name_adrak_ket_pik_zul">
        <source>Adrak Ket Pik Zul</source>
        <translation>Adrak Ket Pik Zul</translation>
    </message>
    <message id="spell_name_kresh_pik_pyre">
        <source>Kresh Pik Pyre</source>
        <translation>Kresh Pik Pyre</translation>
    </message>
    <message id="spell_name_kresh_novil_hald">
        <source>Kresh Novil Hald</source>
        <translation>Kresh Novil Hald</translation>
    </message>
    <message id="spell_name_tarun_novil_brisk_ven">
        <source>Tarun Novil Brisk Ven</source>
        <translation>Tarun Novil Brisk Ven</translation>
    </message>
    <message id="spell_name_velna_novil">
        <source>Velna Novil</source>
        <translation>Velna Novil</translation>
    </message>
    <message id="spell_name_velna_novil_rak">
        <source>Velna Novil Rak</source>
        <translation>Velna Novil Rak</translation>
    </message>
    <message id="spell_name_tarun_novil_kin">
        <source>Tarun Novil Kin</source>
        <translation>Tarun Novil Kin</translation>
    </message>
    <message id="spell_name_kresh_novil_zul">
        <source>Kresh Novil Zul</source>
        <translation>Kresh Novil Zul</translation>
    </message>
    <message id="spell_name_tarun_novil_pyre_ven">
        <source>Tarun Novil Pyre Ven</source>
        <translation>Tarun Novil Pyre Ven</translation>
    </message>
    <message id="buttonbar_battlewidget_close_tooltip">
        <source>Close Battle List</source>
        <translation>Close Battle List</translation>
    </message>
    <message id="buttonbar_battlewidget_open_tooltip">
        <source>Open Battle List</source>
        <translation>Open Battle List</translation>
    </message>
    <message id="buttonbar_control_buttons_hide_tooltip">
        <source>Hide Control Buttons</source>
        <translation>Hide Control Buttons</translation>
    </message>
    <message id="buttonbar_control_buttons_show_tooltip">
        <source>Show Control Buttons</source>
        <translation>Show Control Buttons</translation>
    </message>
    <message id="buttonbar_leave_game_tooltip">
        <source>Leave Game</source>
        <translation>Leave Game</translation>
    </message>
    <message id="buttonbar_logout_warning">
        <source>Do you really want to leave the game?</source>
        <translation>Do you really want to leave the game?</translation>
    </message>
    <message id="buttonbar_options_open_tooltip">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="buttonbar_preywidget_close_tooltip">
        <source>Close Prey Widget</source>
        <translation>Close Prey Widget</translation>
    </message>
    <message id="buttonbar_preywidget_open_tooltip">
        <source>Open Prey Widget</source>
        <translation>Open Prey Widget</translation>
    </message>
    <message id="buttonbar_questdialog_open_tooltip">
        <source>Open Quest Log</source>
        <translation>Open Quest Log</translation>
    </message>
    <message id="buttonbar_skillswidget_close_tooltip">
        <source>Close Skills</source>
        <translation>Close Skills</translation>
    </message>
    <message id="buttonbar_skillswidget_open_tooltip">
        <source>Open Skills</source>
        <translation>Open Skills</translation>
    </message>
    <message id="buttonbar_unjustwidget_close_tooltip">
        <source>Close Unjustified Points</source>
        <translation>Close Unjustified Points</translation>
    </message>
    <message id="buttonbar_unjustwidget_open_tooltip">
        <source>Open Unjustified Points</source>
        <translation>Open Unjustified Points</translation>
    </message>
    <message id="buttonbar_vipwidget_close_tooltip">
        <source>Close VIP List</source>
        <translation>Close VIP List</translation>
    </message>
    <message id="buttonbar_vipwidget_open_tooltip">
        <source>Open VIP List</source>
        <translation>Open VIP List</translation>
    </message>
    <message id="buttonbar_lenshelp_caption">
        <source>Control Buttons</source>
        <translation>Control Buttons</translation>
    </message>
    <message id="buttonbar_lenshelp">
        <source>Open or close the skills, battle list, VIP, unjustified points and prey widgets, the quest log and the options, or leave the game. The button at the top right shows or hides these buttons.</source>
        <translation>Open or close the skills, battle list, VIP, unjustified points and prey widgets, the quest log and the options, or leave the game. The button at the top right shows or hides these buttons.</translation>
    </message>
    <message id="sidebar_no_room_for_widget">
        <source>No sidebar has room for this window. Close a window or open another sidebar.</source>
        <translation>No sidebar has room for this window. Close a window or open another sidebar.</translation>
    </message>
    <message id="close_widget_tooltip">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="combatpanel_balanced_stance">
        <source>Balanced Fighting</source>
        <translation>Balanced Fighting</translation>
    </message>
    <message id="combatpanel_chase_opponent">
        <source>Chase Opponent</source>
        <translation>Chase Opponent</translation>
    </message>
    <message id="combatpanel_defensive_stance">
        <source>Defensive Fighting</source>
        <translation>Defensive Fighting</translation>
    </message>
    <message id="combatpanel_dove_mode">
        <source>Dove Mode</source>
        <translation>Dove Mode</translation>
    </message>
    <message id="combatpanel_expert_mode">
        <source>Expert Mode</source>
        <translation>Expert Mode</translation>
    </message>
    <message id="combatpanel_offensive_stance">
        <source>Offensive Fighting</source>
        <translation>Offensive Fighting</translation>
    </message>
    <message id="combatpanel_redfist_mode">
        <source>Red Fist Mode</source>
        <translation>Red Fist Mode</translation>
    </message>
    <message id="combatpanel_secure_mode_off">
        <source>Secure Mode Off</source>
        <translation>Secure Mode Off</translation>
    </message>
    <message id="combatpanel_secure_mode_on">
        <source>Secure Mode On</source>
        <translation>Secure Mode On</translation>
    </message>
    <message id="combatpanel_stand_still">
        <source>Stand While Fighting</source>
        <translation>Stand While Fighting</translation>
    </message>
    <message id="combatpanel_whitehand_mode">
        <source>White Hand Mode</source>
        <translation>White Hand Mode</translation>
    </message>
    <message id="combatpanel_yellowhand_mode">
        <source>Yellow Hand Mode</source>
        <translation>Yellow Hand Mode</translation>
    </message>
    <message id="combatpanel_tactics_lenshelp_caption">
        <source>Fight Tactics</source>
        <translation>Fight Tactics</translation>
    </message>
    <message id="combatpanel_tactics_lenshelp">
        <source>The buttons on the left choose how you fight: offensive deals more damage, balanced sits between, defensive takes less. On the right, the upper two choose whether you stand still or chase your opponent.</source>
        <translation>The buttons on the left choose how you fight: offensive deals more damage, balanced sits between, defensive takes less. On the right, the upper two choose whether you stand still or chase your opponent.</translation>
    </message>
    <message id="combatpanel_tactics_minimized_lenshelp">
        <source>The upper row chooses how you fight: offensive deals more damage, balanced sits between, defensive takes less. The lower row chooses whether you stand still or chase your opponent.</source>
        <translation>The upper row chooses how you fight: offensive deals more damage, balanced sits between, defensive takes less. The lower row chooses whether you stand still or chase your opponent.</translation>
    </message>
    <message id="combatpanel_expert_mode_lenshelp_caption">
        <source>Expert Mode</source>
        <translation>Expert Mode</translation>
    </message>
    <message id="combatpanel_expert_mode_lenshelp">
        <source>Shows the PvP modes, with which you choose how you treat other characters in a fight.</source>
        <translation>Shows the PvP modes, with which you choose how you treat other characters in a fight.</translation>
    </message>
    <message id="combatpanel_secure_mode_lenshelp_caption">
        <source>Secure Mode</source>
        <translation>Secure Mode</translation>
    </message>
    <message id="combatpanel_secure_mode_lenshelp">
        <source>While secure mode is on, you cannot attack unmarked characters by mistake. Press the button to switch it off.</source>
        <translation>While secure mode is on, you cannot attack unmarked characters by mistake. Press the button to switch it off.</translation>
    </message>
    <message id="combatpanel_pvp_controls_lenshelp_caption">
        <source>PvP Modes</source>
        <translation>PvP Modes</translation>
    </message>
    <message id="combatpanel_pvp_controls_lenshelp">
        <source>Dove: you do not hit back. White hand: you defend yourself against aggressors. Yellow hand: you also attack characters marked by a skull. Red fist: you attack every character you target.</source>
        <translation>Dove: you do not hit back. White hand: you defend yourself against aggressors. Yellow hand: you also attack characters marked by a skull. Red fist: you attack every character you target.</translation>
    </message>
    <message id="container_up_tooltip">
        <source>Up One Level</source>
        <translation>Up One Level</translation>
    </message>
    <message id="split_stack_caption">
        <source>Move Objects</source>
        <translation>Move Objects</translation>
    </message>
    <message id="set_desired_number">
        <source>Set the number of objects you want to move:</source>
        <translation>Set the number of objects you want to move:</translation>
    </message>
    <message id="container_caption">
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message id="container_page_information">
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message id="container_lenshelp_caption">
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message id="container_lenshelp">
        <source>Shows what a bag, backpack or box holds. Drag objects into it, out of it or onto other slots; right-click an object for what you can do with it.</source>
        <translation>Shows what a bag, backpack or box holds. Drag objects into it, out of it or onto other slots; right-click an object for what you can do with it.</translation>
    </message>
    <message id="inventory_minimize_inventory_tooltip">
        <source>Minimise Inventory</source>
        <translation>Minimise Inventory</translation>
    </message>
    <message id="inventory_maximize_inventory_tooltip">
        <source>Maximise Inventory</source>
        <translation>Maximise Inventory</translation>
    </message>
    <message id="inventory_adventurers_blessing_tooltip">
        <source>Adventurer's Blessing</source>
        <translation>Adventurer's Blessing</translation>
    </message>
    <message id="inventory_adventurers_blessing_lenshelp_caption">
        <source>Adventurer's Blessing</source>
        <translation>Adventurer's Blessing</translation>
    </message>
    <message id="inventory_adventurers_blessing_lenshelp">
        <source>You are protected by the adventurer's blessing.</source>
        <translation>You are protected by the adventurer's blessing.</translation>
    </message>
    <message id="inventory_store_inbox_button_tooltip">
        <source>Open Store Inbox</source>
        <translation>Open Store Inbox</translation>
    </message>
    <message id="inventory_store_inbox_lenshelp_caption">
        <source>Store Inbox</source>
        <translation>Store Inbox</translation>
    </message>
    <message id="inventory_store_inbox_lenshelp">
        <source>Opens the store inbox, which holds what you bought in the store.</source>
        <translation>Opens the store inbox, which holds what you bought in the store.</translation>
    </message>
    <message id="inventory_soulpoints">
        <source>Soul:</source>
        <translation>Soul:</translation>
    </message>
    <message id="inventory_soulpoints_tooltip">
        <source>Soul Points</source>
        <translation>Soul Points</translation>
    </message>
    <message id="inventory_soulpoints_lenshelp_caption">
        <source>Soul Points</source>
        <translation>Soul Points</translation>
    </message>
    <message id="inventory_soulpoints_lenshelp">
        <source>Your soul points, needed for some spells.</source>
        <translation>Your soul points, needed for some spells.</translation>
    </message>
    <message id="inventory_capacity">
        <source>Cap:</source>
        <translation>Cap:</translation>
    </message>
    <message id="inventory_capacity_tooltip">
        <source>Free Capacity</source>
        <translation>Free Capacity</translation>
    </message>
    <message id="inventory_capacity_lenshelp_caption">
        <source>Capacity</source>
        <translation>Capacity</translation>
    </message>
    <message id="inventory_capacity_lenshelp">
        <source>How much more weight you can carry.</source>
        <translation>How much more weight you can carry.</translation>
    </message>
    <message id="inventory_lenshelp_caption">
        <source>Inventory</source>
        <translation>Inventory</translation>
    </message>
    <message id="inventory_lenshelp">
        <source>The objects you wear and carry. Drag objects onto a slot to equip them.</source>
        <translation>The objects you wear and carry. Drag objects onto a slot to equip them.</translation>
    </message>
    <message id="inventory_minimized_lenshelp_caption">
        <source>Inventory</source>
        <translation>Inventory</translation>
    </message>
    <message id="inventory_minimized_lenshelp">
        <source> Drop an object here to put it into your inventory.</source>
        <translation> Drop an object here to put it into your inventory.</translation>
    </message>
    <message id="inventory_expert_button_tooltip">
        <source>Expert Mode</source>
        <translation>Expert Mode</translation>
    </message>
    <message id="inventory_expert_button_lenshelp_caption">
        <source>Expert Mode</source>
        <translation>Expert Mode</translation>
    </message>
    <message id="inventory_expert_button_lenshelp">
        <source>Shows the player-versus-player modes.</source>
        <translation>Shows the player-versus-player modes.</translation>
    </message>
    <message id="inventory_states_lenshelp_caption">
        <source>Conditions</source>
        <translation>Conditions</translation>
    </message>
    <message id="inventory_states_lenshelp">
        <source>The conditions your character is in.</source>
        <translation>The conditions your character is in.</translation>
    </message>
    <message id="inventory_stop_button">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="inventory_stop_tooltip">
        <source>Stop Walking and Attacking</source>
        <translation>Stop Walking and Attacking</translation>
    </message>
    <message id="inventory_stop_lenshelp_caption">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="inventory_stop_lenshelp">
        <source>Stops walking and attacking.</source>
        <translation>Stops walking and attacking.</translation>
    </message>
    <message id="playerstatus_poisoned">
        <source>You are poisoned</source>
        <translation>You are poisoned</translation>
    </message>
    <message id="playerstatus_burning">
        <source>You are burning</source>
        <translation>You are burning</translation>
    </message>
    <message id="playerstatus_electrified">
        <source>You are electrified</source>
        <translation>You are electrified</translation>
    </message>
    <message id="playerstatus_drunk">
        <source>You are drunk</source>
        <translation>You are drunk</translation>
    </message>
    <message id="playerstatus_manashield">
        <source>You are protected by a magic shield</source>
        <translation>You are protected by a magic shield</translation>
    </message>
    <message id="playerstatus_paralysed">
        <source>You are paralysed</source>
        <translation>You are paralysed</translation>
    </message>
    <message id="playerstatus_hasted">
        <source>You are hasted</source>
        <translation>You are hasted</translation>
    </message>
    <message id="playerstatus_fighting">
        <source>You may not log out during a fight</source>
        <translation>You may not log out during a fight</translation>
    </message>
    <message id="playerstatus_drowning">
        <source>You are drowning</source>
        <translation>You are drowning</translation>
    </message>
    <message id="playerstatus_freezing">
        <source>You are freezing</source>
        <translation>You are freezing</translation>
    </message>
    <message id="playerstatus_dazzled">
        <source>You are dazzled</source>
        <translation>You are dazzled</translation>
    </message>
    <message id="playerstatus_cursed">
        <source>You are cursed</source>
        <translation>You are cursed</translation>
    </message>
    <message id="playerstatus_strengthened">
        <source>You are strengthened</source>
        <translation>You are strengthened</translation>
    </message>
    <message id="playerstatus_pzblock">
        <source>You may not log out or enter a protection zone</source>
        <translation>You may not log out or enter a protection zone</translation>
    </message>
    <message id="playerstatus_pz">
        <source>You are within a protection zone</source>
        <translation>You are within a protection zone</translation>
    </message>
    <message id="playerstatus_bleeding">
        <source>You are bleeding</source>
        <translation>You are bleeding</translation>
    </message>
    <message id="playerstatus_hungry">
        <source>You are hungry</source>
        <translation>You are hungry</translation>
    </message>
    <message id="playerstatus_pkflag_attacker">
        <source>You have attacked an unmarked player</source>
        <translation>You have attacked an unmarked player</translation>
    </message>
    <message id="playerstatus_pkflag_partymode">
        <source>You are in a party with a marked player</source>
        <translation>You are in a party with a marked player</translation>
    </message>
    <message id="playerstatus_pkflag_aggressor">
        <source>You have attacked first</source>
        <translation>You have attacked first</translation>
    </message>
    <message id="playerstatus_pkflag_playerkiller">
        <source>You have killed an unmarked player</source>
        <translation>You have killed an unmarked player</translation>
    </message>
    <message id="playerstatus_pkflag_excessive_playerkiller">
        <source>You have killed too many unmarked players</source>
        <translation>You have killed too many unmarked players</translation>
    </message>
    <message id="playerstatus_pkflag_revenge">
        <source>You may take revenge on a player</source>
        <translation>You may take revenge on a player</translation>
    </message>
    <message id="playerstatus_guildwar">
        <source>Your guild is at war</source>
        <translation>Your guild is at war</translation>
    </message>
    <message id="hide_premium_features_tooltip">
        <source>Hide Premium Features</source>
        <translation>Hide Premium Features</translation>
    </message>
    <message id="premium_features_caption">
        <source>Premium Features</source>
        <translation>Premium Features</translation>
    </message>
    <message id="premium_time_expires">
        <source>Your premium time expires in %1 day.</source>
        <translation>Your premium time expires in %1 day.</translation>
    </message>
    <message id="premium_time_expires_plural">
        <source>Your premium time expires in %1 days.</source>
        <translation>Your premium time expires in %1 days.</translation>
    </message>
    <message id="show_premium_features_tooltip">
        <source>Show Premium Features</source>
        <translation>Show Premium Features</translation>
    </message>
    <message id="sidebar_manager_add_not_possible_tooltip">
        <source>The window is too narrow for another sidebar.</source>
        <translation>The window is too narrow for another sidebar.</translation>
    </message>
    <message id="sidebar_manager_add_tooltip">
        <source>Add Sidebar</source>
        <translation>Add Sidebar</translation>
    </message>
    <message id="sidebar_manager_remove_not_possible_tooltip">
        <source>The last sidebar cannot be removed.</source>
        <translation>The last sidebar cannot be removed.</translation>
    </message>
    <message id="sidebar_manager_remove_tooltip">
        <source>Remove Sidebar</source>
        <translation>Remove Sidebar</translation>
    </message>
    <message id="sidebar_manager_lenshelp_caption">
        <source>Sidebars</source>
        <translation>Sidebars</translation>
    </message>
    <message id="sidebar_manager_lenshelp">
        <source>Add a sidebar on the left of the sidebars, or remove the left-most one together with its widgets. A sidebar can be added only while the game window leaves room for it.</source>
        <translation>Add a sidebar on the left of the sidebars, or remove the left-most one together with its widgets. A sidebar can be added only while the game window leaves room for it.</translation>
    </message>
    <message id="hp_mana_lenshelp_caption">
        <source>Hit Points and Mana</source>
        <translation>Hit Points and Mana</translation>
    </message>
    <message id="hp_mana_lenshelp">
        <source>The upper bar shows your hit points, the lower bar your mana. When the hit points reach 0, your character dies.</source>
        <translation>The upper bar shows your hit points, the lower bar your mana. When the hit points reach 0, your character dies.</translation>
    </message>
    <message id="spellcooldown_individual_spell">
        <source>%1 (cooldown %2 seconds)</source>
        <translation>%1 (cooldown %2 seconds)</translation>
    </message>
    <message id="store_button_tooltip">
        <source>Open Store</source>
        <translation>Open Store</translation>
    </message>
    <message id="store_button_lenshelp_caption">
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message id="store_button_lenshelp">
        <source>Opens the store, where you buy premium time, items and services with coins.</source>
        <translation>Opens the store, where you buy premium time, items and services with coins.</translation>
    </message>
    <message id="time_days_hours_and_minutes_short">
        <source>%1d %2h %3min</source>
        <translation>%1d %2h %3min</translation>
    </message>
    <message id="time_hours_and_minutes">
        <source>%1 hours and %2 minutes</source>
        <translation>%1 hours and %2 minutes</translation>
    </message>
    <message id="time_hours_and_minutes_short">
        <source>%1h %2min</source>
        <translation>%1h %2min</translation>
    </message>
    <message id="time_minutes_and_seconds">
        <source>%1:%2 min</source>
        <translation>%1:%2 min</translation>
    </message>
    <message id="time_minutes_short">
        <source>%1min</source>
        <translation>%1min</translation>
    </message>
    <message id="widget_max_min_tooltip">
        <source>Minimise or Maximise</source>
        <translation>Minimise or Maximise</translation>
    </message>
    <message id="premium_feature_areas">
        <source>Premium areas are open to premium accounts only.</source>
        <translation>Premium areas are open to premium accounts only.</translation>
    </message>
    <message id="premium_feature_offlinetraining">
        <source>Offline training needs a premium account.</source>
        <translation>Offline training needs a premium account.</translation>
    </message>
    <message id="premium_feature_spells">
        <source>This spell can only be learnt with a premium account.</source>
        <translation>This spell can only be learnt with a premium account.</translation>
    </message>
    <message id="premium_feature_travel_by_boat">
        <source>Travelling by boat needs a premium account.</source>
        <translation>Travelling by boat needs a premium account.</translation>
    </message>
    <message id="premium_feature_mounts">
        <source>Mounts can be ridden with a premium account.</source>
        <translation>Mounts can be ridden with a premium account.</translation>
    </message>
    <message id="premium_feature_outfits">
        <source>This outfit needs a premium account.</source>
        <translation>This outfit needs a premium account.</translation>
    </message>
    <message id="premium_feature_xp_boost">
        <source>Premium players gain more experience.</source>
        <translation>Premium players gain more experience.</translation>
    </message>
    <message id="premium_feature_death_penalty">
        <source>Premium players lose less when they die.</source>
        <translation>Premium players lose less when they die.</translation>
    </message>
    <message id="premium_feature_market">
        <source>The market is open to premium accounts.</source>
        <translation>The market is open to premium accounts.</translation>
    </message>
    <message id="premium_feature_house">
        <source>Houses can be rented with a premium account.</source>
        <translation>Houses can be rented with a premium account.</translation>
    </message>
    <message id="premium_feature_large_vip_list">
        <source>Premium players have a larger VIP list.</source>
        <translation>Premium players have a larger VIP list.</translation>
    </message>
    <message id="premium_feature_depot">
        <source>Premium players have a larger depot.</source>
        <translation>Premium players have a larger depot.</translation>
    </message>
    <message id="premium_feature_private_chat">
        <source>Private chat channels need a premium account.</source>
        <translation>Private chat channels need a premium account.</translation>
    </message>
    <message id="premium_feature_promotion">
        <source>A promotion needs a premium account.</source>
        <translation>A promotion needs a premium account.</translation>
    </message>
    <message id="premium_feature_arena">
        <source>The arena is open to premium accounts.</source>
        <translation>The arena is open to premium accounts.</translation>
    </message>
    <message id="spellcooldown_spell_attack">
        <source>Attack Spells</source>
        <translation>Attack Spells</translation>
    </message>
    <message id="spellcooldown_spell_healing">
        <source>Healing Spells</source>
        <translation>Healing Spells</translation>
    </message>
    <message id="spellcooldown_spell_support">
        <source>Support Spells</source>
        <translation>Support Spells</translation>
    </message>
    <message id="spellcooldown_spell_special">
        <source>Special Spells</source>
        <translation>Special Spells</translation>
    </message>
    <message id="spellcooldown_lenshelp_caption">
        <source>Spell Cooldowns</source>
        <translation>Spell Cooldowns</translation>
    </message>
    <message id="spellcooldown_lenshelp">
        <source>The left icons light up while a spell group cools down; right of the line, the spells that cool down on their own. The white strip under an icon shows the time left.</source>
        <translation>The left icons light up while a spell group cools down; right of the line, the spells that cool down on their own. The white strip under an icon shows the time left.</translation>
    </message>
    <message id="add_new_vip_caption">
        <source>Add to VIP List</source>
        <translation>Add to VIP List</translation>
    </message>
    <message id="add_new_vip_group_caption">
        <source>Add VIP Group (%1 left)</source>
        <translation>Add VIP Group (%1 left)</translation>
    </message>
    <message id="add_new_vip_group_text">
        <source>Please enter a group name:</source>
        <translation>Please enter a group name:</translation>
    </message>
    <message id="add_new_vip_text">
        <source>Please enter a character name:</source>
        <translation>Please enter a character name:</translation>
    </message>
    <message id="axe_fighting">
        <source>Axe Fighting</source>
        <translation>Axe Fighting</translation>
    </message>
    <message id="battlelist_caption">
        <source>Battle List</source>
        <translation>Battle List</translation>
    </message>
    <message id="battlelist_configure_menuentry_monsters">
        <source>Monsters</source>
        <translation>Monsters</translation>
    </message>
    <message id="battlelist_configure_menuentry_non_skulled_players">
        <source>Non-Skulled Players</source>
        <translation>Non-Skulled Players</translation>
    </message>
    <message id="battlelist_configure_menuentry_npcs">
        <source>NPCs</source>
        <translation>NPCs</translation>
    </message>
    <message id="battlelist_configure_menuentry_party_members">
        <source>Party Members</source>
        <translation>Party Members</translation>
    </message>
    <message id="battlelist_configure_menuentry_players">
        <source>Players</source>
        <translation>Players</translation>
    </message>
    <message id="battlelist_configure_menuentry_prefix_hide">
        <source>Hide %1</source>
        <translation>Hide %1</translation>
    </message>
    <message id="battlelist_configure_menuentry_prefix_show">
        <source>Show %1</source>
        <translation>Show %1</translation>
    </message>
    <message id="battlelist_configure_menuentry_sortby_age_ascending">
        <source>Sort Ascending by Display Time</source>
        <translation>Sort Ascending by Display Time</translation>
    </message>
    <message id="battlelist_configure_menuentry_sortby_age_descending">
        <source>Sort Descending by Display Time</source>
        <translation>Sort Descending by Display Time</translation>
    </message>
    <message id="battlelist_configure_menuentry_sortby_distance_ascending">
        <source>Sort Ascending by Distance</source>
        <translation>Sort Ascending by Distance</translation>
    </message>
    <message id="battlelist_configure_menuentry_sortby_distance_descending">
        <source>Sort Descending by Distance</source>
        <translation>Sort Descending by Distance</translation>
    </message>
    <message id="battlelist_configure_menuentry_sortby_hitpoints_ascending">
        <source>Sort Ascending by Hit Points</source>
        <translation>Sort Ascending by Hit Points</translation>
    </message>
    <message id="battlelist_configure_menuentry_sortby_hitpoints_descending">
        <source>Sort Descending by Hit Points</source>
        <translation>Sort Descending by Hit Points</translation>
    </message>
    <message id="battlelist_configure_menuentry_sortby_name_ascending">
        <source>Sort Ascending by Name</source>
        <translation>Sort Ascending by Name</translation>
    </message>
    <message id="battlelist_configure_menuentry_sortby_name_descending">
        <source>Sort Descending by Name</source>
        <translation>Sort Descending by Name</translation>
    </message>
    <message id="battlelist_configure_tooltip">
        <source>Configure the battle list</source>
        <translation>Configure the battle list</translation>
    </message>
    <message id="battlelist_lenshelp">
        <source>Lists the creatures you can see. Click a creature to attack it, right-click it for more actions.</source>
        <translation>Lists the creatures you can see. Click a creature to attack it, right-click it for more actions.</translation>
    </message>
    <message id="capacity">
        <source>Capacity</source>
        <translation>Capacity</translation>
    </message>
    <message id="club_fighting">
        <source>Club Fighting</source>
        <translation>Club Fighting</translation>
    </message>
    <message id="crit_damage_tooltip">
        <source>You have a %1 % chance to deal %2 % extra damage.</source>
        <translation>You have a %1 % chance to deal %2 % extra damage.</translation>
    </message>
    <message id="critical_extra_damage">
        <source>Extra Damage</source>
        <translation>Extra Damage</translation>
    </message>
    <message id="critical_hit_caption">
        <source>Critical Hit:</source>
        <translation>Critical Hit:</translation>
    </message>
    <message id="current_skull_tooltip">
        <source>The skull you carry now.</source>
        <translation>The skull you carry now.</translation>
    </message>
    <message id="distance_fighting">
        <source>Distance Fighting</source>
        <translation>Distance Fighting</translation>
    </message>
    <message id="edit_vip_caption">
        <source>Edit VIP</source>
        <translation>Edit VIP</translation>
    </message>
    <message id="edit_vip_description">
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message id="edit_vip_group_caption">
        <source>Edit VIP Group</source>
        <translation>Edit VIP Group</translation>
    </message>
    <message id="edit_vip_group_text">
        <source>Please enter a new group name:</source>
        <translation>Please enter a new group name:</translation>
    </message>
    <message id="edit_vip_groups_caption">
        <source>Groups:</source>
        <translation>Groups:</translation>
    </message>
    <message id="edit_vip_notify_on_login">
        <source>Notify at Login</source>
        <translation>Notify at Login</translation>
    </message>
    <message id="edit_vip_select_type">
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message id="exp_to_levelup_progress_tooltip">
        <source>%1 experience points to the next level.
You gain %2 experience points per hour and reach it in %3.</source>
        <translation>%1 experience points to the next level.
You gain %2 experience points per hour and reach it in %3.</translation>
    </message>
    <message id="exp_to_levelup_tooltip">
        <source>%1 experience points to the next level.</source>
        <translation>%1 experience points to the next level.</translation>
    </message>
    <message id="experience">
        <source>Experience</source>
        <translation>Experience</translation>
    </message>
    <message id="experience_gain">
        <source>XP Gain Rate</source>
        <translation>XP Gain Rate</translation>
    </message>
    <message id="experience_short">
        <source>XP</source>
        <translation>XP</translation>
    </message>
    <message id="fishing">
        <source>Fishing</source>
        <translation>Fishing</translation>
    </message>
    <message id="fist_fighting">
        <source>Fist Fighting</source>
        <translation>Fist Fighting</translation>
    </message>
    <message id="food">
        <source>Food</source>
        <translation>Food</translation>
    </message>
    <message id="food_hungry_tooltip">
        <source>You are hungry.</source>
        <translation>You are hungry.</translation>
    </message>
    <message id="food_tooltip">
        <source>You are full for %1.</source>
        <translation>You are full for %1.</translation>
    </message>
    <message id="hit_points">
        <source>Hit Points</source>
        <translation>Hit Points</translation>
    </message>
    <message id="hit_points_leech_caption">
        <source>Life Leech:</source>
        <translation>Life Leech:</translation>
    </message>
    <message id="hit_points_leech_tooltip">
        <source>You have a %1 % chance to gain %2 % of your damage as hit points.</source>
        <translation>You have a %1 % chance to gain %2 % of your damage as hit points.</translation>
    </message>
    <message id="level">
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message id="magic_level">
        <source>Magic Level</source>
        <translation>Magic Level</translation>
    </message>
    <message id="mana">
        <source>Mana</source>
        <translation>Mana</translation>
    </message>
    <message id="mana_leech_caption">
        <source>Mana Leech:</source>
        <translation>Mana Leech:</translation>
    </message>
    <message id="mana_leech_tooltip">
        <source>You have a %1 % chance to gain %2 % of your damage as mana.</source>
        <translation>You have a %1 % chance to gain %2 % of your damage as mana.</translation>
    </message>
    <message id="no_more_userdefined_groups_caption">
        <source>No More Groups</source>
        <translation>No More Groups</translation>
    </message>
    <message id="no_more_userdefined_groups_text">
        <source>You cannot create any more VIP groups.</source>
        <translation>You cannot create any more VIP groups.</translation>
    </message>
    <message id="no_skull_tooltip">
        <source>You carry no skull.</source>
        <translation>You carry no skull.</translation>
    </message>
    <message id="no_stamina_left_tooltip">
        <source>You have no stamina left and gain no experience.</source>
        <translation>You have no stamina left and gain no experience.</translation>
    </message>
    <message id="offline_training">
        <source>Offline Training</source>
        <translation>Offline Training</translation>
    </message>
    <message id="offline_training_left_tooltip">
        <source>You can train offline for %1.</source>
        <translation>You can train offline for %1.</translation>
    </message>
    <message id="open_pvp_situations">
        <source>Open PvP: %1</source>
        <translation>Open PvP: %1</translation>
    </message>
    <message id="open_pvp_situations_tooltip">
        <source>Open PvP situations: the number of fights with other players that are still open.</source>
        <translation>Open PvP situations: the number of fights with other players that are still open.</translation>
    </message>
    <message id="prey_bonus_description_bonus_xp">
        <source>You gain %1 % more experience from this creature.</source>
        <translation>You gain %1 % more experience from this creature.</translation>
    </message>
    <message id="prey_bonus_description_damage_boost">
        <source>You deal %1 % more damage to this creature.</source>
        <translation>You deal %1 % more damage to this creature.</translation>
    </message>
    <message id="prey_bonus_description_damage_reduction">
        <source>You take %1 % less damage from this creature.</source>
        <translation>You take %1 % less damage from this creature.</translation>
    </message>
    <message id="prey_bonus_description_improved_loot">
        <source>This creature drops loot %1 % more often.</source>
        <translation>This creature drops loot %1 % more often.</translation>
    </message>
    <message id="prey_bonus_description_name_none">
        <source>This slot has no bonus yet.</source>
        <translation>This slot has no bonus yet.</translation>
    </message>
    <message id="prey_bonus_type_bonus_xp">
        <source>Bonus Experience</source>
        <translation>Bonus Experience</translation>
    </message>
    <message id="prey_bonus_type_damage_boost">
        <source>Damage Boost</source>
        <translation>Damage Boost</translation>
    </message>
    <message id="prey_bonus_type_damage_reduction">
        <source>Damage Reduction</source>
        <translation>Damage Reduction</translation>
    </message>
    <message id="prey_bonus_type_improved_loot">
        <source>Improved Loot</source>
        <translation>Improved Loot</translation>
    </message>
    <message id="prey_bonus_type_name_none">
        <source>No Bonus</source>
        <translation>No Bonus</translation>
    </message>
    <message id="prey_caption">
        <source>Prey</source>
        <translation>Prey</translation>
    </message>
    <message id="prey_confirm_bonus_reroll_caption">
        <source>Reroll the Bonus</source>
        <translation>Reroll the Bonus</translation>
    </message>
    <message id="prey_confirm_bonus_reroll_last">
        <source>Spend your last prey wildcard on a new bonus?</source>
        <translation>Spend your last prey wildcard on a new bonus?</translation>
    </message>
    <message id="prey_confirm_bonus_reroll_not_possible">
        <source>You have no prey wildcards left. Get more of them in the shop.</source>
        <translation>You have no prey wildcards left. Get more of them in the shop.</translation>
    </message>
    <message id="prey_confirm_bonus_reroll_plural">
        <source>Spend one of your %1 prey wildcards on a new bonus?</source>
        <translation>Spend one of your %1 prey wildcards on a new bonus?</translation>
    </message>
    <message id="prey_confirm_list_reroll_caption">
        <source>Reroll the List</source>
        <translation>Reroll the List</translation>
    </message>
    <message id="prey_confirm_list_reroll_free">
        <source>Your list reroll is free now. Draw a new list of creatures?</source>
        <translation>Your list reroll is free now. Draw a new list of creatures?</translation>
    </message>
    <message id="prey_confirm_list_reroll_normal">
        <source>A new list of creatures costs %1 gold. You have %2 gold. Draw a new list?</source>
        <translation>A new list of creatures costs %1 gold. You have %2 gold. Draw a new list?</translation>
    </message>
    <message id="prey_confirm_list_reroll_not_possible">
        <source>You have %1 gold, but a new list of creatures costs %2 gold.</source>
        <translation>You have %1 gold, but a new list of creatures costs %2 gold.</translation>
    </message>
    <message id="prey_get_more_bonus_rerolls_tooltip">
        <source>Get more prey wildcards in the shop</source>
        <translation>Get more prey wildcards in the shop</translation>
    </message>
    <message id="prey_hover_bonus_reroll">
        <source>Spend one prey wildcard on a new bonus for this prey. Its grade never drops.</source>
        <translation>Spend one prey wildcard on a new bonus for this prey. Its grade never drops.</translation>
    </message>
    <message id="prey_hover_bonus_reroll_get_more_in_store">
        <source>&lt;font color="%1"&gt;You have no prey wildcards left: get more in the shop.&lt;/font&gt;</source>
        <translation>&lt;font color="%1"&gt;You have no prey wildcards left: get more in the shop.&lt;/font&gt;</translation>
    </message>
    <message id="prey_hover_bonus_reroll_inactive">
        <source>Only an active prey can get a new bonus.</source>
        <translation>Only an active prey can get a new bonus.</translation>
    </message>
    <message id="prey_hover_bonus_reroll_shorter">
        <source>A new bonus keeps the time the prey has left.</source>
        <translation>A new bonus keeps the time the prey has left.</translation>
    </message>
    <message id="prey_hover_confirm_disabled">
        <source>Pick a creature from the list first.</source>
        <translation>Pick a creature from the list first.</translation>
    </message>
    <message id="prey_hover_confirm_reactivate">
        <source>Hunt %1 as your prey.</source>
        <translation>Hunt %1 as your prey.</translation>
    </message>
    <message id="prey_hover_confirm_switch_monster">
        <source>Hunt %1 instead, keeping the bonus %2 %3.</source>
        <translation>Hunt %1 instead, keeping the bonus %2 %3.</translation>
    </message>
    <message id="prey_hover_list_reroll_reactivate">
        <source>Draw a list of creatures to choose your prey from.</source>
        <translation>Draw a list of creatures to choose your prey from.</translation>
    </message>
    <message id="prey_hover_list_reroll_reactivate_too_expensive">
        <source>You cannot pay for a list of creatures yet.</source>
        <translation>You cannot pay for a list of creatures yet.</translation>
    </message>
    <message id="prey_hover_list_reroll_switch_monster">
        <source>Draw a new list of creatures and keep the bonus %1 %2.</source>
        <translation>Draw a new list of creatures and keep the bonus %1 %2.</translation>
    </message>
    <message id="prey_hover_monster_grid_reactivate">
        <source>Pick the creature you want to hunt as your prey.</source>
        <translation>Pick the creature you want to hunt as your prey.</translation>
    </message>
    <message id="prey_hover_monster_grid_switch_monster">
        <source>Pick another creature to hunt with the bonus %1 %2.</source>
        <translation>Pick another creature to hunt with the bonus %1 %2.</translation>
    </message>
    <message id="prey_hover_prey_view_inactive">
        <source>This prey slot has no prey. Draw a list of creatures to choose one.</source>
        <translation>This prey slot has no prey. Draw a list of creatures to choose one.</translation>
    </message>
    <message id="prey_hover_prey_view_locked">
        <source>This prey slot is locked. Unlock it in the shop.</source>
        <translation>This prey slot is locked. Unlock it in the shop.</translation>
    </message>
    <message id="prey_hover_time_free_list_reroll_available">
        <source>Your next list reroll is free.</source>
        <translation>Your next list reroll is free.</translation>
    </message>
    <message id="prey_hover_time_free_list_reroll_recharge">
        <source>A free list reroll comes back every 20 hours.</source>
        <translation>A free list reroll comes back every 20 hours.</translation>
    </message>
    <message id="prey_hover_time_free_list_reroll_wait">
        <source>Your next free list reroll comes in %1.</source>
        <translation>Your next free list reroll comes in %1.</translation>
    </message>
    <message id="prey_hover_unlock_permanently">
        <source>Unlock this prey slot for good in the shop.</source>
        <translation>Unlock this prey slot for good in the shop.</translation>
    </message>
    <message id="prey_hover_unlock_temporarily">
        <source>Premium characters may use this prey slot.</source>
        <translation>Premium characters may use this prey slot.</translation>
    </message>
    <message id="prey_information_not_available">
        <source>The prey information has not arrived yet.</source>
        <translation>The prey information has not arrived yet.</translation>
    </message>
    <message id="prey_locked">
        <source>Locked</source>
        <translation>Locked</translation>
    </message>
    <message id="prey_need_to_reach_main_caption">
        <source>Prey</source>
        <translation>Prey</translation>
    </message>
    <message id="prey_need_to_reach_main_text">
        <source>You can hunt prey once you have reached the main land.</source>
        <translation>You can hunt prey once you have reached the main land.</translation>
    </message>
    <message id="prey_select_your_prey">
        <source>Select Your Prey</source>
        <translation>Select Your Prey</translation>
    </message>
    <message id="prey_selected">
        <source>Selected:</source>
        <translation>Selected:</translation>
    </message>
    <message id="prey_hover_prey_view_active">
        <source>Hunting %1 for %2.&lt;br&gt;Bonus grade %3, %4.</source>
        <translation>Hunting %1 for %2.&lt;br&gt;Bonus grade %3, %4.</translation>
    </message>
    <message id="prey_inactive">
        <source>Inactive</source>
        <translation>Inactive</translation>
    </message>
    <message id="prey_list_reroll_is_free">
        <source>The list reroll is free</source>
        <translation>The list reroll is free</translation>
    </message>
    <message id="prey_list_reroll_is_free_short">
        <source>Free</source>
        <translation>Free</translation>
    </message>
    <message id="prey_widget_tooltip_click_widget">
        <source>Click to open the prey dialog.</source>
        <translation>Click to open the prey dialog.</translation>
    </message>
    <message id="prey_widget_tooltip_inactive">
        <source>This prey slot is inactive. Click to open the prey dialog.</source>
        <translation>This prey slot is inactive. Click to open the prey dialog.</translation>
    </message>
    <message id="preywidget_lenshelp">
        <source>Shows your prey slots. Click to open the prey dialog.</source>
        <translation>Shows your prey slots. Click to open the prey dialog.</translation>
    </message>
    <message id="preywidget_lenshelp_caption">
        <source>Prey</source>
        <translation>Prey</translation>
    </message>
    <message id="rest_exp_counter">
        <source>Reset Experience Counter</source>
        <translation>Reset Experience Counter</translation>
    </message>
    <message id="shielding">
        <source>Shielding</source>
        <translation>Shielding</translation>
    </message>
    <message id="show_all_skill_bars">
        <source>Show All Skill Bars</source>
        <translation>Show All Skill Bars</translation>
    </message>
    <message id="skill_amount">
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message id="skill_chance">
        <source>Chance</source>
        <translation>Chance</translation>
    </message>
    <message id="skill_progress_tooltip">
        <source>You need %1 % to advance.</source>
        <translation>You need %1 % to advance.</translation>
    </message>
    <message id="skills_caption">
        <source>Skills</source>
        <translation>Skills</translation>
    </message>
    <message id="skills_lensehelp">
        <source>Shows your character's level, skills and other values.</source>
        <translation>Shows your character's level, skills and other values.</translation>
    </message>
    <message id="skull_time_left">
        <source>%1 day left</source>
        <translation>%1 day left</translation>
    </message>
    <message id="skull_time_left_plural">
        <source>%1 days left</source>
        <translation>%1 days left</translation>
    </message>
    <message id="skull_time_left_tooltip">
        <source>The days until your skull disappears.</source>
        <translation>The days until your skull disappears.</translation>
    </message>
    <message id="soul_points">
        <source>Soul Points</source>
        <translation>Soul Points</translation>
    </message>
    <message id="speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="stamina">
        <source>Stamina</source>
        <translation>Stamina</translation>
    </message>
    <message id="stamina_left_malus_tooltip">
        <source>You have %1 of stamina left and gain only half the experience.</source>
        <translation>You have %1 of stamina left and gain only half the experience.</translation>
    </message>
    <message id="stamina_left_premium_tooltip">
        <source>You have %1 of stamina left and gain bonus experience.</source>
        <translation>You have %1 of stamina left and gain bonus experience.</translation>
    </message>
    <message id="stamina_left_tooltip">
        <source>You have %1 of stamina left.</source>
        <translation>You have %1 of stamina left.</translation>
    </message>
    <message id="store_xp_boost_tooltip">
        <source>Buy an experience boost in the store</source>
        <translation>Buy an experience boost in the store</translation>
    </message>
    <message id="store_caption">
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message id="store_balance">
        <source>Your balance</source>
        <translation>Your balance</translation>
    </message>
    <message id="store_balance_updating">
        <source>(updating)</source>
        <translation>(updating)</translation>
    </message>
    <message id="store_transferable_balance">
        <source>Of these, %1 can be given to other characters.</source>
        <translation>Of these, %1 can be given to other characters.</translation>
    </message>
    <message id="store_history">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="store_get_coins">
        <source>Get Coins</source>
        <translation>Get Coins</translation>
    </message>
    <message id="store_categories">
        <source>Categories</source>
        <translation>Categories</translation>
    </message>
    <message id="store_subcategories">
        <source>Subcategories</source>
        <translation>Subcategories</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="store_coin_history_products">
        <source>Offers</source>
        <translation>Offers</translation>
    </message>
    <message id="store_offer_details">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="store_offer_bundle_contents">
        <source>This package contains</source>
        <translation>This package contains</translation>
    </message>
    <message id="store_details">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="store_buy_now">
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message id="store_offer_disabled_tooltip">
        <source>Cannot be bought: %1

%2</source>
        <translation>Cannot be bought: %1

%2</translation>
    </message>
    <message id="store_offer_disabled_description">
        <source>Cannot be bought: %1

%2</source>
        <translation>Cannot be bought: %1

%2</translation>
    </message>
    <message id="store_coin_history_caption">
        <source>Coin History</source>
        <translation>Coin History</translation>
    </message>
    <message id="store_coin_history_description">
        <source>Every purchase, transfer and refund of coins of your account.</source>
        <translation>Every purchase, transfer and refund of coins of your account.</translation>
    </message>
    <message id="store_history_caption">
        <source>Transactions</source>
        <translation>Transactions</translation>
    </message>
    <message id="store_history_prev_page">
        <source>Previous Page</source>
        <translation>Previous Page</translation>
    </message>
    <message id="store_history_next_page">
        <source>Next Page</source>
        <translation>Next Page</translation>
    </message>
    <message id="store_tansaction_page">
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message id="store_offer_price">
        <source>Price: %1</source>
        <translation>Price: %1</translation>
    </message>
    <message id="store_offer_state_new">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="store_offer_state_sale">
        <source>Sale</source>
        <translation>Sale</translation>
    </message>
    <message id="store_offer_state_time">
        <source>Limited Time</source>
        <translation>Limited Time</translation>
    </message>
    <message id="store_purchase_confirmation_caption">
        <source>Confirm Purchase</source>
        <translation>Confirm Purchase</translation>
    </message>
    <message id="store_purchase_confirmation">
        <source>Do you want to buy this offer?</source>
        <translation>Do you want to buy this offer?</translation>
    </message>
    <message id="store_purchase_confirmation_do_not_show_again">
        <source>Do not ask again</source>
        <translation>Do not ask again</translation>
    </message>
    <message id="buy">
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message id="store_purchase_success">
        <source>Purchase Complete</source>
        <translation>Purchase Complete</translation>
    </message>
    <message id="store_gift_coins_caption">
        <source>Gift Coins</source>
        <translation>Gift Coins</translation>
    </message>
    <message id="store_gift_coins_description">
        <source>Give some of your transferable coins to another character.</source>
        <translation>Give some of your transferable coins to another character.</translation>
    </message>
    <message id="store_gift_coins_recipient">
        <source>Recipient:</source>
        <translation>Recipient:</translation>
    </message>
    <message id="store_giftable_amount">
        <source>Transferable coins: %1</source>
        <translation>Transferable coins: %1</translation>
    </message>
    <message id="store_gift_amount">
        <source>Amount to give: %1</source>
        <translation>Amount to give: %1</translation>
    </message>
    <message id="store_gift_button">
        <source>Give</source>
        <translation>Give</translation>
    </message>
    <message id="enter_text_new_character_caption">
        <source>New Character Name</source>
        <translation>New Character Name</translation>
    </message>
    <message id="enter_text_new_character_description">
        <source>Enter the new name of your character:</source>
        <translation>Enter the new name of your character:</translation>
    </message>
    <message id="store_offer_not_available">
        <source>This offer is no longer available. Please choose it again.</source>
        <translation>This offer is no longer available. Please choose it again.</translation>
    </message>
    <message id="store_transfer_not_possible">
        <source>The coins could not be sent. Please enter the name of a character and an amount you can give.</source>
        <translation>The coins could not be sent. Please enter the name of a character and an amount you can give.</translation>
    </message>
    <message id="store_processing_order_caption">
        <source>Processing</source>
        <translation>Processing</translation>
    </message>
    <message id="store_processing_order">
        <source>Your order is being processed.</source>
        <translation>Your order is being processed.</translation>
    </message>
    <message id="store_not_enough_coins_for_transfer_caption">
        <source>Not Enough Coins</source>
        <translation>Not Enough Coins</translation>
    </message>
    <message id="store_not_enough_coins_for_transfer">
        <source>You do not have enough transferable coins for a transfer.</source>
        <translation>You do not have enough transferable coins for a transfer.</translation>
    </message>
    <message id="store_success_caption">
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message id="store_purchase_failed">
        <source>Purchase Failed</source>
        <translation>Purchase Failed</translation>
    </message>
    <message id="store_transfer_failed">
        <source>Transfer Failed</source>
        <translation>Transfer Failed</translation>
    </message>
    <message id="store_history_error">
        <source>Coin History</source>
        <translation>Coin History</translation>
    </message>
    <message id="store_information">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="sword_fighting">
        <source>Sword Fighting</source>
        <translation>Sword Fighting</translation>
    </message>
    <message id="time_less_than_one_minute">
        <source>less than one minute</source>
        <translation>less than one minute</translation>
    </message>
    <message id="time_less_than_one_minute_short">
        <source>&lt; 1 min</source>
        <translation>&lt; 1 min</translation>
    </message>
    <message id="unjustified_caption">
        <source>Unjustified Points</source>
        <translation>Unjustified Points</translation>
    </message>
    <message id="unjustified_lenshelp">
        <source>Shows how far your unjustified kills are from the next skull.</source>
        <translation>Shows how far your unjustified kills are from the next skull.</translation>
    </message>
    <message id="unjustified_lenshelp_caption">
        <source>Unjustified Points</source>
        <translation>Unjustified Points</translation>
    </message>
    <message id="unjustified_point_24h_tooltip">
        <source>%1 more unjustified kill in the last 24 hours brings the next skull.</source>
        <translation>%1 more unjustified kill in the last 24 hours brings the next skull.</translation>
    </message>
    <message id="unjustified_point_24h_tooltip_plural">
        <source>%1 more unjustified kills in the last 24 hours bring the next skull.</source>
        <translation>%1 more unjustified kills in the last 24 hours bring the next skull.</translation>
    </message>
    <message id="unjustified_point_30days_tooltip">
        <source>%1 more unjustified kill in the last 30 days brings the next skull.</source>
        <translation>%1 more unjustified kill in the last 30 days brings the next skull.</translation>
    </message>
    <message id="unjustified_point_30days_tooltip_plural">
        <source>%1 more unjustified kills in the last 30 days bring the next skull.</source>
        <translation>%1 more unjustified kills in the last 30 days bring the next skull.</translation>
    </message>
    <message id="unjustified_point_7days_tooltip">
        <source>%1 more unjustified kill in the last 7 days brings the next skull.</source>
        <translation>%1 more unjustified kill in the last 7 days brings the next skull.</translation>
    </message>
    <message id="unjustified_point_7days_tooltip_plural">
        <source>%1 more unjustified kills in the last 7 days bring the next skull.</source>
        <translation>%1 more unjustified kills in the last 7 days bring the next skull.</translation>
    </message>
    <message id="vip_caption">
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message id="vip_ungrouped_group_name">
        <source>No Group</source>
        <translation>No Group</translation>
    </message>
    <message id="vip_widget_lenshelp">
        <source>Lists your VIPs. Right-click for more actions; double-click to write to an online VIP.</source>
        <translation>Lists your VIPs. Right-click for more actions; double-click to write to an online VIP.</translation>
    </message>
    <message id="x_of_y_foos_left_tooltips">
        <source>You have %1 of %2 %3 left.</source>
        <translation>You have %1 of %2 %3 left.</translation>
    </message>
    <message id="xp_gain_default_tooltip">
        <source>Your experience gain rate is %1 %. Base rate: %2 %.</source>
        <translation>Your experience gain rate is %1 %. Base rate: %2 %.</translation>
    </message>
    <message id="xp_gain_hunting_bonus_tooltip">
        <source>
Hunting bonus: x%1 for %2.</source>
        <translation>
Hunting bonus: x%1 for %2.</translation>
    </message>
    <message id="xp_gain_hunting_malus_tooltip">
        <source>
Hunting malus: x%1.</source>
        <translation>
Hunting malus: x%1.</translation>
    </message>
    <message id="xp_gain_lowlevel_tooltip">
        <source>
Low level bonus: %1 %.</source>
        <translation>
Low level bonus: %1 %.</translation>
    </message>
    <message id="xp_gain_storeboost_paused_tooltip">
        <source>
Store boost (paused): %1 %.</source>
        <translation>
Store boost (paused): %1 %.</translation>
    </message>
    <message id="xp_gain_storeboost_running_tooltip">
        <source>
Store boost: %1 % for %2.</source>
        <translation>
Store boost: %1 % for %2.</translation>
    </message>
    <message id="xp_gain_voucher_tooltip">
        <source>
Voucher bonus: %1 %.</source>
        <translation>
Voucher bonus: %1 %.</translation>
    </message>
    <message id="add_hokey_preset_caption">
        <source>Add Hotkey Set</source>
        <translation>Add Hotkey Set</translation>
    </message>
    <message id="apply">
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message id="chat_mode_off">
        <source>Chat Off</source>
        <translation>Chat Off</translation>
    </message>
    <message id="chat_mode_on">
        <source>Chat On</source>
        <translation>Chat On</translation>
    </message>
    <message id="clear">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="copy_hokey_preset_caption">
        <source>Copy Hotkey Set</source>
        <translation>Copy Hotkey Set</translation>
    </message>
    <message id="delete_hokey_caption">
        <source>Remove Hotkey Set</source>
        <translation>Remove Hotkey Set</translation>
    </message>
    <message id="delete_hokey_text">
        <source>Do you really want to remove the hotkey set %1?</source>
        <translation>Do you really want to remove the hotkey set %1?</translation>
    </message>
    <message id="edit_hotkey_caption">
        <source>Edit Hotkey: %1</source>
        <translation>Edit Hotkey: %1</translation>
    </message>
    <message id="edit_hotkey_chatmode">
        <source>Key for %1</source>
        <translation>Key for %1</translation>
    </message>
    <message id="edit_hotkey_text">
        <source>Press the key or key combination for %1.</source>
        <translation>Press the key or key combination for %1.</translation>
    </message>
    <message id="general">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="generaloptions_allow_all_to_inspect_player">
        <source>Allow all players to inspect me</source>
        <translation>Allow all players to inspect me</translation>
    </message>
    <message id="generaloptions_allow_all_to_inspect_player_tooltip">
        <source>When set, every player may inspect your character without asking.</source>
        <translation>When set, every player may inspect your character without asking.</translation>
    </message>
    <message id="generaloptions_animated_mouse_cursor">
        <source>Animated mouse cursor</source>
        <translation>Animated mouse cursor</translation>
    </message>
    <message id="generaloptions_ask_before_buying">
        <source>Ask before buying products in the shop</source>
        <translation>Ask before buying products in the shop</translation>
    </message>
    <message id="generaloptions_auto_chase_off">
        <source>Do not chase the attacked creature</source>
        <translation>Do not chase the attacked creature</translation>
    </message>
    <message id="generaloptions_drag_and_drop_default_action_is_ask_for_amount">
        <source>Ask for the amount when moving stacks</source>
        <translation>Ask for the amount when moving stacks</translation>
    </message>
    <message id="generaloptions_highlight_object_mouse_target">
        <source>Highlight the object under the mouse</source>
        <translation>Highlight the object under the mouse</translation>
    </message>
    <message id="generaloptions_keyboarddelay">
        <source>Keyboard Delay</source>
        <translation>Keyboard Delay</translation>
    </message>
    <message id="generaloptions_keyboarddelay_tooltip">
        <source>How long a movement key must be held before the character keeps walking.</source>
        <translation>How long a movement key must be held before the character keeps walking.</translation>
    </message>
    <message id="generaloptions_keys_for_rotation_no_key_warning">
        <source>No key is chosen for turning your character. You will not be able to turn it with the arrow keys.</source>
        <translation>No key is chosen for turning your character. You will not be able to turn it with the arrow keys.</translation>
    </message>
    <message id="generaloptions_mouse_presets_caption">
        <source>Mouse controls:</source>
        <translation>Mouse controls:</translation>
    </message>
    <message id="generaloptions_premium_panel">
        <source>Show the premium panel</source>
        <translation>Show the premium panel</translation>
    </message>
    <message id="generaloptions_show_cooldown_bar">
        <source>Show the cooldown bar</source>
        <translation>Show the cooldown bar</translation>
    </message>
    <message id="generaloptions_stay_logged_in">
        <source>Stay logged in by default</source>
        <translation>Stay logged in by default</translation>
    </message>
    <message id="generaloptions_stay_logged_in_tooltip">
        <source>Keeps the session key so that you need not enter your password each time.</source>
        <translation>Keeps the session key so that you need not enter your password each time.</translation>
    </message>
    <message id="generaloptions_use_default_keyboarddelay">
        <source>Use the default keyboard delay (%1 ms)</source>
        <translation>Use the default keyboard delay (%1 ms)</translation>
    </message>
    <message id="generaloptions_use_keyboarddelay_critical">
        <source>A delay this short makes the character walk on at the slightest touch of a key.</source>
        <translation>A delay this short makes the character walk on at the slightest touch of a key.</translation>
    </message>
    <message id="generaloptions_use_keyboarddelay_warning">
        <source>A short delay may make the character walk further than you want.</source>
        <translation>A short delay may make the character walk further than you want.</translation>
    </message>
    <message id="graphicoptions_ambient_light">
        <source>Ambient light:</source>
        <translation>Ambient light:</translation>
    </message>
    <message id="graphicoptions_antialiasing">
        <source>Antialiasing</source>
        <translation>Antialiasing</translation>
    </message>
    <message id="graphicoptions_disable_fps_limit">
        <source>No frame rate limit</source>
        <translation>No frame rate limit</translation>
    </message>
    <message id="graphicoptions_dont_stretch">
        <source>Do not stretch the game window</source>
        <translation>Do not stretch the game window</translation>
    </message>
    <message id="graphicoptions_engine">
        <source>Renderer:</source>
        <translation>Renderer:</translation>
    </message>
    <message id="graphicoptions_engine_tooltip">
        <source>The graphics engine that draws the game. A change takes effect after a restart.</source>
        <translation>The graphics engine that draws the game. A change takes effect after a restart.</translation>
    </message>
    <message id="graphicoptions_engine_tooltip_auto">
        <source>The client runs with %1.</source>
        <translation>The client runs with %1.</translation>
    </message>
    <message id="graphicoptions_engine_tooltip_disabled">
        <source>These renderers are not available on this computer:</source>
        <translation>These renderers are not available on this computer:</translation>
    </message>
    <message id="graphicoptions_fps_display">
        <source>Current frame rate: %1</source>
        <translation>Current frame rate: %1</translation>
    </message>
    <message id="graphicoptions_fps_tooltip">
        <source>The number of frames per second the client draws now.</source>
        <translation>The number of frames per second the client draws now.</translation>
    </message>
    <message id="graphicoptions_framerate_header">
        <source>Frame Rate</source>
        <translation>Frame Rate</translation>
    </message>
    <message id="graphicoptions_framerate_limit">
        <source>Frame rate limit:</source>
        <translation>Frame rate limit:</translation>
    </message>
    <message id="graphicoptions_fullscreen">
        <source>Borderless full screen window</source>
        <translation>Borderless full screen window</translation>
    </message>
    <message id="graphicoptions_game_window_header">
        <source>Game Window</source>
        <translation>Game Window</translation>
    </message>
    <message id="graphicoptions_level_separator">
        <source>Level separator:</source>
        <translation>Level separator:</translation>
    </message>
    <message id="graphicoptions_light_header">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="graphicoptions_show_light">
        <source>Show light effects</source>
        <translation>Show light effects</translation>
    </message>
    <message id="graphicoptions_style">
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message id="graphicoptions_vsync">
        <source>Vertical synchronisation</source>
        <translation>Vertical synchronisation</translation>
    </message>
    <message id="graphicoptions_vsync_tooltip">
        <source>Waits for the screen before each frame. A change takes effect after a restart.</source>
        <translation>Waits for the screen before each frame. A change takes effect after a restart.</translation>
    </message>
    <message id="graphics">
        <source>Graphics</source>
        <translation>Graphics</translation>
    </message>
    <message id="graphics_setting_requires_restart_caption">
        <source>Restart Required</source>
        <translation>Restart Required</translation>
    </message>
    <message id="graphics_setting_requires_restart_text">
        <source>The change takes effect when the client is started the next time.</source>
        <translation>The change takes effect when the client is started the next time.</translation>
    </message>
    <message id="help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="help_client_help">
        <source>Client Help</source>
        <translation>Client Help</translation>
    </message>
    <message id="help_client_help_description">
        <source>Explains the part of the window under the mouse.</source>
        <translation>Explains the part of the window under the mouse.</translation>
    </message>
    <message id="help_faq">
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message id="help_faq_description">
        <source>Opens the frequently asked questions in your browser.</source>
        <translation>Opens the frequently asked questions in your browser.</translation>
    </message>
    <message id="help_info">
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message id="help_info_description">
        <source>Shows the version of the client and the notices of the software it uses.</source>
        <translation>Shows the version of the client and the notices of the software it uses.</translation>
    </message>
    <message id="help_manual">
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message id="help_manual_description">
        <source>Opens the manual in your browser.</source>
        <translation>Opens the manual in your browser.</translation>
    </message>
    <message id="help_rule_violation">
        <source>Rule Violation</source>
        <translation>Rule Violation</translation>
    </message>
    <message id="help_rule_violation_description">
        <source>Tells how to report a rule violation.</source>
        <translation>Tells how to report a rule violation.</translation>
    </message>
    <message id="help_tutor_help">
        <source>Ask a Tutor</source>
        <translation>Ask a Tutor</translation>
    </message>
    <message id="help_tutor_help_description">
        <source>Opens the help channel, where tutors answer questions.</source>
        <translation>Opens the help channel, where tutors answer questions.</translation>
    </message>
    <message id="hotkey_already_in_use">
        <source>This key is already used by another hotkey. OK moves it here.</source>
        <translation>This key is already used by another hotkey. OK moves it here.</translation>
    </message>
    <message id="hotkey_already_in_use_hardcoded">
        <source>This key is reserved for walking.</source>
        <translation>This key is reserved for walking.</translation>
    </message>
    <message id="hotkey_empty">
        <source>&lt;empty&gt;</source>
        <translation>&lt;empty&gt;</translation>
    </message>
    <message id="hotkey_equip_object">
        <source>Equip object</source>
        <translation>Equip object</translation>
    </message>
    <message id="hotkey_preset_name_exists">
        <source>A hotkey set named %1 exists already. Please choose another name.</source>
        <translation>A hotkey set named %1 exists already. Please choose another name.</translation>
    </message>
    <message id="hotkey_use_object">
        <source>Use object</source>
        <translation>Use object</translation>
    </message>
    <message id="hotkey_use_object_on_target">
        <source>Use object on target</source>
        <translation>Use object on target</translation>
    </message>
    <message id="hotkey_use_object_on_yourself">
        <source>Use object on yourself</source>
        <translation>Use object on yourself</translation>
    </message>
    <message id="hotkey_use_object_with_crosshair">
        <source>Use object with crosshair</source>
        <translation>Use object with crosshair</translation>
    </message>
    <message id="hotkeys">
        <source>Hotkeys</source>
        <translation>Hotkeys</translation>
    </message>
    <message id="hotkeys_add">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="hotkeys_add_tooltip">
        <source>Adds a hotkey set with the default keys.</source>
        <translation>Adds a hotkey set with the default keys.</translation>
    </message>
    <message id="hotkeys_autoswitch">
        <source>Switch to the set named like the character's vocation</source>
        <translation>Switch to the set named like the character's vocation</translation>
    </message>
    <message id="hotkeys_available_hotkeys">
        <source>Hotkeys:</source>
        <translation>Hotkeys:</translation>
    </message>
    <message id="hotkeys_chatmodetoggle_tooltip">
        <source>Shows the keys of the other chat mode.</source>
        <translation>Shows the keys of the other chat mode.</translation>
    </message>
    <message id="hotkeys_clear_object">
        <source>Clear Object</source>
        <translation>Clear Object</translation>
    </message>
    <message id="hotkeys_copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="hotkeys_copy_tooltip">
        <source>Copies the current hotkey set under a new name.</source>
        <translation>Copies the current hotkey set under a new name.</translation>
    </message>
    <message id="hotkeys_edit_object">
        <source>Use object</source>
        <translation>Use object</translation>
    </message>
    <message id="hotkeys_edit_text">
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message id="access_survey_from_website_until">
        <source>You can also reach the survey from our web site until %1.</source>
        <translation>You can also reach the survey from our web site until %1.</translation>
    </message>
    <message id="account_theft_reason_caption">
        <source>Account theft</source>
        <translation>Account theft</translation>
    </message>
    <message id="account_theft_statement_example">
        <source>A statement that falls under: account theft.</source>
        <translation>A statement that falls under: account theft.</translation>
    </message>
    <message id="account_trading_sharing_reason_caption">
        <source>Account trading sharing</source>
        <translation>Account trading sharing</translation>
    </message>
    <message id="account_trading_sharing_statement_example">
        <source>A statement that falls under: account trading sharing.</source>
        <translation>A statement that falls under: account trading sharing.</translation>
    </message>
    <message id="add_details_character">
        <source>Add details about the character %1</source>
        <translation>Add details about the character %1</translation>
    </message>
    <message id="add_details_statement">
        <source>Add details about the statement</source>
        <translation>Add details about the statement</translation>
    </message>
    <message id="addon_number">
        <source>Addon %1</source>
        <translation>Addon %1</translation>
    </message>
    <message id="advertising_brand_name_example">
        <source>A character name that falls under: advertising brand.</source>
        <translation>A character name that falls under: advertising brand.</translation>
    </message>
    <message id="advertising_brand_reason_caption">
        <source>Advertising brand</source>
        <translation>Advertising brand</translation>
    </message>
    <message id="advertising_brand_statement_example">
        <source>A statement that falls under: advertising brand.</source>
        <translation>A statement that falls under: advertising brand.</translation>
    </message>
    <message id="advertising_money_name_example">
        <source>A character name that falls under: advertising money.</source>
        <translation>A character name that falls under: advertising money.</translation>
    </message>
    <message id="advertising_money_reason_caption">
        <source>Advertising money</source>
        <translation>Advertising money</translation>
    </message>
    <message id="advertising_money_statement_example">
        <source>A statement that falls under: advertising money.</source>
        <translation>A statement that falls under: advertising money.</translation>
    </message>
    <message id="advertising_rl_name_example">
        <source>A character name that falls under: advertising real-life.</source>
        <translation>A character name that falls under: advertising real-life.</translation>
    </message>
    <message id="advertising_rl_reason_caption">
        <source>Advertising real-life</source>
        <translation>Advertising real-life</translation>
    </message>
    <message id="advertising_rl_statement_example">
        <source>A statement that falls under: advertising real-life.</source>
        <translation>A statement that falls under: advertising real-life.</translation>
    </message>
    <message id="applicable_law_reason_caption">
        <source>Applicable law</source>
        <translation>Applicable law</translation>
    </message>
    <message id="applicable_law_statement_example">
        <source>A statement that falls under: applicable law.</source>
        <translation>A statement that falls under: applicable law.</translation>
    </message>
    <message id="ask_later">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="attacking_velmora_reason_caption">
        <source>Attacking the operator</source>
        <translation>Attacking the operator</translation>
    </message>
    <message id="attacking_velmora_statement_example">
        <source>A statement that falls under: attacking the operator.</source>
        <translation>A statement that falls under: attacking the operator.</translation>
    </message>
    <message id="badly_formatted_nonsensical_reason_caption">
        <source>Badly formatted nonsensical</source>
        <translation>Badly formatted nonsensical</translation>
    </message>
    <message id="badly_formatted_nonsensical_statement_example">
        <source>A statement that falls under: badly formatted nonsensical.</source>
        <translation>A statement that falls under: badly formatted nonsensical.</translation>
    </message>
    <message id="badly_formatted_words_name_example">
        <source>A character name that falls under: badly formatted words.</source>
        <translation>A character name that falls under: badly formatted words.</translation>
    </message>
    <message id="badly_formatted_words_reason_caption">
        <source>Badly formatted words</source>
        <translation>Badly formatted words</translation>
    </message>
    <message id="boycott_velmora_reason_caption">
        <source>Boycott the operator</source>
        <translation>Boycott the operator</translation>
    </message>
    <message id="boycott_velmora_statement_example">
        <source>A statement that falls under: boycott the operator.</source>
        <translation>A statement that falls under: boycott the operator.</translation>
    </message>
    <message id="bug_abuse_reason_caption">
        <source>Bug abuse</source>
        <translation>Bug abuse</translation>
    </message>
    <message id="bug_abuse_statement_example">
        <source>A statement that falls under: bug abuse.</source>
        <translation>A statement that falls under: bug abuse.</translation>
    </message>
    <message id="bugreport_caption">
        <source>Report a Bug</source>
        <translation>Report a Bug</translation>
    </message>
    <message id="bugreport_description">
        <source>Please choose what kind of bug you found and describe it briefly.</source>
        <translation>Please choose what kind of bug you found and describe it briefly.</translation>
    </message>
    <message id="bugreport_not_authorised">
        <source>You are not allowed to report bugs.</source>
        <translation>You are not allowed to report bugs.</translation>
    </message>
    <message id="bugreport_sent">
        <source>Your report has been sent. Thank you.</source>
        <translation>Your report has been sent. Thank you.</translation>
    </message>
    <message id="bugreport_type_map">
        <source>Map</source>
        <translation>Map</translation>
    </message>
    <message id="bugreport_type_other">
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message id="bugreport_type_technical">
        <source>Technical</source>
        <translation>Technical</translation>
    </message>
    <message id="bugreport_type_typo">
        <source>Typo</source>
        <translation>Typo</translation>
    </message>
    <message id="characters_left">
        <source>%1 characters left</source>
        <translation>%1 characters left</translation>
    </message>
    <message id="comment_caption">
        <source>Comment:</source>
        <translation>Comment:</translation>
    </message>
    <message id="disclosing_personal_data_reason_caption">
        <source>Disclosing personal data</source>
        <translation>Disclosing personal data</translation>
    </message>
    <message id="disclosing_personal_data_statement_example">
        <source>A statement that falls under: disclosing personal data.</source>
        <translation>A statement that falls under: disclosing personal data.</translation>
    </message>
    <message id="drug_related_name_example">
        <source>A character name that falls under: drug related.</source>
        <translation>A character name that falls under: drug related.</translation>
    </message>
    <message id="drug_related_reason_caption">
        <source>Drug related</source>
        <translation>Drug related</translation>
    </message>
    <message id="drug_related_statement_example">
        <source>A statement that falls under: drug related.</source>
        <translation>A statement that falls under: drug related.</translation>
    </message>
    <message id="duplicated_statement_reason_caption">
        <source>Duplicated statement</source>
        <translation>Duplicated statement</translation>
    </message>
    <message id="duplicated_statement_statement_example">
        <source>A statement that falls under: duplicated statement.</source>
        <translation>A statement that falls under: duplicated statement.</translation>
    </message>
    <message id="enter_comment">
        <source>Please enter a comment.</source>
        <translation>Please enter a comment.</translation>
    </message>
    <message id="false_information_to_velmora_reason_caption">
        <source>False information to the operator</source>
        <translation>False information to the operator</translation>
    </message>
    <message id="false_information_to_velmora_statement_example">
        <source>A statement that falls under: false information to the operator.</source>
        <translation>A statement that falls under: false information to the operator.</translation>
    </message>
    <message id="generally_objectionable_name_example">
        <source>A character name that falls under: generally objectionable.</source>
        <translation>A character name that falls under: generally objectionable.</translation>
    </message>
    <message id="generally_objectionable_reason_caption">
        <source>Generally objectionable</source>
        <translation>Generally objectionable</translation>
    </message>
    <message id="generally_objectionable_statement_example">
        <source>A statement that falls under: generally objectionable.</source>
        <translation>A statement that falls under: generally objectionable.</translation>
    </message>
    <message id="give_translation_caption">
        <source>Translation (optional):</source>
        <translation>Translation (optional):</translation>
    </message>
    <message id="harassing_name_example">
        <source>A character name that falls under: harassing.</source>
        <translation>A character name that falls under: harassing.</translation>
    </message>
    <message id="harassing_reason_caption">
        <source>Harassing</source>
        <translation>Harassing</translation>
    </message>
    <message id="harassing_statement_example">
        <source>A statement that falls under: harassing.</source>
        <translation>A statement that falls under: harassing.</translation>
    </message>
    <message id="inspect_copy_information">
        <source>Copy to clipboard</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message id="inspect_equipment_details_tooltip">
        <source>Show the equipment</source>
        <translation>Show the equipment</translation>
    </message>
    <message id="inspect_inspecting">
        <source>Inspecting: %1</source>
        <translation>Inspecting: %1</translation>
    </message>
    <message id="inspect_object_caption">
        <source>Inspect Object</source>
        <translation>Inspect Object</translation>
    </message>
    <message id="inspect_player_caption">
        <source>Inspect Player</source>
        <translation>Inspect Player</translation>
    </message>
    <message id="inspect_player_details_toolitp">
        <source>Show the player</source>
        <translation>Show the player</translation>
    </message>
    <message id="insulting_name_example">
        <source>A character name that falls under: insulting.</source>
        <translation>A character name that falls under: insulting.</translation>
    </message>
    <message id="insulting_reason_caption">
        <source>Insulting</source>
        <translation>Insulting</translation>
    </message>
    <message id="insulting_statement_example">
        <source>A statement that falls under: insulting.</source>
        <translation>A statement that falls under: insulting.</translation>
    </message>
    <message id="more_details_caption">
        <source>Comment:</source>
        <translation>Comment:</translation>
    </message>
    <message id="name_caption">
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message id="new_report_too_soon_error">
        <source>Your last report has not been handled yet. Please wait before you report again.</source>
        <translation>Your last report has not been handled yet. Please wait before you report again.</translation>
    </message>
    <message id="next">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="nonsensical_combination_of_letters_name_example">
        <source>A character name that falls under: nonsensical combination of letters.</source>
        <translation>A character name that falls under: nonsensical combination of letters.</translation>
    </message>
    <message id="nonsensical_combination_of_letters_reason_caption">
        <source>Nonsensical combination of letters</source>
        <translation>Nonsensical combination of letters</translation>
    </message>
    <message id="not_lore_name_example">
        <source>A character name that falls under: not lore.</source>
        <translation>A character name that falls under: not lore.</translation>
    </message>
    <message id="not_lore_reason_caption">
        <source>Not lore</source>
        <translation>Not lore</translation>
    </message>
    <message id="off_topic_reason_caption">
        <source>Off topic</source>
        <translation>Off topic</translation>
    </message>
    <message id="off_topic_statement_example">
        <source>A statement that falls under: off topic.</source>
        <translation>A statement that falls under: off topic.</translation>
    </message>
    <message id="outfit_color_detail_tab_caption">
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message id="outfit_color_head_tab_caption">
        <source>Head</source>
        <translation>Head</translation>
    </message>
    <message id="outfit_color_primary_tab_caption">
        <source>Primary</source>
        <translation>Primary</translation>
    </message>
    <message id="outfit_color_secondary_tab_caption">
        <source>Secondary</source>
        <translation>Secondary</translation>
    </message>
    <message id="parts_of_sentence_name_example">
        <source>A character name that falls under: parts of sentence.</source>
        <translation>A character name that falls under: parts of sentence.</translation>
    </message>
    <message id="parts_of_sentence_reason_caption">
        <source>Parts of sentence</source>
        <translation>Parts of sentence</translation>
    </message>
    <message id="pretending_to_be_velmora_reason_caption">
        <source>Pretending to be the operator</source>
        <translation>Pretending to be the operator</translation>
    </message>
    <message id="pretending_to_be_velmora_statement_example">
        <source>A statement that falls under: pretending to be the operator.</source>
        <translation>A statement that falls under: pretending to be the operator.</translation>
    </message>
    <message id="previous">
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message id="quelm_service_agreement_reason_caption">
        <source>The game's service agreement</source>
        <translation>The game's service agreement</translation>
    </message>
    <message id="quelm_service_agreement_statement_example">
        <source>A statement that falls under: the game's service agreement.</source>
        <translation>A statement that falls under: the game's service agreement.</translation>
    </message>
    <message id="quest_line_caption">
        <source>Quest Line</source>
        <translation>Quest Line</translation>
    </message>
    <message id="quest_log_caption">
        <source>Quest Log</source>
        <translation>Quest Log</translation>
    </message>
    <message id="racist_name_example">
        <source>A character name that falls under: racist.</source>
        <translation>A character name that falls under: racist.</translation>
    </message>
    <message id="racist_reason_caption">
        <source>Racist</source>
        <translation>Racist</translation>
    </message>
    <message id="racist_statement_example">
        <source>A statement that falls under: racist.</source>
        <translation>A statement that falls under: racist.</translation>
    </message>
    <message id="reason_caption">
        <source>Reason:</source>
        <translation>Reason:</translation>
    </message>
    <message id="religious_political_name_example">
        <source>A character name that falls under: religious political.</source>
        <translation>A character name that falls under: religious political.</translation>
    </message>
    <message id="religious_political_reason_caption">
        <source>Religious political</source>
        <translation>Religious political</translation>
    </message>
    <message id="religious_political_statement_example">
        <source>A statement that falls under: religious political.</source>
        <translation>A statement that falls under: religious political.</translation>
    </message>
    <message id="report_violation_caption">
        <source>Report %1</source>
        <translation>Report %1</translation>
    </message>
    <message id="report_violation_type_bot">
        <source>Unofficial Software</source>
        <translation>Unofficial Software</translation>
    </message>
    <message id="report_violation_type_name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="report_violation_type_statement">
        <source>Statement</source>
        <translation>Statement</translation>
    </message>
    <message id="right_third_party_reason_caption">
        <source>Right third party</source>
        <translation>Right third party</translation>
    </message>
    <message id="right_third_party_statement_example">
        <source>A statement that falls under: right third party.</source>
        <translation>A statement that falls under: right third party.</translation>
    </message>
    <message id="select_outfit_caption">
        <source>Select Outfit</source>
        <translation>Select Outfit</translation>
    </message>
    <message id="select_reason">
        <source>Please select a reason.</source>
        <translation>Please select a reason.</translation>
    </message>
    <message id="select_violated_rule">
        <source>Select the rule that was violated</source>
        <translation>Select the rule that was violated</translation>
    </message>
    <message id="sexually_related_name_example">
        <source>A character name that falls under: sexually related.</source>
        <translation>A character name that falls under: sexually related.</translation>
    </message>
    <message id="sexually_related_reason_caption">
        <source>Sexually related</source>
        <translation>Sexually related</translation>
    </message>
    <message id="sexually_related_statement_example">
        <source>A statement that falls under: sexually related.</source>
        <translation>A statement that falls under: sexually related.</translation>
    </message>
    <message id="statement_caption">
        <source>Statement:</source>
        <translation>Statement:</translation>
    </message>
    <message id="step_x_of_3">
        <source>Step %1 of 3: %2</source>
        <translation>Step %1 of 3: %2</translation>
    </message>
    <message id="supporting_rule_violation_name_example">
        <source>A character name that falls under: supporting rule violation.</source>
        <translation>A character name that falls under: supporting rule violation.</translation>
    </message>
    <message id="supporting_rule_violation_reason_caption">
        <source>Supporting rule violation</source>
        <translation>Supporting rule violation</translation>
    </message>
    <message id="supporting_rule_violation_statement_example">
        <source>A statement that falls under: supporting rule violation.</source>
        <translation>A statement that falls under: supporting rule violation.</translation>
    </message>
    <message id="survey_invitation_caption">
        <source>Survey</source>
        <translation>Survey</translation>
    </message>
    <message id="take_survey_now">
        <source>Do you want to take part in the survey now?</source>
        <translation>Do you want to take part in the survey now?</translation>
    </message>
    <message id="translation_caption">
        <source>Translation:</source>
        <translation>Translation:</translation>
    </message>
    <message id="using_unofficial_software_to_play_bot_example">
        <source>The character is played by a program instead of a person.</source>
        <translation>The character is played by a program instead of a person.</translation>
    </message>
    <message id="using_unofficial_software_to_play_reason_caption">
        <source>Using unofficial software to play</source>
        <translation>Using unofficial software to play</translation>
    </message>
    <message id="using_unofficial_software_to_play_statement_example">
        <source>A statement that falls under: using unofficial software to play.</source>
        <translation>A statement that falls under: using unofficial software to play.</translation>
    </message>
    <message id="verify_report">
        <source>Check your report of a %1</source>
        <translation>Check your report of a %1</translation>
    </message>
    <message id="violating_language_restriction_reason_caption">
        <source>Violating language restriction</source>
        <translation>Violating language restriction</translation>
    </message>
    <message id="violating_language_restriction_statement_example">
        <source>A statement that falls under: violating language restriction.</source>
        <translation>A statement that falls under: violating language restriction.</translation>
    </message>
    <message id="wrong_information_about_velmora_reason_caption">
        <source>Wrong information about the operator</source>
        <translation>Wrong information about the operator</translation>
    </message>
    <message id="wrong_information_about_velmora_statement_example">
        <source>A statement that falls under: wrong information about the operator.</source>
        <translation>A statement that falls under: wrong information about the operator.</translation>
    </message>
    <message id="death_dialog_caption">
        <source>You Are Dead</source>
        <translation>You Are Dead</translation>
    </message>
    <message id="death_dialog_regular_death">
        <source>You have fallen in battle.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;Ok&lt;/b&gt; to return to the world and carry on your journey.</source>
        <translation>You have fallen in battle.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;Ok&lt;/b&gt; to return to the world and carry on your journey.</translation>
    </message>
    <message id="death_dialog_unfair_death">
        <source>You have fallen in an unfair fight.&lt;br&gt;Because the odds were against you, your penalty was lowered; the fight was rated at %1 percent fair.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;Ok&lt;/b&gt; to return to the world.</source>
        <translation>You have fallen in an unfair fight.&lt;br&gt;Because the odds were against you, your penalty was lowered; the fight was rated at %1 percent fair.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;Ok&lt;/b&gt; to return to the world.</translation>
    </message>
    <message id="death_dialog_adventurers_blessing">
        <source>You have fallen in battle.&lt;br&gt;Your adventurer's blessing kept you from losing anything.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;Ok&lt;/b&gt; to return to the world.</source>
        <translation>You have fallen in battle.&lt;br&gt;Your adventurer's blessing kept you from losing anything.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;Ok&lt;/b&gt; to return to the world.</translation>
    </message>
    <message id="death_dialog_no_penalty">
        <source>You have fallen in battle.&lt;br&gt;This death carries no penalty.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;Ok&lt;/b&gt; to return to the world.</source>
        <translation>You have fallen in battle.&lt;br&gt;This death carries no penalty.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;Ok&lt;/b&gt; to return to the world.</translation>
    </message>
    <message id="store">
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message id="crashreport_not_sent_caption">
        <source>Crash Report Not Sent</source>
        <translation>Crash Report Not Sent</translation>
    </message>
    <message id="crashreport_not_sent">
        <source>The crash report could not be sent. It is kept and will be offered again at the next start.</source>
        <translation>The crash report could not be sent. It is kept and will be offered again at the next start.</translation>
    </message>
    <message id="crashreport_dialog_caption">
        <source>Crash Report</source>
        <translation>Crash Report</translation>
    </message>
    <message id="crashreport_dialog_description">
        <source>The client closed unexpectedly the last time it ran. You can send a report to help us find the cause. Nothing is sent unless you press Send.</source>
        <translation>The client closed unexpectedly the last time it ran. You can send a report to help us find the cause. Nothing is sent unless you press Send.</translation>
    </message>
    <message id="crashreport_dialog_report_contents">
        <source>The report contains:</source>
        <translation>The report contains:</translation>
    </message>
    <message id="crashreport_dialog_user_comment">
        <source>What were you doing when the client closed? (optional)</source>
        <translation>What were you doing when the client closed? (optional)</translation>
    </message>
    <message id="send">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="aboutdialog_caption">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="aboutdialog_clientype">
        <source>Quelm Client</source>
        <translation>Quelm Client</translation>
    </message>
    <message id="aboutdialog_clientversion">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="aboutdialog_copyright">
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message id="aboutdialog_allrightsreserved">
        <source>All rights reserved.</source>
        <translation>All rights reserved.</translation>
    </message>
    <message id="aboutdialog_website">
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message id="aboutdialog_licenses">
        <source>Licences</source>
        <translation>Licences</translation>
    </message>
    <message id="aboutdialog_windows">
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message id="aboutdialog_macosx">
        <source>macOS</source>
        <translation>macOS</translation>
    </message>
    <message id="aboutdialog_linux">
        <source>Linux</source>
        <translation>Linux</translation>
    </message>
    <message id="show">
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message id="edit_text_caption">
        <source>Edit Text</source>
        <translation>Edit Text</translation>
    </message>
    <message id="edit_text_show_text">
        <source>Show Text</source>
        <translation>Show Text</translation>
    </message>
    <message id="edit_text_edit_list">
        <source>Edit List</source>
        <translation>Edit List</translation>
    </message>
    <message id="edit_text_one_per_line">
        <source>Enter one name per line.</source>
        <translation>Enter one name per line.</translation>
    </message>
    <message id="edit_text_no_author">
        <source>You read the following text.</source>
        <translation>You read the following text.</translation>
    </message>
    <message id="edit_text_name_only">
        <source>You read the following, written by %1.</source>
        <translation>You read the following, written by %1.</translation>
    </message>
    <message id="edit_text_name_plus_date">
        <source>You read the following, written by %1 on %2.</source>
        <translation>You read the following, written by %1 on %2.</translation>
    </message>
    <message id="edit_text_writable">
        <source>It is empty.</source>
        <translation>It is empty.</translation>
    </message>
    <message id="edit_text_unwritable">
        <source>It is empty. You cannot write on it.</source>
        <translation>It is empty. You cannot write on it.</translation>
    </message>
    <message id="edit_text_enter_new_text">
        <source>You can enter a new text.</source>
        <translation>You can enter a new text.</translation>
    </message>
    <message id="hotkeys_equip_object">
        <source>Equip</source>
        <translation>Equip</translation>
    </message>
    <message id="hotkeys_press_clear_to_edit">
        <source>To enter a %1, press %2 first.</source>
        <translation>To enter a %1, press %2 first.</translation>
    </message>
    <message id="hotkeys_remove">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="hotkeys_remove_tooltip">
        <source>Removes the current hotkey set.</source>
        <translation>Removes the current hotkey set.</translation>
    </message>
    <message id="hotkeys_rename">
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message id="hotkeys_rename_tooltip">
        <source>Renames the current hotkey set.</source>
        <translation>Renames the current hotkey set.</translation>
    </message>
    <message id="hotkeys_resetcurrentpreset">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="hotkeys_resetcurrentpreset_tooltip">
        <source>Restores the default keys of the shown chat mode.</source>
        <translation>Restores the default keys of the shown chat mode.</translation>
    </message>
    <message id="hotkeys_resetcurrentpreset_warning">
        <source>Do you really want to restore the default keys of %1 in the hotkey set %2?</source>
        <translation>Do you really want to restore the default keys of %1 in the hotkey set %2?</translation>
    </message>
    <message id="hotkeys_select_object">
        <source>Select Object</source>
        <translation>Select Object</translation>
    </message>
    <message id="hotkeys_send_automatically">
        <source>Send automatically</source>
        <translation>Send automatically</translation>
    </message>
    <message id="hotkeys_show_dynamic_hotkeys_first">
        <source>Custom hotkeys first</source>
        <translation>Custom hotkeys first</translation>
    </message>
    <message id="hotkeys_table_columnheader_firstkey">
        <source>First Key</source>
        <translation>First Key</translation>
    </message>
    <message id="hotkeys_table_columnheader_label">
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message id="hotkeys_table_columnheader_secondkey">
        <source>Second Key</source>
        <translation>Second Key</translation>
    </message>
    <message id="hotkeys_use_on_target">
        <source>On target</source>
        <translation>On target</translation>
    </message>
    <message id="hotkeys_use_on_yourself">
        <source>On yourself</source>
        <translation>On yourself</translation>
    </message>
    <message id="hotkeys_with_crosshair">
        <source>With crosshair</source>
        <translation>With crosshair</translation>
    </message>
    <message id="howtoruleviolationreport_caption">
        <source>Report a Rule Violation</source>
        <translation>Report a Rule Violation</translation>
    </message>
    <message id="howtoruleviolationreport_text">
        <source>To report a rule violation, press Ctrl+J or open the context menu of the offender's name or statement and choose "Report".</source>
        <translation>To report a rule violation, press Ctrl+J or open the context menu of the offender's name or statement and choose "Report".</translation>
    </message>
    <message id="messages">
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message id="messagesoptions_console_header">
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message id="messagesoptions_gamewindow_header">
        <source>Game Window</source>
        <translation>Game Window</translation>
    </message>
    <message id="messagesoptions_show_event_messages_in_console">
        <source>Show event messages</source>
        <translation>Show event messages</translation>
    </message>
    <message id="messagesoptions_show_info_messages_in_console">
        <source>Show information messages</source>
        <translation>Show information messages</translation>
    </message>
    <message id="messagesoptions_show_levels_in_console">
        <source>Show levels</source>
        <translation>Show levels</translation>
    </message>
    <message id="messagesoptions_show_link_copy_warning">
        <source>Warn before copying a link</source>
        <translation>Warn before copying a link</translation>
    </message>
    <message id="messagesoptions_show_messages_game_window">
        <source>Show messages</source>
        <translation>Show messages</translation>
    </message>
    <message id="messagesoptions_show_other_status_messages_in_console">
        <source>Show status messages of others</source>
        <translation>Show status messages of others</translation>
    </message>
    <message id="messagesoptions_show_others_spells_in_game_window">
        <source>Show the spells of others</source>
        <translation>Show the spells of others</translation>
    </message>
    <message id="messagesoptions_show_own_spells_in_game_window">
        <source>Show your own spells</source>
        <translation>Show your own spells</translation>
    </message>
    <message id="messagesoptions_show_private_messages_in_game_window">
        <source>Show private messages</source>
        <translation>Show private messages</translation>
    </message>
    <message id="messagesoptions_show_status_messages_in_console">
        <source>Show status messages</source>
        <translation>Show status messages</translation>
    </message>
    <message id="messagesoptions_show_text_effects">
        <source>Show textual effects</source>
        <translation>Show textual effects</translation>
    </message>
    <message id="messagesoptions_show_timestamps_in_console">
        <source>Show timestamps</source>
        <translation>Show timestamps</translation>
    </message>
    <message id="new_hokey_preset_name">
        <source>Name of the new hotkey set:</source>
        <translation>Name of the new hotkey set:</translation>
    </message>
    <message id="only_single_keys_allowed">
        <source>Only single keys without Shift, Ctrl, Alt or Meta are allowed for walking.</source>
        <translation>Only single keys without Shift, Ctrl, Alt or Meta are allowed for walking.</translation>
    </message>
    <message id="rename_hokey_preset_caption">
        <source>Rename Hotkey Set</source>
        <translation>Rename Hotkey Set</translation>
    </message>
    <message id="rename_hokey_preset_text">
        <source>New name of the hotkey set:</source>
        <translation>New name of the hotkey set:</translation>
    </message>
    <message id="status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="statusoptions_creatures_hud_enabled">
        <source>Show the status of creatures</source>
        <translation>Show the status of creatures</translation>
    </message>
    <message id="statusoptions_hut_style_arcs">
        <source>Arcs</source>
        <translation>Arcs</translation>
    </message>
    <message id="statusoptions_hut_style_bars">
        <source>Bars</source>
        <translation>Bars</translation>
    </message>
    <message id="statusoptions_npc_show_icon">
        <source>Show the icon over NPCs</source>
        <translation>Show the icon over NPCs</translation>
    </message>
    <message id="statusoptions_options_for_all_header">
        <source>For All</source>
        <translation>For All</translation>
    </message>
    <message id="statusoptions_player_hud_enabled">
        <source>Show your own status</source>
        <translation>Show your own status</translation>
    </message>
    <message id="statusoptions_show_frames_pvp">
        <source>Show PvP frames</source>
        <translation>Show PvP frames</translation>
    </message>
    <message id="statusoptions_show_health">
        <source>Show health</source>
        <translation>Show health</translation>
    </message>
    <message id="statusoptions_show_mana">
        <source>Show mana</source>
        <translation>Show mana</translation>
    </message>
    <message id="statusoptions_show_marks">
        <source>Show marks</source>
        <translation>Show marks</translation>
    </message>
    <message id="statusoptions_show_name">
        <source>Show name</source>
        <translation>Show name</translation>
    </message>
    <message id="label_gameactionidentifier_AttackNextTarget">
        <source>Attack Next Target</source>
        <translation>Attack Next Target</translation>
    </message>
    <message id="label_gameactionidentifier_AttackPreviousTarget">
        <source>Attack Previous Target</source>
        <translation>Attack Previous Target</translation>
    </message>
    <message id="label_gameactionidentifier_Bugreport">
        <source>Report a Bug</source>
        <translation>Report a Bug</translation>
    </message>
    <message id="label_gameactionidentifier_ChangeCharacter">
        <source>Change Character</source>
        <translation>Change Character</translation>
    </message>
    <message id="label_gameactionidentifier_ChatModeOff">
        <source>Chat Mode: Off</source>
        <translation>Chat Mode: Off</translation>
    </message>
    <message id="label_gameactionidentifier_ChatModeOn">
        <source>Chat Mode: On</source>
        <translation>Chat Mode: On</translation>
    </message>
    <message id="label_gameactionidentifier_ChatModeTemporaryOn">
        <source>Chat Mode: On for One Message</source>
        <translation>Chat Mode: On for One Message</translation>
    </message>
    <message id="label_gameactionidentifier_ClearOldestMessage">
        <source>Clear Oldest Message</source>
        <translation>Clear Oldest Message</translation>
    </message>
    <message id="label_gameactionidentifier_CloseCurrentChannel">
        <source>Close Current Channel</source>
        <translation>Close Current Channel</translation>
    </message>
    <message id="label_gameactionidentifier_Copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="label_gameactionidentifier_GoEast">
        <source>Walk: East</source>
        <translation>Walk: East</translation>
    </message>
    <message id="label_gameactionidentifier_GoNorth">
        <source>Walk: North</source>
        <translation>Walk: North</translation>
    </message>
    <message id="label_gameactionidentifier_GoNorthEast">
        <source>Walk: North-East</source>
        <translation>Walk: North-East</translation>
    </message>
    <message id="label_gameactionidentifier_GoNorthWest">
        <source>Walk: North-West</source>
        <translation>Walk: North-West</translation>
    </message>
    <message id="label_gameactionidentifier_GoSouth">
        <source>Walk: South</source>
        <translation>Walk: South</translation>
    </message>
    <message id="label_gameactionidentifier_GoSouthEast">
        <source>Walk: South-East</source>
        <translation>Walk: South-East</translation>
    </message>
    <message id="label_gameactionidentifier_GoSouthWest">
        <source>Walk: South-West</source>
        <translation>Walk: South-West</translation>
    </message>
    <message id="label_gameactionidentifier_GoWest">
        <source>Walk: West</source>
        <translation>Walk: West</translation>
    </message>
    <message id="label_gameactionidentifier_Logout">
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapCenter">
        <source>Minimap: Centre</source>
        <translation>Minimap: Centre</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapFloorDown">
        <source>Minimap: Floor Down</source>
        <translation>Minimap: Floor Down</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapFloorUp">
        <source>Minimap: Floor Up</source>
        <translation>Minimap: Floor Up</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapScrollEast">
        <source>Minimap: Scroll East</source>
        <translation>Minimap: Scroll East</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapScrollNorth">
        <source>Minimap: Scroll North</source>
        <translation>Minimap: Scroll North</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapScrollSouth">
        <source>Minimap: Scroll South</source>
        <translation>Minimap: Scroll South</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapScrollWest">
        <source>Minimap: Scroll West</source>
        <translation>Minimap: Scroll West</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapZoomIn">
        <source>Minimap: Zoom In</source>
        <translation>Minimap: Zoom In</translation>
    </message>
    <message id="label_gameactionidentifier_MinimapZoomOut">
        <source>Minimap: Zoom Out</source>
        <translation>Minimap: Zoom Out</translation>
    </message>
    <message id="label_gameactionidentifier_NextChannel">
        <source>Next Channel</source>
        <translation>Next Channel</translation>
    </message>
    <message id="label_gameactionidentifier_NextHotkeyPreset">
        <source>Next Hotkey Preset</source>
        <translation>Next Hotkey Preset</translation>
    </message>
    <message id="label_gameactionidentifier_OpenChannelList">
        <source>Open Channel List</source>
        <translation>Open Channel List</translation>
    </message>
    <message id="label_gameactionidentifier_OpenHelpChannel">
        <source>Open Help Channel</source>
        <translation>Open Help Channel</translation>
    </message>
    <message id="label_gameactionidentifier_OpenLootChannel">
        <source>Open Loot Channel</source>
        <translation>Open Loot Channel</translation>
    </message>
    <message id="label_gameactionidentifier_OpenNPCChannel">
        <source>Open NPC Channel</source>
        <translation>Open NPC Channel</translation>
    </message>
    <message id="label_gameactionidentifier_OpenServerChannel">
        <source>Open Server Channel</source>
        <translation>Open Server Channel</translation>
    </message>
    <message id="label_gameactionidentifier_PressEnterInChat">
        <source>Press Enter In Chat</source>
        <translation>Press Enter In Chat</translation>
    </message>
    <message id="label_gameactionidentifier_PreviousChannel">
        <source>Previous Channel</source>
        <translation>Previous Channel</translation>
    </message>
    <message id="label_gameactionidentifier_PreviousHotkeyPreset">
        <source>Previous Hotkey Preset</source>
        <translation>Previous Hotkey Preset</translation>
    </message>
    <message id="label_gameactionidentifier_RequestOutfitsFromServer">
        <source>Request Outfits From Server</source>
        <translation>Request Outfits From Server</translation>
    </message>
    <message id="label_gameactionidentifier_SelectAll">
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message id="label_gameactionidentifier_SetCombatModeBalanced">
        <source>Combat Mode: Balanced</source>
        <translation>Combat Mode: Balanced</translation>
    </message>
    <message id="label_gameactionidentifier_SetCombatModeDefensive">
        <source>Combat Mode: Defensive</source>
        <translation>Combat Mode: Defensive</translation>
    </message>
    <message id="label_gameactionidentifier_SetCombatModeOffensive">
        <source>Combat Mode: Offensive</source>
        <translation>Combat Mode: Offensive</translation>
    </message>
    <message id="label_gameactionidentifier_SetPvPModeDove">
        <source>PvP Mode: Dove</source>
        <translation>PvP Mode: Dove</translation>
    </message>
    <message id="label_gameactionidentifier_SetPvPModeRedFist">
        <source>PvP Mode: Red Fist</source>
        <translation>PvP Mode: Red Fist</translation>
    </message>
    <message id="label_gameactionidentifier_SetPvPModeWhiteHand">
        <source>PvP Mode: White Hand</source>
        <translation>PvP Mode: White Hand</translation>
    </message>
    <message id="label_gameactionidentifier_SetPvPModeYellowHand">
        <source>PvP Mode: Yellow Hand</source>
        <translation>PvP Mode: Yellow Hand</translation>
    </message>
    <message id="label_gameactionidentifier_ShowDefaultChannel">
        <source>Show Local Chat</source>
        <translation>Show Local Chat</translation>
    </message>
    <message id="label_gameactionidentifier_ShowIgnorelist">
        <source>Show Ignore List</source>
        <translation>Show Ignore List</translation>
    </message>
    <message id="label_gameactionidentifier_ShowLenshelp">
        <source>Show Client Help</source>
        <translation>Show Client Help</translation>
    </message>
    <message id="label_gameactionidentifier_ShowOptionsGeneral">
        <source>Options: General</source>
        <translation>Options: General</translation>
    </message>
    <message id="label_gameactionidentifier_ShowOptionsGraphics">
        <source>Options: Graphics</source>
        <translation>Options: Graphics</translation>
    </message>
    <message id="label_gameactionidentifier_ShowOptionsHelp">
        <source>Options: Help</source>
        <translation>Options: Help</translation>
    </message>
    <message id="label_gameactionidentifier_ShowOptionsHotkeys">
        <source>Options: Hotkeys</source>
        <translation>Options: Hotkeys</translation>
    </message>
    <message id="label_gameactionidentifier_ShowOptionsMessages">
        <source>Options: Messages</source>
        <translation>Options: Messages</translation>
    </message>
    <message id="label_gameactionidentifier_ShowPrey">
        <source>Show Prey</source>
        <translation>Show Prey</translation>
    </message>
    <message id="label_gameactionidentifier_ShowQuestlog">
        <source>Show Quest Log</source>
        <translation>Show Quest Log</translation>
    </message>
    <message id="label_gameactionidentifier_StopPlayer">
        <source>Walk: Stop</source>
        <translation>Walk: Stop</translation>
    </message>
    <message id="label_gameactionidentifier_ToggleBattlelist">
        <source>Toggle Battle List</source>
        <translation>Toggle Battle List</translation>
    </message>
    <message id="label_gameactionidentifier_ToggleCreatureHudsVisible">
        <source>Toggle Creature Huds Visible</source>
        <translation>Toggle Creature Huds Visible</translation>
    </message>
    <message id="label_gameactionidentifier_ToggleFPSLagIndicator">
        <source>Toggle Frame Rate and Lag Indicator</source>
        <translation>Toggle Frame Rate and Lag Indicator</translation>
    </message>
    <message id="label_gameactionidentifier_ToggleFullscreen">
        <source>Toggle Fullscreen</source>
        <translation>Toggle Fullscreen</translation>
    </message>
    <message id="label_gameactionidentifier_ToggleMounted">
        <source>Toggle Mounted</source>
        <translation>Toggle Mounted</translation>
    </message>
    <message id="label_gameactionidentifier_TogglePreyWidget">
        <source>Toggle Prey Widget</source>
        <translation>Toggle Prey Widget</translation>
    </message>
    <message id="label_gameactionidentifier_ToggleShowServermessagesInCurrentChannel">
        <source>Toggle Server Messages in Current Channel</source>
        <translation>Toggle Server Messages in Current Channel</translation>
    </message>
    <message id="label_gameactionidentifier_ToggleSkillsWidget">
        <source>Toggle Skills Widget</source>
        <translation>Toggle Skills Widget</translation>
    </message>
    <message id="label_gameactionidentifier_ToggleVipWidget">
        <source>Toggle VIP List</source>
        <translation>Toggle VIP List</translation>
    </message>
    <message id="generaloptions_systemCursor">
        <source>Use the system's mouse cursor</source>
        <translation>Use the system's mouse cursor</translation>
    </message>
    <message id="generaloptions_controlscheme_classic">
        <source>Classic Controls</source>
        <translation>Classic Controls</translation>
    </message>
    <message id="generaloptions_controlscheme_leftsmartclick">
        <source>Left Smart-Click</source>
        <translation>Left Smart-Click</translation>
    </message>
    <message id="generaloptions_controlscheme_legacy">
        <source>Regular Controls</source>
        <translation>Regular Controls</translation>
    </message>
    <message id="context_use">
        <source>Use</source>
        <translation>Use</translation>
    </message>
    <message id="context_use_with">
        <source>Use with ...</source>
        <translation>Use with ...</translation>
    </message>
    <message id="context_look">
        <source>Look</source>
        <translation>Look</translation>
    </message>
    <message id="context_inspect_object">
        <source>Inspect</source>
        <translation>Inspect</translation>
    </message>
    <message id="context_invite_to_inspect_player">
        <source>Invite %1 to Inspect</source>
        <translation>Invite %1 to Inspect</translation>
    </message>
    <message id="context_ask_to_inspect">
        <source>Ask %1 to Inspect</source>
        <translation>Ask %1 to Inspect</translation>
    </message>
    <message id="context_allow_inspect_player">
        <source>Allow %1 to Inspect</source>
        <translation>Allow %1 to Inspect</translation>
    </message>
    <message id="context_inspect_player">
        <source>Inspect %1</source>
        <translation>Inspect %1</translation>
    </message>
    <message id="context_revoke_inspect_player">
        <source>Revoke Inspection of %1</source>
        <translation>Revoke Inspection of %1</translation>
    </message>
    <message id="context_wrap">
        <source>Wrap</source>
        <translation>Wrap</translation>
    </message>
    <message id="context_unwrap">
        <source>Unwrap</source>
        <translation>Unwrap</translation>
    </message>
    <message id="context_rotate">
        <source>Rotate</source>
        <translation>Rotate</translation>
    </message>
    <message id="context_browsefield">
        <source>Browse Field</source>
        <translation>Browse Field</translation>
    </message>
    <message id="context_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="context_open_new_window">
        <source>Open in New Window</source>
        <translation>Open in New Window</translation>
    </message>
    <message id="context_move_up">
        <source>Move Up</source>
        <translation>Move Up</translation>
    </message>
    <message id="context_attack">
        <source>Attack</source>
        <translation>Attack</translation>
    </message>
    <message id="context_stop_attack">
        <source>Stop Attack</source>
        <translation>Stop Attack</translation>
    </message>
    <message id="context_follow">
        <source>Follow</source>
        <translation>Follow</translation>
    </message>
    <message id="context_stop_follow">
        <source>Stop Follow</source>
        <translation>Stop Follow</translation>
    </message>
    <message id="context_copy_name">
        <source>Copy Name</source>
        <translation>Copy Name</translation>
    </message>
    <message id="context_message_to">
        <source>Message to %1</source>
        <translation>Message to %1</translation>
    </message>
    <message id="context_close_chat">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="context_clear_chat">
        <source>Clear Messages</source>
        <translation>Clear Messages</translation>
    </message>
    <message id="context_show_server_messages">
        <source>Show Server Messages</source>
        <translation>Show Server Messages</translation>
    </message>
    <message id="context_hide_server_messages">
        <source>Hide Server Messages</source>
        <translation>Hide Server Messages</translation>
    </message>
    <message id="context_save_channel">
        <source>Save Channel</source>
        <translation>Save Channel</translation>
    </message>
    <message id="context_select_all">
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message id="context_copy_message">
        <source>Copy Message</source>
        <translation>Copy Message</translation>
    </message>
    <message id="context_copy_selection">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="context_invite_to_channel">
        <source>Invite to Private Chat</source>
        <translation>Invite to Private Chat</translation>
    </message>
    <message id="context_mount">
        <source>Mount</source>
        <translation>Mount</translation>
    </message>
    <message id="context_dismount">
        <source>Dismount</source>
        <translation>Dismount</translation>
    </message>
    <message id="context_select_outfit">
        <source>Set Outfit</source>
        <translation>Set Outfit</translation>
    </message>
    <message id="context_invite">
        <source>Invite</source>
        <translation>Invite</translation>
    </message>
    <message id="context_exclude">
        <source>Exclude</source>
        <translation>Exclude</translation>
    </message>
    <message id="context_create_mark">
        <source>Create Mark</source>
        <translation>Create Mark</translation>
    </message>
    <message id="context_edit_mark">
        <source>Edit Mark</source>
        <translation>Edit Mark</translation>
    </message>
    <message id="context_delete_mark">
        <source>Delete Mark</source>
        <translation>Delete Mark</translation>
    </message>
    <message id="context_open_prey_dialog">
        <source>Open Prey Dialog</source>
        <translation>Open Prey Dialog</translation>
    </message>
    <message id="context_join_aggression">
        <source>Join %1&apos;s Aggression</source>
        <translation>Join %1&apos;s Aggression</translation>
    </message>
    <message id="context_invite_to_party">
        <source>Invite %1 to Party</source>
        <translation>Invite %1 to Party</translation>
    </message>
    <message id="context_join_party">
        <source>Join %1&apos;s Party</source>
        <translation>Join %1&apos;s Party</translation>
    </message>
    <message id="context_revoke_party_invitation">
        <source>Revoke %1&apos;s Invitation</source>
        <translation>Revoke %1&apos;s Invitation</translation>
    </message>
    <message id="context_pass_party_leadership">
        <source>Pass Leadership to %1</source>
        <translation>Pass Leadership to %1</translation>
    </message>
    <message id="context_leave_party">
        <source>Leave Party</source>
        <translation>Leave Party</translation>
    </message>
    <message id="context_shared_exp_on">
        <source>Enable Shared Experience</source>
        <translation>Enable Shared Experience</translation>
    </message>
    <message id="context_shared_exp_off">
        <source>Disable Shared Experience</source>
        <translation>Disable Shared Experience</translation>
    </message>
    <message id="context_add_vip">
        <source>Add to VIP List</source>
        <translation>Add to VIP List</translation>
    </message>
    <message id="context_add_player_to_vip">
        <source>Add %1 to VIP List</source>
        <translation>Add %1 to VIP List</translation>
    </message>
    <message id="context_remove_vip">
        <source>Remove %1</source>
        <translation>Remove %1</translation>
    </message>
    <message id="context_edit_vip">
        <source>Edit %1</source>
        <translation>Edit %1</translation>
    </message>
    <message id="context_add_vip_group">
        <source>Add Group</source>
        <translation>Add Group</translation>
    </message>
    <message id="context_remove_vip_group">
        <source>Remove Group %1</source>
        <translation>Remove Group %1</translation>
    </message>
    <message id="context_edit_vip_group">
        <source>Edit Group %1</source>
        <translation>Edit Group %1</translation>
    </message>
    <message id="context_sort_vip_by_name">
        <source>Sort by Name</source>
        <translation>Sort by Name</translation>
    </message>
    <message id="context_sort_vip_by_icon">
        <source>Sort by Type</source>
        <translation>Sort by Type</translation>
    </message>
    <message id="context_sort_vip_by_status">
        <source>Sort by Status</source>
        <translation>Sort by Status</translation>
    </message>
    <message id="context_hide_offline_vips">
        <source>Hide Offline VIPs</source>
        <translation>Hide Offline VIPs</translation>
    </message>
    <message id="context_show_offline_vips">
        <source>Show Offline VIPs</source>
        <translation>Show Offline VIPs</translation>
    </message>
    <message id="context_show_vip_groups">
        <source>Show Groups</source>
        <translation>Show Groups</translation>
    </message>
    <message id="context_hide_vip_groups">
        <source>Hide Groups</source>
        <translation>Hide Groups</translation>
    </message>
    <message id="context_trade">
        <source>Trade with ...</source>
        <translation>Trade with ...</translation>
    </message>
    <message id="context_report_statement">
        <source>Report Statement</source>
        <translation>Report Statement</translation>
    </message>
    <message id="context_report_name">
        <source>Report Name</source>
        <translation>Report Name</translation>
    </message>
    <message id="context_report_bot">
        <source>Report Bot/Macro</source>
        <translation>Report Bot/Macro</translation>
    </message>
    <message id="context_thank_player">
        <source>Thank You</source>
        <translation>Thank You</translation>
    </message>
    <message id="context_ignore">
        <source>Ignore %1</source>
        <translation>Ignore %1</translation>
    </message>
    <message id="context_unignore">
        <source>Unignore %1</source>
        <translation>Unignore %1</translation>
    </message>
    <message id="context_edit_guild_message">
        <source>Edit Guild Message</source>
        <translation>Edit Guild Message</translation>
    </message>
    <message id="context_report_coordinate">
        <source>Report Coordinate</source>
        <translation>Report Coordinate</translation>
    </message>
    <message id="context_report_typo">
        <source>Report Typo</source>
        <translation>Report Typo</translation>
    </message>
    <message id="context_keymodifier_shift">
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message id="context_keymodifier_ctrl">
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message id="context_keymodifier_alt">
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message id="cut_text">
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message id="copy_text">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="paste_text">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="delete_text">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="select_all_text">
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message id="minimap_scroll_tooltip">
        <source>Click to scroll the map; the centre shows your position</source>
        <translation>Click to scroll the map; the centre shows your position</translation>
    </message>
    <message id="minimap_zoom_out_tooltip">
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message id="minimap_zoom_in_tooltip">
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message id="minimap_higher_floor_tooltip">
        <source>One floor up</source>
        <translation>One floor up</translation>
    </message>
    <message id="minimap_lower_floor_tooltip">
        <source>One floor down</source>
        <translation>One floor down</translation>
    </message>
    <message id="minimap_center_button">
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message id="minimap_center_tooltip">
        <source>Centre the map on your position</source>
        <translation>Centre the map on your position</translation>
    </message>
    <message id="minimap_lenshelp">
        <source>The map shows what you have explored. Drag it to look around, use the wheel to zoom, right-click to set a mark.</source>
        <translation>The map shows what you have explored. Drag it to look around, use the wheel to zoom, right-click to set a mark.</translation>
    </message>
    <message id="minimap_lenshelp_caption">
        <source>Minimap</source>
        <translation>Minimap</translation>
    </message>
    <message id="editminimapmark_caption">
        <source>Edit Mark</source>
        <translation>Edit Mark</translation>
    </message>
    <message id="editminimapmark_description">
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message id="editminimapmark_select_type">
        <source>Select a symbol:</source>
        <translation>Select a symbol:</translation>
    </message>
    <message id="chat_invite_player_caption">
        <source>Invite Player</source>
        <translation>Invite Player</translation>
    </message>
    <message id="chat_enter_character_name">
        <source>Enter the name of the character:</source>
        <translation>Enter the name of the character:</translation>
    </message>
    <message id="chat_exclude_player_caption">
        <source>Exclude Player</source>
        <translation>Exclude Player</translation>
    </message>
    <message id="chat_account_warning_caption">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="chat_account_warning_description">
        <source>Never tell anybody your password! Your message was not sent.</source>
        <translation>Never tell anybody your password! Your message was not sent.</translation>
    </message>
    <message id="chat_invalid_channel">
        <source>You cannot talk in this channel.</source>
        <translation>You cannot talk in this channel.</translation>
    </message>
    <message id="chat_save_contents">
        <source>Channel %1 saved at %2</source>
        <translation>Channel %1 saved at %2</translation>
    </message>
    <message id="chat_append_contents">
        <source>Channel %1 appended to %2</source>
        <translation>Channel %1 appended to %2</translation>
    </message>
    <message id="chat_append_contents_failed">
        <source>Channel %1 could not be saved: %2</source>
        <translation>Channel %1 could not be saved: %2</translation>
    </message>
    <message id="chat_move_channels_right_tooltip">
        <source>Show the channels on the left</source>
        <translation>Show the channels on the left</translation>
    </message>
    <message id="chat_move_channels_left_tooltip">
        <source>Show the channels on the right</source>
        <translation>Show the channels on the right</translation>
    </message>
    <message id="chat_close_channel_tooltip">
        <source>Close this channel</source>
        <translation>Close this channel</translation>
    </message>
    <message id="chat_show_server_messages_tooltip">
        <source>Show server messages in this channel</source>
        <translation>Show server messages in this channel</translation>
    </message>
    <message id="chat_hide_server_messages_tooltip">
        <source>Hide server messages in this channel</source>
        <translation>Hide server messages in this channel</translation>
    </message>
    <message id="chat_open_channel_tooltip">
        <source>Open a new channel</source>
        <translation>Open a new channel</translation>
    </message>
    <message id="chat_open_black_whitelist_tooltip">
        <source>Edit the white and black lists</source>
        <translation>Edit the white and black lists</translation>
    </message>
    <message id="chat_adjust_speech_volume_tooltip">
        <source>Say, yell or whisper</source>
        <translation>Say, yell or whisper</translation>
    </message>
    <message id="chat_mode_temporary_on">
        <source>Chat Once</source>
        <translation>Chat Once</translation>
    </message>
    <message id="chat_mode_button_tooltip">
        <source>While the chat is off, keys move your character</source>
        <translation>While the chat is off, keys move your character</translation>
    </message>
    <message id="chat_tab_lenshelp_caption">
        <source>Channel Tabs</source>
        <translation>Channel Tabs</translation>
    </message>
    <message id="chat_tab_lenshelp">
        <source>Every open channel has a tab. Click a tab to read its channel; drag it to move it.</source>
        <translation>Every open channel has a tab. Click a tab to read its channel; drag it to move it.</translation>
    </message>
    <message id="chat_lenshelp_caption">
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message id="chat_lenshelp">
        <source>The lines of the current channel. Type below and press Return to talk.</source>
        <translation>The lines of the current channel. Type below and press Return to talk.</translation>
    </message>
    <message id="openchannel_caption">
        <source>Open Channel</source>
        <translation>Open Channel</translation>
    </message>
    <message id="openchannel_description">
        <source>Choose a channel:</source>
        <translation>Choose a channel:</translation>
    </message>
    <message id="openchannel_private_channel_name">
        <source>Or open a private channel with:</source>
        <translation>Or open a private channel with:</translation>
    </message>
    <message id="openchannel_open_button">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="white_black_list_caption">
        <source>White and Black List</source>
        <translation>White and Black List</translation>
    </message>
    <message id="activate_blacklist_list">
        <source>Use the black list</source>
        <translation>Use the black list</translation>
    </message>
    <message id="blacklist_cpation">
        <source>Ignored players:</source>
        <translation>Ignored players:</translation>
    </message>
    <message id="ignore_permanently">
        <source>Permanently</source>
        <translation>Permanently</translation>
    </message>
    <message id="add">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="gloabl_blacklisting_settings">
        <source>Always ignore:</source>
        <translation>Always ignore:</translation>
    </message>
    <message id="ignore_yelling">
        <source>Yelling</source>
        <translation>Yelling</translation>
    </message>
    <message id="ignore_private_messages">
        <source>Private messages</source>
        <translation>Private messages</translation>
    </message>
    <message id="activate_whitelist_list">
        <source>Use the white list</source>
        <translation>Use the white list</translation>
    </message>
    <message id="whitelist_cpation">
        <source>Allowed players:</source>
        <translation>Allowed players:</translation>
    </message>
    <message id="allow_permanently">
        <source>Permanently</source>
        <translation>Permanently</translation>
    </message>
    <message id="gloabl_whitelisting_settings">
        <source>Always allow:</source>
        <translation>Always allow:</translation>
    </message>
    <message id="allow_vip_messages">
        <source>Messages of VIPs</source>
        <translation>Messages of VIPs</translation>
    </message>
</context>
</TS>
