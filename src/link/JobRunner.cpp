#include "link/JobRunner.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <map>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/LoggerStatus.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"

namespace JobRunner {

namespace {

struct Registry {
    std::map<Job, JobBuilder> builders;
    std::map<Job, JobCompletion> completions;
    std::map<Job, JobCompletion> stopped;
    QHash<QString, ResponseDecoder> decoders;
};

Registry& registry() {
    static Registry r;
    return r;
}

QPointer<SerialTransport>& transportInstance() {
    static QPointer<SerialTransport> transport;
    return transport;
}

struct JobState {
    std::shared_ptr<JobCommands> list;
    int echoFailures = 0;
    bool unanswered = false;
    Failure failure = Failure::None;
    // Builders and completions on the stack.
    int depth = 0;
};

JobState& state() {
    static JobState s;
    return s;
}

struct Depth {
    Depth() { ++state().depth; }
    ~Depth() { --state().depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
};

void runCompletion(Job job) {
    const auto it = registry().completions.find(job);
    if (it != registry().completions.end() && it->second) it->second();
}

// The end of a job the user stopped: the logger answered every command it
// was sent and waits for the next, so it is no failure; what was collected
// is left to the job's own handler.
void jobStopped() {
    const std::shared_ptr<JobCommands> list = commandList();
    if (list) {
        const auto it = registry().stopped.find(list->job);
        if (it != registry().stopped.end() && it->second) it->second();
    }
    if (transport().numberOfRemainder() == 0) emit ApplicationStatus::events().panelEnabled(true);
}

// What is left of a failed job once the busy state has ended.
void releaseFailedJob() {
    transport().comEntryReset();
    // A logger whose status was never read on this connection would leave the
    // panel with nothing to show and no way to read again; what the
    // identification found stands in until a read succeeds.
    if (ApplicationStatus::loggerConnected == 1 && !ApplicationStatus::hasCurrentStatus()) {
        const std::optional<LoggerStatus> model = ApplicationStatus::modelStatus();
        ApplicationStatus::setCurrentStatus(model ? *model : LoggerStatus());
    }
    emit ApplicationStatus::events().realEnd();
}

// The end of the failed job of `list`, with its message when it has one. A
// download's progress window stays above the main window and would hide the
// box and its button, so that the application looked hung: the busy state
// ends before the box is shown. While the box was open the application went
// on: a logger put back may have been found and its search begun. That job
// owns the transport and the port now, and nothing of the failed one is left.
void failJob(const std::shared_ptr<JobCommands>& list, const QString& message) {
    emit ApplicationStatus::events().endBusy();
    if (!message.isEmpty()) Platform::messages().show(message, MessageButtons::Ok);
    if (commandList() == list) releaseFailedJob();
}

}  // namespace

SerialTransport& transport() {
    QPointer<SerialTransport>& t = transportInstance();
    if (!t) {
        t = new SerialTransport(QCoreApplication::instance());
        t->onJobFinished = jobFinished;
        t->onRunStopped = jobStopped;
    }
    return *t;
}

std::shared_ptr<JobCommands>& commandList() {
    return state().list;
}

int& echoFailures() {
    return state().echoFailures;
}

bool unansweredSinceLastJob() {
    return state().unanswered;
}

void registerBuilder(Job job, JobBuilder builder) {
    registry().builders[job] = std::move(builder);
}

void registerCompletion(Job job, JobCompletion completion) {
    registry().completions[job] = std::move(completion);
}

void registerStopped(Job job, JobCompletion stopped) {
    registry().stopped[job] = std::move(stopped);
}

void registerDecoder(const QString& code, ResponseDecoder decoder) {
    registry().decoders.insert(code, std::move(decoder));
}

bool runJob(Job job) {
    const auto it = registry().builders.find(job);
    if (it == registry().builders.end() || !it->second) return false;
    const JobBuilder builder = it->second;
    const Depth depth;
    emit ApplicationStatus::events().panelEnabled(false);
    commandList() = std::make_shared<JobCommands>();
    commandList()->job = job;
    builder();
    return true;
}

void jobFinished() {
    const Depth depth;
    // Held here: a completion that starts a job replaces `commandList`.
    const std::shared_ptr<JobCommands> list = commandList();
    if (list) {
        const Job job = list->job;
        // These judge whatever came back themselves: silence on one port
        // only moves the search on.
        const bool judgedByCompletion = job == Job::Identify || job == Job::Probe;
        int failed = -1;
        if (!judgedByCompletion) {
            for (int i = 0; i <= list->lastIndex(); ++i) {
                if (isTransportFailure(list->items(i).inCommandStr)) {
                    failed = i;
                    break;
                }
            }
        }
        if (judgedByCompletion) {
            runCompletion(job);
        } else if (failed >= 0) {
            state().unanswered = true;
            const JobCommand& item = list->items(failed);
            state().failure = transportFailure(item.inCommandStr);
            // A real-time read that fails after the measurement was stopped
            // has nobody left to tell.
            const bool realTimeRead = item.outComNumber == QLatin1String("31") ||
                                      item.outComNumber == QLatin1String("32");
            const bool told = !realTimeRead || ApplicationStatus::realTimeStatus() != 0;
            failJob(list, told ? failureMessage(item.inCommandStr) : QString());
        } else if (verifyEchoes(*list)) {
            echoFailures() = 0;
            state().unanswered = false;
            state().failure = Failure::None;
            runCompletion(job);
        } else {
            echoFailures() += 1;
            if (echoFailures() < 3) {
                runJob(job);
            } else {
                echoFailures() = 0;
                state().failure = Failure::NoEcho;
                failJob(list, catalogue().LANG_0123());
            }
        }
    }
    if (transport().numberOfRemainder() == 0) emit ApplicationStatus::events().panelEnabled(true);
}

void endJob() {
    emit ApplicationStatus::events().endBusy();
    releaseFailedJob();
}

bool abandonJob(Job job) {
    const std::shared_ptr<JobCommands>& list = commandList();
    if (!list || list->job != job || !transport().isRunning()) return false;
    transport().comEntryReset();
    emit ApplicationStatus::events().panelEnabled(true);
    return true;
}

bool stopJob(Job job) {
    const std::shared_ptr<JobCommands>& list = commandList();
    if (!list || list->job != job || !transport().isRunning()) return false;
    const auto it = registry().stopped.find(job);
    if (it == registry().stopped.end() || !it->second) return false;
    transport().stopAfterCurrent();
    return true;
}

QString buildFrame(const QString& code, const QString& parameter) {
    return code + u' ' + parameter + u'\r';
}

void addCommand(const QString& code, const QString& parameter) {
    commandList()->addOutCommand(code, buildFrame(code, parameter), QString());
}

void configurePortAndStart() {
    transport().portSetting(ApplicationStatus::portNumber);
    transport().comStart(commandList());
}

QString responsePayload(const QString& response) {
    qsizetype begin = 0;
    qsizetype end = response.size();
    while (begin < end && response.at(begin) == u' ') ++begin;
    while (end > begin && response.at(end - 1) == u' ') --end;
    const QString trimmed = response.mid(begin, end - begin);
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank < 0) return trimmed;
    const qsizetype next = trimmed.indexOf(u' ', blank + 1);
    return next < 0 ? trimmed.mid(blank + 1) : trimmed.mid(blank + 1, next - blank - 1);
}

bool decodeResponse(const QString& code, const QString& response) {
    const auto it = registry().decoders.constFind(code);
    if (it == registry().decoders.constEnd() || !*it) return false;
    return (*it)(responsePayload(response));
}

Failure transportFailure(const QString& response) {
    if (response.contains(QLatin1String("TimeOut"))) return Failure::TimeOut;
    if (response.contains(QLatin1String("ComPortError"))) return Failure::PortError;
    return Failure::None;
}

QString failureMessage(const QString& response) {
    switch (transportFailure(response)) {
        case Failure::TimeOut:
            return response + QStringLiteral("\r\n") + catalogue().LANG_0131();
        case Failure::PortError:
            return response + QStringLiteral("\r\n") + catalogue().LANG_0132();
        default:
            return response;
    }
}

bool isTransportFailure(const QString& response) {
    return transportFailure(response) != Failure::None;
}

bool verifyEchoes(const JobCommands& list) {
    for (int i = 0; i <= list.lastIndex(); ++i) {
        const JobCommand& item = list.items(i);
        if (!item.inCommandStr.contains(item.outComNumber + u' ') &&
            !item.inCommandStr.contains(item.outComNumber + u'\r'))
            return false;
    }
    return true;
}

Failure lastFailure() {
    return state().failure;
}

bool isBusy() {
    return state().depth > 0 || (transportInstance() && transportInstance()->isRunning());
}

void resetState() {
    delete transportInstance().data();
    transportInstance() = nullptr;
    const int depth = state().depth;
    state() = JobState{};
    state().depth = depth;
}

}  // namespace JobRunner
