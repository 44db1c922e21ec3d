/*
 * Tests the client application's start-up pieces and the consistency of its texts. The first tests
 * cover the stored renderer choice, the environment variables reserved before threads run,
 * building the main window from a QML component, finding compiled QML units, the tutorial hint
 * box's places, the close-event filter, the translation loader and font substitution. The text
 * tests scan the source folders with regular expressions. TTextIdCollector gathers every text id
 * handed to qtTrId or qsTrId, and the test adds spell-name and tutorial-hint ids. TTextFillReader
 * and placeholderMismatches check that each filled text holds exactly the placeholders %1 to %n.
 */
#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "client/preventcloseeventfilter.h"
#include "client/translationloader.h"
#include "game/spelltable.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>
#include <QtQml/private/qqmlmetatype_p.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <unistd.h>

namespace
{

using quelm::client::TGameApplication;

// Being a void helper lets it use ASSERT_TRUE; a failed open returns only from this helper, and
// the calling test then goes on with the old or empty file.
void writeFile(const QString& Path, const QByteArray& Content)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Content);
}

TEST(StoredRendererOptionTest, ReadsOnlyAValidStoredChoice)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("clientoptions.json"));
    // Only the numbers 1, 2 and 5 are listed as accepted; every other form maps to 0: a number
    // outside them, a negative, a fraction, a string, a missing section, non-JSON text and a
    // top-level array.
    const struct
    {
        const char* name;
        QByteArray content;
        int expected;
    } cases[] = {
        {"desktop", R"({"graphicsOptions": {"renderer": 1}})", 1},
        {"software rasteriser", R"({"graphicsOptions": {"renderer": 2}})", 2},
        {"angle", R"({"graphicsOptions": {"renderer": 5}})", 5},
        {"out of range", R"({"graphicsOptions": {"renderer": 9}})", 0},
        {"negative", R"({"graphicsOptions": {"renderer": -1}})", 0},
        {"fraction", R"({"graphicsOptions": {"renderer": 1.5}})", 0},
        {"text", R"({"graphicsOptions": {"renderer": "2"}})", 0},
        {"no graphics", R"({"generalOptions": {}})", 0},
        {"not json", "renderer=2", 0},
        {"array", "[2]", 0},
    };
    for (const auto& option : cases)
    {
        // The same file is truncated for every case, so no case sees an earlier case's content.
        writeFile(path, option.content);
        EXPECT_EQ(TGameApplication::readStoredRendererOption(path), option.expected) << option.name;
    }
    // A file that does not exist also yields 0.
    EXPECT_EQ(TGameApplication::readStoredRendererOption(directory.filePath(QStringLiteral("missing.json"))),
              0);
}

// The client sets these once threads run (the atlas after its window exists); setting them must
// then never move the environment's table, which other threads may be reading.
TEST(LateEnvironmentTest, LaterSettingsReplaceValuesInPlaceAndKeepThePlayersOwn)
{
    // The three names are removed first, so the test can see that reserving creates them as set
    // but empty.
    const char* const names[] = {"QT_OPENGL_BUGLIST", "QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"};
    for (const char* pName : names)
    {
        qunsetenv(pName);
    }
    // The player's own render loop setting is saved so it can be restored at the end, whether it
    // was set or not.
    const bool loopWasSet = qEnvironmentVariableIsSet("QSG_RENDER_LOOP");
    const QByteArray playersLoop = qgetenv("QSG_RENDER_LOOP");
    // A value already present must survive the reservation unchanged.
    qputenv("QSG_RENDER_LOOP", "windows");

    TGameApplication::reserveLateEnvironmentVariables();
    EXPECT_EQ(qgetenv("QSG_RENDER_LOOP"), QByteArray("windows"));
    // The address of the process environment table, taken after reserving; every later qputenv
    // must leave this pointer unchanged.
    char** const table = environ;
    for (const char* pName : names)
    {
        EXPECT_TRUE(qEnvironmentVariableIsSet(pName)) << pName;
        EXPECT_TRUE(qEnvironmentVariableIsEmpty(pName)) << pName;
        // Setting a reserved name to a real value has to reuse its entry instead of adding one,
        // which would reallocate the table.
        qputenv(pName, "2048");
        EXPECT_EQ(environ, table) << pName;
    }
    // Replacing a variable that already existed must also leave the table where it is.
    qputenv("QSG_RENDER_LOOP", "basic");
    EXPECT_EQ(environ, table);

    // Restoring the previous state keeps these variables from leaking into later tests of the same
    // process.
    for (const char* pName : names)
    {
        qunsetenv(pName);
    }
    if (loopWasSet)
    {
        qputenv("QSG_RENDER_LOOP", playersLoop);
    }
    else
    {
        qunsetenv("QSG_RENDER_LOOP");
    }
}

