/*
 * Collects Qt connections and disconnects every one of them on request or at destruction; the list
 * is then cleared, so a second call finds nothing to disconnect.
 */
#include "shared/ovconnectionmanager.h"

#include <QtCore/QObject>

namespace shared
{

ZOvConnectionManager::~ZOvConnectionManager()
{
    disconnectAll();
}

void ZOvConnectionManager::add(const QMetaObject::Connection& Connection)
{
    m_Connections.push_back(Connection);
}

void ZOvConnectionManager::disconnectAll()
{
    for (const QMetaObject::Connection& Connection : m_Connections)
    {
        QObject::disconnect(Connection);
    }
    m_Connections.clear();
}

} // namespace shared
