#pragma once

#include <QtCore/QString>

namespace quelm::game
{

// One spell of the compiled-in spell table. The client reads only the id, the name, the icon and the
// cooldown; the other values belong to the table all the same.
struct TSpellRecord
{
    quint8 id = 0;
    // Translated once, when the table is built.
    QString name;
    // Some end in a parameter pattern in braces, stored as it stands.
    QString words;
    quint8 group = 0;
    // 0 (none) or 4 (special).
    quint8 secondGroup = 0;
    // Index in the "spell-icons" image strip.
    quint8 icon = 0;
    qint32 a = 0;
    qint32 b = 0;
    qint32 c = 0;
    quint8 d = 0;
    quint8 e = 0;
    qint32 f = 0;
    qint32 g = 0;
    // Milliseconds.
    qint64 cooldown = 0;
    qint64 groupCooldown = 0;
    qint64 secondGroupCooldown = 0;
};

} // namespace quelm::game
