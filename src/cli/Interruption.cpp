/*
 * Catches SIGINT and SIGTERM with a handler that only records the signal and writes one byte into
 * a non-blocking pipe; a QSocketNotifier on the pipe's read end then runs the installed callback
 * inside the event loop. While any AtOnce guard lives, the handler instead writes its line and
 * exits at once with 128 plus the signal's number.
 */
#include "cli/Interruption.h"

#include <fcntl.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <cstring>

namespace Interruption {

namespace {

int signalPipe[2] = {-1, -1};
volatile sig_atomic_t received = 0;
// A count rather than a flag, so nested guards keep the immediate end until the outermost one is
// gone.
volatile sig_atomic_t atOnce = 0;

constexpr char kInterruptLine[] = "tarvik-cli: interrupted (SIGINT)\n";
constexpr char kTerminateLine[] = "tarvik-cli: interrupted (SIGTERM)\n";

// Only what is safe in a signal handler: write and _exit.
void writeLine(int number) {
    const char* line = number == SIGTERM ? kTerminateLine : kInterruptLine;
    const size_t size = number == SIGTERM ? sizeof kTerminateLine - 1 : sizeof kInterruptLine - 1;
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line, size);
}

void endNow(int number) {
    writeLine(number);
    ::_exit(128 + number);
}

void caught(int number) {
    received = number;
    if (atOnce > 0) endNow(number);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void install(QObject* owner, std::function<void()> onSignal) {
    // Without the pipe no handler is installed, and both signals keep their default action.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = caught;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a call the signal cuts short returns, so that nothing
    // goes on waiting after it.
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner,
                     [onSignal = std::move(onSignal)] {
                         char bytes[16];
                         // Drains every byte, since several signals may have written before the
                         // notifier fired; the non-blocking read stops the loop once the pipe is
                         // empty.
                         while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
                         }
                         if (received != 0 && onSignal) onSignal();
                     });
}

int signal() {
    return received;
}

void takeAsEnd() {
    received = 0;
}

int exitStatus() {
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    return 128 + received;
}

void tell() {
    if (received != 0) writeLine(received);
}

AtOnce::AtOnce() {
    atOnce = atOnce + 1;
    // A signal that came before the guard, and was not taken as an end, ends the process now.
    if (received != 0) endNow(received);
}

AtOnce::~AtOnce() {
    atOnce = atOnce - 1;
}

}  // namespace Interruption
