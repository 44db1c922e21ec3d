#pragma once

// The generated server message classes. One of them has a field named `slots`, which Qt's
// keyword macro would rewrite, so the macro is lifted around the generated header.
#pragma push_macro("slots")
#undef slots
#include "quelmprotobuf/messages-common.pb.h"
#include "quelmprotobuf/server-messages.pb.h"
#pragma pop_macro("slots")
