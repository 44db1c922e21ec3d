#include "config/defaulthotkeyoptions.h"

#include "config/hotkeyoptionsjson.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>

#include <map>
#include <mutex>
#include <stdexcept>

// The default table lives in this static library's resources, which must be registered before
// they can be read.
static void registerDefaultHotkeyResource()
{
    Q_INIT_RESOURCE(conf);
}

namespace quelm::input
{

namespace
{

// The bindings a new player starts with: the global shortcuts, present in every set, and one set
// per profession.
const QString DefaultHotkeyTablePath = QStringLiteral(":/conf/defaulthotkeyoptions.json");

const QString GlobalShortcutsSetName = QStringLiteral("GlobalShortcuts");

// A global binding replaces a profession binding of the same key sequence.
config::THotkeySet mergeGlobalShortcuts(config::THotkeySet Set, const config::THotkeySet& GlobalShortcuts)
{
    for (const auto& mode : GlobalShortcuts)
    {
        config::THotkeyBindings& bindings = Set[mode.first];
        for (const auto& binding : mode.second)
        {
            bindings.erase(binding.first);
            bindings.emplace(binding.first, binding.second);
        }
    }
    return Set;
}

std::map<QString, config::THotkeySet> parseDefaultHotkeyTable()
{
    registerDefaultHotkeyResource();
    QFile table(DefaultHotkeyTablePath);
    if (!table.open(QIODevice::ReadOnly))
    {
        throw std::runtime_error("The built-in hotkey table is missing");
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(table.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
    {
        throw std::runtime_error("Json parse error for global shortcuts");
    }
    const config::THotkeyOptions options = config::readHotkeyOptionsJson(document.object());
    std::map<QString, config::THotkeySet> sets = options.hotkeySets();
    const config::THotkeySet globalShortcuts = options.hotkeySet(GlobalShortcutsSetName);
    for (const QString& profession : defaultHotkeyProfessionNames())
    {
        sets[profession] = mergeGlobalShortcuts(options.hotkeySet(profession), globalShortcuts);
    }
    return sets;
}

} // namespace

const QStringList& defaultHotkeyProfessionNames()
{
    static const QStringList names{QStringLiteral("Knight"), QStringLiteral("Paladin"),
                                   QStringLiteral("Sorcerer"), QStringLiteral("Druid")};
    return names;
}

config::THotkeySet defaultHotkeyOptions(const QString& SetName)
{
    static const std::map<QString, config::THotkeySet> sets = parseDefaultHotkeyTable();
    const auto set = sets.find(SetName);
    if (set == sets.end())
    {
        return config::THotkeyOptions::emptyHotkeySet();
    }
    return set->second;
}

} // namespace quelm::input
