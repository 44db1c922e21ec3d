// The chat's white and black list as a player who ignores many names keeps it: the list stored in
// the options file loads at start, and every message that arrives asks whether its speaker is
// listed. Both are measured with a list of 100,000 names beside a baseline in the same run:
// sorting the same names alone for the load, and the same says against an empty list for the
// check, so the ratio shows what the list adds.
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "config/whiteblacklistoptions.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int ListedNames = 100000;
constexpr int Says = 5000;

QStringList storedNames()
{
    QStringList names;
    names.reserve(ListedNames);
    for (int index = 0; index < ListedNames; ++index)
    {
        names << QStringLiteral("Ignored Player %1").arg(ListedNames - index);
    }
    return names;
}

struct TStoredList
{
    explicit TStoredList(const QStringList& Names)
    {
        quelm::config::TWhiteBlacklistOptions stored;
        stored.blacklistedNames = Names;
        options->setWhiteBlacklistOptions(stored);
    }

    QTemporaryDir base;
    std::shared_ptr<quelm::config::TClientOptions> options = std::make_shared<quelm::config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(base.path()), std::make_shared<::shared::TFileSystemHelper>()));
};

// Baseline: the stored names sorted without regard to case, nothing else.
void BM_Blacklist_SortHundredThousandNamesAlone(benchmark::State& State)
{
    const QStringList names = storedNames();
    for (auto _ : State)
    {
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        benchmark::DoNotOptimize(sorted.size());
    }
}
BENCHMARK(BM_Blacklist_SortHundredThousandNamesAlone)->Unit(benchmark::kMillisecond);

void BM_Blacklist_LoadHundredThousandNames(benchmark::State& State)
{
    TStoredList stored(storedNames());
    quelm::chat::TWhiteBlacklist list(stored.options);
    for (auto _ : State)
    {
        list.loadFromOptions();
        benchmark::DoNotOptimize(list.blacklistEntries().size());
    }
    State.SetLabel("goal: start within the clean file's start + 0.5 s");
}
BENCHMARK(BM_Blacklist_LoadHundredThousandNames)->Unit(benchmark::kMillisecond);

// 5,000 says from 50 speakers, one in five of them listed; with Listed false the list is empty.
void checkSays(benchmark::State& State, bool Listed)
{
    TStoredList stored(Listed ? storedNames() : QStringList());
    quelm::chat::TWhiteBlacklist list(stored.options);
    list.loadFromOptions();
    list.addWhitelistEntry(QStringLiteral("Friend"), false);
    QStringList speakers;
    for (int index = 0; index < 50; ++index)
    {
        speakers << (index % 5 == 0 ? QStringLiteral("IGNORED PLAYER %1").arg(index * 1000 + 1)
                                    : QStringLiteral("Speaker %1").arg(index));
    }
    int hidden = 0;
    for (auto _ : State)
    {
        hidden = 0;
        for (int say = 0; say < Says; ++say)
        {
            hidden += list.filterMessageFrom(speakers[say % speakers.size()]) ? 1 : 0;
        }
    }
    State.counters["hidden"] = hidden;
    State.SetItemsProcessed(State.iterations() * Says);
}

void BM_Blacklist_FiveThousandSaysAgainstAnEmptyList(benchmark::State& State)
{
    checkSays(State, false);
}
BENCHMARK(BM_Blacklist_FiveThousandSaysAgainstAnEmptyList)->Unit(benchmark::kMillisecond);

void BM_Blacklist_FiveThousandSaysAgainstHundredThousandNames(benchmark::State& State)
{
    checkSays(State, true);
}
BENCHMARK(BM_Blacklist_FiveThousandSaysAgainstHundredThousandNames)->Unit(benchmark::kMillisecond);

} // namespace
