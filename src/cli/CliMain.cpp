/*
 * Runs the command-line tool and returns its exit status. Help, version and a bad --unit are
 * answered before any settings or messages are installed. After that, read-only settings and
 * terminal messages are installed into Platform, and the catalogue takes the interface language.
 * The values are then checked, a logger is opened for commands that need one, and the command
 * runs. An interrupt handler shares the Commands::Context with the command, and teardown clears
 * the session and the Platform pointers before the stack objects they point to are destroyed.
 */
#include "cli/CliMain.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "catalogue/Catalogue.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Interruption.h"
#include "cli/LoggerSession.h"
#include "cli/ReadOnlySettings.h"
#include "cli/TerminalMessages.h"
#include "core/ApplicationStatus.h"
#include "core/SystemCodePage.h"
#include "data/LoggerStatus.h"
#include "link/JobRunner.h"
#include "link/LoggerJobs.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"

namespace {

// Writes the text's UTF-8 bytes as they are, with no newline added.
void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

}  // namespace

int runTarvikCli(int argc, char** argv) {
    // A closed pipe on standard output makes a write fail, not the process die.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    // The window's name: the same settings and the same lock folder.
    QCoreApplication::setApplicationName(ApplicationStatus::appName());
    QCoreApplication::setApplicationVersion(ApplicationStatus::releaseVersion());

    QString error;
    const Invocation invocation = CommandLine::parse(QCoreApplication::arguments(), &error);
    if (!error.isEmpty()) {
        TerminalMessages::error(error);
        return exitStatus(ExitCode::Refused);
    }
    if (invocation.has(QStringLiteral("help"))) {
        print(stdout, CommandLine::helpText());
        return exitStatus(ExitCode::Ok);
    }
    if (invocation.has(QStringLiteral("version"))) {
        print(stdout, CommandLine::versionText() + u'\n' + ApplicationStatus::licenceNotice());
        return exitStatus(ExitCode::Ok);
    }
    // Upper-cased so that "c" and "f" are accepted as well; without --unit this is empty and no
    // temperature mode is saved.
    const QString unit = invocation.value(QStringLiteral("unit")).toUpper();
    if (invocation.has(QStringLiteral("unit")) && unit != u'C' && unit != u'F') {
        TerminalMessages::error(QStringLiteral("--unit takes C or F (see tarvik-cli --help)"));
        return exitStatus(ExitCode::Refused);
    }
    if (!SystemCodePage::isAvailable()) {
        TerminalMessages::error(QStringLiteral("no converter for the CP932 code page"));
        return exitStatus(ExitCode::Failed);
    }

    QtSettingsStore stored;
    ReadOnlySettings settings(stored);
    Platform::setSettings(&settings);
    TerminalMessages messages;
    const bool quiet = invocation.has(QStringLiteral("quiet"));
    messages.setQuiet(quiet);
    Platform::setMessages(&messages);
    setCatalogueLanguage(ApplicationStatus::interfaceLanguage());
    // Kept for this run only: the settings are never written.
    if (!unit.isEmpty()) ApplicationStatus::saveTempMode(unit == u'F' ? 1 : 0);

    ApplicationStatus::resetState();
    ApplicationStatus::resetStatusCopies();
    LoggerJobs::registerJobs();

    Commands::Context context{invocation, nullptr, 0, false, false, nullptr, &messages, nullptr};
    context.tempMode = ApplicationStatus::readTempMode();
    context.quiet = quiet;
    // The handler always sets the flag and calls onInterrupt if one is set, but it only interrupts
    // the session while one is open and a signal was caught.
    Interruption::install(&app, [&context] {
        context.interrupted = true;
        if (context.onInterrupt) context.onInterrupt();
        if (context.session && Interruption::signal() != 0) context.session->interrupt();
    });

    // Nothing reaches a logger before every value that can be judged alone.
    ExitCode result = Commands::check(context);
    // Built on every path so that the close() at the end runs whatever happened.
    LoggerSession session;
    const QString& command = invocation.command;
    // A command that needs a logger has the device chosen by --serial and opened here, except
    // list, which opens nothing here.
    if (result == ExitCode::Ok && CommandLine::needsLogger(command) &&
        command != QLatin1String("list")) {
        LoggerSession::Device device;
        result = LoggerSession::choose(invocation.value(QStringLiteral("serial")), &device);
        if (result == ExitCode::Ok) {
            context.session = &session;
            result = session.open(device);
        }
    }
    if (result == ExitCode::Ok) result = Commands::run(context);
    // Interrupted: what the jobs said on the way is no news; one line is.
    const bool interrupted = Interruption::signal() != 0;
    // Held messages are printed only for a failure that was not caused by an interruption.
    if (result != ExitCode::Ok && !interrupted) messages.printHeld();
    // Cleared before close() so that a late interrupt cannot reach a session that is closing.
    context.session = nullptr;
    session.close();
    context.output.reset();
    // Platform would otherwise keep pointers to the messages and settings objects on this stack
    // after return.
    Platform::setMessages(nullptr);
    Platform::setSettings(nullptr);
    // An interruption decides the exit status, whatever the command returned.
    if (interrupted) {
        Interruption::tell();
        return Interruption::exitStatus();
    }
    return exitStatus(result);
}
