/*
 * Builds one console line's HTML and its visible character count from a chat entry. The line is an
 * optional "hh:mm" timestamp, then the speaker (with level when asked) escaped for markup, then
 * the escaped text, all inside a hanging-indent paragraph in the entry's colour. The count follows
 * what the player sees rather than the markup, so a whole-line selection ends at the last shown
 * character.
 */
#include "gamewindow/chatentryrenderinfo.h"

#include "chat/chattextmarkup.h"
#include "shared/markupescape.h"

namespace quelm::gamewindow
{

namespace
{
constexpr int LineHangingIndentPixels = 10;
const QColor KeywordLinkColour(0x20, 0xa0, 0xff);
} // namespace

TChatEntryRenderInfo renderChatEntry(const chat::TChatEntry& Entry, chat::TChatEntryID EntryID,
                                     bool ShowTimestamp, bool ShowLevel)
{
    QString prefix;
    prefix.reserve(46);
    if (ShowTimestamp)
    {
        // With the following space this adds six characters to the prefix, e.g. "09:05 ".
        prefix += Entry.timestamp().toString(QStringLiteral("hh:mm"));
        prefix += QLatin1Char(' ');
    }
    // The displayed prefix counts the speaker as the player sees it; the markup holds it escaped.
    QString prefixMarkup = prefix;
    if (Entry.kind() == chat::TChatEntry::SpeakerKind ||
        Entry.kind() == chat::TChatEntry::SpeakerWithLevelKind)
    {
        QString speaker = Entry.speaker();
        if (ShowLevel && Entry.kind() == chat::TChatEntry::SpeakerWithLevelKind)
        {
            speaker += QStringLiteral(" [%1]").arg(Entry.speakerLevel());
        }
        speaker += QStringLiteral(": ");
        prefix += speaker;
        prefixMarkup += ::shared::escapedForMarkup(speaker);
    }
    QString text = ::shared::escapedForMarkup(Entry.text());
    // Counted as shown, not as escaped: an escaped ampersand is one character on the screen.
    int count = Entry.text().size();
    // The count above was taken before this replace, so the added "<br>" tags never enlarge it.
    text.replace(QLatin1Char('\n'), QLatin1String("<br>\n"));
    if (Entry.kind() == chat::TChatEntry::SpeakerKind)
    {
        // Only plain speaker lines get keyword links; the count is then taken again from the plain
        // text of the linked markup, so the link tags are not counted.
        chat::linkKeywordMarkup(text, KeywordLinkColour);
        count = chat::htmlToPlainText(text).size();
    }
    TChatEntryRenderInfo line;
    line.html.reserve(prefixMarkup.size() + text.size() + 96);
    line.html += chat::ChatTextMarkup::HangingParagraphStart.arg(LineHangingIndentPixels);
    line.html += chat::ChatTextMarkup::FontColourStart.arg(Entry.color().name());
    line.html += prefixMarkup;
    line.html += text;
    line.html += chat::ChatTextMarkup::FontColourEnd;
    line.html += chat::ChatTextMarkup::ParagraphEnd;
    // Example: the prefix "09:05 Ann: " (11 characters) and the text "hi & bye" (8 shown, although
    // escaped longer) give a length of 19.
    line.length = prefix.size() + count;
    line.entryID = EntryID;
    return line;
}

} // namespace quelm::gamewindow
