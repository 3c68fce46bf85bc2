// The queue of grid points behind the ghosts' path search.
// Despite the name it is first-in, first-out: a push puts the new point at the bottom and a pop
// takes the oldest one from the top, which is what makes the flood visit cells by distance.
#pragma once

#include <cstddef>

struct STACK_ELEMENT {
    int x;  // column
    int y;  // row
};

struct STACK_TYPE {
    STACK_ELEMENT *data;   // heap block; null after stack_destroy
    size_t element_size;   // bytes per element, always 8
    unsigned int max_size; // capacity in elements
    unsigned int top;      // elements held
};

// Sets up an empty queue with room for one point; false (fields unset) when memory runs out.
bool stack_init(STACK_TYPE *stack);
// Frees the block and leaves the queue empty with no room.
void stack_destroy(STACK_TYPE *stack);
// True when the queue holds no point.
bool stack_is_empty(STACK_TYPE *stack);
// True when the next push has to grow the block.
bool stack_is_full(STACK_TYPE *stack);
// Adds (x, y) as the newest point, doubling the room when full; false (nothing changed) when it cannot grow.
bool stack_push(STACK_TYPE *stack, int x, int y);
// Takes the oldest point into x, y; false (x, y untouched) when empty.
bool stack_pop(STACK_TYPE *stack, int *x, int *y);
// Shrinks the room to the points held (one when empty); false (nothing changed) when that fails.
bool stack_shrink(STACK_TYPE *stack);
// The number of points held.
size_t stack_size(STACK_TYPE *stack);
