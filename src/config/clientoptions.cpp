/*
 * Keeps the client's options in memory and moves them to and from a JSON file through the file
 * system helper. Loading at construction parses the file, runs it through migrateClientOptions and
 * hands each known group to its reader, which keeps defaults or earlier values for members that
 * are missing or of the wrong type. A file that cannot be read is set aside and defaults are used;
 * if it cannot be set aside, saving is refused for the session. Setters store a group only when it
 * differs, then emit that group's signal and clientOptionsChanged. Saving writes toJson(), and the
 * start-up variant skips the write when the file already holds the same document.
 */
#include "config/clientoptions.h"

#include "config/clientoptionsmigration.h"
#include "config/defaulthotkeyoptions.h"
#include "config/hotkeyoptionsjson.h"
#include "config/jsonvaluereading.h"
#include "config/optionnametables.h"

#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemnames.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

namespace quelm::config
{

namespace
{

constexpr int MaximumInteger = std::numeric_limits<int>::max();
// Held as int so it can serve as a bound for the integer readers; a value bounded to 65535 is then
// cast to uint16_t without wrapping.
constexpr int MaximumUInt16 = std::numeric_limits<uint16_t>::max();
// A stored map height below this is raised to it when read; setMapWindowHeight does not apply it.
constexpr int MinimumMapWindowHeight = 176;
// How many distinct broken files are kept aside before the oldest names are reused.
constexpr int MaximumBrokenFileBackups = 100;

// Member names are ASCII literals, so the Latin-1 conversion gives the same text. Every read and
// write goes through this helper.
QString key(const char* pName)
{
    return QString::fromLatin1(pName);
}

// The member's boolean when it is one, else Fallback.
bool readBool(const QJsonObject& Object, const char* pName, bool Fallback)
{
    // A missing member gives an undefined value, and a number or a string is not a bool, so all of
    // these take Fallback; the string "true" does not read as true.
    const QJsonValue value = Object.value(key(pName));
    return value.isBool() ? value.toBool() : Fallback;
}

// The field's current value is the fallback, so a missing or mistyped member leaves the field as
// it was. The readers that start from live values rely on this.
void readBoolInPlace(const QJsonObject& Object, const char* pName, bool& Field)
{
    Field = readBool(Object, pName, Field);
}

// A widget's content is never taller than its column: a larger height would only be cut back by
// the column, and the column adds its header to it.
int readContentHeight(const QJsonObject& Object)
{
    // When the reader yields no value, the height is 0.
    return jsonvalue::toBoundedWholeNumber(Object.value(key("contentHeight")), 0, MaximumSidebarHeight)
        .value_or(0);
}

// Stores fractions as whole percentages: 0.123 becomes qRound(12.3) = 12, so the value read back
// through fromPercent is 0.12, not the exact float.
int percentOf(float Value)
{
    return qRound(Value * 100.0f);
}

// Inverse of percentOf: 12 gives 0.12f. The readers bound the percentage before calling it, to
// 0..100 for light and separator and to -100..200 for the minimap zoom.
float fromPercent(int Percent)
{
    return static_cast<float>(Percent) / 100.0f;
}

// Each element as a string looked up by exact name; unknown names are skipped.
template <typename TEnum>
std::vector<TEnum> readNamedList(const QJsonValue& Array, const TEnumerationNameTable& Names)
{
    std::vector<TEnum> values;
    // A value that is not an array gives an empty array and so an empty list. A non-string element
    // is looked up as an empty string. Order and repeats are kept as they are in the file.
    for (const QJsonValue& element : Array.toArray())
    {
        const auto value = Names.valueOf(element.toString());
        if (value)
        {
            values.push_back(static_cast<TEnum>(*value));
        }
    }
    return values;
}

// Writes the names in the container's own order, so it serves both ordered lists and the skills
// set. A value without a name in the table is left out rather than written as a number.
template <typename TContainer>
QJsonArray writeNamedList(const TContainer& Values, const TEnumerationNameTable& Names)
{
    QJsonArray array;
    for (const auto value : Values)
    {
        const auto name = Names.nameOf(static_cast<int>(value));
        if (name)
        {
            array.append(*name);
        }
    }
    return array;
}

QJsonArray writeStringList(const QStringList& Strings)
{
    QJsonArray array;
    for (const QString& string : Strings)
    {
        array.append(string);
    }
    return array;
}

QStringList readStringList(const QJsonValue& Array)
{
    QStringList strings;
    // Non-string elements become empty strings instead of being dropped, so the list keeps the
    // file's length.
    for (const QJsonValue& element : Array.toArray())
    {
        strings.append(element.toString());
    }
    return strings;
}

// What one member of the saved sidebar layout held that the layout does not keep. It is told in one
// line for the whole member, however many entries it held: a file of repeated names is no log of
// them. What is left out is not kept, so the next save does not write it back.
class TRefusedLayoutEntries
{
public:
    // Only the pointer is kept, so pMember must outlive the object; every caller passes a string
    // literal.
    explicit TRefusedLayoutEntries(const char* pMember) : m_pMember(pMember) {}

    // Not copyable: each object logs its refusals when destroyed, so a copy would report them
    // twice.
    TRefusedLayoutEntries(const TRefusedLayoutEntries&) = delete;
    TRefusedLayoutEntries& operator=(const TRefusedLayoutEntries&) = delete;

    // The report is given once, when the scope that read the member ends. For that reason each
    // member in readSidebarWidgetsManagerOptions is read in its own brace scope with its own
    // instance.
    ~TRefusedLayoutEntries()
    {
        // A member of the wrong type is reported alone. Its entry counts are then all zero,
        // because a non-array member reads as an empty array and a non-object one as an empty
        // object.
        if (m_MemberOfWrongType)
        {
            qWarning().noquote() << "The options file's sidebar layout member" << m_pMember
                                 << "is of the wrong type and is left out";
            return;
        }
        QStringList reasons;
        // Only kinds with a non-zero count appear, so two unknown widgets and one bad entry read
        // as "unknown widgets: 2; entries of the wrong type: 1".
        const auto add = [&reasons](int Count, const char* pWhat)
        {
            if (Count > 0)
            {
                reasons.append(QStringLiteral("%1: %2").arg(QLatin1String(pWhat)).arg(Count));
            }
        };
        add(m_Unknown, "unknown widgets");
        add(m_Repeated, "widgets named more than once");
        add(m_WrongType, "entries of the wrong type");
        add(m_Surplus, "entries past the columns the client can have");
        // Nothing was refused, so no line is logged.
        if (reasons.isEmpty())
        {
            return;
        }
        // The examples are the first four refused entries across all kinds, in the order they were
        // met, so they need not match the first reason listed.
        qWarning().noquote() << "The options file's sidebar layout member" << m_pMember << "holds"
                             << reasons.join(QStringLiteral("; ")) + ". They are left out, among them:"
                             << m_Examples.join(QStringLiteral(", "));
    }

    void refuseMember() { m_MemberOfWrongType = true; }
    void refuseUnknown(const QJsonValue& Entry) { refuse(m_Unknown, Entry); }
    void refuseRepeated(const QJsonValue& Entry) { refuse(m_Repeated, Entry); }
    void refuseWrongType(const QJsonValue& Entry) { refuse(m_WrongType, Entry); }
    void refuseSurplus(const QJsonValue& Entry) { refuse(m_Surplus, Entry); }

private:
    static constexpr int MaximumExamples = 4;
    static constexpr int MaximumExampleLength = 32;

    // Every refusal is counted, but only the first MaximumExamples are described, so a file with
    // thousands of bad entries still gives one short line.
    void refuse(int& Count, const QJsonValue& Entry)
    {
        ++Count;
        if (m_Examples.size() < MaximumExamples)
        {
            m_Examples.append(describe(Entry));
        }
    }

    // Short whatever the file holds: a nested array is not written out.
    static QString describe(const QJsonValue& Entry)
    {
        QString text;
        switch (Entry.type())
        {
        case QJsonValue::Array:
            return QStringLiteral("an array");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        case QJsonValue::String:
            // The quotes are added after cutting, so a long string shows as its first 32
            // characters inside quotes.
            text = QStringLiteral("\"%1\"").arg(Entry.toString().left(MaximumExampleLength));
            break;
        default:
            // A number, boolean or null cannot stand alone in a QJsonDocument, so it is wrapped in
            // a one-element array and mid strips the brackets: 12 is written "[12]" and shown as
            // 12.
            text = QString::fromUtf8(QJsonDocument(QJsonArray{Entry}).toJson(QJsonDocument::Compact));
            text = text.mid(1, text.size() - 2).left(MaximumExampleLength);
            break;
        }
        return text;
    }

