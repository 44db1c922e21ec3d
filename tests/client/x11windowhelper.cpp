/*
 * Drives windows of another client on an X server through xcb, for tests: it finds viewable
 * top-level windows by their UTF-8 title, sends them synthetic close, resize, key and pointer
 * input, and counts the frames they draw through the damage extension. Every action that changes a
 * window first calls noteChange, which stores the frame count so that framesShownSinceChange
 * counts only drawings that follow it. Frames are counted only after watchFrames has succeeded for
 * a window, and only when framesShown reads the queued reports; waitForReports just blocks until
 * the server has sent something. All calls share one connection held in TConnection.
 */
#include "x11windowhelper.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>
#include <sys/uio.h>

#include <cstdlib>
#include <cstring>

namespace quelm::test
{

namespace
{

// The damage extension's requests, written out by hand so that the tests need no further client
// library: its protocol has stayed the same since version 1.1.
xcb_extension_t damageExtension = {"DAMAGE", 0};
// Request numbers within the extension, passed to xcb_send_request as the request's opcode.
constexpr uint8_t DamageQueryVersion = 0;
constexpr uint8_t DamageCreate = 1;
// Every drawing operation into the drawable is reported on its own, with no need to subtract.
constexpr uint8_t DamageReportRawRectangles = 0;

// Sends one request of the extension; Body starts with the four header bytes xcb fills in.
unsigned int sendDamageRequest(xcb_connection_t* pConnection, uint8_t Opcode, void* pBody, size_t Size,
                               bool HasReply)
{
    // xcb writes into the two vector entries before the ones it is given.
    iovec parts[3]{};
    parts[2].iov_base = pBody;
    parts[2].iov_len = Size;
    xcb_protocol_request_t request{};
    request.count = 1;
    request.ext = &damageExtension;
    request.opcode = Opcode;
    // A void request expects no reply; because the request is sent checked, xcb keeps its error
    // for xcb_request_check.
    request.isvoid = HasReply ? 0 : 1;
    // The returned sequence number serves as the cookie for xcb_wait_for_reply or
    // xcb_request_check.
    return xcb_send_request(pConnection, XCB_REQUEST_CHECKED, parts + 2, &request);
}

} // namespace

// damage is 0 until watchFrames succeeds, and framesShown reads no events while it is 0;
// lastDrawingTime is the server time of the last drawing that was counted, and framesAtChange is
// the count that noteChange stored.
struct TX11WindowHelper::TConnection
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    uint8_t damageFirstEvent = 0;
    uint32_t damage = 0;
    uint64_t frames = 0;
    uint32_t lastDrawingTime = 0;
    uint64_t framesAtChange = 0;
};

// On a failed connection the constructor returns with root still 0, so isConnected reports false
// and every action that checks it does nothing.
TX11WindowHelper::TX11WindowHelper() : m_pConnection(new TConnection)
{
    int screenNumber = 0;
    m_pConnection->connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_pConnection->connection) != 0)
    {
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_pConnection->connection));
    // Steps to the screen named by the display string; screenNumber is 0 when the display names
    // none.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
    {
        xcb_screen_next(&screens);
    }
    m_pConnection->root = screens.data != nullptr ? screens.data->root : 0;
}

TX11WindowHelper::~TX11WindowHelper()
{
    if (m_pConnection->connection != nullptr)
    {
        xcb_disconnect(m_pConnection->connection);
    }
    delete m_pConnection;
}

bool TX11WindowHelper::isConnected() const
{
    return m_pConnection->connection != nullptr && xcb_connection_has_error(m_pConnection->connection) == 0 &&
           m_pConnection->root != 0;
}

// Interns the name and creates the atom if the server lacks it; each call is a blocking round
// trip, and 0 comes back when there is no reply.
uint32_t TX11WindowHelper::atom(const char* pName)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_pConnection->connection,
        xcb_intern_atom(m_pConnection->connection, 0, static_cast<uint16_t>(std::strlen(pName)), pName),
        nullptr);
    const uint32_t result = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    return result;
}

// Reads at most 256 four-byte units, so 1024 bytes, of _NET_WM_NAME as UTF8_STRING; a window
// without that property, or with another type, gives an empty title.
QString TX11WindowHelper::windowTitle(uint32_t Window)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(m_pConnection->connection,
                               xcb_get_property(m_pConnection->connection, 0, Window, atom("_NET_WM_NAME"),
                                                atom("UTF8_STRING"), 0, 256),
                               nullptr);
    QString title;
    if (reply != nullptr)
    {
        title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return title;
}