class MainWindowDocumentTest : public ::testing::Test
{
protected:
    // Registration runs once per suite, before any fixture builds its engine, so every document
    // can resolve the compiled units, the components folder and the native types.
    static void SetUpTestSuite()
    {
        quelm::client::registerCompiledQmlUnits();
        quelm::client::registerQmlComponentsDirectory();
        TGameApplication::registerNativeQmlTypes();
    }

    QUrl writeDocument(const QByteArray& Content)
    {
        // The counter starts at 0, so the first document is document1.qml; each call writes a new
        // file, so no two documents share a URL.
        const QString path = m_Directory.filePath(QStringLiteral("document%1.qml").arg(++m_Count));
        writeFile(path, Content);
        return QUrl::fromLocalFile(path);
    }

    QQmlEngine m_Engine;
    QTemporaryDir m_Directory;
    int m_Count = 0;
};

TEST_F(MainWindowDocumentTest, RefusesDocumentsThatGiveNoWindow)
{
    // Each document fails in a different way: it is valid but gives an Item and not a window, it
    // breaks off mid-binding, or it imports a module that does not exist.
    const QByteArray documents[] = {
        "import QtQuick 2.5\nItem { objectName: \"placeholder\" }\n",
        "import QtQuick 2.5\nItem { width: \n",
        "import QtQuick 2.5\nimport NoSuchModule 1.0\nItem {}\n",
    };
    for (const QByteArray& document : documents)
    {
        const QUrl url = writeDocument(document);
        QQmlComponent component(&m_Engine, url);
        // Every failure, whether from the component's errors or from the wrong object type, must
        // come back as std::runtime_error.
        EXPECT_THROW(TGameApplication::createMainWindowFromComponent(component, url), std::runtime_error)
            << document.constData();
    }
}

TEST_F(MainWindowDocumentTest, CreatesTheClientWindowWithItsPlaceholder)
{
    const QUrl url(QStringLiteral("qrc:/qml/clientwindow.qml"));
    QQmlComponent component(&m_Engine, url);
    // The window is owned here and deleted when the test ends.
    std::unique_ptr<QQuickWindow> window(TGameApplication::createMainWindowFromComponent(component, url));
    ASSERT_NE(window, nullptr);
    QQuickItem* placeholder = window->findChild<QQuickItem*>(QStringLiteral("placeholder"));
    ASSERT_NE(placeholder, nullptr);
    // The placeholder item carries the title the client shows; the same "Quelm" is the title the
    // GUI tests search windows by.
    EXPECT_EQ(placeholder->property("windowTitle").toString(), QStringLiteral("Quelm"));
    EXPECT_EQ(window->minimumWidth(), 800);
}

// Every way of writing a document's address reaches its compiled unit; other schemes and other
// letter cases reach nothing.
TEST_F(MainWindowDocumentTest, FindsCompiledDocumentsByEveryFormOfTheirAddress)
{
#if !QUELM_QML_RESOURCES_COMPILED
    // GTEST_SKIP returns from the test body, so without compiled resources none of the lookups
    // below run.
    GTEST_SKIP() << "this tree reads the documents from plain resources";
#endif
    // These include the single- and triple-slash forms and paths with ".." and "//." segments,
    // which must normalise to the same unit, plus two further documents.
    const char* found[] = {
        "qrc:/qml/clientwindow.qml",    "qrc:///qml/clientwindow.qml", "qrc:/qml/market/../clientwindow.qml",
        "qrc:/qml//./clientwindow.qml", "qrc:/qml/gamewindow.qml",     "qrc:/qmlcomponents/QuelmStyle.qml",
    };
    // These include another scheme, a name differing only in letter case, a folder address and a
    // bare scheme; none may resolve to a unit.
    const char* notFound[] = {
        "file:///qml/clientwindow.qml",
        "qrc:/qml/ClientWindow.qml",
        "qrc:/qml/",
        "qrc:",
    };
    for (const char* address : found)
    {
        // Only the returned pointer is checked; the status is given only because the call takes
        // one.
        QQmlMetaType::CachedUnitLookupError status = QQmlMetaType::CachedUnitLookupError::NoError;
        EXPECT_NE(QQmlMetaType::findCachedCompilationUnit(QUrl(QString::fromLatin1(address)), &status),
                  nullptr)
            << address;
    }
    for (const char* address : notFound)
    {
        QQmlMetaType::CachedUnitLookupError status = QQmlMetaType::CachedUnitLookupError::NoError;
        EXPECT_EQ(QQmlMetaType::findCachedCompilationUnit(QUrl(QString::fromLatin1(address)), &status),
                  nullptr)
            << address;
    }
}

