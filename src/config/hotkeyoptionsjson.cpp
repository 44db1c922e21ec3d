/*
 * Converts hotkey options to and from JSON objects. Writing walks each named set and each chat
 * mode, skips empty bindings and stores key sequences as portable text. An action setting is
 * written as exactly one kind, chosen in the order chat text, action, used object. Reading
 * rebuilds every set with both modes and drops malformed elements and key sequences that do not
 * survive a portable round trip. It then picks a current set name that exists. A chat text over
 * the limit aborts the whole read with an exception naming the key.
 */
#include "config/hotkeyoptionsjson.h"

#include "config/jsonvaluereading.h"
#include "config/optionnametables.h"

#include <QtCore/QJsonArray>

#include <limits>
#include <stdexcept>

namespace quelm::config
{

namespace
{

const QString ChatOffKey = QStringLiteral("chatOff");
const QString ChatOnKey = QStringLiteral("chatOn");

QJsonArray writeBindingsJson(const THotkeyBindings& Bindings)
{
    QJsonArray array;
    for (const auto& binding : Bindings)
    {
        // This matches the reader, which drops empty settings too; written, such an element would
        // load as nothing.
        if (binding.second.isEmpty())
        {
            continue;
        }
        array.append(
            QJsonObject{{QStringLiteral("keysequence"), binding.first.toString(QKeySequence::PortableText)},
                        {QStringLiteral("actionsetting"), writeHotkeyActionSettingJson(binding.second)}});
    }
    return array;
}

void readBindingsJson(const QJsonValue& Bindings, const QString& SetName, bool ChatMode,
                      THotkeyOptions& Options)
{
    const QJsonArray array = Bindings.toArray();
    for (const QJsonValue& element : array)
    {
        if (!element.isObject())
        {
            continue;
        }
        const QJsonObject binding = element.toObject();
        const QJsonValue keySequenceText = binding.value(QStringLiteral("keysequence"));
        const QJsonValue actionSetting = binding.value(QStringLiteral("actionsetting"));
        if (!keySequenceText.isString() || !actionSetting.isObject())
        {
            continue;
        }
        // The text is parsed as native text although the writer stores portable text; the check
        // below keeps only sequences whose portable form parses back to the same sequence.
        const QKeySequence keySequence =
            QKeySequence::fromString(keySequenceText.toString(), QKeySequence::NativeText);
        // A text that names no key cannot be pressed, and one that Qt cannot write back would be
        // saved as an empty key; neither is kept.
        const QString portableText = keySequence.toString(QKeySequence::PortableText);
        if (keySequence.isEmpty() || portableText.isEmpty() ||
            QKeySequence::fromString(portableText, QKeySequence::PortableText) != keySequence)
        {
            continue;
        }
        THotkeyActionSetting setting;
        try
        {
            setting = readHotkeyActionSettingJson(actionSetting.toObject());
        }
        catch (const std::runtime_error& error)
        {
            // Rethrows with the portable key text put in front of the message, so the error names
            // the failing binding, e.g. "Ctrl+F1: Hotkey chat text is too long."
            throw std::runtime_error((portableText + QStringLiteral(": ")).toStdString() + error.what());
        }
        // Empty bindings are never written, so holding one would make the options differ after the
        // next start (it would also hide a global shortcut on the same key until then).
        if (!setting.isEmpty())
        {
            Options.setHotkey(SetName, ChatMode, keySequence, setting);
        }
    }
}

} // namespace

QJsonObject writeHotkeyActionSettingJson(const THotkeyActionSetting& Setting)
{
    QJsonObject object;
    // The order is chat text, then action, then object, so a setting holding several kinds writes
    // only the first; an action with a used object writes only the action.
    if (!Setting.chatText().isEmpty())
    {
        object.insert(QStringLiteral("chatText"), Setting.chatText());
        object.insert(QStringLiteral("sendAutomatically"), Setting.sendAutomatically());
    }
    else if (!Setting.action().isEmpty())
    {
        object.insert(QStringLiteral("action"), Setting.action());
    }
    else if (Setting.useObject() != 0)
    {
        // The liquid type is written only when one is set, so a read setting has one only if the
        // file named it.
        object.insert(QStringLiteral("useObject"), static_cast<int>(Setting.useObject()));
        object.insert(QStringLiteral("useType"),
                      optionnames::useTypes().nameOfOrThrow(static_cast<int>(Setting.useType())));
        if (Setting.hasLiquidType())
        {
            object.insert(QStringLiteral("liquidType"), static_cast<int>(Setting.liquidType()));
        }
    }
    return object;
}

THotkeyActionSetting readHotkeyActionSettingJson(const QJsonObject& Object)
{
    THotkeyActionSetting setting;
    if (Object.contains(QStringLiteral("chatText")))
    {
        const QString chatText = Object.value(QStringLiteral("chatText")).toString();
        // A text that is too long throws instead of being cut; a missing or non-string value reads
        // as empty and so sets nothing.
        if (chatText.size() > THotkeyActionSetting::MaximumChatTextLength)
        {
            throw std::runtime_error("Hotkey chat text is too long.");
        }
        setting.setChatText(chatText);
        setting.setSendAutomatically(Object.value(QStringLiteral("sendAutomatically")).toBool(false));
        // Returns at once because the keys are checked in the writer's order, so "action" or
        // "useObject" beside "chatText" is ignored.
        return setting;
    }
    if (Object.contains(QStringLiteral("action")))
    {
        setting.setAction(Object.value(QStringLiteral("action")).toString());
        return setting;
    }
    if (Object.contains(QStringLiteral("useObject")))
    {
        // Bounded to the id range instead of wrapping into some other object's id.
        setting.setUseObject(static_cast<uint16_t>(jsonvalue::toBoundedInteger(
            Object.value(QStringLiteral("useObject")), 0, std::numeric_limits<uint16_t>::max())));
        // The liquid type is bounded like the object id, which turns 70000 into 65535, so 300
        // reads as 255; a fraction or a non-number reads as 0, the default of toBoundedInteger.
        if (Object.contains(QStringLiteral("liquidType")))
        {
            setting.setLiquidType(static_cast<uint8_t>(jsonvalue::toBoundedInteger(
                Object.value(QStringLiteral("liquidType")), 0, std::numeric_limits<uint8_t>::max())));
        }
        if (setting.useObject() != 0)
        {
            setting.setChatText(QString());
        }
        const auto useType =
            optionnames::useTypes().valueOf(Object.value(QStringLiteral("useType")).toString());
        // A missing or unknown use type name leaves the default, Use.
        if (useType)
        {
            setting.setUseType(static_cast<EHotkeyUseType>(*useType));
        }
    }
    return setting;
}

QJsonObject writeHotkeySetJson(const THotkeySet& Set)
{
    QJsonObject object;
    const auto chatOff = Set.find(THotkeyOptions::ChatModeOff);
    const auto chatOn = Set.find(THotkeyOptions::ChatModeOn);
    // A missing mode is written as an empty array, so every written set has both keys.
    object.insert(ChatOffKey, chatOff != Set.end() ? writeBindingsJson(chatOff->second) : QJsonArray());
    object.insert(ChatOnKey, chatOn != Set.end() ? writeBindingsJson(chatOn->second) : QJsonArray());
    return object;
}

QJsonObject writeHotkeyOptionsJson(const THotkeyOptions& Options)
{
    QJsonObject sets;
    for (const auto& set : Options.hotkeySets())
    {
        sets.insert(set.first, writeHotkeySetJson(set.second));
    }
    return QJsonObject{{QStringLiteral("autoSwitchHotkeyPreset"), Options.autoSwitchHotkeyPreset()},
                       {QStringLiteral("showStaticHotkeysFirst"), Options.showStaticHotkeysFirst()},
                       {QStringLiteral("currentHotkeySetName"), Options.currentHotkeySetName()},
                       {QStringLiteral("hotkeySets"), sets}};
}

THotkeyOptions readHotkeyOptionsJson(const QJsonObject& Object)
{
    THotkeyOptions options;
    // A missing autoSwitchHotkeyPreset reads as false, and a missing showStaticHotkeysFirst reads
    // as true.
    options.setAutoSwitchHotkeyPreset(Object.value(QStringLiteral("autoSwitchHotkeyPreset")).toBool(false));
    options.setShowStaticHotkeysFirst(Object.value(QStringLiteral("showStaticHotkeysFirst")).toBool(true));

    const QJsonObject sets = Object.value(QStringLiteral("hotkeySets")).toObject();
    for (auto set = sets.begin(); set != sets.end(); ++set)
    {
        const QString name = set.key();
        const QJsonObject setObject = set.value().toObject();
        // The set is installed empty first, so a name with no valid bindings still survives the
        // read with both modes.
        options.replaceHotkeySet(name, THotkeyOptions::emptyHotkeySet());
        readBindingsJson(setObject.value(ChatOffKey), name, THotkeyOptions::ChatModeOff, options);
        readBindingsJson(setObject.value(ChatOnKey), name, THotkeyOptions::ChatModeOn, options);
    }

    const QJsonValue current = Object.value(QStringLiteral("currentHotkeySetName"));
    const auto& installed = options.hotkeySets();
    // The stored name is kept only if a set of that name was read. Otherwise the first name in
    // sorted order is used, and with no sets the current name stays empty.
    if (current.isString() && !current.toString().isEmpty() && installed.count(current.toString()) > 0)
    {
        options.setCurrentHotkeySetName(current.toString());
    }
    else if (!installed.empty())
    {
        options.setCurrentHotkeySetName(installed.begin()->first);
    }
    return options;
}

} // namespace quelm::config