// The front entry is the lowest match in the stacking order; 0 means no match.
uint32_t TX11WindowHelper::findViewableWindow(const QString& Title)
{
    const std::vector<uint32_t> windows = viewableWindows(Title);
    return windows.empty() ? 0 : windows.front();
}

// Only direct children of the root are searched, each costing several blocking round trips:
// attributes, two atoms and the title of each viewable child.
std::vector<uint32_t> TX11WindowHelper::viewableWindows(const QString& Title)
{
    std::vector<uint32_t> found;
    if (!isConnected())
    {
        return found;
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(
        m_pConnection->connection, xcb_query_tree(m_pConnection->connection, m_pConnection->root), nullptr);
    if (tree == nullptr)
    {
        return found;
    }
    // The tree lists the root's children in their stacking order, bottom first.
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = 0; i < count; ++i)
    {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_pConnection->connection, xcb_get_window_attributes(m_pConnection->connection, children[i]),
            nullptr);
        // Viewable means mapped with all ancestors mapped too; unmapped or vanished windows are
        // skipped.
        const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (viewable && windowTitle(children[i]) == Title)
        {
            found.push_back(children[i]);
        }
    }
    std::free(tree);
    return found;
}

void TX11WindowHelper::requestClose(uint32_t Window)
{
    // The baseline is taken before the message goes out, so frames drawn in reply are counted as
    // after the change.
    noteChange();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = Window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Sent with an empty event mask, the message reaches only the client that created the window,
    // which closes it by the WM_DELETE_WINDOW protocol.
    xcb_send_event(m_pConnection->connection, 0, Window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(m_pConnection->connection);
}

void TX11WindowHelper::resize(uint32_t Window, int Width, int Height)
{
    noteChange();
    // The values follow the order of the mask bits, width before height.
    const uint32_t size[] = {static_cast<uint32_t>(Width), static_cast<uint32_t>(Height)};
    xcb_configure_window(m_pConnection->connection, Window,
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(m_pConnection->connection);
}

// Searches only the first two keysym columns of each keycode, the plain and the shifted symbol;
// Shift becomes true only for a match in the second column and is left untouched when nothing
// matches. Keycodes start at min_keycode, which is never below 8, so 0 marks no match; on a server
// with keycodes 8 to 255, count is 248.
uint8_t TX11WindowHelper::keycodeOf(uint32_t KeySym, bool& Shift)
{
    const xcb_setup_t* setup = xcb_get_setup(m_pConnection->connection);
    const uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        m_pConnection->connection,
        xcb_get_keyboard_mapping(m_pConnection->connection, first, static_cast<uint8_t>(count)), nullptr);
    if (mapping == nullptr)
    {
        return 0;
    }
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    uint8_t found = 0;
    for (int index = 0; index < count && found == 0; ++index)
    {
        for (int column = 0; column < perKeycode && column < 2; ++column)
        {
            if (symbols[index * perKeycode + column] == KeySym)
            {
                found = static_cast<uint8_t>(first + index);
                Shift = column == 1;
                break;
            }
        }
    }
    std::free(mapping);
    return found;
}

void TX11WindowHelper::sendKeyEvent(uint32_t Window, uint8_t ResponseType, uint8_t Keycode, uint16_t State)
{
    // sendKeyEvent does not flush; pressKey flushes after both events.
    xcb_key_press_event_t event{};
    event.response_type = ResponseType;
    event.detail = Keycode;
    event.time = XCB_CURRENT_TIME;
    event.root = m_pConnection->root;
    event.event = Window;
    event.child = XCB_NONE;
    event.same_screen = 1;
    event.state = State;
    xcb_send_event(m_pConnection->connection, 0, Window,
                   XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&event));
}

bool TX11WindowHelper::pressKey(uint32_t Window, uint32_t KeySym, bool Shift, bool Control)
{
    if (!isConnected())
    {
        return false;
    }
    bool shifted = false;
    const uint8_t keycode = keycodeOf(KeySym, shifted);
    if (keycode == 0)
    {
        return false;
    }
    noteChange();
    // Focus goes to the window first so that the toolkit takes the key events; if the window goes
    // away, focus reverts to the pointer root.
    xcb_set_input_focus(m_pConnection->connection, XCB_INPUT_FOCUS_POINTER_ROOT, Window, XCB_CURRENT_TIME);
    // For example, a keysym found in the shifted column with Control asked for gives a state of
    // Shift plus Control, even when Shift was false.
    const uint16_t state = static_cast<uint16_t>(((Shift || shifted) ? XCB_MOD_MASK_SHIFT : 0) |
                                                 (Control ? XCB_MOD_MASK_CONTROL : 0));
    sendKeyEvent(Window, XCB_KEY_PRESS, keycode, state);
    sendKeyEvent(Window, XCB_KEY_RELEASE, keycode, state);
    xcb_flush(m_pConnection->connection);
    return true;
}

