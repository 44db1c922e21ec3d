/*
 * Small game and platform rules worked out from plain inputs: the experience curve, the facing a
 * creature takes after a move, a numeric client version and an operating system code. The
 * functions keep no state and do not call each other.
 */
#include "shared/gamerules.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>

namespace shared
{

std::uint64_t experienceForLevel(std::uint16_t Level)
{
    if (Level == 0)
    {
        // The polynomial is negative there and no character has level 0.
        return 0;
    }
    // For level 2: ((2-6)*2+17)*2-12 = 6, which is divided by 6 before the multiplication by 100
    // to give 100. The 64-bit type holds the cube of the largest 16-bit level.
    const std::int64_t l = Level;
    const std::int64_t v = ((l - 6) * l + 17) * l - 12;
    return static_cast<std::uint64_t>(v / 6 * 100);
}

int facingForMoveDirection(int CurrentFacing, int MoveDirection)
{
    switch (MoveDirection)
    {
    case 0:
    case 9:
        return 0;
    case 1:
    case 2:
    case 3:
    case 10:
        return 1;
    case 4:
    case 11:
        return 2;
    case 5:
    case 6:
    case 7:
    case 12:
        return 3;
    default:
        return CurrentFacing;
    }
}

int clientVersionNumber(const QString& VersionText)
{
    static const QRegularExpression nonDigits(QStringLiteral("\\D+"));
    QString digits = VersionText;
    // Every non-digit goes first, so "1.2.3.4.5" becomes "12345" and left(4) gives 1234; with no
    // digits, toInt of the empty text gives 0.
    digits.remove(nonDigits);
    return digits.left(4).toInt();
}

int operatingSystemId()
{
    const QString productType = QSysInfo::productType();
    if (productType == QLatin1String("windows"))
    {
        return 1;
    }
    if (productType == QLatin1String("osx") || productType == QLatin1String("darwin"))
    {
        return 2;
    }
    if (QSysInfo::kernelType() == QLatin1String("linux"))
    {
        return 3;
    }
    return 0;
}

} // namespace shared
