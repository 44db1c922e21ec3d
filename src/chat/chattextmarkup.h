#pragma once

#include <QColor>
#include <QString>

namespace quelm::chat
{

// Our own rich-text fragments for chat lines and NPC speech. Server and player text never supplies
// markup: it is HTML-escaped (shared::escapedForMarkup) before any of these are added, and the only
// markup it may carry is the brace notation of NPC keywords, which the functions below turn into
// our fragments.
namespace ChatTextMarkup
{
// %1 = indent in pixels, used twice.
extern const QString HangingParagraphStart;
extern const QString ParagraphEnd;
// %1 = colour name (#rrggbb).
extern const QString FontColourStart;
extern const QString FontColourEnd;
// %1 = colour name; \1 is filled in with the keyword by linkKeywordMarkup.
extern const QString KeywordLinkStart;
extern const QString KeywordLinkEnd;
extern const QString KeywordStart;
extern const QString KeywordEnd;
} // namespace ChatTextMarkup

// The visible text of a rich text, line breaks kept.
QString htmlToPlainText(const QString& Text);

// Every "{" opens and every "}" closes a font of the colour; braces are not paired. Text must already
// be HTML-escaped.
void colourKeywordMarkup(QString& Text, const QColor& Colour);

// Every braced keyword becomes a link whose target and text are the keyword; keywords separated only
// by white space merge into one. Text must already be HTML-escaped; a braced part holding a quote or
// an angle bracket (possible only in unescaped text) never becomes a link, so no text can leave the
// link's attribute.
void linkKeywordMarkup(QString& Text, const QColor& Colour);

} // namespace quelm::chat