    // Not owned; printed as the member's name in both warnings.
    const char* m_pMember;
    bool m_MemberOfWrongType = false;
    int m_Unknown = 0;
    int m_Repeated = 0;
    int m_WrongType = 0;
    int m_Surplus = 0;
    QStringList m_Examples;
};

// The member as an array; a member of another type is refused, a missing one is an empty array.
QJsonArray layoutArray(const QJsonObject& Object, const char* pName, TRefusedLayoutEntries& Refused)
{
    const QJsonValue Member = Object.value(key(pName));
    if (!Member.isUndefined() && !Member.isArray())
    {
        Refused.refuseMember();
    }
    return Member.toArray();
}

// The widget an entry names, once: an entry that names no widget, or one named before, is refused.
std::optional<ESidebarWidget> readLayoutWidget(const QJsonValue& Entry, std::set<ESidebarWidget>& Named,
                                               TRefusedLayoutEntries& Refused)
{
    // The checks run in this order, so each entry is counted under one reason only: first type,
    // then name, then repetition.
    if (!Entry.isString())
    {
        Refused.refuseWrongType(Entry);
        return std::nullopt;
    }
    const auto Value = optionnames::sidebarWidgets().valueOf(Entry.toString());
    if (!Value)
    {
        Refused.refuseUnknown(Entry);
        return std::nullopt;
    }
    const auto Widget = static_cast<ESidebarWidget>(*Value);
    // insert reports false for a widget already in Named, so the first entry to name it wins. The
    // caller shares Named across all columns, so a widget placed in column 0 is refused in column
    // 1.
    if (!Named.insert(Widget).second)
    {
        Refused.refuseRepeated(Entry);
        return std::nullopt;
    }
    return Widget;
}

} // namespace

// Loading runs inside the constructor, before any caller can connect to this object's signals. The
// three group objects must exist first because the readers write into them.
TClientOptions::TClientOptions(QObject* pParent,
                               std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> pFileSystemHelper)
    : QObject(pParent), m_pFileSystemHelper(std::move(pFileSystemHelper)),
      m_pGeneralOptions(new TGeneralOptions(this)), m_pMessagesOptions(new TMessagesOptions(this)),
      m_pStatusOptions(new TStatusOptions(this))
{
    loadFromJsonFile();
}

TClientOptions::~TClientOptions() = default;

void TClientOptions::loadFromJsonFile()
{
    // The failure state is reset first, so a reload after a failed load starts clean.
    m_LoadingFailed = false;
    m_LoadErrorMessage.clear();
    try
    {
        QJsonDocument document;
        // Without a helper the document stays null, which is treated below as no file: every group
        // keeps what it holds.
        if (m_pFileSystemHelper)
        {
            document = m_pFileSystemHelper->loadClientOptionsDocument();
        }
        // A document that parses but is no object holds no options; treating it as empty would
        // let the next save replace the player's file.
        if (!document.isNull() && !document.isObject())
        {
            throw std::runtime_error("Unable to load client options, file might be corrupted");
        }
        // No file yet: every group keeps its default (migrating an empty document would invent
        // hotkey settings).
        if (!document.isNull())
        {
            // The parsed object passes through migrateClientOptions before fromJson reads it.
            fromJson(QJsonDocument(migrateClientOptions(document.object())));
        }
        // A load that succeeds clears any refusal left by an earlier failed load, so saving is
        // allowed again.
        m_SaveRefusedReason.clear();
    }
    catch (const std::runtime_error& error)
    {
        // The broken file is set aside before anything else can write. fromJson with an empty
        // document reads no group, so every group keeps its current values, which at construction
        // are the defaults.
        m_LoadingFailed = true;
        m_LoadErrorMessage = QString::fromStdString(error.what());
        keepBrokenOptionsFileAside();
        fromJson(QJsonDocument());
    }
    // Runs on every path, success or failure, so each hotkey set gets the global shortcuts it
    // lacks.
    addMissingGlobalShortcuts();
}

void TClientOptions::keepBrokenOptionsFileAside()
{
    // Cleared first: an empty path when the search below ends is what marks failure.
    m_BrokenFileBackupPath.clear();
    if (!m_pFileSystemHelper)
    {
        return;
    }
    const QString path = m_pFileSystemHelper->getConfFilePath(
        QString::fromLatin1(::shared::filesystemnames::ClientOptionsFileName));
    // With no file on disk there is nothing to keep; the method returns without setting a refusal,
    // and saving stays allowed.
    if (!QFileInfo::exists(path))
    {
        return;
    }

    QFile original(path);
    QByteArray content;
    bool readable = original.open(QIODevice::ReadOnly);
    if (readable)
    {
        content = original.readAll();
        // readAll does not report failure itself, so the device's error state after the read
        // decides whether a copy would be complete.
        readable = original.error() == QFileDevice::NoError;
        original.close();
    }

    // Tries .broken, then .broken.1 through .broken.99. If no name can be used, the path stays
    // empty and saving is refused for the session.
    for (int attempt = 0; attempt < MaximumBrokenFileBackups; ++attempt)
    {
        const QString candidate =
            path + (attempt == 0 ? QStringLiteral(".broken") : QStringLiteral(".broken.%1").arg(attempt));
        QFile backup(candidate);
        if (!readable)
        {
            // What cannot be read cannot be copied; moved aside it is kept all the same and the
            // defaults can still be saved.
            if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink() &&
                QFile::rename(path, candidate))
            {
                m_BrokenFileBackupPath = candidate;
                break;
            }
            continue;
        }
        // A name that is already taken either holds this same content, which counts as the backup,
        // or holds something else, or cannot be opened; in the last two cases the next name is
        // tried.
        if (backup.exists())
        {
            // The same broken file seen again (for instance after the tutorial): one copy is enough.
            if (backup.open(QIODevice::ReadOnly) && backup.readAll() == content)
            {
                m_BrokenFileBackupPath = candidate;
                break;
            }
            continue;
        }
        // NewOnly makes the open fail if the name appeared after the existence check. The copy
        // counts only when every byte is written and flushed.
        if (backup.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
            backup.write(content) == content.size() && backup.flush())
        {
            backup.close();
            m_BrokenFileBackupPath = candidate;
            break;
        }
        // A failed open or a short write ends the search: the file is closed and removed, and the
        // path stays empty, so saving is refused.
        backup.close();
        backup.remove();
        break;
    }

    if (m_BrokenFileBackupPath.isEmpty())
    {
        // The reason doubles as the save error: saveToJsonFile reports it on each attempt instead
        // of writing.
        m_SaveRefusedReason =
            QStringLiteral("The unreadable options file %1 could not be copied aside, so it is "
                           "not overwritten.")
                .arg(QDir::toNativeSeparators(path));
        qWarning().noquote()
            << "Client options could not be read and could not be backed up; they will not be"
            << "written this session:" << QDir::toNativeSeparators(path);
        // Appended so that whoever shows the load error also learns the file will not be written.
        m_LoadErrorMessage += QStringLiteral("\n") + m_SaveRefusedReason;
        return;
    }
    m_SaveRefusedReason.clear();
    qWarning().noquote() << "Client options in" << QDir::toNativeSeparators(path)
                         << "could not be read (" + m_LoadErrorMessage + "); the file was kept as"
                         << QDir::toNativeSeparators(m_BrokenFileBackupPath)
                         << "and the default options are used";
    m_LoadErrorMessage += QStringLiteral("\nThe unreadable file was kept as %1.")
                              .arg(QDir::toNativeSeparators(m_BrokenFileBackupPath));
}

void TClientOptions::resetControlSchemeIndex()
{
    TGeneralOptions::TValues values = m_pGeneralOptions->values();
    // The index is looked up in the list model by scheme, so it follows the model's order rather
    // than a fixed number.
    values.controlSchemeIndex =
        m_pGeneralOptions->findControlSchemeListModelIndex(EControlScheme::LeftSmartClick);
    // No signal: the caller emits every signal after a whole switch of the options.
    const QSignalBlocker blocker(m_pGeneralOptions);
    m_pGeneralOptions->setValues(values);
}

