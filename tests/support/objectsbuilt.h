#pragma once

#include <QtCore/QtGlobal>

#include <cstdint>

class QObject;

namespace quelm::test
{

// Counts the objects made on the GUI thread while it lives (a document's items, the objects a
// controller hands to a document, their bindings' helpers): the work a refresh does, counted rather
// than timed. One counter at a time; the hook before it is put back afterwards.
class TObjectsBuilt
{
public:
    TObjectsBuilt();
    ~TObjectsBuilt();

    TObjectsBuilt(const TObjectsBuilt&) = delete;
    TObjectsBuilt& operator=(const TObjectsBuilt&) = delete;

    std::int64_t count() const;

private:
    static void added(QObject* pObject);

    quintptr m_Previous = 0;
};

} // namespace quelm::test