TEST_F(MainWindowDocumentTest, DirectoryImportsSeeTheDocumentsAndTheStyleSingleton)
{
    // Registering again changes nothing.
    quelm::client::registerCompiledQmlUnits();
    // Calling both registrations a second time must be harmless, since the suite already ran them
    // in SetUpTestSuite.
    quelm::client::registerQmlComponentsDirectory();
    QQmlComponent component(&m_Engine);
    // The inline document is given a qrc URL under qml/, like the real documents, and reaches the
    // components only through the directory import.
    component.setData("import QtQuick 2.5\nimport \"qrc:/qmlcomponents\"\n"
                      "QuelmText { property int margin: QuelmStyle.dialogMarginBorder }\n",
                      QUrl(QStringLiteral("qrc:/qml/inline.qml")));
    std::unique_ptr<QObject> text(component.create());
    ASSERT_NE(text, nullptr) << component.errorString().toStdString();
    // The expected 16 comes through QuelmStyle, so this value depends on the singleton being
    // visible through the directory import.
    EXPECT_EQ(text->property("margin").toInt(), 16);
    EXPECT_EQ(text->property("styleType").toString(), QStringLiteral("Dialog"));

    QFile qmldir(QStringLiteral(":/qmlcomponents/qmldir"));
    ASSERT_TRUE(qmldir.open(QIODevice::ReadOnly));
    // The qmldir must hold exactly this line, with no trailing newline, declaring QuelmStyle a
    // singleton.
    EXPECT_EQ(qmldir.readAll(), QByteArray("singleton QuelmStyle QuelmStyle.qml"));
}

// Walks the JSON depth-first and appends every "textanchor" value it finds at any depth; a value
// that is not a string is appended as an empty string, which no state name matches.
void collectTextAnchors(const QJsonValue& Value, QStringList& Anchors)
{
    if (Value.isObject())
    {
        const QJsonObject Object = Value.toObject();
        if (Object.contains(QStringLiteral("textanchor")))
        {
            Anchors.append(Object.value(QStringLiteral("textanchor")).toString());
        }
        for (const QJsonValue& Member : Object)
        {
            collectTextAnchors(Member, Anchors);
        }
    }
    else if (Value.isArray())
    {
        for (const QJsonValue& Element : Value.toArray())
        {
            collectTextAnchors(Element, Anchors);
        }
    }
}

// A side the tutorial's script names that the hint box does not know leaves the box unanchored on
// its marker's corner.
TEST_F(MainWindowDocumentTest, EverySideTheTutorialNamesForAHintBoxIsOneOfTheBoxPlaces)
{
    QQmlComponent component(&m_Engine,
                            QUrl(QStringLiteral("qrc:/qmlcomponents/TutorialOverlayTemplate.qml")));
    std::unique_ptr<QObject> overlay(component.create());
    ASSERT_NE(overlay, nullptr) << component.errorString().toStdString();
    QObject* pBox = overlay->findChild<QObject*>(QStringLiteral("textHintRectangle"));
    ASSERT_NE(pBox, nullptr);
    QStringList places;
    // The hint box's states are its places; their names are what a tutorial anchor must equal.
    const QQmlListReference states(pBox, "states");
    for (int index = 0; index < states.count(); ++index)
    {
        places.append(states.at(index)->property("name").toString());
    }
    // Twelve places are expected; a state added or removed changes this count.
    EXPECT_EQ(places.size(), 12);

    QFile hints(QDir(QStringLiteral(QUELM_SOURCE_DIR))
                    .filePath(QStringLiteral("resources/tutorial/tutorial-sessiondump.hints")));
    ASSERT_TRUE(hints.open(QIODevice::ReadOnly));
    QStringList anchors;
    // The hints file is read from the source tree, not from resources, so the check covers the
    // file being edited.
    collectTextAnchors(QJsonDocument::fromJson(hints.readAll()).object(), anchors);
    // An empty list would make the loop below pass trivially, so at least one anchor must be
    // found.
    EXPECT_FALSE(anchors.isEmpty());
    for (const QString& anchor : anchors)
    {
        EXPECT_TRUE(places.contains(anchor)) << anchor.toStdString();
    }
}