void TClientOptions::loadTutorialOptions()
{
    // No migration is run and no broken file is set aside; m_LoadingFailed is not reset on
    // success, and no global shortcuts are added. A document that is not an object reads no group,
    // so every group keeps its present values.
    try
    {
        QJsonDocument document;
        if (m_pFileSystemHelper)
        {
            document = m_pFileSystemHelper->loadTutorialClientOptionsDocument();
        }
        fromJson(document);
    }
    catch (const std::runtime_error& error)
    {
        m_LoadingFailed = true;
        m_LoadErrorMessage = QString::fromStdString(error.what());
        fromJson(QJsonDocument());
    }
}

void TClientOptions::emitAllOptionsChanged()
{
    // Every group's signal is emitted once, whatever changed, with clientOptionsChanged first; a
    // listener connected to several signals runs once for each.
    emit clientOptionsChanged();
    emit graphicsOptionsChanged();
    emit generalOptionsChanged();
    emit messagesOptionsChanged();
    emit playerOptionsChanged();
    emit panelOptionsChanged();
    emit statusOptionsChanged();
    emit hotkeyOptionsChanged();
    emit npcTradeOptionsChanged();
    emit skillsWidgetOptionsChanged();
    emit vipWidgetOptionsChanged();
    emit battleListWidgetOptionsChanged();
    emit preyWidgetOptionsChanged();
    emit sidebarWidgetManagerOptionsChanged();
    emit sidebarPanelsManagerOptionChanged();
    emit chatOptionsChanged();
    emit whiteBlacklistOptionsChanged();
    emit surveyInvitationOptionsChanged();
}

// Relies on operator== of the record, as the structs built on tie() supply it. The return value
// tells setters whether a copy took place, so they emit only on a real change.
template <typename TRecord> bool TClientOptions::storeIfDifferent(TRecord& Stored, const TRecord& Given)
{
    if (Stored == Given)
    {
        return false;
    }
    Stored = Given;
    return true;
}

// Each use defines a setter that stores the record and, only on change, emits the group's signal
// and then clientOptionsChanged. It also defines a getter that returns a reference to the stored
// member, which sees later changes.
#define QUELM_RECORD_SETTER(Setter, Getter, Type, Member, Signal)                                            \
    void TClientOptions::Setter(const Type& Options)                                                         \
    {                                                                                                        \
        if (storeIfDifferent(Member, Options))                                                               \
        {                                                                                                    \
            emit Signal();                                                                                   \
            emit clientOptionsChanged();                                                                     \
        }                                                                                                    \
    }                                                                                                        \
    const Type& TClientOptions::Getter() const                                                               \
    {                                                                                                        \
        return Member;                                                                                       \
    }

QUELM_RECORD_SETTER(setGraphicsOptions, graphicsOptions, TGraphicsOptions, m_GraphicsOptions,
                    graphicsOptionsChanged)
QUELM_RECORD_SETTER(setPlayerOptions, playerOptions, TPlayerOptions, m_PlayerOptions, playerOptionsChanged)
QUELM_RECORD_SETTER(setPanelOptions, panelOptions, TPanelOptions, m_PanelOptions, panelOptionsChanged)
QUELM_RECORD_SETTER(setHotkeyOptions, hotkeyOptions, THotkeyOptions, m_HotkeyOptions, hotkeyOptionsChanged)
QUELM_RECORD_SETTER(setNpcTradeOptions, npcTradeOptions, TNpcTradeOptions, m_NpcTradeOptions,
                    npcTradeOptionsChanged)
QUELM_RECORD_SETTER(setSkillsWidgetOptions, skillsWidgetOptions, TSkillsWidgetOptions, m_SkillsWidgetOptions,
                    skillsWidgetOptionsChanged)
QUELM_RECORD_SETTER(setVipWidgetOptions, vipWidgetOptions, TVipWidgetOptions, m_VipWidgetOptions,
                    vipWidgetOptionsChanged)
QUELM_RECORD_SETTER(setBattleListWidgetOptions, battleListWidgetOptions, TBattleListWidgetOptions,
                    m_BattleListWidgetOptions, battleListWidgetOptionsChanged)
QUELM_RECORD_SETTER(setPreyWidgetOptions, preyWidgetOptions, TPreyWidgetOptions, m_PreyWidgetOptions,
                    preyWidgetOptionsChanged)
QUELM_RECORD_SETTER(setSidebarWidgetsManagerOptions, sidebarWidgetsManagerOptions,
                    TSidebarWidgetsManagerOptions, m_SidebarWidgetsManagerOptions,
                    sidebarWidgetManagerOptionsChanged)
QUELM_RECORD_SETTER(setSidebarPanelsManagerOptions, sidebarPanelsManagerOptions, TSidebarPanelsManagerOptions,
                    m_SidebarPanelsManagerOptions, sidebarPanelsManagerOptionChanged)
QUELM_RECORD_SETTER(setChatOptions, chatOptions, TChatOptions, m_ChatOptions, chatOptionsChanged)
QUELM_RECORD_SETTER(setWhiteBlacklistOptions, whiteBlacklistOptions, TWhiteBlacklistOptions,
                    m_WhiteBlacklistOptions, whiteBlacklistOptionsChanged)
QUELM_RECORD_SETTER(setSurveyOptions, surveyOptions, TSurveyOptions, m_SurveyOptions,
                    surveyInvitationOptionsChanged)

#undef QUELM_RECORD_SETTER

void TClientOptions::setGeneralOptions(const TGeneralOptions& Options)
{
    // The group object is kept and assigned into, not replaced, so pointers handed out by
    // generalOptions() stay valid across a change.
    if (*m_pGeneralOptions != Options)
    {
        m_pGeneralOptions->assign(Options);
        emit generalOptionsChanged();
        emit clientOptionsChanged();
    }
}

TGeneralOptions* TClientOptions::generalOptions() const
{
    return m_pGeneralOptions;
}

void TClientOptions::setMessagesOptions(const TMessagesOptions& Options)
{
    if (*m_pMessagesOptions != Options)
    {
        m_pMessagesOptions->assign(Options);
        emit messagesOptionsChanged();
        emit clientOptionsChanged();
    }
}

TMessagesOptions* TClientOptions::messagesOptions() const
{
    return m_pMessagesOptions;
}

void TClientOptions::setStatusOptions(const TStatusOptions& Options)
{
    if (*m_pStatusOptions != Options)
    {
        m_pStatusOptions->assign(Options);
        emit statusOptionsChanged();
        emit clientOptionsChanged();
    }
}

TStatusOptions* TClientOptions::statusOptions() const
{
    return m_pStatusOptions;
}

void TClientOptions::setMapWindowHeight(uint16_t MapWindowHeight)
{
    // Emitted even when the height is unchanged: the map view re-lays itself out on it.
    m_GameWindowOptions.mapWindowHeight = MapWindowHeight;
    emit clientOptionsChanged();
}

const TGameWindowOptions& TClientOptions::gameWindowOptions() const
{
    return m_GameWindowOptions;
}

void TClientOptions::setGameWindowOptions(const TGameWindowOptions& Options)
{
    // Only clientOptionsChanged is emitted: the game window group has no signal of its own among
    // those emitAllOptionsChanged sends.
    if (storeIfDifferent(m_GameWindowOptions, Options))
    {
        emit clientOptionsChanged();
    }
}

void TClientOptions::setConvertedLegacyConfiguration(bool Converted)
{
    // Stored without a signal, unlike the other setters; the value reaches the file at the next
    // save.
    m_ConvertedLegacyConfiguration = Converted;
}

bool TClientOptions::convertedLegacyConfiguration() const
{
    return m_ConvertedLegacyConfiguration;
}

void TClientOptions::setUseProtectedNetworkRoute(bool UseProtectedNetworkRoute)
{
    // storeIfDifferent works on a plain bool as well, so setting an unchanged value emits nothing.
    if (storeIfDifferent(m_UseProtectedNetworkRoute, UseProtectedNetworkRoute))
    {
        emit clientOptionsChanged();
    }
}

bool TClientOptions::useProtectedNetworkRoute() const
{
    return m_UseProtectedNetworkRoute;
}

bool TClientOptions::isReadOnly() const
{
    return m_ReadOnly;
}

void TClientOptions::setReadOnly(bool ReadOnly)
{
    // While this is set, both save methods return without writing and without reporting anything.
    m_ReadOnly = ReadOnly;
}

