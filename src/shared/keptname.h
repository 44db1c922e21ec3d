#pragma once

#include "shared/chatinputlimits.h"

#include <QtCore/QString>

namespace shared
{

// The longest name the client keeps of a creature, a speaker, a VIP entry, a trader, a market offer's
// character, an outfit or a mount: as long as a line a player may type, far beyond any name a server
// gives, so that a server's name of any length neither fills memory nor is laid out whole.
constexpr int MaximumNameLength = ChatInputMaximumLength;

// A name from the server as the client keeps and shows it everywhere: one line as visibleLine makes
// it, in at most MaximumNameLength characters of that line. Every place that keeps
// a name goes through here, so that the names of one being compare equal wherever they come from.
QString keptName(const QString& Name);

} // namespace shared
