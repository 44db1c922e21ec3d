#pragma once

#include <QtCore/QString>

namespace quelm::client
{

// Tells other programs (the launcher) that a client runs: the marker file in the base folder is
// held with a shared flock for the life of this object. Any number of clients hold it at once;
// the kernel releases a client's hold when its process ends, even after a crash, so a program
// that gets an exclusive lock knows no client runs.
class TClientRunningMarker
{
public:
    // Throws std::runtime_error when the marker cannot be opened, created or locked.
    explicit TClientRunningMarker(const QString& BaseDirectory);
    ~TClientRunningMarker();

    TClientRunningMarker(const TClientRunningMarker&) = delete;
    TClientRunningMarker& operator=(const TClientRunningMarker&) = delete;

    const QString& path() const { return m_Path; }
    void close();

    // Whether some process holds the marker in `BaseDirectory` (a missing marker: no).
    static bool isHeldByAnyClient(const QString& BaseDirectory);
    static QString markerPath(const QString& BaseDirectory);

private:
    QString m_Path;
    int m_FileDescriptor = -1;
};

} // namespace quelm::client
