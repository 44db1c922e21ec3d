#pragma once

#include <QtCore/QString>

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
// for the characters they replace. Edits are matched character by character up to a bound; beyond it,
// what lies between the first and the last change is taken as typed.
QString writtenBackText(const QString& Sent, const QString& Edited);

} // namespace shared