int TClientOptions::readOnly() const
{
    // The same flag as isReadOnly, given as 1 or 0.
    return m_ReadOnly ? 1 : 0;
}

void TClientOptions::addMissingGlobalShortcuts()
{
    // The defaults of the set named GlobalShortcuts are the source of the shortcuts added to every
    // set.
    const THotkeySet globalShortcuts = quelm::input::defaultHotkeyOptions(QStringLiteral("GlobalShortcuts"));
    const auto setNames = m_HotkeyOptions.hotkeySetNameSet();
    for (const QString& setName : setNames)
    {
        // Bindings are kept separately for chat mode off and on, so each mode of each set is
        // checked on its own.
        for (const bool chatMode : {THotkeyOptions::ChatModeOff, THotkeyOptions::ChatModeOn})
        {
            // Fetched again for each mode, so the check sees bindings added by setHotkey in the
            // earlier pass.
            const THotkeySet set = m_HotkeyOptions.hotkeySet(setName);
            const auto bindings = set.find(chatMode);
            std::set<QKeySequence> boundKeySequences;
            std::set<QString> boundActions;
            if (bindings != set.end())
            {
                for (const auto& binding : bindings->second)
                {
                    boundKeySequences.insert(binding.first);
                    boundActions.insert(binding.second.action());
                }
            }
            const auto defaults = globalShortcuts.find(chatMode);
            if (defaults == globalShortcuts.end())
            {
                continue;
            }
            for (const auto& binding : defaults->second)
            {
                const QString& action = binding.second.action();
                // A default is added only if its action has a name and neither that action nor its
                // key is bound in this set and mode. A player who moved the action to another key,
                // or gave the key to another action, keeps that choice.
                if (!action.isEmpty() && boundActions.count(action) == 0 &&
                    boundKeySequences.count(binding.first) == 0)
                {
                    m_HotkeyOptions.setHotkey(setName, chatMode, binding.first, binding.second);
                }
            }
        }
    }
}

void TClientOptions::saveToJsonFile()
{
    // Without a helper, or in read-only mode, the call is silent: nothing is written and nothing
    // is reported.
    if (!m_pFileSystemHelper || m_ReadOnly)
    {
        return;
    }
    // The refusal from a failed backup is reported on every save attempt and nothing is written,
    // so the unread file on disk survives the session.
    if (!m_SaveRefusedReason.isEmpty())
    {
        reportSaveFailure(m_SaveRefusedReason, m_SaveRefusedReason);
        return;
    }
    try
    {
        m_pFileSystemHelper->saveClientOptionsDocument(toJson());
        // Recorded only after the helper returns without throwing.
        m_LastWrittenGameWindowOptions = m_GameWindowOptions;
    }
    catch (const std::exception& error)
    {
        QString text = qtTrId("options_write_error");
        const QString reason = QString::fromLocal8Bit(error.what());
        // The translated text may hold a %1 for the reason; if it has none, the reason is appended
        // after a colon, so it is never lost.
        text = text.contains(QLatin1String("%1")) ? text.arg(reason) : text + QStringLiteral(": ") + reason;
        reportSaveFailure(text, reason);
        return;
    }
    // Only a save that succeeds clears the last error; the refused and failed paths set it through
    // reportSaveFailure.
    m_LastSaveErrorMessage.clear();
}

void TClientOptions::saveToJsonFileUnlessCurrent()
{
    // Most starts find the file as they would write it; leaving it spares the start a synchronous
    // write to disk before the window can show.
    if (m_pFileSystemHelper && !m_ReadOnly && m_SaveRefusedReason.isEmpty() &&
        m_pFileSystemHelper->clientOptionsFileHolds(toJson()))
    {
        // A file that already matches counts as a save: the placement is recorded and the last
        // error cleared, just as after a write.
        m_LastWrittenGameWindowOptions = m_GameWindowOptions;
        m_LastSaveErrorMessage.clear();
        return;
    }
    // Every other case, including read-only mode and a refusal, goes through saveToJsonFile, which
    // handles them.
    saveToJsonFile();
}

void TClientOptions::reportSaveFailure(const QString& Message, const QString& Reason)
{
    // Logged here as well: at start-up and at exit nothing listens to the signal.
    const QString path = m_pFileSystemHelper->getConfFilePath(
        QString::fromLatin1(::shared::filesystemnames::ClientOptionsFileName));
    qCritical().noquote() << "Saving the client options to" << QDir::toNativeSeparators(path)
                          << "failed:" << Reason;
    // Message is carried by the signal and stored as the last error, while Reason only reaches the
    // log; for a refusal both are the same text.
    m_LastSaveErrorMessage = Message;
    emit failedToSaveClientOptions(Message);
}

// --- Document form ---------------------------------------------------------------------------