TEST(PreventCloseEventFilterTest, SwallowsCloseRequestsOnlyWhileArmed)
{
    QObject parent;
    quelm::client::TPreventCloseEventFilter filter(&parent);
    QSignalSpy prevented(&filter, &quelm::client::TPreventCloseEventFilter::preventedClose);
    QCloseEvent close;
    QEvent other(QEvent::Show);

    // A new filter is armed: a close event is swallowed (true) and reported through
    // preventedClose.
    EXPECT_TRUE(filter.eventFilter(&parent, &close));
    // Any other event type passes through without a signal, so the count stays at 1.
    EXPECT_FALSE(filter.eventFilter(&parent, &other));
    EXPECT_EQ(prevented.count(), 1);

    filter.setArmed(false);
    // Once disarmed, close events pass and no further signal is emitted.
    EXPECT_FALSE(filter.eventFilter(&parent, &close));
    EXPECT_EQ(prevented.count(), 1);
}

// The catalogue's folder is the executable's; here it is the build's bin folder.
class TBuildFolderHelper : public quelm::shared::TQuelmFileSystemHelper
{
public:
    // The base folder goes to the real helper; only the translation folder is redirected.
    TBuildFolderHelper(const QDir& Base, const QDir& Translations)
        : TQuelmFileSystemHelper(Base, std::make_shared<::shared::TFileSystemHelper>()),
          m_Translations(Translations)
    {
    }
    // The loader asks this override where the catalogue lies, so the test can point it at the
    // build's bin folder or at an empty folder.
    QDir getTranslationDirectory() override { return m_Translations; }

private:
    QDir m_Translations;
};

TEST(TranslationLoaderTest, InstallsTheCatalogueAndReportsAMissingOne)
{
    QTemporaryDir base;
    {
        // The loader lives only inside this block, so the check after it shows what its
        // destruction does to the installed catalogue.
        quelm::client::TTranslationLoader loader(std::make_shared<TBuildFolderHelper>(
            QDir(base.path()), QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR))));
        ASSERT_TRUE(loader.loadTranslations());
        // qtTrId returns the catalogue's text, here "Login" for the id "login".
        EXPECT_EQ(qtTrId("login"), QStringLiteral("Login"));
        // Loading again replaces the catalogue instead of stacking a second one.
        ASSERT_TRUE(loader.loadTranslations());
        EXPECT_EQ(qtTrId("renderer_software"), QStringLiteral("Software"));
    }
    // With the loader gone, qtTrId falls back to returning the id itself, so the catalogue was
    // removed again.
    EXPECT_EQ(qtTrId("login"), QStringLiteral("login"));

    quelm::client::TTranslationLoader missing(
        std::make_shared<TBuildFolderHelper>(QDir(base.path()), QDir(base.path())));
    // A folder without a catalogue makes loading fail, and the lookup below shows nothing was left
    // installed.
    EXPECT_FALSE(missing.loadTranslations());
    EXPECT_EQ(qtTrId("login"), QStringLiteral("login"));
}