bool TX11WindowHelper::typeText(uint32_t Window, const QString& Text)
{
    for (const QChar character : Text)
    {
        // Keysyms of Latin-1 characters equal their code points, so the character is passed as the
        // keysym; a character outside 0x20 to 0xff, or one with no keycode, ends typing with false
        // after the earlier characters were already sent.
        if (character.unicode() < 0x20 || character.unicode() > 0xff ||
            !pressKey(Window, character.unicode()))
        {
            return false;
        }
    }
    return true;
}

void TX11WindowHelper::sendPointerEvent(uint32_t Window, uint8_t ResponseType, uint8_t Button, int X, int Y,
                                        uint16_t State)
{
    // Press, release and motion events share one layout.
    xcb_button_press_event_t event{};
    event.response_type = ResponseType;
    event.detail = Button;
    event.time = XCB_CURRENT_TIME;
    event.root = m_pConnection->root;
    event.event = Window;
    event.child = XCB_NONE;
    // Window coordinates must fit in 16 bits.
    event.event_x = static_cast<int16_t>(X);
    event.event_y = static_cast<int16_t>(Y);
    // The toolkit drops a move whose screen position has not changed, so the root position
    // must follow the window position.
    xcb_translate_coordinates_reply_t* pRoot = xcb_translate_coordinates_reply(
        m_pConnection->connection,
        xcb_translate_coordinates(m_pConnection->connection, Window, m_pConnection->root,
                                  static_cast<int16_t>(X), static_cast<int16_t>(Y)),
        nullptr);
    if (pRoot != nullptr)
    {
        event.root_x = pRoot->dst_x;
        event.root_y = pRoot->dst_y;
        std::free(pRoot);
    }
    event.state = State;
    event.same_screen = 1;
    // No event mask: the event goes to the client that made the window, whichever pointer
    // events it asked the server for.
    xcb_send_event(m_pConnection->connection, 0, Window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
}

bool TX11WindowHelper::clickAt(uint32_t Window, int X, int Y, uint8_t Button)
{
    if (!isConnected())
    {
        return false;
    }
    noteChange();
    // Moving the real pointer first makes the server's pointer position match the synthetic
    // events; the flush sends the warp before them.
    xcb_warp_pointer(m_pConnection->connection, XCB_NONE, Window, 0, 0, 0, 0, static_cast<int16_t>(X),
                     static_cast<int16_t>(Y));
    xcb_flush(m_pConnection->connection);
    sendPointerEvent(Window, XCB_BUTTON_PRESS, Button, X, Y, 0);
    sendPointerEvent(Window, XCB_BUTTON_RELEASE, Button, X, Y, 0);
    xcb_flush(m_pConnection->connection);
    return true;
}

bool TX11WindowHelper::dragFromTo(uint32_t Window, int FromX, int FromY, int ToX, int ToY, uint8_t Button)
{
    if (!isConnected() || Button < 1 || Button > 5)
    {
        return false;
    }
    noteChange();
    xcb_warp_pointer(m_pConnection->connection, XCB_NONE, Window, 0, 0, 0, 0, static_cast<int16_t>(FromX),
                     static_cast<int16_t>(FromY));
    xcb_flush(m_pConnection->connection);
    // The state mask of the held button: button 1 gives XCB_BUTTON_MASK_1 and button 3 that mask
    // shifted by 2. The range check above keeps the shift within the five button masks.
    const auto held = static_cast<uint16_t>(XCB_BUTTON_MASK_1 << (Button - 1));
    sendPointerEvent(Window, XCB_BUTTON_PRESS, Button, FromX, FromY, 0);
    // Several steps, so that the first leaves the press behind by more than a drag threshold and
    // the last ones pass over where the drop lands.
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step)
    {
        // Integer division places the steps evenly; from x 0 to 80, step 1 is at 10 and step 8
        // reaches 80.
        sendPointerEvent(Window, XCB_MOTION_NOTIFY, 0, FromX + (ToX - FromX) * step / Steps,
                         FromY + (ToY - FromY) * step / Steps, held);
    }
    sendPointerEvent(Window, XCB_MOTION_NOTIFY, 0, ToX, ToY, held);
    // The release still carries the held mask, as X state describes the buttons before the event.
    sendPointerEvent(Window, XCB_BUTTON_RELEASE, Button, ToX, ToY, held);
    xcb_flush(m_pConnection->connection);
    return true;
}

