#pragma once

#include <functional>

class QObject;

// Ctrl+C (SIGINT) and a termination request (SIGTERM). While the logger's
// jobs run inside the event loop, a signal ends the command in an orderly way:
// the port is closed and a memory whose file was not written is not marked
// downloaded. While the run reads a file or writes into a stream, where it
// may wait on a FIFO without end and has nothing to undo, a signal ends the
// process at once. Either way one line on standard error says so, and the
// exit status is 128 and the signal's number, as shells give a command that
// a signal ended: scripts already tell 130 and 143 from a failure.
namespace Interruption {

// Catches the two signals; `onSignal` runs inside the event loop after one
// came.
void install(QObject* owner, std::function<void()> onSignal);

// The signal that came and was not taken as a command's end; 0 while none.
int signal();
// A command whose end a signal is (an open real-time measurement) takes it:
// the run then ends as if it had not come. A later signal counts again.
void takeAsEnd();

// 128 and the signal's number.
int exitStatus();
// The line that says the command was interrupted, on standard error.
void tell();

// While one lives, a signal ends the process at once, and one that came
// before ends it as the guard is made.
class AtOnce {
  public:
    AtOnce();
    ~AtOnce();
    AtOnce(const AtOnce&) = delete;
    AtOnce& operator=(const AtOnce&) = delete;
};

}  // namespace Interruption
