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

} // namespace