// Returns false when the extension is absent, the version query fails or the damage object is
// refused; the counters are reset only on success, so a later call for another window restarts the
// count.
bool TX11WindowHelper::watchFrames(uint32_t Window)
{
    if (!isConnected())
    {
        return false;
    }
    xcb_connection_t* pConnection = m_pConnection->connection;
    // The first call for the extension makes a round trip; later calls use xcb's cached answer.
    const xcb_query_extension_reply_t* pExtension = xcb_get_extension_data(pConnection, &damageExtension);
    if (pExtension == nullptr || pExtension->present == 0)
    {
        return false;
    }
    // The server refuses the extension's other requests until the client has named its version.
    struct
    {
        uint8_t header[4];
        uint32_t majorVersion;
        uint32_t minorVersion;
    } queryVersion{{}, 1, 1};
    xcb_generic_error_t* pError = nullptr;
    // Blocks until the server answers with a reply or an error; both are freed, and only a reply
    // counts as success.
    void* pReply = xcb_wait_for_reply(
        pConnection,
        sendDamageRequest(pConnection, DamageQueryVersion, &queryVersion, sizeof(queryVersion), true),
        &pError);
    const bool answered = pReply != nullptr;
    std::free(pReply);
    std::free(pError);
    if (!answered)
    {
        return false;
    }
    struct
    {
        uint8_t header[4];
        uint32_t damage;
        uint32_t drawable;
        uint8_t level;
        uint8_t pad[3];
    } create{{}, xcb_generate_id(pConnection), Window, DamageReportRawRectangles, {}};
    const xcb_void_cookie_t created{
        sendDamageRequest(pConnection, DamageCreate, &create, sizeof(create), false)};
    // xcb_request_check blocks until the create request has been handled, so a failure is seen
    // here, before any state is stored.
    if (xcb_generic_error_t* pCreateError = xcb_request_check(pConnection, created))
    {
        std::free(pCreateError);
        return false;
    }
    // Damage events are numbered from the extension's first event code on this connection.
    m_pConnection->damageFirstEvent = pExtension->first_event;
    m_pConnection->damage = create.damage;
    m_pConnection->frames = 0;
    m_pConnection->lastDrawingTime = 0;
    m_pConnection->framesAtChange = 0;
    return true;
}

// Drains every queued event and discards those not from the extension; the first drawing always
// counts, and later drawings count once for each new server time, so drawings at 500, 500 and 517
// ms add two frames.
uint64_t TX11WindowHelper::framesShown()
{
    if (!isConnected() || m_pConnection->damage == 0)
    {
        return m_pConnection->frames;
    }
    // A round trip first: the reports of everything the server did before it are then read, as
    // the server answers a client in order.
    std::free(xcb_get_input_focus_reply(m_pConnection->connection,
                                        xcb_get_input_focus(m_pConnection->connection), nullptr));
    while (xcb_generic_event_t* pEvent = xcb_poll_for_event(m_pConnection->connection))
    {
        // The extension's only event comes first in its event range; the highest bit marks an
        // event that another client sent. One frame may come as several drawings (the software
        // renderer puts each changed rectangle on its own), all in the same millisecond of the
        // server's clock, which the event carries after the drawable and the damage object.
        if ((pEvent->response_type & 0x7f) == m_pConnection->damageFirstEvent)
        {
            uint32_t time = 0;
            std::memcpy(&time, reinterpret_cast<const uint8_t*>(pEvent) + 12, sizeof(time));
            if (m_pConnection->frames == 0 || time != m_pConnection->lastDrawingTime)
            {
                ++m_pConnection->frames;
                m_pConnection->lastDrawingTime = time;
            }
        }
        std::free(pEvent);
    }
    return m_pConnection->frames;
}

uint64_t TX11WindowHelper::framesShownSinceChange()
{
    // Unsigned subtraction; noteChange sets the baseline from the same counter, so it never
    // exceeds the current count.
    return framesShown() - m_pConnection->framesAtChange;
}

void TX11WindowHelper::noteChange()
{
    // framesShown reads the pending reports first, so drawings the server made before this point
    // fall before the baseline.
    m_pConnection->framesAtChange = framesShown();
}

void TX11WindowHelper::waitForReports(int Milliseconds)
{
    if (!isConnected())
    {
        return;
    }
    // Only the socket is watched, so events xcb has already read into its own queue do not end the
    // wait early; framesShown still has to be called to count them.
    pollfd connection{xcb_get_file_descriptor(m_pConnection->connection), POLLIN, 0};
    poll(&connection, 1, Milliseconds);
}

} // namespace quelm::test
