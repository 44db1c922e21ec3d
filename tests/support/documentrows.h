#pragma once

#include <QtCore/QList>
#include <QtCore/QVariant>

class QObject;

namespace quelm::test
{

// The row objects a document's list property holds: a list of objects as C++ or script hands it, or
// a model object with a `length` and a `row(index)`, as the market's offer tables have.
QList<QObject*> documentRows(const QVariant& Rows);

} // namespace quelm::test
