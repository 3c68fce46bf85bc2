// Small arithmetic helpers shared by the whole game.
#pragma once

#define CLAMP(v, lo, hi) ((v) < (lo) ? (lo) : ((v) > (hi) ? (hi) : (v)))
// The cast makes x unsigned before the remainder is taken.
#define WRAP(x, y) ((unsigned)(x) % (y))
#define SIGN(x) ((x) > 0 ? 1 : ((x) < 0 ? -1 : 0))
#define ABS(x) ((x) < 0 ? -(x) : (x))
// A dead zone: x passes unchanged once its size reaches that of y, else 0; with y = 3, -2 gives 0
// and -3 stays -3.
#define SMALLEST(x, y) (ABS(x) < ABS(y) ? 0 : (x))
#ifndef MIN
#define MIN(x, y) ((x) < (y) ? (x) : (y))
#endif
#ifndef MAX
#define MAX(x, y) ((x) > (y) ? (x) : (y))
#endif
#define SWAP(a, b) \
    do {           \
        int swap_tmp_ = (a); \
        (a) = (b);         \
        (b) = swap_tmp_;   \
    } while (0)

#define DEGREES_TO_RADIANS 0.017453292f
#define RADIANS_TO_DEGREES 57.29577951f
#ifndef PI
#define PI 3.1415926535f
#endif
#define PI2 (PI * PI)
