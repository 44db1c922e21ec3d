#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace quelm::test
{

// Reaches another process's top-level window on the X display the tests run on (there is no
// window manager under xvfb, so the tests act as one).
class TX11WindowHelper
{
public:
    TX11WindowHelper();
    ~TX11WindowHelper();

    TX11WindowHelper(const TX11WindowHelper&) = delete;
    TX11WindowHelper& operator=(const TX11WindowHelper&) = delete;

    bool isConnected() const;
    // The first viewable top-level window titled `title`; 0 when there is none.
    uint32_t findViewableWindow(const QString& Title);
    // Every viewable top-level window titled `title`, from the bottom of the stack to its top.
    std::vector<uint32_t> viewableWindows(const QString& Title);
    // What a window manager sends when the user presses the close button.
    void requestClose(uint32_t Window);
    // Gives the window a new size, as the user dragging its frame's corner would.
    void resize(uint32_t Window, int Width, int Height);
    // Gives the window the keyboard focus (there is no window manager to do it) and sends it a
    // press and a release of the key with this keysym (X11 keysym numbers: Latin-1 characters
    // are their own code, XK_Return 0xff0d, XK_Up 0xff52 ...). False when no key of the display's
    // keyboard map produces the keysym. Control holds Ctrl down for the press.
    bool pressKey(uint32_t Window, uint32_t KeySym, bool Shift = false, bool Control = false);
    // Every character of the text as a key press (printable Latin-1 only).
    bool typeText(uint32_t Window, const QString& Text);
    // Moves the pointer to the window point (as the user would, so the window sees it arrive) and
    // sends a press and a release of the button there (1 left, 2 middle, 3 right).
    bool clickAt(uint32_t Window, int X, int Y, uint8_t Button = 1);
    // Drags with the button held: a press at the start, a few pointer moves along the line and a
    // release at the end. The moves are sent as events rather than warps, so the window sees the
    // button held throughout, as under a hand on the mouse.
    bool dragFromTo(uint32_t Window, int FromX, int FromY, int ToX, int ToY, uint8_t Button = 1);
    // Starts counting the frames the window's process puts on screen, as the X server reports the
    // drawing into the window (its damage extension). A grab shows only what has been put on
    // screen, which lags the process's own state by the frames it is still drawing. False when the
    // server cannot report them.
    bool watchFrames(uint32_t Window);
    // The frames put on screen since watchFrames, after reading the reports that have come.
    uint64_t framesShown();
    // The frames put on screen since the last key, click, drag or close request was sent, or
    // since noteChange.
    uint64_t framesShownSinceChange();
    // Counts what the window's process learnt by other ways (a message of the server) as a change
    // that the next frames may show.
    void noteChange();
    // Waits until the X server has sent something, at most the given time.
    void waitForReports(int Milliseconds);

private:
    QString windowTitle(uint32_t Window);
    uint32_t atom(const char* pName);
    // The keycode whose unshifted (or, when Shift is set, shifted) symbol is KeySym; 0 when none.
    uint8_t keycodeOf(uint32_t KeySym, bool& Shift);
    void sendKeyEvent(uint32_t Window, uint8_t ResponseType, uint8_t Keycode, uint16_t State);
    // A button press, release or pointer move at the window point; State is the buttons held.
    void sendPointerEvent(uint32_t Window, uint8_t ResponseType, uint8_t Button, int X, int Y,
                          uint16_t State);

    struct TConnection;
    TConnection* m_pConnection;
};

} // namespace quelm::test
