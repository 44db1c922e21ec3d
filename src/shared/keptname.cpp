#include "shared/keptname.h"

#include "shared/shortenedtext.h"
#include "shared/visibleline.h"

namespace shared
{

QString keptName(const QString& Name)
{
    // Cut first, so that only what is kept is looked at.
    return visibleLine(shortenedText(Name, MaximumNameLength));
}

} // namespace shared
