/*
 * Upgrades the JSON object of the client options one layout version at a time.
 * migrateClientOptions reads the stored version, then runs each step whose source version matches
 * the running version, writing the new version into the document after every step. A version 2
 * document therefore passes through the steps 2 to 3, 3 to 4 and 4 to 5. Each step takes the
 * document by value, reshapes members or moves them between option groups, and returns it; members
 * a step does not name pass through untouched. The first step also reads the built-in global
 * shortcuts to seed every migrated hotkey set.
 */
#include "config/clientoptionsmigration.h"

#include "config/defaulthotkeyoptions.h"
#include "config/hotkeyoptionsjson.h"
#include "config/jsonvaluereading.h"

#include <QtCore/QJsonArray>

#include <utility>

namespace quelm::config
{

namespace
{

// Top-level member holding the layout version; migrateClientOptions rewrites it after every step.
const QString VersionKey = QStringLiteral("clientOptionsVersion");
const QString GeneralOptionsKey = QStringLiteral("generalOptions");

// First is taken by value, so the caller's array, here the shared global shortcuts, stays intact
// for the next set; Second's values follow First's in their original order.
QJsonArray concatenated(QJsonArray First, const QJsonArray& Second)
{
    for (const QJsonValue& value : Second)
    {
        First.append(value);
    }
    return First;
}

// Hotkey sets gain the two chat modes, each starting with the global shortcuts; the control
// scheme switch becomes a list index.
QJsonObject upgradeFrom0To1(QJsonObject Document)
{
    // The global shortcuts are turned into the new JSON shape once, so their chatOff and chatOn
    // arrays can be put at the front of every migrated set.
    const QJsonObject globalShortcuts =
        writeHotkeySetJson(quelm::input::defaultHotkeyOptions(QStringLiteral("GlobalShortcuts")));
    const QJsonArray globalChatOff = globalShortcuts.value(QStringLiteral("chatOff")).toArray();
    const QJsonArray globalChatOn = globalShortcuts.value(QStringLiteral("chatOn")).toArray();

    QJsonObject hotkeyOptions = Document.value(QStringLiteral("hotkeyOptions")).toObject();
    const QJsonObject oldSets = hotkeyOptions.value(QStringLiteral("hotkeySets")).toObject();
    QJsonObject newSets;
    // Each old set is an object from key sequence to action setting; a set member that is not an
    // object reads as an empty one, which leaves a set holding only the global shortcuts.
    for (auto set = oldSets.begin(); set != oldSets.end(); ++set)
    {
        const QJsonObject oldBindings = set.value().toObject();
        QJsonArray bindings;
        for (auto binding = oldBindings.begin(); binding != oldBindings.end(); ++binding)
        {
            // Old bindings are keyed by their key sequence, so the key becomes the keysequence
            // member of a list entry; entries follow the object's key order.
            bindings.append(QJsonObject{{QStringLiteral("keysequence"), binding.key()},
                                        {QStringLiteral("actionsetting"), binding.value().toObject()}});
        }
        // Example: a set with two bindings, with three global chatOff entries, becomes a chatOff
        // array of five entries, globals first.
        newSets.insert(set.key(),
                       QJsonObject{{QStringLiteral("chatOff"), concatenated(globalChatOff, bindings)},
                                   {QStringLiteral("chatOn"), concatenated(globalChatOn, bindings)}});
    }
    // Written back even when the document had no hotkeyOptions, which then gains an empty
    // hotkeySets object.
    hotkeyOptions.insert(QStringLiteral("hotkeySets"), newSets);
    Document.insert(QStringLiteral("hotkeyOptions"), hotkeyOptions);

    QJsonObject generalOptions = Document.value(GeneralOptionsKey).toObject();
    const QString classicControlKey = QStringLiteral("classicControl");
    // Only an existing switch is converted: true gives index 0, false gives 1, and the old member
    // is dropped; without it generalOptions is not written back.
    if (generalOptions.contains(classicControlKey))
    {
        generalOptions.insert(QStringLiteral("controlScheme"),
                              generalOptions.value(classicControlKey).toBool() ? 0 : 1);
        generalOptions.remove(classicControlKey);
        Document.insert(GeneralOptionsKey, generalOptions);
    }
    return Document;
}

QJsonObject upgradeFrom1To2(QJsonObject Document)
{
    QJsonObject generalOptions = Document.value(GeneralOptionsKey).toObject();
    const QString oldKey = QStringLiteral("highlightObjectUnderMouse");
    // A value that is not a boolean reads as false under toBool.
    if (generalOptions.contains(oldKey))
    {
        generalOptions.insert(QStringLiteral("highlightMouseTarget"), generalOptions.value(oldKey).toBool());
        generalOptions.remove(oldKey);
    }
    // Unlike the first step, this writes generalOptions back even when the document lacked it,
    // adding an empty object.
    Document.insert(GeneralOptionsKey, generalOptions);
    return Document;
}

// Moves each old member that holds a boolean to its new members; members of another type stay.
void moveBooleans(QJsonObject& From, QJsonObject& To,
                  const std::vector<std::pair<QString, std::vector<QString>>>& Moves)
{
    // A member missing from From reads as undefined, is not a boolean and is skipped. Example:
    // showCreatureHealthBars true sets both playerShowHealth and creatureShowHealth to true.
    for (const auto& move : Moves)
    {
        const QJsonValue value = From.value(move.first);
        if (!value.isBool())
        {
            continue;
        }
        for (const QString& newKey : move.second)
        {
            // Overwrites any member of the same name already in To.
            To.insert(newKey, value);
        }
        // Removed only after a move, so a non-boolean old member remains in From.
        From.remove(move.first);
    }
}

QJsonObject upgradeFrom2To3(QJsonObject Document)
{
    // Without general options there is nothing to move, and statusOptions is left as it was.
    if (!Document.contains(GeneralOptionsKey))
    {
        return Document;
    }
    QJsonObject generalOptions = Document.value(GeneralOptionsKey).toObject();
    QJsonObject statusOptions = Document.value(QStringLiteral("statusOptions")).toObject();
    moveBooleans(generalOptions, statusOptions,
                 {{QStringLiteral("showCreatureFrames"), {QStringLiteral("showFrames")}},
                  {QStringLiteral("showCreaturePvpFrames"), {QStringLiteral("showFramesPvp")}},
                  {QStringLiteral("showCreatureHealthBars"),
                   {QStringLiteral("playerShowHealth"), QStringLiteral("creatureShowHealth")}},
                  {QStringLiteral("showCreatureManaBars"), {QStringLiteral("playerShowMana")}},
                  {QStringLiteral("showCreatureMarks"),
                   {QStringLiteral("playerShowMarks"), QStringLiteral("creatureShowMarks")}},
                  {QStringLiteral("showCreatureNames"),
                   {QStringLiteral("playerShowName"), QStringLiteral("creatureShowName")}},
                  {QStringLiteral("showNpcIcons"), {QStringLiteral("npcShowIcon")}}});
    Document.insert(GeneralOptionsKey, generalOptions);
    Document.insert(QStringLiteral("statusOptions"), statusOptions);
    return Document;
}

QJsonObject upgradeFrom3To4(QJsonObject Document)
{
    if (!Document.contains(GeneralOptionsKey))
    {
        return Document;
    }
    QJsonObject generalOptions = Document.value(GeneralOptionsKey).toObject();
    QJsonObject consoleOptions = Document.value(QStringLiteral("consoleOptions")).toObject();
    QJsonObject messagesOptions = Document.value(QStringLiteral("messagesOptions")).toObject();
    // Some members keep their name and only change group, such as showTextualEffects.
    moveBooleans(generalOptions, messagesOptions,
                 {{QStringLiteral("showTextualEffects"), {QStringLiteral("showTextualEffects")}},
                  {QStringLiteral("showMessagesInGameWindow"), {QStringLiteral("showMessagesInGameWindow")}},
                  {QStringLiteral("showPrivateMessagesInGameWindow"),
                   {QStringLiteral("showPrivateMessagesInGameWindow")}}});
    moveBooleans(consoleOptions, messagesOptions,
                 {{QStringLiteral("showInfoMessages"), {QStringLiteral("showInfoMessagesInConsole")}},
                  {QStringLiteral("showEventMessages"), {QStringLiteral("showEventMessagesInConsole")}},
                  {QStringLiteral("showStatusMessages"), {QStringLiteral("showStatusMessagesInConsole")}},
                  {QStringLiteral("showStatusMessagesOfOthers"),
                   {QStringLiteral("showStatusMessagesOfOthersInConsole")}},
                  {QStringLiteral("showTimestamps"), {QStringLiteral("showTimestampsInConsole")}},
                  {QStringLiteral("showLevels"), {QStringLiteral("showLevelsInConsole")}},
                  {QStringLiteral("showLinkCopyWarning"), {QStringLiteral("showLinkCopyWarning")}}});
    Document.insert(GeneralOptionsKey, generalOptions);
    // The console group is dropped whole, so any member the moves above left in it, such as a
    // non-boolean one, is lost.
    Document.remove(QStringLiteral("consoleOptions"));
    Document.insert(QStringLiteral("messagesOptions"), messagesOptions);
    return Document;
}

QJsonObject upgradeFrom4To5(QJsonObject Document)
{
    const QString managerKey = QStringLiteral("sidebarWidgetsMangerOptions");
    if (!Document.contains(managerKey))
    {
        return Document;
    }
    QJsonObject manager = Document.value(managerKey).toObject();
    const QJsonValue oldOrder = manager.value(QStringLiteral("openWidgetsOrder"));
    // The single order list becomes the only entry of a per-sidebar list; an order that is not an
    // array is left in place.
    if (oldOrder.isArray())
    {
        manager.remove(QStringLiteral("openWidgetsOrder"));
        manager.insert(QStringLiteral("openWidgetsOrderPerSidebar"), QJsonArray{oldOrder});
    }
    // Written back even when no order was moved; a manager member that is not an object becomes an
    // empty object.
    Document.insert(managerKey, manager);
    return Document;
}

} // namespace

// A missing member yields the fallback -1, and any negative result counts as 0, so such a document
// runs every step.
int clientOptionsVersion(const QJsonObject& Document)
{
    const int version = jsonvalue::toInteger(Document.value(VersionKey), -1);
    return version < 0 ? 0 : version;
}

QJsonObject migrateClientOptions(const QJsonObject& Document)
{
    using TStep = QJsonObject (*)(QJsonObject);
    // Indexed by source version, so the array must hold exactly CurrentClientOptionsVersion steps,
    // one per version, in order.
    static const TStep steps[] = {upgradeFrom0To1, upgradeFrom1To2, upgradeFrom2To3, upgradeFrom3To4,
                                  upgradeFrom4To5};
    QJsonObject result = Document;
    int version = clientOptionsVersion(result);
    // Because version advances inside the loop, later sources match too and the steps chain. A
    // version at or above CurrentClientOptionsVersion matches no source, and the document comes
    // back unchanged.
    for (int source = 0; source < CurrentClientOptionsVersion; ++source)
    {
        if (version == source)
        {
            result = steps[source](result);
            version = source + 1;
            result.insert(VersionKey, version);
        }
    }
    return result;
}

} // namespace quelm::config
