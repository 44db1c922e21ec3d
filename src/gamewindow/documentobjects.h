#pragma once

#include <QtCore/QList>

class QObject;

namespace quelm::gamewindow
{

// Data objects a controller owns while its document shows them. When the controller goes first,
// they go with the document, so that no binding of it reads an object already deleted; without a
// document they go at once.
void releaseDocumentObjects(const QList<QObject*>& Objects, QObject* pDocument);

} // namespace quelm::gamewindow
