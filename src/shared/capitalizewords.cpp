#include "shared/capitalizewords.h"

namespace shared
{

QString capitalizeWords(const QString& Text)
{
    // Written only where a letter changes: a text already capitalised (most names) keeps sharing
    // its storage with the original, so that a creature keeps its name once.
    QString result = Text;
    bool atWordStart = true;
    for (int index = 0; index < Text.size(); ++index)
    {
        const QChar character = Text.at(index);
        if (character == QLatin1Char(' '))
        {
            atWordStart = true;
        }
        else if (atWordStart)
        {
            const QChar upper = character.toUpper();
            if (upper != character)
            {
                result[index] = upper;
            }
            atWordStart = false;
        }
    }
    return result;
}

} // namespace shared