// The text ids the sources hand to qtTrId: literals in the call (both arms of a choice), literals
// passed to a helper that hands its parameter on, literals of a table a call indexes, the spell
// names built from the spell words and the tutorial's hint texts.
class TTextIdCollector
{
public:
    // Every source is kept, because helper calls are searched across all sources in ids(); all
    // sources must therefore be added before ids() is called.
    void addSource(const QString& Text)
    {
        m_Sources.append(Text);
        // Calls such as qtTrId(Names[Index]) or qtTrId(Entry.id) index a table; then the literals
        // of every constexpr array in the same source are taken as ids.
        const bool IndexesATable =
            QRegularExpression(QStringLiteral(R"re(q[st]TrId\(\s*\w+(\.\w+|\[))re")).match(Text).hasMatch();
        if (IndexesATable)
        {
            addLiterals(tableBodies(Text));
        }
        // The lazy capture ends at the first ')' followed by ; . , ) } or a newline, so
        // qtTrId(Many ? "a" : "b"); adds both "a" and "b".
        auto Calls =
            QRegularExpression(QStringLiteral(R"re(q[st]TrId\(([^;]*?)\)\s*[;.,)}\n])re")).globalMatch(Text);
        while (Calls.hasNext())
        {
            addLiterals(Calls.next().captured(1));
        }
        // Helpers: a function whose parameter goes straight into qtTrId.
        auto Definitions =
            QRegularExpression(
                QStringLiteral(
                    R"re(\b(\w+)\s*\(([^()]*+)\)\s*(?:const\s*)?\{((?:[^{}]++|\{[^{}]*+\})*+)\})re"))
                .globalMatch(Text);
        while (Definitions.hasNext())
        {
            const QRegularExpressionMatch Definition = Definitions.next();
            const QStringList Parameters = Definition.captured(2).split(QLatin1Char(','));
            for (int Index = 0; Index < Parameters.size(); ++Index)
            {
                // The name is the last piece after splitting on whitespace, '*' and '&': "const
                // QString& Text" gives "Text" and "const char* pId" gives "pId".
                const QString Name =
                    Parameters[Index].trimmed().section(QRegularExpression(QStringLiteral("[\\s*&]")), -1);
                // The parameter must appear alone inside qtTrId(...); qtTrId(Prefix + Name) does
                // not make a helper.
                if (!Name.isEmpty() && Definition.captured(3).contains(QRegularExpression(
                                           QStringLiteral(R"re(qtTrId\(\s*%1\s*\))re").arg(Name))))
                {
                    // The helper is recorded with the parameter's position, so later calls take
                    // the literal at that same position.
                    m_Helpers.emplace_back(Definition.captured(1), Index);
                }
            }
        }
    }

    // Literal arguments of the helpers, once every source has been read.
    QStringList ids()
    {
        // For a helper say at position 0, a call say("hello", 2) in any source adds "hello". The
        // arguments are split on commas, so a call with fewer arguments than the position adds
        // nothing.
        for (const auto& [Helper, Position] : m_Helpers)
        {
            for (const QString& Text : m_Sources)
            {
                auto Calls = QRegularExpression(QStringLiteral(R"re(\b%1\(([^;{]*)\))re").arg(Helper))
                                 .globalMatch(Text);
                while (Calls.hasNext())
                {
                    const QStringList Arguments = Calls.next().captured(1).split(QLatin1Char(','));
                    if (Position < Arguments.size())
                    {
                        addLiterals(Arguments[Position]);
                    }
                }
            }
        }
        // Returned alongside the helper ids are the ids added directly and those found in
        // addSource; addId keeps a second call from duplicating any.
        return m_Ids;
    }

    void addId(const QString& Id)
    {
        // Duplicates are dropped while first-seen order is kept.
        if (!m_Ids.contains(Id))
        {
            m_Ids.append(Id);
        }
    }

    int helperCount() const { return int(m_Helpers.size()); }
    const QStringList& sources() const { return m_Sources; }

private:
    void addLiterals(const QString& Text)
    {
        // Only literals that start with a lowercase letter and hold just lowercase letters, digits
        // and underscores count. So "login" is taken, while "Login", "%1" and texts with spaces
        // are not.
        auto Literals = QRegularExpression(QStringLiteral(R"re("([a-z][a-z0-9_]*)")re")).globalMatch(Text);
        while (Literals.hasNext())
        {
            addId(Literals.next().captured(1));
        }
    }

    static QString tableBodies(const QString& Text)
    {
        QString Bodies;
        // DotMatchesEverythingOption lets a table's body span several lines; the capture runs from
        // '{' to the first "};" and excludes ';' inside.
        auto Tables =
            QRegularExpression(QStringLiteral(R"re(constexpr[^;=]*\[[^\]]*\]\s*=\s*\{([^;]*)\};)re"),
                               QRegularExpression::DotMatchesEverythingOption)
                .globalMatch(Text);
        while (Tables.hasNext())
        {
            // The bodies of all tables in the source are concatenated; addSource then takes
            // literals from the whole text.
            Bodies += Tables.next().captured(1);
        }
        return Bodies;
    }

    QStringList m_Sources;
    QStringList m_Ids;
    std::vector<std::pair<QString, int>> m_Helpers;
};

// The text ids of the tutorial's hints: the "text" of every object held under a "...texthint" key.
void collectHintTextIds(const QJsonValue& Value, const QString& Key, TTextIdCollector& Collector)
{
    if (Value.isObject())
    {
        const QJsonObject Object = Value.toObject();
        // The key is the one this value was found under, or the array's key for an array element;
        // an object under a key ending in "texthint" counts only if its "text" is a string.
        if (Key.endsWith(QLatin1String("texthint")) && Object.value(QStringLiteral("text")).isString())
        {
            Collector.addId(Object.value(QStringLiteral("text")).toString());
        }
        for (auto Entry = Object.begin(); Entry != Object.end(); ++Entry)
        {
            collectHintTextIds(Entry.value(), Entry.key(), Collector);
        }
    }
    else if (Value.isArray())
    {
        for (const QJsonValue& Element : Value.toArray())
        {
            // The array's key is passed down, so every object in an array held under a
            // "...texthint" key is a hint.
            collectHintTextIds(Element, Key, Collector);
        }
    }
}

