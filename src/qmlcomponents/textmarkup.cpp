#include "qmlcomponents/textmarkup.h"

#include "shared/markupescape.h"

namespace quelm::qmlcomponents
{

QString TTextMarkup::escaped(const QString& Text) const
{
    return ::shared::escapedForMarkup(Text);
}

} // namespace quelm::qmlcomponents
