#pragma once

#include <QtCore/QString>

#include <limits>

namespace shared
{

// What goes back to a server for a text it sent (Sent, as it was sent) that the player saw as
// visibleText(Sent) and confirmed as Edited. Every character of Sent that the player neither deleted
// nor typed over goes back as it was sent: a tab, a CR LF pair or a lone CR, a control character
// shown as U+FFFD and a soft hyphen, which the shown form changes or leaves out. Only what the player
// typed is taken from Edited. A text confirmed unchanged is Sent itself; an edited one shows as the
// player confirmed it: where the edit brings a lone CR right before an LF, which would make one break
// of the two the player saw, a CR goes before the LF.
//
// The player's text editor returns U+FFFD as "?" and a non-breaking space as a space, so those stand
// for the characters they replace. Edits are matched piece by piece, whatever their number and spread:
// runs that both texts hold once split the texts into pieces, and each piece is matched character by
// character; a piece whose changes are too many to match by the fewest steps in a few hundredths of
// a second (a long run of one repeated pattern edited throughout) is matched in parts, keeping what
// the player left alone along the way. Only a text built to make the match take seconds has what is
// left past that bound taken as typed.
//
// At most Longest characters go back: where more would, the characters the player typed last in the
// text are left out, as many as it takes, never one that was sent; only a sent text that does not fit
// by itself is cut at its end.
QString writtenBackText(const QString& Sent, const QString& Edited,
                        int Longest = std::numeric_limits<int>::max());

// The most characters that writtenBackText(Sent, Edited) holds beyond Edited's own, whatever the
// edit: the bytes Sent holds beyond the characters it shows (the CR of a CR LF, a soft hyphen), and a
// CR for each lone CR, which goes before an LF the edit brings right after it.
int longestWrittenBackBeyondEdited(const QString& Sent);

} // namespace shared
