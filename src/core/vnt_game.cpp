// The program after start-up: catalogue, intro and the game flow.
#include <cstdio>

#include "vnt_main.h"

int vantor_main()
{
    // start-up and the game flow are being built; until then the program only reports itself
    std::printf("Vantor %s\n", VANTOR_VERSION);
    return 0;
}