QJsonDocument TClientOptions::toJson() const
{
    // The whole document is built on each call. saveToJsonFileUnlessCurrent compares it with the
    // file, so every member written here takes part in that check.
    QJsonObject document;

    // Fractions go out as whole percentages, and the frame rate flag is written inverted as
    // noFrameRateLimit; readGraphicsOptions undoes both.
    document.insert(key("graphicsOptions"),
                    QJsonObject{{key("renderer"), m_GraphicsOptions.renderer},
                                {key("rendererChangeConfirmationRequired"),
                                 m_GraphicsOptions.rendererChangeConfirmationRequired},
                                {key("lightEffects"), m_GraphicsOptions.lightEffects},
                                {key("ambientLight"), percentOf(m_GraphicsOptions.ambientLight)},
                                {key("levelSeparator"), percentOf(m_GraphicsOptions.levelSeparator)},
                                {key("antialiasing"), m_GraphicsOptions.antialiasing},
                                {key("gameWindowFixedSize"), m_GraphicsOptions.gameWindowFixedSize},
                                {key("frameRateLimit"), static_cast<int>(m_GraphicsOptions.frameRateLimit)},
                                {key("noFrameRateLimit"), !m_GraphicsOptions.frameRateLimitEnabled},
                                {key("vSync"), m_GraphicsOptions.vSync},
                                {key("borderlessWindow"), m_GraphicsOptions.borderlessWindow}});

    const auto& general = m_pGeneralOptions->values();
    // The key dragAndDropDefaultActionIsMoveAll carries the field
    // dragAndDropDefaultActionIsDragAll. The key must stay as it is for existing files to read
    // back.
    document.insert(
        key("generalOptions"),
        QJsonObject{{key("controlScheme"), general.controlSchemeIndex},
                    {key("useDefaultKeyboardDelay"), general.useDefaultKeyboardDelay},
                    {key("keyboardDelay"), general.keyboardDelayMillis},
                    {key("rotateWithCtrl"), general.rotateWithCtrl},
                    {key("rotateWithShift"), general.rotateWithShift},
                    {key("rotateWithAlt"), general.rotateWithAlt},
                    {key("dragAndDropDefaultActionIsMoveAll"), general.dragAndDropDefaultActionIsDragAll},
                    {key("highlightMouseTarget"), general.highlightMouseTarget},
                    {key("animatedMouseCursor"), general.animatedMouseCursor},
                    {key("systemCursor"), general.systemCursor},
                    {key("autoChase"), general.autoChase},
                    {key("showCooldownBar"), general.showCooldownBar},
                    {key("askBeforeBuyingStoreProducts"), general.askBeforeBuyingStoreProducts},
                    {key("stayLoggedInByDefault"), general.stayLoggedInByDefault},
                    {key("desiredIsPremiumPanelVisible"), general.desiredIsPremiumPanelVisible},
                    {key("allowAllToInspectPlayer"), general.allowAllToInspectPlayer}});

    const auto& messages = m_pMessagesOptions->values();
    document.insert(
        key("messagesOptions"),
        QJsonObject{
            {key("showInfoMessagesInConsole"), messages.showInfoMessagesInConsole},
            {key("showEventMessagesInConsole"), messages.showEventMessagesInConsole},
            {key("showStatusMessagesInConsole"), messages.showStatusMessagesInConsole},
            {key("showStatusMessagesOfOthersInConsole"), messages.showStatusMessagesOfOthersInConsole},
            {key("showTimestampsInConsole"), messages.showTimestampsInConsole},
            {key("showLevelsInConsole"), messages.showLevelsInConsole},
            {key("showLinkCopyWarning"), messages.showLinkCopyWarning},
            {key("showTextualEffects"), messages.showTextualEffects},
            {key("showMessagesInGameWindow"), messages.showMessagesInGameWindow},
            {key("showPrivateMessagesInGameWindow"), messages.showPrivateMessagesInGameWindow},
            {key("showOwnSpellsInGameWindow"), messages.showOwnSpellsInGameWindow},
            {key("showOthersSpellsInGameWindow"), messages.showOthersSpellsInGameWindow}});

    // The rectangle is split into four integer members, and readGameWindowOptions always reads
    // them back as one rectangle.
    const QRect& geometry = m_GameWindowOptions.clientWindowGeometry;
    document.insert(
        key("gameWindowOptions"),
        QJsonObject{{key("mapWindowHeight"), static_cast<int>(m_GameWindowOptions.mapWindowHeight)},
                    {key("clientWindowScreenName"), m_GameWindowOptions.clientWindowScreenName},
                    {key("clientWindowPositionX"), geometry.x()},
                    {key("clientWindowPositionY"), geometry.y()},
                    {key("clientWindowWidth"), geometry.width()},
                    {key("clientWindowHeight"), geometry.height()},
                    {key("clientWindowIsMaximized"), m_GameWindowOptions.clientWindowIsMaximized},
                    {key("minimapZoomLevel"), percentOf(m_GameWindowOptions.minimapZoomLevel)}});

    document.insert(key("playerOptions"),
                    QJsonObject{{key("combatMode"), m_PlayerOptions.combatMode},
                                {key("chaseModeEnabled"), m_PlayerOptions.chaseModeEnabled},
                                {key("minimizeInventory"), m_PlayerOptions.minimizeInventory}});
    document.insert(key("panelOptions"),
                    QJsonObject{{key("controllButtonsVisible"), m_PanelOptions.controllButtonsVisible}});

    const auto& status = m_pStatusOptions->values();
    QJsonObject statusObject{{key("playerHudEnabled"), status.playerHudEnabled},
                             {key("playerShowName"), status.playerShowName},
                             {key("playerShowHealth"), status.playerShowHealth},
                             {key("playerShowMana"), status.playerShowMana},
                             {key("playerShowMarks"), status.playerShowMarks},
                             {key("creatureHudEnabled"), status.creatureHudEnabled},
                             {key("creatureShowName"), status.creatureShowName},
                             {key("creatureShowHealth"), status.creatureShowHealth},
                             {key("creatureShowMarks"), status.creatureShowMarks},
                             {key("npcShowIcon"), status.npcShowIcon},
                             {key("showFramesPvp"), status.showFramesPvp},
                             {key("showFrames"), status.showFrames}};
    // A style other than bar or arc writes no member, and reading the file then keeps the current
    // style.
    if (status.playerHudStyle == TStatusOptions::HudStyleBar)
    {
        statusObject.insert(key("playerHudStyle"), key("bar"));
    }
    else if (status.playerHudStyle == TStatusOptions::HudStyleArc)
    {
        statusObject.insert(key("playerHudStyle"), key("arc"));
    }
    document.insert(key("statusOptions"), statusObject);

    document.insert(key("hotkeyOptions"), writeHotkeyOptionsJson(m_HotkeyOptions));

    document.insert(
        key("npcTradeOptions"),
        QJsonObject{
            {key("allowSellingEquippedItems"), m_NpcTradeOptions.allowSellingEquippedItems},
            {key("ignoreCapacityWhenBuying"), m_NpcTradeOptions.ignoreCapacityWhenBuying},
            {key("purchaseShoppingBagWhenBuying"), m_NpcTradeOptions.purchaseShoppingBagWhenBuying},
            {key("sortFieldWhenBuying"), optionnames::npcTradeSortFields().nameOfOrThrow(
                                             static_cast<int>(m_NpcTradeOptions.sortFieldWhenBuying))},
            {key("sortFieldWhenSelling"), optionnames::npcTradeSortFields().nameOfOrThrow(
                                              static_cast<int>(m_NpcTradeOptions.sortFieldWhenSelling))}});

    document.insert(
        key("skillsWidgetOptions"),
        QJsonObject{{key("invisibleProgressBars"),
                     writeNamedList(m_SkillsWidgetOptions.invisibleProgressBars, optionnames::skills())},
                    {key("contentHeight"), m_SkillsWidgetOptions.contentHeight}});
    document.insert(key("vipWidgetOptions"),
                    QJsonObject{{key("vipSortOrder"),
                                 writeNamedList(m_VipWidgetOptions.vipSortOrder, optionnames::vipSortKeys())},
                                {key("hideOfflineVips"), m_VipWidgetOptions.hideOfflineVips},
                                {key("showGrouped"), m_VipWidgetOptions.showGrouped},
                                {key("contentHeight"), m_VipWidgetOptions.contentHeight}});
    document.insert(
        key("battleListWidgetOptions"),
        QJsonObject{{key("battleListSortOrder"), writeNamedList(m_BattleListWidgetOptions.battleListSortOrder,
                                                                optionnames::battleListSortKeys())},
                    {key("showFilters"), m_BattleListWidgetOptions.showFilters},
                    {key("showPlayers"), m_BattleListWidgetOptions.showPlayers},
                    {key("showNPCs"), m_BattleListWidgetOptions.showNPCs},
                    {key("showMonsters"), m_BattleListWidgetOptions.showMonsters},
                    {key("showNonSkulledPlayers"), m_BattleListWidgetOptions.showNonSkulledPlayers},
                    {key("showPartyMembers"), m_BattleListWidgetOptions.showPartyMembers},
                    {key("contentHeight"), m_BattleListWidgetOptions.contentHeight}});
    document.insert(key("preyWidgetOptions"),
                    QJsonObject{{key("contentHeight"), m_PreyWidgetOptions.contentHeight}});

    QJsonArray sidebars;
    // One array per column, each holding the column's widget names in order.
    for (const auto& sidebar : m_SidebarWidgetsManagerOptions.openWidgetsOrderPerSidebar)
    {
        sidebars.append(writeNamedList(sidebar, optionnames::sidebarWidgets()));
    }
    const TSidebarWidgetsManagerOptions& Layout = m_SidebarWidgetsManagerOptions;
    QJsonArray shownCounts;
    // Counts are written as stored; readSidebarWidgetsManagerOptions bounds each one by its column
    // when reading.
    for (const int Count : Layout.shownWidgetsPerSidebar)
    {
        shownCounts.append(Count);
    }
    QJsonObject shownHeights;
    // Written as an object keyed by widget name, so each widget appears at most once; a widget
    // without a name is left out.
    for (const auto& [Widget, Height] : Layout.shownWidgetHeights)
    {
        if (const auto Name = optionnames::sidebarWidgets().nameOf(static_cast<int>(Widget)))
        {
            shownHeights.insert(*Name, Height);
        }
    }
    // The keys sidebarWidgetsMangerOptions and sidebarPanelsMangerOptions must match fromJson's
    // table letter for letter.
    document.insert(key("sidebarWidgetsMangerOptions"),
                    QJsonObject{{key("openWidgetsOrderPerSidebar"), sidebars},
                                {key("shownWidgetsPerSidebar"), shownCounts},
                                {key("shownWidgetHeights"), shownHeights},
                                {key("minimisedWidgets"),
                                 writeNamedList(Layout.minimisedWidgets, optionnames::sidebarWidgets())}});
    document.insert(key("sidebarPanelsMangerOptions"),
                    QJsonObject{{key("panelsOrder"), writeNamedList(m_SidebarPanelsManagerOptions.panelsOrder,
                                                                    optionnames::sidebarPanels())}});

    QJsonArray channels;
    for (const uint16_t channel : m_ChatOptions.openChannels)
    {
        channels.append(static_cast<int>(channel));
    }
    document.insert(key("chatOptions"), QJsonObject{{key("openChannels"), channels},
                                                    {key("chatModeOn"), m_ChatOptions.chatModeOn},
                                                    {key("lootChannelOpen"), m_ChatOptions.lootChannelOpen}});
    document.insert(
        key("whiteBlacklistOptions"),
        QJsonObject{{key("blacklistedNames"), writeStringList(m_WhiteBlacklistOptions.blacklistedNames)},
                    {key("whitelistedNames"), writeStringList(m_WhiteBlacklistOptions.whitelistedNames)}});
    document.insert(key("convertedLegacyConfiguration"), m_ConvertedLegacyConfiguration);
    // The id is cast to double so that ids above the int range are written as positive numbers; a
    // double holds every uint32_t value exactly.
    document.insert(key("survey"), QJsonObject{{key("id"), static_cast<double>(m_SurveyOptions.id)},
                                               {key("status"), m_SurveyOptions.status}});
    document.insert(key("networkOptions"),
                    QJsonObject{{key("useProtectedNetworkRoute"), m_UseProtectedNetworkRoute}});
    document.insert(key("clientOptionsVersion"), CurrentClientOptionsVersion);
    return QJsonDocument(document);
}

