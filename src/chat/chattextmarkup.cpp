/*
 * Builds and strips the client's own rich-text fragments for chat lines and NPC speech. Keyword
 * braces in already escaped text become either coloured fonts or links, and rich text can be
 * reduced back to its visible text.
 */
#include "chat/chattextmarkup.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace quelm::chat
{

namespace ChatTextMarkup
{
const QString HangingParagraphStart = QStringLiteral("<p style=\"margin-left:%1px; text-indent:-%1px\">");
const QString ParagraphEnd = QStringLiteral("</p>");
const QString FontColourStart = QStringLiteral("<font color=\"%1\">");
const QString FontColourEnd = QStringLiteral("</font>");
const QString KeywordLinkStart = QStringLiteral("<a href=\"\\1\" style=\"color:%1; text-decoration:none\">");
const QString KeywordLinkEnd = QStringLiteral("</a>");
const QString KeywordStart = QStringLiteral("{");
const QString KeywordEnd = QStringLiteral("}");
} // namespace ChatTextMarkup

QString htmlToPlainText(const QString& Text)
{
    // Parsing through QTextDocument decodes entities and drops tags, so the result is what a
    // rich-text view would show.
    QTextDocument document;
    document.setHtml(Text);
    return document.toPlainText();
}

void colourKeywordMarkup(QString& Text, const QColor& Colour)
{
    // The colour goes in as QColor::name(), the "#rrggbb" form.
    Text.replace(ChatTextMarkup::KeywordStart, ChatTextMarkup::FontColourStart.arg(Colour.name()));
    Text.replace(ChatTextMarkup::KeywordEnd, ChatTextMarkup::FontColourEnd);
}

void linkKeywordMarkup(QString& Text, const QColor& Colour)
{
    // Matches a closing brace, optional white space and an opening brace; replacing the match by
    // the white space merges "{hi} {bye}" into "{hi bye}".
    static const QRegularExpression adjacentKeywords(QStringLiteral("\\}(\\s*)\\{"));
    // A keyword may hold no closing brace, quote or angle bracket, so a brace pair containing any
    // of these stays plain text.
    static const QRegularExpression keyword(QStringLiteral("\\{([^\\}<>\"]*)\\}"));

    // Works on a copy, so the shared template keeps its "%1" for later calls.
    const QString linkStart = QString(ChatTextMarkup::KeywordLinkStart).replace("%1", Colour.name());
    Text.replace(adjacentKeywords, QStringLiteral("\\1"));
    // Traced: "{hi bye}" becomes an anchor whose href and visible text are both "hi bye", coloured
    // and not underlined.
    Text.replace(keyword, linkStart + QStringLiteral("\\1") + ChatTextMarkup::KeywordLinkEnd);
}

} // namespace quelm::chat
