// The market's item list as the player types an item's name into the search field, one letter at a
// time: for each of the six keystrokes of "crysta" the market storage finds and sorts the matching
// names among 5,000 items, filters them and the controller turns them into the list's rows. Beside
// it, the bare filter: the same names searched and sorted in a plain vector, in the same run. The
// counter "per_keystroke" is the time of one keystroke on one core.
#include "gamewindow/marketcontroller.h"
#include "market/marketentries.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"

#include <benchmark/benchmark.h>

#include <QtCore/QStringList>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{

constexpr int MarketItemCount = 5000;
const QString TypedName = QStringLiteral("crysta");

QStringList marketItemNames()
{
    static const QStringList Adjectives = {
        "blessed", "rusty",   "heavy", "light", "ancient", "royal",  "crude", "fine", "shiny",  "dark",
        "frozen",  "burning", "giant", "small", "noble",   "wicked", "plain", "holy", "cursed", "silver"};
    static const QStringList Nouns = {"sword",  "axe",  "club",   "bow",  "shield",   "helmet",
                                      "armor",  "legs", "boots",  "ring", "amulet",   "crystal",
                                      "potion", "rune", "wand",   "rod",  "backpack", "torch",
                                      "lamp",   "book", "scroll", "coin", "gem",      "crystalline shard",
                                      "vial"};
    QStringList Names;
    for (int Index = 0; Index < MarketItemCount; ++Index)
    {
        Names.append(QStringLiteral("%1 %2 %3")
                         .arg(Adjectives[Index % Adjectives.size()], Nouns[(Index / 7) % Nouns.size()])
                         .arg(Index));
    }
    return Names;
}

std::vector<quelm::test::TMarketEntrySpec> marketItemSpecs()
{
    std::vector<quelm::test::TMarketEntrySpec> Specs;
    const QStringList Names = marketItemNames();
    for (int Index = 0; Index < Names.size(); ++Index)
    {
        // Ids from 1000 on, spread over the categories the market lists.
        Specs.push_back({static_cast<quint16>(1000 + Index), Names[Index], 1 + Index % 21});
    }
    return Specs;
}

