/*
 * Reads the prefix of a typed chat line to decide how it is sent, and turns a channel name into a
 * file name for its saved log. A "#" command picks its kind by its second letter, and a name
 * between two asterisks or two at signs makes a private message. Anything else is default text.
 * The log name keeps only Latin-1 letters, digits and a few marks, avoids device names and an
 * empty result, and is shortened with a hash tail when too long.
 */
#include "gamewindow/chatinputparser.h"
#include "shared/hashhelper.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace quelm::gamewindow
{

namespace
{

// An unknown letter gives Default, not Invalid; by then the caller has already cut the command
// word from Text, so "#q hello" leaves only "hello".
EChatInputKind commandKind(QChar Letter)
{
    switch (Letter.unicode())
    {
    case 'b':
        return EChatInputKind::Broadcast;
    case 'c':
        return EChatInputKind::ChannelTalk;
    case 'i':
        return EChatInputKind::InviteToOwnChannel;
    case 's':
        return EChatInputKind::Say;
    case 'w':
        return EChatInputKind::Whisper;
    case 'x':
        return EChatInputKind::ExcludeFromOwnChannel;
    case 'y':
        return EChatInputKind::Yell;
    default:
        return EChatInputKind::Default;
    }
}

} // namespace

EChatInputKind parseChatInput(QString& Text, QString& Recipient)
{
    Text = Text.trimmed();
    if (Text.startsWith(QLatin1Char('#')))
    {
        static const QRegularExpression whitespace(QStringLiteral("\\s"));
        // A lone command word with nothing after it ("#w") returns Default with Text left whole,
        // command included.
        const int space = int(Text.indexOf(whitespace));
        if (space < 0)
        {
            return EChatInputKind::Default;
        }
        const QString prefix = Text.left(space).toLower();
        Text = Text.mid(space).trimmed();
        // "# hello" gives the prefix "#" of size one: Default, with the "#" already dropped from
        // Text.
        if (prefix.size() < 2)
        {
            return EChatInputKind::Default;
        }
        // Only the second character counts, and the prefix was lowercased, so "#say hi", "#s hi"
        // and "#S hi" all give Say.
        return commandKind(prefix.at(1));
    }
    if (Text.startsWith(QLatin1Char('*')) || Text.startsWith(QLatin1Char('@')))
    {
        const QChar marker = Text.at(0);
        const int closing = int(Text.indexOf(marker, 1));
        // A result of 1 means an empty name ("**hi"), and -1 means no closing marker; both give
        // Invalid and leave Recipient as it was.
        if (closing <= 1)
        {
            return EChatInputKind::Invalid;
        }
        // Example: "*Ann Lee* hi" gives Recipient "Ann Lee" and Text "hi".
        Recipient = Text.mid(1, closing - 1);
        Text = Text.mid(closing + 1).trimmed();
        return marker == QLatin1Char('*') ? EChatInputKind::PrivateMessage : EChatInputKind::PrivateMessageAt;
    }
    return EChatInputKind::Default;
}

QString logFileNameForChatChannel(const QString& ChannelName)
{
    QString name;
    name.reserve(ChannelName.size());
    for (const QChar character : ChannelName)
    {
        const bool safe = character.isLetterOrNumber() || character == QLatin1Char(' ') ||
                          character == QLatin1Char('-') || character == QLatin1Char('_') ||
                          character == QLatin1Char('(') || character == QLatin1Char(')');
        // Letters at or above 0x100 also become "_", so every kept character is Latin-1 and takes
        // at most two bytes in UTF-8.
        name += safe && character.unicode() < 0x100 ? character : QLatin1Char('_');
    }
    // The result is empty only when the name was empty or held nothing but spaces.
    name = name.trimmed();
    // Names that some systems keep for devices, with or without an extension, are never a file.
    static const QStringList deviceNames{
        QStringLiteral("con"),  QStringLiteral("prn"),  QStringLiteral("aux"),  QStringLiteral("nul"),
        QStringLiteral("com1"), QStringLiteral("com2"), QStringLiteral("com3"), QStringLiteral("com4"),
        QStringLiteral("com5"), QStringLiteral("com6"), QStringLiteral("com7"), QStringLiteral("com8"),
        QStringLiteral("com9"), QStringLiteral("lpt1"), QStringLiteral("lpt2"), QStringLiteral("lpt3"),
        QStringLiteral("lpt4"), QStringLiteral("lpt5"), QStringLiteral("lpt6"), QStringLiteral("lpt7"),
        QStringLiteral("lpt8"), QStringLiteral("lpt9")};
    // Compared in lower case, so "CON" and "Con" both become "_CON" or "_Con"; an empty name
    // becomes "_".
    if (name.isEmpty() || deviceNames.contains(name.toLower()))
    {
        name.prepend(QLatin1Char('_'));
    }
    // File systems refuse names of more than 255 bytes (some far fewer), and every kept character
    // may take two bytes in UTF-8.
    if (name.size() > MaximumChatLogFileNameLength)
    {
        // The hash is over the whole original name in UTF-8, not over the cleaned one, so two
        // names that clean to the same text still differ in their tail.
        const QByteArray hash = ::shared::THashHelper().sha256(ChannelName.toUtf8()).toHex().left(8);
        // 64 − 8 − 1 leaves 55 characters of the beginning; after trimming, the "-" and the eight
        // digits keep the name at 64 characters or fewer.
        name = name.left(MaximumChatLogFileNameLength - hash.size() - 1).trimmed() + QLatin1Char('-') +
               QString::fromLatin1(hash);
    }
    return name;
}

} // namespace quelm::gamewindow
