/*
 * Keeps grid points in one heap block with the newest at index 0 and the oldest at top - 1. A push
 * moves all held points up one place, so its cost grows with the queue, while a pop only lowers
 * `top`. Pushing A, B, C gives C, B, A, and the first pop returns A.
 */
#include "vec2d_stack.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Any block the queue already holds is not freed here, so stack_destroy comes first when reusing
// one.
bool stack_init(STACK_TYPE *stack)
{
    stack->element_size = sizeof(STACK_ELEMENT);
    STACK_ELEMENT *block = static_cast<STACK_ELEMENT *>(std::malloc(stack->element_size));
    if (!block)
        return false;
    stack->data = block;
    stack->max_size = 1;
    stack->top = 0;
    return true;
}

void stack_destroy(STACK_TYPE *stack)
{
    std::free(stack->data);
    stack->data = nullptr;
    stack->max_size = 0;
    stack->top = 0;
}

bool stack_is_empty(STACK_TYPE *stack)
{
    return stack->top == 0;
}

bool stack_is_full(STACK_TYPE *stack)
{
    return stack->top == stack->max_size;
}

bool stack_push(STACK_TYPE *stack, int x, int y)
{
    if (stack_is_full(stack)) {
        // an emptied or shrunk queue grows back to one element; a capacity that cannot double, or a
        // block beyond size_t, is a failed push rather than a smaller block that the move overruns
        unsigned int room = stack->max_size ? stack->max_size * 2 : 1;
        if (stack->max_size > UINT32_MAX / 2 || room > SIZE_MAX / sizeof(STACK_ELEMENT))
            return false;
        // The result goes to a local first: when realloc fails the old block is still valid and
        // must stay reachable.
        void *block = std::realloc(stack->data, sizeof(STACK_ELEMENT) * room);
        if (!block)
            return false;
        stack->data = static_cast<STACK_ELEMENT *>(block);
        stack->max_size = room;
    }
    std::memmove(stack->data + 1, stack->data, stack->top * sizeof(STACK_ELEMENT));
    stack->data[0].x = x;
    stack->data[0].y = y;
    stack->top += 1;
    return true;
}

bool stack_pop(STACK_TYPE *stack, int *x, int *y)
{
    if (stack_is_empty(stack))
        return false;
    stack->top -= 1;
    *x = stack->data[stack->top].x;
    *y = stack->data[stack->top].y;
    return true;
}

bool stack_shrink(STACK_TYPE *stack)
{
    // An empty queue keeps a one-element block, avoiding a zero-size realloc, yet max_size becomes
    // 0, so the next push counts as full and asks for room 1 again.
    unsigned int room = stack->top ? stack->top : 1;
    void *block = std::realloc(stack->data, sizeof(STACK_ELEMENT) * room);
    if (!block)
        return false;
    stack->data = static_cast<STACK_ELEMENT *>(block);
    stack->max_size = stack->top;
    return true;
}

size_t stack_size(STACK_TYPE *stack)
{
    return stack->top;
}
