// Waits on the display named by DISPLAY for the first top-level window that is mapped, that is
// becomes viewable, and prints when that happened and how much processor time the process that
// owns the window (its _NET_WM_PID) had used by then:
//
//   ready
//   Window viewable at <microseconds since the epoch> us (<processor microseconds> us of processor time)
//
// "ready" comes once the watch is in place, so a program started after it cannot be missed. Ends
// with status 1 when no window is mapped within the timeout (seconds, default 60).
//
// Usage: quelm-mapwatch [timeout seconds]

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>

namespace
{

template <typename T> struct TFreeDeleter
{
    void operator()(T* pValue) const { std::free(pValue); }
};
template <typename T> using TReply = std::unique_ptr<T, TFreeDeleter<T>>;

long long nowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Processor time of every living thread of the process, from the scheduler's nanosecond counters.
long long processorMicroseconds(pid_t Pid)
{
    const std::string taskFolder = "/proc/" + std::to_string(Pid) + "/task";
    DIR* pFolder = opendir(taskFolder.c_str());
    if (pFolder == nullptr)
    {
        return -1;
    }
    long long nanoseconds = 0;
    while (const dirent* pEntry = readdir(pFolder))
    {
        if (pEntry->d_name[0] == '.')
        {
            continue;
        }
        const std::string path = taskFolder + "/" + pEntry->d_name + "/schedstat";
        if (FILE* pFile = std::fopen(path.c_str(), "r"))
        {
            long long running = 0;
            if (std::fscanf(pFile, "%lld", &running) == 1)
            {
                nanoseconds += running;
            }
            std::fclose(pFile);
        }
    }
    closedir(pFolder);
    return nanoseconds / 1000;
}

xcb_atom_t internAtom(xcb_connection_t* pConnection, const char* pName)
{
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        pConnection, xcb_intern_atom(pConnection, 0, static_cast<uint16_t>(std::strlen(pName)), pName),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

pid_t windowPid(xcb_connection_t* pConnection, xcb_window_t Window, xcb_atom_t PidAtom)
{
    const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        pConnection, xcb_get_property(pConnection, 0, Window, PidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
    {
        return 0;
    }
    return static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

} // namespace

int main(int argc, char** argv)
{
    const int timeoutSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    xcb_connection_t* pConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(pConnection) != 0)
    {
        std::fprintf(stderr, "quelm-mapwatch: no display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(pConnection,
                      xcb_change_window_attributes_checked(pConnection, root, XCB_CW_EVENT_MASK, &mask));
    const xcb_atom_t pidAtom = internAtom(pConnection, "_NET_WM_PID");
    std::printf("ready\n");
    std::fflush(stdout);

    const long long deadline = nowMicroseconds() + timeoutSeconds * 1000000LL;
    pollfd descriptor{xcb_get_file_descriptor(pConnection), POLLIN, 0};
    while (nowMicroseconds() < deadline)
    {
        TReply<xcb_generic_event_t> event(xcb_poll_for_event(pConnection));
        if (!event)
        {
            if (xcb_connection_has_error(pConnection) != 0)
            {
                return 1;
            }
            poll(&descriptor, 1, 100);
            continue;
        }
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY)
        {
            continue;
        }
        // Taken before anything else is asked of the server or of /proc.
        const long long mappedAt = nowMicroseconds();
        const auto* pMap = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (pMap->override_redirect != 0 || pMap->event != root)
        {
            continue;
        }
        const pid_t pid = windowPid(pConnection, pMap->window, pidAtom);
        const long long processor = pid > 0 ? processorMicroseconds(pid) : -1;
        std::printf("Window viewable at %lld us (%lld us of processor time)\n", mappedAt, processor);
        std::fflush(stdout);
        xcb_disconnect(pConnection);
        return 0;
    }
    std::fprintf(stderr, "quelm-mapwatch: no window was mapped within %d s\n", timeoutSeconds);
    xcb_disconnect(pConnection);
    return 1;
}
