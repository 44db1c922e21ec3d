/*
 * Unit tests for TQuelmUrlTools cover four concerns: which characters count as unsafe, in-place
 * replacement of unsafe characters with '?', detection and sanitizing of dotted URL-like sequences
 * in free text, and which URLs may be opened or built. The table-driven tests run every row
 * through the tool and stream the input into the failure message, so a failing row can be
 * identified. The opening test routes QDesktopServices schemes to a recording object instead of
 * the system, so no browser starts, and removes that routing at the end. The query tests check
 * that values added with withQueryItems decode back unchanged and cannot alter the host, path or
 * fragment.
 */
#include "quelmshared/quelmurltools.h"

#include <QtCore/QObject>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

#include <gtest/gtest.h>

namespace
{

using quelm::shared::TQuelmUrlTools;

struct CharacterCase
{
    const char* text;
    bool unsafe;
};

TEST(QuelmUrlToolsTest, ClassifiesCharactersAsSafeOrUnsafe)
{
    const CharacterCase cases[] = {
        {"abcXYZ0189", false},
        {"$", false},
        {"+", false},
        {"-", false},
        {"_", false},
        {".", false},
        {";", false},
        {":", false},
        {"/", false},
        {"?", false},
        {"&", false},
        {"=", false},
        // Inside the range "+" to "_" but not meant to be safe.
        {"<", true},
        {">", true},
        {"@", true},
        {"[", true},
        {"\\", true},
        {"]", true},
        {"^", true},
        {",", true},
        {" ", true},
        {"!", true},
        {"\"", true},
        {"#", true},
        {"%", true},
        {"'", true},
        {"(", true},
        {")", true},
        {"*", true},
        {"`", true},
        {"{", true},
        {"|", true},
        {"}", true},
        {"~", true},
        {"\xc3\xa9", true},
        {"\xd0\xb0", true}, // Cyrillic a, looks like the Latin one
        {"", false},
    };
    const TQuelmUrlTools tools;
    for (const CharacterCase& testCase : cases)
    {
        // fromUtf8 turns each multi-byte sequence into a single QChar, so the tool sees one
        // character per table row.
        const QString text = QString::fromUtf8(testCase.text);
        EXPECT_EQ(tools.containsUnsafeCharacters(text), testCase.unsafe) << testCase.text;
        // Repeating the check inside a domain-shaped string shows the result does not depend on
        // where the character sits or on its being the whole input.
        EXPECT_EQ(tools.containsUnsafeCharacters(QStringLiteral("www.a") + text + QStringLiteral("b.com")),
                  testCase.unsafe)
            << testCase.text;
    }
}

TEST(QuelmUrlToolsTest, ReplacesEveryUnsafeCharacterWithQuestionMark)
{
    const TQuelmUrlTools tools;
    // Each unsafe character becomes exactly one '?', so the length stays the same, while '-', '_'
    // and '+' survive unchanged.
    QString text = QStringLiteral("a<b>c@d[e\\f]g^h i-j_k+l");
    tools.replaceUnsafeCharacters(text);
    EXPECT_EQ(text, QStringLiteral("a?b?c?d?e?f?g?h?i-j_k+l"));

    // A URL made only of safe characters, including '?', '&', '=', ';' and '$', must come back
    // untouched.
    QString clean = QStringLiteral("https://example.com/a?b=c&d=e;f$");
    tools.replaceUnsafeCharacters(clean);
    EXPECT_EQ(clean, QStringLiteral("https://example.com/a?b=c&d=e;f$"));
}

struct TextCase
{
    const char* text;
    bool looksLikeUrl;
    const char* sanitized;
};

TEST(QuelmUrlToolsTest, LooksForUrlsAndSanitizesDottedSequences)
{
    // The rows pin boundary cases. A dot needs text after it, so "trailing x." is not a URL. Only
    // the non-ASCII characters inside the dotted sequence become '?', one per character, while the
    // path after '/' in the www row keeps its letter. In the "ends x.y" row the final dotted word
    // is sanitized even though it ends in a dot. "12.50" alone is not treated as a URL, but
    // "12.505" is.
    const TextCase cases[] = {
        {"buy 12.50 oz", false, "buy 12.50 oz"},
        {"see x.y", true, "see x.y"},
        {"hello world", false, "hello world"},
        {"", false, ""},
        {"visit caf\xc3\xa9.x", true, "visit caf?.x"},
        {"go to \xd0\xb0pple.com now", true, "go to ?pple.com now"},
        {"www.ex\xc3\xa4mple.c\xc3\xb6m/p\xc3\xa4th", true, "www.ex?mple.c?m/p\xc3\xa4th"},
        {"a.b.c", true, "a.b.c"},
        {"trailing x.", false, "trailing x."},
        {"ends x.y caf\xc3\xa9.", true, "ends x.y caf?."},
        {"12.50 oz and sh\xc3\xb6p.net", true, "12.50 oz and sh?p.net"},
        {"weight 12.505 oz", true, "weight 12.505 oz"},
    };
    const TQuelmUrlTools tools;
    for (const TextCase& testCase : cases)
    {
        const QString text = QString::fromUtf8(testCase.text);
        EXPECT_EQ(tools.looksLikeUrl(text), testCase.looksLikeUrl) << testCase.text;
        EXPECT_EQ(tools.sanitizeUrlsInText(text), QString::fromUtf8(testCase.sanitized)) << testCase.text;
    }
}

// Sanitizing must leave nothing that containsUnsafeCharacters would flag, so the two functions
// agree with each other.
TEST(QuelmUrlToolsTest, SanitizedDottedSequencesHoldNoUnsafeCharacters)
{
    const TQuelmUrlTools tools;
    const QString sanitized = tools.sanitizeUrlsInText(QString::fromUtf8("p\xc3\xa4yp\xc3\xa4l.c\xc3\xb6m"));
    EXPECT_FALSE(tools.containsUnsafeCharacters(sanitized));
    EXPECT_EQ(sanitized, QStringLiteral("p?yp?l.c?m"));
}

struct OpenCase
{
    const char* url;
    bool openable;
};

TEST(QuelmUrlToolsTest, OnlyAbsoluteHttpUrlsAreOpenable)
{
    const OpenCase cases[] = {
        {"https://example.com/page", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"/relative/path", false},
        {"example.com/page", false},
        {"https:///no-host", false},
        {"http://", false},
        {"", false},
        {"data:text/html,hello", false},
    };
    for (const OpenCase& testCase : cases)
    {
        EXPECT_EQ(TQuelmUrlTools::isOpenableWebUrl(QUrl(QString::fromUtf8(testCase.url))), testCase.openable)
            << testCase.url;
    }
}

// Records the URLs passed to it. Q_OBJECT is needed because QDesktopServices calls the handler
// slot by its name, and the include at the end of the file supplies the meta-object code for this
// class.
class RecordingUrlHandler : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& Url) { opened.append(Url); }
};