void TClientOptions::fromJson(const QJsonDocument& Document)
{
    // A null document, or one that is not an object, gives an empty object here, so no group is
    // read and every group keeps its values.
    const QJsonObject document = Document.object();
    using TReader = void (TClientOptions::*)(const QJsonObject&);
    // Groups are read in this fixed order. The two entries without a reader are handled inline
    // below, and member names not in this table are ignored.
    static const std::pair<const char*, TReader> groups[] = {
        {"graphicsOptions", &TClientOptions::readGraphicsOptions},
        {"generalOptions", &TClientOptions::readGeneralOptions},
        {"messagesOptions", &TClientOptions::readMessagesOptions},
        {"gameWindowOptions", &TClientOptions::readGameWindowOptions},
        {"playerOptions", &TClientOptions::readPlayerOptions},
        {"panelOptions", &TClientOptions::readPanelOptions},
        {"statusOptions", &TClientOptions::readStatusOptions},
        {"hotkeyOptions", nullptr},
        {"npcTradeOptions", &TClientOptions::readNpcTradeOptions},
        {"skillsWidgetOptions", &TClientOptions::readSkillsWidgetOptions},
        {"vipWidgetOptions", &TClientOptions::readVipWidgetOptions},
        {"battleListWidgetOptions", &TClientOptions::readBattleListWidgetOptions},
        {"preyWidgetOptions", &TClientOptions::readPreyWidgetOptions},
        {"sidebarWidgetsMangerOptions", &TClientOptions::readSidebarWidgetsManagerOptions},
        {"sidebarPanelsMangerOptions", &TClientOptions::readSidebarPanelsManagerOptions},
        {"chatOptions", &TClientOptions::readChatOptions},
        {"whiteBlacklistOptions", &TClientOptions::readWhiteBlacklistOptions},
        {"convertedLegacyConfiguration", nullptr},
        {"survey", &TClientOptions::readSurveyOptions},
        {"networkOptions", &TClientOptions::readNetworkOptions}};

    for (const auto& group : groups)
    {
        const QJsonValue value = document.value(key(group.first));
        // The inline entries are told apart by name: hotkeyOptions replaces the whole hotkey
        // options, while convertedLegacyConfiguration sets a single bool.
        if (group.second == nullptr)
        {
            if (qstrcmp(group.first, "hotkeyOptions") == 0 && value.isObject())
            {
                m_HotkeyOptions = readHotkeyOptionsJson(value.toObject());
            }
            else if (qstrcmp(group.first, "convertedLegacyConfiguration") == 0 && value.isBool())
            {
                m_ConvertedLegacyConfiguration = value.toBool();
            }
            continue;
        }
        // A group that is missing or is not an object is skipped, and that group stays as it was.
        if (value.isObject())
        {
            (this->*group.second)(value.toObject());
        }
    }
}

void TClientOptions::readGraphicsOptions(const QJsonObject& Object)
{
    // Every field is set below with its own fallback, so the current graphics options play no part
    // in the result.
    TGraphicsOptions options;
    options.renderer = jsonvalue::toBoundedInteger(Object.value(key("renderer")), 0, MaximumInteger);
    // Renderer values of 6 or more reset to 0: 7 reads as 0, while 5 stays 5.
    if (options.renderer >= 6)
    {
        options.renderer = 0;
    }
    options.rendererChangeConfirmationRequired =
        readBool(Object, "rendererChangeConfirmationRequired", false);
    options.lightEffects = readBool(Object, "lightEffects", false);
    // Bounded to 0..100 percent, so the stored fraction stays between 0 and 1.
    options.ambientLight =
        fromPercent(jsonvalue::toBoundedInteger(Object.value(key("ambientLight")), 0, 100));
    options.levelSeparator =
        fromPercent(jsonvalue::toBoundedInteger(Object.value(key("levelSeparator")), 0, 100));
    options.antialiasing = readBool(Object, "antialiasing", false);
    options.gameWindowFixedSize = readBool(Object, "gameWindowFixedSize", false);
    // A number that is no integer reads as 0 and meets the lower bound; only a missing member gives 50.
    const QJsonValue frameRateLimit = Object.value(key("frameRateLimit"));
    // The limit lies in 10..200 after bounding, so it fits the uint8_t.
    options.frameRateLimit = static_cast<uint8_t>(
        jsonvalue::toBoundedInteger(frameRateLimit, 10, 200, frameRateLimit.isDouble() ? 0 : 50));
    // Stored inverted: a missing member means the limit is on.
    options.frameRateLimitEnabled = !readBool(Object, "noFrameRateLimit", false);
    // vSync is the only flag in this group that defaults to on.
    options.vSync = readBool(Object, "vSync", true);
    options.borderlessWindow = readBool(Object, "borderlessWindow", false);
    m_GraphicsOptions = options;
}

void TClientOptions::readGeneralOptions(const QJsonObject& Object)
{
    // Starts from the group object's current values, so members missing from the file keep them
    // instead of taking a default.
    TGeneralOptions::TValues values = m_pGeneralOptions->values();
    const QJsonValue controlScheme = Object.value(key("controlScheme"));
    if (controlScheme.isDouble())
    {
        const int lastIndex = m_pGeneralOptions->controlSchemeListModel().size() - 1;
        // Only numbers are read, and the index is clamped to the list model: with three schemes, 9
        // gives 2 and -1 gives 0.
        values.controlSchemeIndex = std::clamp(jsonvalue::toInteger(controlScheme), 0, lastIndex);
    }
    readBoolInPlace(Object, "useDefaultKeyboardDelay", values.useDefaultKeyboardDelay);
    const QJsonValue keyboardDelay = Object.value(key("keyboardDelay"));
    if (keyboardDelay.isDouble())
    {
        // A negative delay becomes 0; there is no upper bound.
        values.keyboardDelayMillis = std::max(0, jsonvalue::toInteger(keyboardDelay));
    }
    readBoolInPlace(Object, "rotateWithCtrl", values.rotateWithCtrl);
    readBoolInPlace(Object, "rotateWithShift", values.rotateWithShift);
    readBoolInPlace(Object, "rotateWithAlt", values.rotateWithAlt);
    readBoolInPlace(Object, "dragAndDropDefaultActionIsMoveAll", values.dragAndDropDefaultActionIsDragAll);
    readBoolInPlace(Object, "highlightMouseTarget", values.highlightMouseTarget);
    readBoolInPlace(Object, "animatedMouseCursor", values.animatedMouseCursor);
    readBoolInPlace(Object, "systemCursor", values.systemCursor);
    readBoolInPlace(Object, "autoChase", values.autoChase);
    readBoolInPlace(Object, "showCooldownBar", values.showCooldownBar);
    readBoolInPlace(Object, "askBeforeBuyingStoreProducts", values.askBeforeBuyingStoreProducts);
    readBoolInPlace(Object, "stayLoggedInByDefault", values.stayLoggedInByDefault);
    readBoolInPlace(Object, "desiredIsPremiumPanelVisible", values.desiredIsPremiumPanelVisible);
    readBoolInPlace(Object, "allowAllToInspectPlayer", values.allowAllToInspectPlayer);
    // The group object receives every value at once, after all members are read.
    m_pGeneralOptions->setValues(values);
}

