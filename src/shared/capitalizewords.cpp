#include "shared/capitalizewords.h"

namespace shared
{

QString capitalizeWords(const QString& Text)
{
    QString result = Text;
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
