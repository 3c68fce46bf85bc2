// A signal handler may do almost nothing: it writes the signal's number into a pipe, and a thread
// of its own turns it into a close request in the game's event queue, which the one thread of the
// game reads like the close button's.
#include "vnt_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

const int QUIT_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};

int signal_pipe[2] = {-1, -1};
std::atomic<int> caught{0};
std::mutex delivery;  // guards the two below
ALLEGRO_EVENT_SOURCE requests;
bool delivering;      // the source is registered with the game's queue

void on_quit_signal(int sig)
{
    const int saved = errno;
    const unsigned char number = (unsigned char)sig;
    ssize_t ignored = write(signal_pipe[1], &number, 1);
    (void)ignored;  // a full pipe already holds a request
    errno = saved;
}

// Caller holds `delivery`.
void emit_close()
{
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
    al_emit_user_event(&requests, &ev, nullptr);
}

void watch_signals()
{
    for (;;) {
        unsigned char number;
        const ssize_t got = read(signal_pipe[0], &number, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        std::printf("Signal %d (%s): the game ends as when its window is closed.\n", number,
                    strsignal(number));
        caught = number;
        std::lock_guard<std::mutex> hold(delivery);
        if (delivering)
            emit_close();
    }
}

}  // namespace

void catch_quit_signals()
{
    if (signal_pipe[0] >= 0 || pipe2(signal_pipe, O_CLOEXEC) != 0)
        return;
    // a burst of signals must never block the handler
    fcntl(signal_pipe[1], F_SETFL, fcntl(signal_pipe[1], F_GETFL) | O_NONBLOCK);
    std::thread(watch_signals).detach();
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // caught even when the game was started in the background with Ctrl-C ignored: an
    // explicit request to end is one
    for (int sig : QUIT_SIGNALS)
        sigaction(sig, &action, nullptr);
}

namespace {

volatile sig_atomic_t continued;

void on_continue(int)
{
    continued = 1;
}

}  // namespace

void catch_continue_signal()
{
    struct sigaction action {};
    action.sa_handler = on_continue;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, nullptr);
}

bool went_on_after_stop()
{
    if (!continued)
        return false;
    continued = 0;
    return true;
}

void deliver_quit_signals(ALLEGRO_EVENT_QUEUE *queue)
{
    std::lock_guard<std::mutex> hold(delivery);
    if (!delivering) {
        al_init_user_event_source(&requests);
        delivering = true;
    }
    al_register_event_source(queue, &requests);
    if (caught)
        emit_close();
}
