#pragma once

#include <functional>

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"

class LoggerSession;

// The commands of the command line, each with the rules the window keeps.
namespace Commands {

struct Context {
    const Invocation& invocation;
    // The session of the logger the command works on; null for convert.
    LoggerSession* session = nullptr;
    // 0 Celsius, 1 Fahrenheit, as the run reads it.
    int tempMode = 0;
    bool quiet = false;
    // Set by Ctrl+C or a termination request, which also runs `onInterrupt`
    // when a command has set it.
    bool interrupted = false;
    std::function<void()> onInterrupt;
};

// Runs `context.invocation.command` (parsed, known); the session has opened
// the logger when the command needs one.
ExitCode run(Context& context);

// list needs no opened session: it opens each logger in turn.
ExitCode listLoggers(Context& context);

}  // namespace Commands