// Where the sources fill a text as they ask for it, the placeholders they fill: one per argument of
// each chained .arg, one per .replace, also after a choice between texts in parentheses
// ("(Many ? qsTrId("a") : qsTrId("b")).arg(N)"). A text handed on unfilled is not counted here.
class TTextFillReader
{
public:
    explicit TTextFillReader(const QString& Source) : m_Source(Source) {}

    // Each literal text id with the number of placeholders its call fills, calls that fill none left out.
    std::vector<std::pair<QString, int>> fills() const
    {
        // Only calls whose sole argument is one lowercase literal are read; ids built at run time
        // are out of reach here.
        std::vector<std::pair<QString, int>> found;
        auto Calls = QRegularExpression(QStringLiteral(R"re(q[st]TrId\(\s*"([a-z][a-z0-9_]*)"\s*\))re"))
                         .globalMatch(m_Source);
        while (Calls.hasNext())
        {
            const QRegularExpressionMatch Call = Calls.next();
            // Fills directly after the call come first; only if there are none is an enclosing
            // choice looked at.
            int filled = filledAfter(Call.capturedEnd());
            const int Open = enclosingChoice(Call.capturedStart());
            if (filled == 0 && Open >= 0)
            {
                // For (n > 1 ? qsTrId("many") : qsTrId("one")).arg(n), neither call is followed by
                // a fill. The '(' before n has nothing callable before it, so the fills after its
                // closing parenthesis count, giving 1 for both ids.
                filled = filledAfter(groupEnd(Open + 1).first);
            }
            if (filled > 0)
            {
                found.emplace_back(Call.captured(1), filled);
            }
        }
        return found;
    }

private:
    // The index after the parenthesis closing the group opened just before From, and the number of
    // arguments in it. String literals may hold parentheses and commas.
    std::pair<int, int> groupEnd(int From) const
    {
        // Depth starts at 1 because From is just past the opening parenthesis. Arguments start at
        // 1 and grow with each comma at that depth, so "()" also reports 1.
        int depth = 1;
        int arguments = 1;
        int index = From;
        while (depth > 0 && index < m_Source.size())
        {
            const QChar Character = m_Source[index];
            if (Character == QLatin1Char('"'))
            {
                // A quoted stretch is skipped whole, so f(b, "(,)") counts neither its inner
                // parentheses nor its comma.
                for (++index; index < m_Source.size() && m_Source[index] != QLatin1Char('"'); ++index)
                {
                    // A backslash skips the character after it, so an escaped quote does not end
                    // the literal.
                    index += m_Source[index] == QLatin1Char('\\') ? 1 : 0;
                }
            }
            else if (Character == QLatin1Char('('))
            {
                ++depth;
            }
            else if (Character == QLatin1Char(')'))
            {
                --depth;
            }
            else if (Character == QLatin1Char(',') && depth == 1)
            {
                ++arguments;
            }
            ++index;
        }
        // On an unclosed group the index stops at the end of the source, so filledAfter finds no
        // further fill there.
        return {index, arguments};
    }

    int filledAfter(int From) const
    {
        // The ^ on a view starting at the index accepts only a fill directly after the index,
        // spaces aside, so the chain stops at the first other token.
        static const QRegularExpression Fill(QStringLiteral(R"re(^\s*\.(arg|replace)\()re"));
        int filled = 0;
        int index = From;
        for (auto Match = Fill.match(m_Source.midRef(index)); Match.hasMatch();
             Match = Fill.match(m_Source.midRef(index)))
        {
            const auto [End, Arguments] = groupEnd(index + Match.capturedEnd());
            // An .arg with two arguments fills two placeholders, .arg(a).arg(b) fills one each,
            // and .replace always counts one.
            filled += Match.captured(1) == QLatin1String("arg") ? Arguments : 1;
            // The next fill is looked for right after this one's closing parenthesis, which walks
            // the whole chain.
            index = End;
        }
        return filled;
    }