void TClientOptions::readMessagesOptions(const QJsonObject& Object)
{
    // Follows the same in-place pattern as the general group: only members present as booleans
    // change.
    TMessagesOptions::TValues values = m_pMessagesOptions->values();
    readBoolInPlace(Object, "showInfoMessagesInConsole", values.showInfoMessagesInConsole);
    readBoolInPlace(Object, "showEventMessagesInConsole", values.showEventMessagesInConsole);
    readBoolInPlace(Object, "showStatusMessagesInConsole", values.showStatusMessagesInConsole);
    readBoolInPlace(Object, "showStatusMessagesOfOthersInConsole",
                    values.showStatusMessagesOfOthersInConsole);
    readBoolInPlace(Object, "showTimestampsInConsole", values.showTimestampsInConsole);
    readBoolInPlace(Object, "showLevelsInConsole", values.showLevelsInConsole);
    readBoolInPlace(Object, "showLinkCopyWarning", values.showLinkCopyWarning);
    readBoolInPlace(Object, "showTextualEffects", values.showTextualEffects);
    readBoolInPlace(Object, "showMessagesInGameWindow", values.showMessagesInGameWindow);
    readBoolInPlace(Object, "showPrivateMessagesInGameWindow", values.showPrivateMessagesInGameWindow);
    readBoolInPlace(Object, "showOwnSpellsInGameWindow", values.showOwnSpellsInGameWindow);
    readBoolInPlace(Object, "showOthersSpellsInGameWindow", values.showOthersSpellsInGameWindow);
    m_pMessagesOptions->setValues(values);
}

void TClientOptions::readGameWindowOptions(const QJsonObject& Object)
{
    // Unlike most groups, this record is updated in place: a missing map height, screen name or
    // zoom keeps its current value.
    const QJsonValue mapWindowHeight = Object.value(key("mapWindowHeight"));
    if (mapWindowHeight.isDouble())
    {
        // Bounded to 176..65535 before the cast, so the uint16_t holds the value.
        m_GameWindowOptions.mapWindowHeight = static_cast<uint16_t>(
            jsonvalue::toBoundedInteger(mapWindowHeight, MinimumMapWindowHeight, MaximumUInt16));
    }
    const QJsonValue screenName = Object.value(key("clientWindowScreenName"));
    if (screenName.isString())
    {
        m_GameWindowOptions.clientWindowScreenName = screenName.toString();
    }
    // The geometry is always replaced as a whole, so a partly written one cannot mix with the old.
    const auto geometryValue = [&Object](const char* pName)
    { return jsonvalue::toBoundedInteger(Object.value(key(pName)), 0, MaximumUInt16); };
    // Each coordinate and size is bounded to 0..65535 before the rectangle is built.
    m_GameWindowOptions.clientWindowGeometry =
        QRect(geometryValue("clientWindowPositionX"), geometryValue("clientWindowPositionY"),
              geometryValue("clientWindowWidth"), geometryValue("clientWindowHeight"));
    readBoolInPlace(Object, "clientWindowIsMaximized", m_GameWindowOptions.clientWindowIsMaximized);
    const QJsonValue zoom = Object.value(key("minimapZoomLevel"));
    if (zoom.isDouble())
    {
        // The zoom percentage is bounded to -100..200, giving -1.0 to 2.0.
        m_GameWindowOptions.minimapZoomLevel = fromPercent(jsonvalue::toBoundedInteger(zoom, -100, 200));
    }
    // The placement just read counts as written, since it is what the file holds.
    m_LastWrittenGameWindowOptions = m_GameWindowOptions;
}

void TClientOptions::readPlayerOptions(const QJsonObject& Object)
{
    const QJsonValue combatMode = Object.value(key("combatMode"));
    if (combatMode.isDouble())
    {
        // Any number is accepted, with negatives raised to 0; a value that is not a number keeps
        // the current mode.
        m_PlayerOptions.combatMode = std::max(0, jsonvalue::toInteger(combatMode));
    }
    readBoolInPlace(Object, "chaseModeEnabled", m_PlayerOptions.chaseModeEnabled);
    readBoolInPlace(Object, "minimizeInventory", m_PlayerOptions.minimizeInventory);
}

void TClientOptions::readPanelOptions(const QJsonObject& Object)
{
    readBoolInPlace(Object, "controllButtonsVisible", m_PanelOptions.controllButtonsVisible);
}

void TClientOptions::readStatusOptions(const QJsonObject& Object)
{
    TStatusOptions::TValues values = m_pStatusOptions->values();
    readBoolInPlace(Object, "playerHudEnabled", values.playerHudEnabled);
    const QJsonValue style = Object.value(key("playerHudStyle"));
    // Compared as JSON values, so only the exact strings "bar" and "arc" choose a style; anything
    // else keeps the current one.
    if (style == QJsonValue(key("bar")))
    {
        values.playerHudStyle = TStatusOptions::HudStyleBar;
    }
    else if (style == QJsonValue(key("arc")))
    {
        values.playerHudStyle = TStatusOptions::HudStyleArc;
    }
    readBoolInPlace(Object, "playerShowName", values.playerShowName);
    readBoolInPlace(Object, "playerShowHealth", values.playerShowHealth);
    readBoolInPlace(Object, "playerShowMana", values.playerShowMana);
    readBoolInPlace(Object, "playerShowMarks", values.playerShowMarks);
    readBoolInPlace(Object, "creatureHudEnabled", values.creatureHudEnabled);
    readBoolInPlace(Object, "creatureShowName", values.creatureShowName);
    readBoolInPlace(Object, "creatureShowHealth", values.creatureShowHealth);
    readBoolInPlace(Object, "creatureShowMarks", values.creatureShowMarks);
    readBoolInPlace(Object, "npcShowIcon", values.npcShowIcon);
    readBoolInPlace(Object, "showFramesPvp", values.showFramesPvp);
    readBoolInPlace(Object, "showFrames", values.showFrames);
    m_pStatusOptions->setValues(values);
}

void TClientOptions::readNpcTradeOptions(const QJsonObject& Object)
{
    TNpcTradeOptions options;
    options.allowSellingEquippedItems = readBool(Object, "allowSellingEquippedItems", false);
    options.ignoreCapacityWhenBuying = readBool(Object, "ignoreCapacityWhenBuying", false);
    options.purchaseShoppingBagWhenBuying = readBool(Object, "purchaseShoppingBagWhenBuying", false);
    const auto buying =
        optionnames::npcTradeSortFields().valueOf(Object.value(key("sortFieldWhenBuying")).toString());
    // An unknown or missing sort field falls back to Name when buying and to Amount when selling.
    options.sortFieldWhenBuying =
        buying ? static_cast<ENpcTradeSortField>(*buying) : ENpcTradeSortField::Name;
    const auto selling =
        optionnames::npcTradeSortFields().valueOf(Object.value(key("sortFieldWhenSelling")).toString());
    options.sortFieldWhenSelling =
        selling ? static_cast<ENpcTradeSortField>(*selling) : ENpcTradeSortField::Amount;
    m_NpcTradeOptions = options;
}

void TClientOptions::readSkillsWidgetOptions(const QJsonObject& Object)
{
    TSkillsWidgetOptions options;
    // Names unknown to the skill table are dropped by readNamedList before they are inserted.
    for (const int skill :
         readNamedList<int>(Object.value(key("invisibleProgressBars")), optionnames::skills()))
    {
        options.invisibleProgressBars.insert(skill);
    }
    options.contentHeight = readContentHeight(Object);
    m_SkillsWidgetOptions = options;
}

void TClientOptions::readVipWidgetOptions(const QJsonObject& Object)
{
    TVipWidgetOptions options;
    // Sort keys keep the file's order, repeats included; unknown names drop out.
    options.vipSortOrder =
        readNamedList<EVipSortKey>(Object.value(key("vipSortOrder")), optionnames::vipSortKeys());
    options.hideOfflineVips = readBool(Object, "hideOfflineVips", false);
    options.showGrouped = readBool(Object, "showGrouped", false);
    options.contentHeight = readContentHeight(Object);
    m_VipWidgetOptions = options;
}

void TClientOptions::readBattleListWidgetOptions(const QJsonObject& Object)
{
    TBattleListWidgetOptions options;
    const auto keys = readNamedList<EBattleListSortKey>(Object.value(key("battleListSortOrder")),
                                                        optionnames::battleListSortKeys());
    // Only the chosen key counts; the age order always follows as the tie-breaker.
    options.battleListSortOrder = {EBattleListSortKey::ByAgeAscending};
    // A file that lists a key K and then the age order gives {K, ByAgeAscending}. A file that
    // lists only ByAgeAscending, or nothing readable, gives {ByAgeAscending}. Keys after the first
    // are dropped.
    if (!keys.empty() && keys.front() != EBattleListSortKey::ByAgeAscending)
    {
        options.battleListSortOrder.insert(options.battleListSortOrder.begin(), keys.front());
    }
    options.showFilters = readBool(Object, "showFilters", true);
    options.showPlayers = readBool(Object, "showPlayers", true);
    options.showNPCs = readBool(Object, "showNPCs", true);
    options.showMonsters = readBool(Object, "showMonsters", true);
    options.showNonSkulledPlayers = readBool(Object, "showNonSkulledPlayers", true);
    options.showPartyMembers = readBool(Object, "showPartyMembers", true);
    options.contentHeight = readContentHeight(Object);
    m_BattleListWidgetOptions = options;
}

