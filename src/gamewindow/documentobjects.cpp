/*
 * Reparents each object onto the document so that Qt deletes it along with the document, or
 * deletes each object at once when there is no document.
 */
#include "gamewindow/documentobjects.h"

#include <QtCore/QObject>

namespace quelm::gamewindow
{

void releaseDocumentObjects(const QList<QObject*>& Objects, QObject* pDocument)
{
    for (QObject* pObject : Objects)
    {
        if (pDocument != nullptr)
        {
            pObject->setParent(pDocument);
        }
        else
        {
            delete pObject;
        }
    }
}

} // namespace quelm::gamewindow