TEST(QuelmUrlToolsTest, OpenWebUrlRefusesOtherSchemesAndOpensHttpUrls)
{
    RecordingUrlHandler handler;
    const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                 QStringLiteral("ftp"), QStringLiteral("javascript")};
    for (const QString& scheme : schemes)
    {
        // Registering http and https as well means the accepted URL reaches this handler rather
        // than the system browser. The other schemes catch any refused URL that would otherwise be
        // forwarded.
        QDesktopServices::setUrlHandler(scheme, &handler, "open");
    }

    EXPECT_FALSE(TQuelmUrlTools::openWebUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(TQuelmUrlTools::openWebUrl(QUrl(QStringLiteral("ftp://example.com/x"))));
    EXPECT_FALSE(TQuelmUrlTools::openWebUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
    // None of the refused URLs may reach any handler.
    EXPECT_TRUE(handler.opened.isEmpty());

    EXPECT_TRUE(TQuelmUrlTools::openWebUrl(QUrl(QStringLiteral("https://example.com/premium"))));
    ASSERT_EQ(handler.opened.size(), 1);
    EXPECT_EQ(handler.opened.first(), QUrl(QStringLiteral("https://example.com/premium")));

    // URL handlers are global, so they are removed to keep later tests from routing to this object
    // after it is destroyed.
    for (const QString& scheme : schemes)
    {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

TEST(QuelmUrlToolsTest, QueryItemsFromOutsideValuesCannotChangeTheUrl)
{
    // The value contains '&', '=', '#', '%', '+', ';', '/', '..' and '?', each of which would
    // change the URL's meaning if inserted raw.
    const QString hostile = QStringLiteral("t0k&admin=1#frag %41+b;c/../d?e=f");
    const QUrl url = TQuelmUrlTools::withQueryItems(
        QUrl(QStringLiteral("https://survey.example.com/123/lang-en")),
        {{QStringLiteral("token"), hostile}, {QStringLiteral("id"), QStringLiteral("7")}});

    EXPECT_TRUE(TQuelmUrlTools::isOpenableWebUrl(url));
    EXPECT_EQ(url.host(), QStringLiteral("survey.example.com"));
    EXPECT_EQ(url.path(), QStringLiteral("/123/lang-en"));
    EXPECT_FALSE(url.hasFragment());

    // What a server reads back after decoding the query.
    const QUrl reparsed = QUrl::fromEncoded(url.toEncoded());
    const QUrlQuery query(reparsed);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).first, QStringLiteral("token"));
    EXPECT_EQ(items.at(0).second, hostile);
    EXPECT_EQ(items.at(1).first, QStringLiteral("id"));
    EXPECT_EQ(items.at(1).second, QStringLiteral("7"));
    // Form decoders read a '+' in a query as a space, so both the space and the plus in the value
    // must be percent-encoded.
    EXPECT_FALSE(url.toEncoded().contains('+'));
}

TEST(QuelmUrlToolsTest, QueryItemsAreAddedAfterExistingOnes)
{
    const QUrl url = TQuelmUrlTools::withQueryItems(QUrl(QStringLiteral("https://example.com/p?a=1")),
                                                    {{QStringLiteral("b"), QStringLiteral("2 3")}});
    // The existing a=1 stays first, and the space is written as %20.
    EXPECT_EQ(url.toEncoded(), QByteArray("https://example.com/p?a=1&b=2%203"));
}

} // namespace

#include "quelmurltools_test.moc"