    // The parenthesis that opens a plain group (no call's) around the position, or -1.
    int enclosingChoice(int Position) const
    {
        int depth = 0;
        // The scan runs backwards, and each ')' met opens a group to be skipped.
        for (int index = Position - 1; index >= 0; --index)
        {
            const QChar Character = m_Source[index];
            if (Character == QLatin1Char(')'))
            {
                ++depth;
            }
            else if (Character == QLatin1Char('(') && depth-- == 0)
            {
                int before = index - 1;
                while (before >= 0 && m_Source[before].isSpace())
                {
                    --before;
                }
                const bool CallsSomething = before >= 0 && (m_Source[before].isLetterOrNumber() ||
                                                            m_Source[before] == QLatin1Char('_') ||
                                                            m_Source[before] == QLatin1Char('.'));
                // A letter, digit, '_' or '.' before the parenthesis marks a call's argument list.
                // In QStringLiteral("%1 (%2)").arg(qtTrId("says")), the '(' of arg is found, so
                // "says" is not counted.
                return CallsSomething ? -1 : index;
            }
            else if (Character == QLatin1Char(';') || Character == QLatin1Char('{') ||
                     Character == QLatin1Char('}'))
            {
                // The search stops at a statement or block boundary, so a parenthesis from an
                // earlier statement is never taken.
                return -1;
            }
        }
        return -1;
    }

    QString m_Source;
};

// The ids whose text does not hold exactly the placeholders %1 to %n that the source fills.
QStringList placeholderMismatches(const QString& Source, const std::function<QString(const QString&)>& TextOf)
{
    QStringList mismatched;
    for (const auto& [Id, Filled] : TTextFillReader(Source).fills())
    {
        QSet<int> Placeholders;
        // Only single-digit placeholders are read, as a set, so a repeated %1 counts once.
        auto Numbers = QRegularExpression(QStringLiteral("%(\\d)")).globalMatch(TextOf(Id));
        while (Numbers.hasNext())
        {
            Placeholders.insert(Numbers.next().captured(1).toInt());
        }
        QSet<int> Expected;
        for (int Number = 1; Number <= Filled; ++Number)
        {
            Expected.insert(Number);
        }
        // Texts must hold exactly %1 to %n: "%1 of %3" filled twice gives {1, 3} against {1, 2}
        // and is reported.
        if (Placeholders != Expected)
        {
            mismatched.append(QStringLiteral("%1 (fills %2)").arg(Id).arg(Filled));
        }
    }
    return mismatched;
}

TEST(TranslationLoaderTest, PlaceholderCheckFindsTextsThatDoNotTakeWhatTheCallFills)
{
    const std::map<QString, QString> Texts{{"says", "says"},      {"name_says", "%1 says"},
                                           {"pair", "%1 and %2"}, {"one", "one day"},
                                           {"many", "%1 days"},   {"gap", "%1 of %3"}};
    // at() throws for an unknown id, so every id the cases fill must be in the map.
    const auto TextOf = [&Texts](const QString& Id) { return Texts.at(Id); };
    const struct
    {
        const char* pSource;
        QStringList mismatched;
    } Cases[] = {
        {R"src(return qtTrId("says").arg(Speaker);)src", {"says (fills 1)"}},
        {R"src(return qtTrId("name_says").arg(Speaker);)src", {}},
        {R"src(Text = qtTrId("name_says").replace(QStringLiteral("%1"), Name);)src", {}},
        {R"src(text: qsTrId("pair").arg(a).arg(f(b, "(,)")))src", {}},
        {R"src(Text = qtTrId("pair").arg(First, Second);)src", {}},
        {R"src(Text = qtTrId("pair").arg(First);)src", {"pair (fills 1)"}},
        {R"src(text: (n > 1 ? qsTrId("many") : qsTrId("one")).arg(n))src", {"one (fills 1)"}},
        {R"src(Text = qtTrId("gap").arg(a).arg(b);)src", {"gap (fills 2)"}},
        // Handed on unfilled, or filled as the argument of another text: nothing to compare here.
        {R"src(Caption = qtTrId("name_says");)src", {}},
        {R"src(Text = QStringLiteral("%1 (%2)").arg(qtTrId("says")).arg(Days);)src", {}},
    };
    // Each case lists its expected reports. "says" has no placeholder yet is filled once. "one
    // day" is filled by the choice's .arg(n) like "many". The calls handed on unfilled report
    // nothing.
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(placeholderMismatches(QString::fromLatin1(Case.pSource), TextOf), Case.mismatched)
            << Case.pSource;
    }
}

