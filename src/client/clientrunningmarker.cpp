/*
 * Implements the running-client marker with POSIX open and flock. The constructor creates or opens
 * the marker file and takes a shared lock that lasts until close or destruction. isHeldByAnyClient
 * checks from outside by trying a non-blocking exclusive lock on a fresh descriptor. Both helpers
 * repeat a call that a signal interrupted.
 */
#include "client/clientrunningmarker.h"

#include "client/clientconstants.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quelm::client
{

namespace
{

int openMarker(const QString& Path, int Flags)
{
    // O_NOFOLLOW: a link planted under the marker's name must not make us create or lock
    // another file; O_CLOEXEC: a started launcher must not inherit our hold.
    int descriptor = -1;
    do
    {
        // The mode 0644 matters only when O_CREAT makes the file.
        descriptor = ::open(QFile::encodeName(Path).constData(), Flags | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

int lockMarker(int Descriptor, int Operation)
{
    int result = -1;
    do
    {
        result = ::flock(Descriptor, Operation);
    } while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

QString TClientRunningMarker::markerPath(const QString& BaseDirectory)
{
    return QDir(BaseDirectory).filePath(QString::fromLatin1(ClientRunningMarkerName));
}

TClientRunningMarker::TClientRunningMarker(const QString& BaseDirectory) : m_Path(markerPath(BaseDirectory))
{
    m_FileDescriptor = openMarker(m_Path, O_RDWR | O_CREAT);
    // A failed open leaves the descriptor at -1, and the short-circuit then skips the lock. In
    // both failure cases errno is saved before close, which can change it.
    if (m_FileDescriptor < 0 || lockMarker(m_FileDescriptor, LOCK_SH) != 0)
    {
        const int error = errno;
        close();
        throw std::runtime_error(QStringLiteral("Error from the running-client marker '%1': %2 (%3)")
                                     .arg(m_Path, QString::fromLocal8Bit(std::strerror(error)))
                                     .arg(error)
                                     .toStdString());
    }
}

TClientRunningMarker::~TClientRunningMarker()
{
    close();
}

void TClientRunningMarker::close()
{
    if (m_FileDescriptor >= 0)
    {
        ::close(m_FileDescriptor);
        m_FileDescriptor = -1;
    }
}

bool TClientRunningMarker::isHeldByAnyClient(const QString& BaseDirectory)
{
    const int descriptor = openMarker(markerPath(BaseDirectory), O_RDONLY);
    if (descriptor < 0)
    {
        return false;
    }
    // Only EWOULDBLOCK counts as another holder; any other lock failure counts as not held. An
    // exclusive lock that succeeds is dropped by closing the descriptor.
    const bool held = lockMarker(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

} // namespace quelm::client
