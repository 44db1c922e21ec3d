#include "renderer/environmentintordefault.h"

#include <QByteArray>
#include <QtGlobal>

namespace quelm::renderer
{

int environmentIntOrDefault(const char* pVariableName)
{
    constexpr int Default = 512;
    // Decimal digits only: the integer reader would also take hex, octal, signs and spaces.
    const QByteArray Text = qgetenv(pVariableName);
    if (Text.isEmpty() || Text.at(0) == '0')
    {
        return Default;
    }
    for (const char Character : Text)
    {
        if (Character < '0' || Character > '9')
        {
            return Default;
        }
    }
    bool Ok = false;
    const int Value = Text.toInt(&Ok, 10);
    return Ok && Value > 0 ? Value : Default;
}

} // namespace quelm::renderer
