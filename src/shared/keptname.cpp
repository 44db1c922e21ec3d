/*
 * Cuts a server's name to one visible line of at most MaximumNameLength characters, using
 * visibleLine.
 */
#include "shared/keptname.h"

#include "shared/visibleline.h"

namespace shared
{

QString keptName(const QString& Name)
{
    return visibleLine(Name, MaximumNameLength);
}

} // namespace shared