// Baseline: case-insensitive substring search and name sort over a plain list of names.
void BM_MarketNameSearchBare(benchmark::State& State)
{
    const QStringList Names = marketItemNames();
    std::size_t Matches = 0;
    for (auto _ : State)
    {
        for (int Length = 1; Length <= TypedName.size(); ++Length)
        {
            const QString Typed = TypedName.left(Length);
            std::vector<const QString*> Found;
            for (const QString& Name : Names)
            {
                if (Name.contains(Typed, Qt::CaseInsensitive))
                {
                    Found.push_back(&Name);
                }
            }
            std::sort(Found.begin(), Found.end(),
                      [](const QString* pLeft, const QString* pRight)
                      { return QString::compare(*pLeft, *pRight, Qt::CaseInsensitive) < 0; });
            Matches = Found.size();
            benchmark::DoNotOptimize(Found.data());
        }
    }
    State.counters["matches_last"] = static_cast<double>(Matches);
    State.counters["per_keystroke"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * TypedName.size(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarketNameSearchBare)->Unit(benchmark::kMillisecond);

// The client's path: the controller's name search through the storage to the list's rows.
void BM_MarketNameSearchTyped(benchmark::State& State)
{
    auto pPlayer = quelm::test::makeMarketPlayer(100000);
    auto pStorage = std::make_shared<quelm::market::TMarketStorage>(
        quelm::test::makeMarketAppearanceStorage(marketItemSpecs()), pPlayer);
    auto pHandler = std::make_shared<quelm::market::TMarketProtocolMessageHandler>(pStorage);
    quelm::market::TMarketController Controller(nullptr, nullptr);
    Controller.connectToSessionParts({pStorage, pHandler, nullptr, pPlayer});
    std::size_t Matches = 0;
    for (auto _ : State)
    {
        for (int Length = 1; Length <= TypedName.size(); ++Length)
        {
            Controller.onMarketCategorySelected(TypedName.left(Length), false, false, false, false);
        }
        Matches = pStorage->categoryItems().size();
    }
    State.counters["matches_last"] = static_cast<double>(Matches);
    State.counters["per_keystroke"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * TypedName.size(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Controller.connectToSessionParts({});
}
BENCHMARK(BM_MarketNameSearchTyped)->Unit(benchmark::kMillisecond);

// A browsed item's offer lists merged with a second browse of as many new offers, as a server that
// keeps listing the same item sends them: 5,000 stored and 5,000 coming on each side, merged, sorted
// and kept within the list's bound. Beside it, the bare sort of the merged lists. The goal: the merge
// costs a few sorts (vs_sort), not the product of both lengths, and no list outgrows its bound.
quelm::market::TMarketOfferList marketOffersOfRound(quint32 Round)
{
    quelm::market::TMarketOfferList Offers;
    for (quint32 Counter = 0; Counter < 5000; ++Counter)
    {
        const quelm::market::TMarketOffer Offer{1000 + Round,
                                                Counter,
                                                quelm::market::MarketOfferTypeBuy,
                                                1000,
                                                1,
                                                100 + (Counter * 7919) % 5000,
                                                quelm::market::MarketOfferStateActive,
                                                QString()};
        Offers.buyOffers.push_back(Offer);
        Offers.sellOffers.push_back(Offer);
        Offers.sellOffers.back().kind = quelm::market::MarketOfferTypeSell;
    }
    return Offers;
}

void BM_MarketOffersMerged(benchmark::State& State)
{
    auto pStorage = std::make_shared<quelm::market::TMarketStorage>(
        quelm::test::makeMarketAppearanceStorage(marketItemSpecs()), quelm::test::makeMarketPlayer(100000));
    const quelm::market::TMarketOfferList First = marketOffersOfRound(0);
    const quelm::market::TMarketOfferList Second = marketOffersOfRound(1);
    using TClock = std::chrono::steady_clock;
    TClock::duration Merge{};
    TClock::duration Sort{};
    for (auto _ : State)
    {
        pStorage->setMarketOffers(1000, First);
        const auto Start = TClock::now();
        pStorage->setMarketOffers(1000, Second);
        const auto Merged = TClock::now();
        quelm::market::TMarketOfferList Bare = First;
        Bare.buyOffers.insert(Bare.buyOffers.end(), Second.buyOffers.begin(), Second.buyOffers.end());
        Bare.sellOffers.insert(Bare.sellOffers.end(), Second.sellOffers.begin(), Second.sellOffers.end());
        const auto ByPrice =
            [](const quelm::market::TMarketOffer& Left, const quelm::market::TMarketOffer& Right)
        { return Left.piecePrice < Right.piecePrice; };
        const auto Copied = TClock::now();
        std::stable_sort(Bare.buyOffers.begin(), Bare.buyOffers.end(), ByPrice);
        std::stable_sort(Bare.sellOffers.begin(), Bare.sellOffers.end(), ByPrice);
        Sort += TClock::now() - Copied;
        Merge += Merged - Start;
        benchmark::DoNotOptimize(Bare.buyOffers.data());
    }
    const double Rounds = double(std::max<std::int64_t>(State.iterations(), 1));
    State.counters["merge_ms"] = std::chrono::duration<double, std::milli>(Merge).count() / Rounds;
    State.counters["sort_ms"] = std::chrono::duration<double, std::milli>(Sort).count() / Rounds;
    State.counters["vs_sort"] = std::chrono::duration<double>(Merge).count() /
                                std::max(std::chrono::duration<double>(Sort).count(), 1e-9);
    State.counters["kept"] = double(pStorage->marketOffers().buyOffers.size());
}
BENCHMARK(BM_MarketOffersMerged)->Unit(benchmark::kMillisecond);

} // namespace
