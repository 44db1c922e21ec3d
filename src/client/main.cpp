#include "client/version.h"

#include <cstdio>

int main()
{
    std::printf("quelm client %s\n", quelm::client::ClientVersionString);
    return 0;
}