// Every text id the program asks for has a text: an id without one reaches the screen as the
// bare id ("quit_game_logout_warning" in a dialog, "there_is_no_way" on the status line).
TEST(TranslationLoaderTest, EveryIdTheSourcesUseHasAText)
{
    QTemporaryDir base;
    quelm::client::TTranslationLoader loader(
        std::make_shared<TBuildFolderHelper>(QDir(base.path()), QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR))));
    // The real catalogue must be installed, because the checks below compare qtTrId's results with
    // the ids themselves.
    ASSERT_TRUE(loader.loadTranslations());
    TTextIdCollector Collector;
    for (const QString& folder :
         {QStringLiteral("src"), QStringLiteral("qml"), QStringLiteral("qmlcomponents")})
    {
        // All C++ and QML files under the three folders, at any depth, are read from the source
        // tree.
        QDirIterator files(QDir(QStringLiteral(QUELM_SOURCE_DIR)).filePath(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
        {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            Collector.addSource(QString::fromUtf8(file.readAll()));
        }
    }
    // Spell names: "spell_name_" and the words without their parameter pattern (spell 20 keeps it).
    for (const auto& [Id, Spell] : quelm::game::getSpellTable())
    {
        // Each spell adds "spell_name_" plus its words cut before " {", with spaces turned into
        // underscores, so words "a b {x}" give "spell_name_a_b"; spell 20 keeps its words whole.
        const QString Words = Id == 20 ? Spell.words : Spell.words.section(QStringLiteral(" {"), 0, 0);
        // Words is const, and replace works in place, so a copy is made first.
        Collector.addId(QStringLiteral("spell_name_") +
                        QString(Words).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
    QFile Hints(QDir(QStringLiteral(QUELM_SOURCE_DIR))
                    .filePath(QStringLiteral("resources/tutorial/tutorial-sessiondump.hints")));
    ASSERT_TRUE(Hints.open(QIODevice::ReadOnly));
    // The walk starts with an empty key, so the top-level object itself is never taken as a hint.
    collectHintTextIds(QJsonDocument::fromJson(Hints.readAll()).object(), QString(), Collector);

    // ids() runs only now, after every source and every direct id is in, so each helper call is
    // searched in all sources.
    const QStringList Ids = Collector.ids();
    // A low count would mean the patterns stopped matching, which would let the untranslated check
    // pass on almost nothing.
    EXPECT_GT(Ids.size(), 300);
    // The helpers this finds include the status line's and the dialog buttons'.
    EXPECT_GE(Collector.helperCount(), 2);
    // These ids must be among those found, among them a spell name and a tutorial hint id added
    // directly.
    for (const char* pKnown :
         {"there_is_no_way", "market_category_armors", "spell_name_velna", "tutorial_hint_walk"})
    {
        EXPECT_TRUE(Ids.contains(QString::fromLatin1(pKnown))) << pKnown;
    }
    QStringList mismatched;
    for (const QString& Source : Collector.sources())
    {
        // Each source is checked against the installed catalogue's texts, reached through qtTrId.
        mismatched.append(
            placeholderMismatches(Source, [](const QString& Id) { return qtTrId(Id.toUtf8().constData()); }));
    }
    EXPECT_TRUE(mismatched.isEmpty()) << mismatched.join(QLatin1Char(' ')).toStdString();
    QStringList untranslated;
    for (const QString& Id : Ids)
    {
        // qtTrId returns the id itself when the catalogue has no text for it, which is how a
        // missing text is recognised.
        if (qtTrId(Id.toUtf8().constData()) == Id)
        {
            untranslated.append(Id);
        }
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QLatin1Char(' ')).toStdString();
}

} // namespace

namespace
{

TEST(FontSubstitutionTest, StyleFontFamilyFallsBackToAnInstalledFreeFamily)
{
    // The substitution runs first, so the skip below depends only on whether Verdana itself is
    // installed.
    TGameApplication::substituteMissingFonts();
    if (QFontDatabase().families().contains(QStringLiteral("Verdana"), Qt::CaseInsensitive))
    {
        GTEST_SKIP() << "the style's own family is installed here";
    }
    // Without Verdana, the style's family must be mapped to DejaVu Sans, and that family must
    // actually be installed.
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("Verdana"))
                    .contains(QStringLiteral("DejaVu Sans"), Qt::CaseInsensitive));
    EXPECT_TRUE(QFontDatabase().families().contains(QStringLiteral("DejaVu Sans")));
}

} // namespace
