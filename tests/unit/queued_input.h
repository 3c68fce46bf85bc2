// Input for tests of the game's event loops: a user event source registered with the game's queue.
// The events carry the types of real keyboard, mouse and display events, which is all the loops
// look at.
#pragma once

#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "vnt_media.h"

struct QueuedInputTest : ::testing::Test {
    ALLEGRO_EVENT_SOURCE input;

    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        event_queue = al_create_event_queue();
        ASSERT_NE(event_queue, nullptr);
        al_init_user_event_source(&input);
        al_register_event_source(event_queue, &input);
    }

    void TearDown() override
    {
        al_destroy_event_queue(event_queue);
        event_queue = nullptr;
        al_destroy_user_event_source(&input);
    }

    void emit(const ALLEGRO_EVENT &e)
    {
        ALLEGRO_EVENT copy = e;
        al_emit_user_event(&input, &copy, nullptr);
    }
};