void TClientOptions::readPreyWidgetOptions(const QJsonObject& Object)
{
    TPreyWidgetOptions options;
    options.contentHeight = readContentHeight(Object);
    m_PreyWidgetOptions = options;
}

void TClientOptions::readSidebarWidgetsManagerOptions(const QJsonObject& Object)
{
    TSidebarWidgetsManagerOptions options;
    // A widget has one place in the layout: the first that names it, in the order the columns take
    // their widgets back.
    std::set<ESidebarWidget> placed;
    // Per column, how many of its first entries in the file are kept: what showed is counted among
    // what is kept.
    std::vector<std::vector<int>> keptAmongFirst;
    {
        // Each member has its own TRefusedLayoutEntries that logs when its brace scope closes, so
        // the warnings come out member by member in this order.
        TRefusedLayoutEntries refused("openWidgetsOrderPerSidebar");
        const QJsonArray Columns = layoutArray(Object, "openWidgetsOrderPerSidebar", refused);
        for (int column = 0; column < Columns.size(); ++column)
        {
            const QJsonValue Column = Columns[column];
            // A column past MaximumSidebars is refused and gets no entry in keptAmongFirst, so its
            // count is refused as surplus below.
            if (column >= MaximumSidebars)
            {
                refused.refuseSurplus(Column);
                continue;
            }
            // A column without a list of widgets is kept as a column without widgets.
            if (!Column.isArray())
            {
                refused.refuseWrongType(Column);
            }
            std::vector<ESidebarWidget> widgets;
            // kept[i] is how many widgets survive among the column's first i entries. The entries
            // [A, unknown, B] give {0, 1, 1, 2}, so a count of 2 in the file becomes 1 shown
            // widget.
            std::vector<int> kept{0};
            for (const QJsonValue& Entry : Column.toArray())
            {
                if (const auto Widget = readLayoutWidget(Entry, placed, refused))
                {
                    widgets.push_back(*Widget);
                }
                kept.push_back(static_cast<int>(widgets.size()));
            }
            options.openWidgetsOrderPerSidebar.push_back(std::move(widgets));
            keptAmongFirst.push_back(std::move(kept));
        }
    }
    {
        // A count past its list counts the list; a count of the wrong type shows none at first, as
        // a file without counts does.
        TRefusedLayoutEntries refused("shownWidgetsPerSidebar");
        const QJsonArray Counts = layoutArray(Object, "shownWidgetsPerSidebar", refused);
        // A column with no count in the file gets no entry here, so this list may be shorter than
        // the list of columns.
        for (int column = 0; column < Counts.size(); ++column)
        {
            // A count for a column that was refused or never listed is surplus.
            if (column >= static_cast<int>(keptAmongFirst.size()))
            {
                refused.refuseSurplus(Counts[column]);
                continue;
            }
            const std::vector<int>& Kept = keptAmongFirst[column];
            // The count is bounded by how many entries the column had in the file, Kept.size() -
            // 1, and then mapped through Kept to a count of kept widgets.
            const auto Count =
                jsonvalue::toBoundedWholeNumber(Counts[column], 0, static_cast<int>(Kept.size()) - 1);
            if (!Count)
            {
                refused.refuseWrongType(Counts[column]);
            }
            options.shownWidgetsPerSidebar.push_back(Count ? Kept[*Count] : 0);
        }
    }
    {
        TRefusedLayoutEntries refused("shownWidgetHeights");
        const QJsonValue Member = Object.value(key("shownWidgetHeights"));
        if (!Member.isUndefined() && !Member.isObject())
        {
            refused.refuseMember();
        }
        const QJsonObject Heights = Member.toObject();
        for (auto height = Heights.begin(); height != Heights.end(); ++height)
        {
            // Each height is checked by name first, then by value. The key is passed as a string
            // value, so its example shows in quotes.
            const auto Widget = optionnames::sidebarWidgets().valueOf(height.key());
            const auto Height = jsonvalue::toBoundedWholeNumber(height.value(), 0, MaximumSidebarHeight);
            if (!Widget)
            {
                refused.refuseUnknown(height.key());
            }
            else if (!Height)
            {
                refused.refuseWrongType(height.value());
            }
            else
            {
                // Heights are bounded to 0..MaximumSidebarHeight, the same limit used for the
                // widgets' content heights.
                options.shownWidgetHeights[static_cast<ESidebarWidget>(*Widget)] = *Height;
            }
        }
    }
    {
        TRefusedLayoutEntries refused("minimisedWidgets");
        // Minimised widgets use their own set, so a widget may be both placed in a column and
        // minimised, but it is listed as minimised only once.
        std::set<ESidebarWidget> minimised;
        for (const QJsonValue& Entry : layoutArray(Object, "minimisedWidgets", refused))
        {
            if (const auto Widget = readLayoutWidget(Entry, minimised, refused))
            {
                options.minimisedWidgets.push_back(*Widget);
            }
        }
    }
    // The live layout is replaced only after all four members are read, so the readers above work
    // on a local record throughout.
    m_SidebarWidgetsManagerOptions = options;
}

void TClientOptions::readSidebarPanelsManagerOptions(const QJsonObject& Object)
{
    TSidebarPanelsManagerOptions options;
    const QJsonValue Order = Object.value(key("panelsOrder"));
    options.panelsOrder = readNamedList<ESidebarPanel>(Order, optionnames::sidebarPanels());
    // The warning compares lengths: any element readNamedList drops triggers it. Repeated panel
    // names are kept and not reported.
    if (static_cast<int>(options.panelsOrder.size()) != Order.toArray().size())
    {
        qWarning().noquote() << "The saved panel order names unknown panels, which are left out:"
                             << QJsonDocument(Order.toArray()).toJson(QJsonDocument::Compact);
    }
    m_SidebarPanelsManagerOptions = options;
}

void TClientOptions::readChatOptions(const QJsonObject& Object)
{
    TChatOptions options;
    for (const QJsonValue& channel : Object.value(key("openChannels")).toArray())
    {
        // Every element is bounded to 0..65535 and kept, so a malformed element still adds a
        // channel instead of being dropped, and repeats stay.
        options.openChannels.push_back(
            static_cast<uint16_t>(jsonvalue::toBoundedInteger(channel, 0, MaximumUInt16)));
    }
    // Defaults on, as the struct's own default does.
    options.chatModeOn = readBool(Object, "chatModeOn", true);
    options.lootChannelOpen = readBool(Object, "lootChannelOpen", false);
    m_ChatOptions = options;
}

void TClientOptions::readWhiteBlacklistOptions(const QJsonObject& Object)
{
    TWhiteBlacklistOptions options;
    // Both lists come through readStringList unsorted and with repeats kept.
    options.blacklistedNames = readStringList(Object.value(key("blacklistedNames")));
    options.whitelistedNames = readStringList(Object.value(key("whitelistedNames")));
    m_WhiteBlacklistOptions = options;
}

void TClientOptions::readSurveyOptions(const QJsonObject& Object)
{
    TSurveyOptions options;
    // A missing or non-numeric id reads as 0.
    const double id = Object.value(key("id")).toDouble(0.0);
    // Non-finite ids become 0, and the rest are clamped to the uint32_t range before the cast: -5
    // gives 0 and 5e9 gives 4294967295. The cast cuts fractions, so 12.7 gives 12.
    options.id = static_cast<uint32_t>(std::clamp(std::isfinite(id) ? id : 0.0, 0.0, 4294967295.0));
    // The status is bounded to 0..2.
    options.status = jsonvalue::toBoundedInteger(Object.value(key("status")), 0, 2);
    m_SurveyOptions = options;
}

void TClientOptions::readNetworkOptions(const QJsonObject& Object)
{
    // A missing member keeps the protected route on: only an explicit false turns it off.
    m_UseProtectedNetworkRoute = readBool(Object, "useProtectedNetworkRoute", true);
}

} // namespace quelm::config
