#pragma once

#include <QtCore/QString>

#include <cstdint>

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
    // What a window manager sends when the user presses the close button.
    void requestClose(uint32_t Window);

private:
    QString windowTitle(uint32_t Window);
    uint32_t atom(const char* pName);

    struct TConnection;
    TConnection* m_pConnection;
};

} // namespace quelm::test
