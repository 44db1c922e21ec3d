#include "shared/capitalizewords.h"

namespace shared
{

QString capitalizeWords(const QString& text)
{
    QString result = text;
    bool atWordStart = true;
    for (QChar& character : result)
    {
        if (character == QLatin1Char(' '))
        {
            atWordStart = true;
        }
        else if (atWordStart)
        {
            character = character.toUpper();
            atWordStart = false;
        }
    }
    return result;
}

} // namespace shared
