#pragma once

#include <QFont>
#include <QString>

#include <vector>

namespace quelm::worldmap
{

// How the texts over the map are made to fit the room they may take: a header on one row, a said
// line cut after as many rows as fit. Each works out the cut from one layout of the text in the
// font and width the text items use (wrapped at word boundaries, or anywhere within a word too long
// for a row, with the hinted advances of native rendering); the overlay measures what it shows all
// the same, so that a cut the text items lay out otherwise is caught.

// A text on one row of the width: its middle gives way to an ellipsis, so that a header keeps the
// start of the speaker's name and what follows the name ("says:"). A text that fits stays as it is.
QString elidedToOneRow(const QString& Text, const QFont& Font, double Width);

// How many of the text's characters a wrapped layout at the width shows in its first rows when an
// ellipsis follows them on the last; the text's length when it takes no more rows than that.
int lengthWithinRows(const QString& Text, const QFont& Font, double Width, int Rows);

// The text cut to the rows: its first characters (without the spaces before the cut) and an
// ellipsis; the text itself when it takes no more rows.
QString cutToRows(const QString& Text, const QFont& Font, double Width, int Rows);

// The characters a rich text of ours shows (escaped plain text with a few tags): tags show nothing,
// an entity shows the character it stands for, and a run of white space shows one space, as the
// rich-text layout shows them. ends[i] is the index in the rich text just after shown character i.
struct TShownMarkup
{
    QString shown;
    std::vector<int> ends;
};
TShownMarkup shownMarkup(const QString& Rich);

// The rich text up to its first ShownLength shown characters, and an ellipsis.
QString cutMarkup(const QString& Rich, const TShownMarkup& Shown, int ShownLength);

} // namespace quelm::worldmap
