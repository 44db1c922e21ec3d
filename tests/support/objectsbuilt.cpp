/*
 * Counts QObject creations on the application's main thread. The constructor zeroes the shared
 * count and puts a static callback into Qt's AddQObject hook slot, saving whatever hook was there.
 * The callback counts and then calls the saved hook. The destructor puts the saved hook back.
 */
#include "support/objectsbuilt.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/private/qhooks_p.h>

#include <atomic>

namespace quelm::test
{

namespace
{

// These live at file scope because the hook is a plain function pointer that cannot reach an
// instance. A second counter would reset both of them.
std::atomic<std::int64_t> s_Count{0};
std::atomic<quintptr> s_Previous{0};

} // namespace

TObjectsBuilt::TObjectsBuilt()
{
    s_Count = 0;
    m_Previous = qtHookData[QHooks::AddQObject];
    s_Previous = m_Previous;
    qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&TObjectsBuilt::added);
}

TObjectsBuilt::~TObjectsBuilt()
{
    qtHookData[QHooks::AddQObject] = m_Previous;
}

std::int64_t TObjectsBuilt::count() const
{
    return s_Count;
}

void TObjectsBuilt::added(QObject* pObject)
{
    // The render thread's objects are the scene graph's, made per frame drawn, not per refresh.
    if (QCoreApplication::instance() != nullptr &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
    {
        ++s_Count;
    }
    // Chaining keeps any hook installed before this counter working while the counter is active.
    if (const quintptr Previous = s_Previous)
    {
        reinterpret_cast<QHooks::AddQObjectCallback>(Previous)(pObject);
    }
}

} // namespace quelm::test
