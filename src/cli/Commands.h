#pragma once

#include <functional>
#include <memory>

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"

class LoggerSession;
class OutputTarget;
class TerminalMessages;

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
    // The run's messages, which also carry the warnings about a result.
    TerminalMessages* messages = nullptr;
    // The file -o names, made ready by check().
    std::shared_ptr<OutputTarget> output;
};

// Looks at what can be judged before the logger is touched: every option
// value that does not depend on the model, the file read and the file -o
// names (a stream is opened). Ok when the command may go on.
ExitCode check(Context& context);

// Runs `context.invocation.command` (parsed, known, checked); the session has
// opened the logger when the command needs one.
ExitCode run(Context& context);

// list needs no opened session: it opens each logger in turn.
ExitCode listLoggers(Context& context);

}  // namespace Commands
