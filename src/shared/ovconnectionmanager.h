#pragma once

#include <QtCore/QMetaObject>

#include <vector>

namespace shared
{

// Holds a controller's connections to the objects of one game session, so that they can all be
// dropped when the session is replaced and none outlives the controller.
class ZOvConnectionManager
{
public:
    ZOvConnectionManager() = default;
    ZOvConnectionManager(const ZOvConnectionManager&) = delete;
    ZOvConnectionManager& operator=(const ZOvConnectionManager&) = delete;
    virtual ~ZOvConnectionManager();

    void add(const QMetaObject::Connection& Connection);
    void disconnectAll();

    std::size_t size() const { return m_Connections.size(); }

private:
    std::vector<QMetaObject::Connection> m_Connections;
};

} // namespace shared
