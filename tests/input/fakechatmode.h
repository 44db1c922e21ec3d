#pragma once

#include "input/ichatmodesource.h"

namespace quelm::test
{

// A chat mode that the test switches by hand.
class TChatMode : public quelm::input::IChatModeSource
{
public:
    bool isChatModeOn() const override { return on; }
    void set(bool On)
    {
        on = On;
        emit chatModeChanged();
    }
    bool on = false;
};

} // namespace quelm::test
