/*
 * Builds in-game shop GameserverMessage envelopes for tests from the plain store structs. Each
 * builder calls storeMessageOf, which sets the envelope type and returns the matching extension;
 * the builder fills it and returns the envelope by value. The shop, balance and success builders
 * all write coins through setStoreBalance. addStoreImages copies image name lists into the
 * repeated string fields of categories, offers and products. Raw integers from the test structs
 * are cast to the protocol enums as they are.
 */
#include "storemessages.h"

namespace quelm::test
{

namespace
{

namespace store_pp = quelm::protobuf::protocol;

// The caller must pass the Type that belongs to TMessage; both are set here, but never checked
// against each other.
template <typename TMessage>
TMessage* storeMessageOf(store_pp::GameserverMessage& Envelope, store_pp::EGameserverMessageType Type)
{
    Envelope.set_type(Type);
    return Envelope.MutableExtension(TMessage::extension);
}

// TransferableCoins is written to confirmed_balance, so the two arguments map to the total and
// confirmed balance fields.
void setStoreBalance(store_pp::ShopCreditBalance* pBalance, std::int32_t TotalCoins,
                     std::int32_t TransferableCoins)
{
    pBalance->set_total_balance(TotalCoins);
    pBalance->set_confirmed_balance(TransferableCoins);
}

// Templated so one loop serves any repeated string field. Each name is copied into the field in
// order, and an empty vector adds nothing.
template <typename TRepeated> void addStoreImages(TRepeated* pField, const std::vector<std::string>& Names)
{
    for (const std::string& Name : Names)
    {
        pField->Add(std::string(Name));
    }
}

} // namespace

// Marks the balance as valid before writing it, then adds the categories in the given order.
// Parent names are copied verbatim, so the tree the client builds depends only on the names the
// test supplies.
store_pp::GameserverMessage makeIngameShop(std::int32_t TotalCoins, std::int32_t TransferableCoins,
                                           const std::vector<TTestStoreCategory>& Categories)
{
    store_pp::GameserverMessage envelope;
    auto* message = storeMessageOf<store_pp::GameserverMessageIngameShop>(
        envelope, store_pp::GAMESERVER_MESSAGE_TYPE_INGAME_SHOP);
    message->set_balance_valid(true);
    setStoreBalance(message->mutable_balance(), TotalCoins, TransferableCoins);
    for (const TTestStoreCategory& Category : Categories)
    {
        store_pp::StoreCategory* pCategory = message->add_categories();
        pCategory->set_name(Category.name);
        pCategory->set_description(Category.description);
        pCategory->set_highlight_state(static_cast<store_pp::StoreHighlightState>(Category.highlightState));
        addStoreImages(pCategory->mutable_image_identifiers(), Category.imageIdentifiers);
        pCategory->set_parent_name(Category.parentName);
    }
    return envelope;
}

// Writes each offer with its products nested inside it. Availability is not a field of the test
// struct; it is derived from disabledReason.
store_pp::GameserverMessage makeIngameShopOffers(const std::string& CategoryName,
                                                 const std::vector<TTestStoreOffer>& Offers)
{
    store_pp::GameserverMessage envelope;
    auto* message = storeMessageOf<store_pp::GameserverMessageIngameShopOffers>(
        envelope, store_pp::GAMESERVER_MESSAGE_TYPE_INGAME_SHOP_OFFERS);
    message->set_category_name(CategoryName);
    for (const TTestStoreOffer& Offer : Offers)
    {
        store_pp::StoreOffer* pOffer = message->add_offers();
        pOffer->set_offer_id(Offer.id);
        pOffer->set_name(Offer.name);
        pOffer->set_description(Offer.description);
        pOffer->set_price(Offer.price);
        pOffer->set_highlight_state(static_cast<store_pp::StoreHighlightState>(Offer.highlightState));
        // An empty reason means available, and no reason field is written. For example,
        // disabledReason "level too low" gives DISABLED with that text.
        if (Offer.disabledReason.empty())
        {
            pOffer->set_availability(store_pp::STORE_OFFER_AVAILABILITY_AVAILABLE);
        }
        else
        {
            pOffer->set_availability(store_pp::STORE_OFFER_AVAILABILITY_DISABLED);
            pOffer->set_disabled_reason(Offer.disabledReason);
        }
        addStoreImages(pOffer->mutable_image_identifiers(), Offer.imageIdentifiers);
        // Products are appended in order, each with its own image list; an offer without products
        // gets none.
        for (const TTestStoreProduct& Product : Offer.products)
        {
            store_pp::StoreProduct* pProduct = pOffer->add_products();
            pProduct->set_name(Product.name);
            pProduct->set_description(Product.description);
            addStoreImages(pProduct->mutable_image_identifiers(), Product.imageIdentifiers);
        }
    }
    return envelope;
}

// Sets the valid flag, then writes the two coin counts; this is the balance part of makeIngameShop
// without the categories.
store_pp::GameserverMessage makeCreditBalance(std::int32_t TotalCoins, std::int32_t TransferableCoins)
{
    store_pp::GameserverMessage envelope;
    auto* message = storeMessageOf<store_pp::GameserverMessageCreditBalance>(
        envelope, store_pp::GAMESERVER_MESSAGE_TYPE_CREDIT_BALANCE);
    message->set_balance_valid(true);
    setStoreBalance(message->mutable_balance(), TotalCoins, TransferableCoins);
    return envelope;
}

// Purchase selects one of the two success types. The balance is written, but unlike the shop and
// credit-balance messages no balance_valid flag is set.
store_pp::GameserverMessage makeIngameShopSuccess(bool Purchase, const std::string& Text,
                                                  std::int32_t TotalCoins, std::int32_t TransferableCoins)
{
    store_pp::GameserverMessage envelope;
    auto* message = storeMessageOf<store_pp::GameserverMessageIngameShopSuccess>(
        envelope, store_pp::GAMESERVER_MESSAGE_TYPE_INGAME_SHOP_SUCCESS);
    message->set_success_type(Purchase ? store_pp::SHOP_SUCCESS_TYPE_PURCHASE
                                       : store_pp::SHOP_SUCCESS_TYPE_TRANSFER);
    message->set_message(Text);
    setStoreBalance(message->mutable_balance(), TotalCoins, TransferableCoins);
    return envelope;
}

// Carries only the error type and the text, with no balance.
store_pp::GameserverMessage makeIngameShopError(store_pp::ShopErrorType ErrorType, const std::string& Text)
{
    store_pp::GameserverMessage envelope;
    auto* message = storeMessageOf<store_pp::GameserverMessageIngameShopError>(
        envelope, store_pp::GAMESERVER_MESSAGE_TYPE_INGAME_SHOP_ERROR);
    message->set_error_type(ErrorType);
    message->set_message(Text);
    return envelope;
}

// Copies the paging values as given. Entries keep their order, and amount stays signed, so
// negative amounts pass through.
store_pp::GameserverMessage makeTransactionHistory(std::uint32_t CurrentPage, std::uint32_t PageCount,
                                                   const std::vector<TTestStoreHistoryEntry>& Entries)
{
    store_pp::GameserverMessage envelope;
    auto* message = storeMessageOf<store_pp::GameserverMessageTransactionHistory>(
        envelope, store_pp::GAMESERVER_MESSAGE_TYPE_TRANSACTION_HISTORY);
    message->set_current_page(CurrentPage);
    message->set_page_count(PageCount);
    for (const TTestStoreHistoryEntry& Entry : Entries)
    {
        store_pp::StoreTransactionHistory* pEntry = message->add_entries();
        pEntry->set_time(Entry.time);
        pEntry->set_type(static_cast<store_pp::StoreTransactionType>(Entry.type));
        pEntry->set_amount(Entry.amount);
        pEntry->set_description(Entry.description);
    }
    return envelope;
}

// ServiceType is a raw integer cast to StoreServiceType.
store_pp::GameserverMessage makeRequestPurchaseData(std::uint32_t OfferId, std::uint32_t ServiceType)
{
    store_pp::GameserverMessage envelope;
    auto* message = storeMessageOf<store_pp::GameserverMessageRequestPurchaseData>(
        envelope, store_pp::GAMESERVER_MESSAGE_TYPE_REQUEST_PURCHASE_DATA);
    message->set_offer_id(OfferId);
    message->set_service_type(static_cast<store_pp::StoreServiceType>(ServiceType));
    return envelope;
}

} // namespace quelm::test
