#include "cli/CliMain.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "catalogue/Catalogue.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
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

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Ctrl+C and a termination request end the run in an orderly way: a
// real-time measurement still writes its file, a download leaves the
// logger's memory as it was.
void watchSignals(QObject* owner, Commands::Context& context) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [&context] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        context.interrupted = true;
        if (context.onInterrupt) context.onInterrupt();
        if (context.session) context.session->interrupt();
    });
}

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

    Commands::Context context{invocation, nullptr, 0, false, false, nullptr};
    context.tempMode = ApplicationStatus::readTempMode();
    context.quiet = quiet;
    watchSignals(&app, context);

    ExitCode result = ExitCode::Ok;
    LoggerSession session;
    const QString& command = invocation.command;
    if (CommandLine::needsLogger(command) && command != QLatin1String("list")) {
        LoggerSession::Device device;
        result = LoggerSession::choose(invocation.value(QStringLiteral("serial")), &device);
        if (result == ExitCode::Ok) {
            context.session = &session;
            result = session.open(device);
        }
    }
    if (result == ExitCode::Ok) result = Commands::run(context);
    if (result != ExitCode::Ok) messages.printHeld();
    context.session = nullptr;
    session.close();
    Platform::setMessages(nullptr);
    Platform::setSettings(nullptr);
    return exitStatus(result);
}
