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
};

JobState& state() {
    static JobState s;
    return s;
}

void RunCompletion(Job job) {
    const auto it = registry().completions.find(job);
    if (it != registry().completions.end() && it->second) it->second();
}

// The end of a job the user stopped: the logger answered every command it
// was sent and waits for the next, so it is no failure; what was collected
// is left to the job's own handler.
void JobStopped() {
    const std::shared_ptr<JobCommands> list = CommandList();
    if (list) {
        const auto it = registry().stopped.find(list->job);
        if (it != registry().stopped.end() && it->second) it->second();
    }
    if (Transport().NumberOfRemainder() == 0) emit ApplicationStatus::Events().PanelEnabled(true);
}

// What is left of a failed job once the busy state has ended.
void ReleaseFailedJob() {
    Transport().ComEntryReset();
    // A logger whose status was never read on this connection would leave the
    // panel with nothing to show and no way to read again; what the
    // identification found stands in until a read succeeds.
    if (ApplicationStatus::LoggerConnected == 1 && !ApplicationStatus::HasCurrentStatus()) {
        const std::optional<LoggerStatus> model = ApplicationStatus::ModelStatus();
        ApplicationStatus::SetCurrentStatus(model ? *model : LoggerStatus());
    }
    emit ApplicationStatus::Events().RealEnd();
}

// The end of the failed job of `list`, with its message when it has one. A
// download's progress window stays above the main window and would hide the
// box and its button, so that the application looked hung: the busy state
// ends before the box is shown. While the box was open the application went
// on: a logger put back may have been found and its search begun. That job
// owns the transport and the port now, and nothing of the failed one is left.
void FailJob(const std::shared_ptr<JobCommands>& list, const QString& message) {
    emit ApplicationStatus::Events().EndBusy();
    if (!message.isEmpty()) Platform::messages().show(message, MessageButtons::Ok);
    if (CommandList() == list) ReleaseFailedJob();
}

}  // namespace

SerialTransport& Transport() {
    QPointer<SerialTransport>& t = transportInstance();
    if (!t) {
        t = new SerialTransport(QCoreApplication::instance());
        t->onJobFinished = JobFinished;
        t->onRunStopped = JobStopped;
    }
    return *t;
}

std::shared_ptr<JobCommands>& CommandList() {
    return state().list;
}

int& EchoFailures() {
    return state().echoFailures;
}

bool UnansweredSinceLastJob() {
    return state().unanswered;
}

void RegisterBuilder(Job job, JobBuilder builder) {
    registry().builders[job] = std::move(builder);
}

void RegisterCompletion(Job job, JobCompletion completion) {
    registry().completions[job] = std::move(completion);
}

void RegisterStopped(Job job, JobCompletion stopped) {
    registry().stopped[job] = std::move(stopped);
}

void RegisterDecoder(const QString& code, ResponseDecoder decoder) {
    registry().decoders.insert(code, std::move(decoder));
}

bool RunJob(Job job) {
    const auto it = registry().builders.find(job);
    if (it == registry().builders.end() || !it->second) return false;
    const JobBuilder builder = it->second;
    emit ApplicationStatus::Events().PanelEnabled(false);
    CommandList() = std::make_shared<JobCommands>();
    CommandList()->job = job;
    builder();
    return true;
}

void JobFinished() {
    // Held here: a completion that starts a job replaces `CommandList`.
    const std::shared_ptr<JobCommands> list = CommandList();
    if (list) {
        const Job job = list->job;
        int failed = -1;
        if (job != Job::Identify) {
            for (int i = 0; i <= list->Count(); ++i) {
                if (IsTransportFailure(list->Items(i).InCommand_STR)) {
                    failed = i;
                    break;
                }
            }
        }
        if (job == Job::Identify) {
            RunCompletion(job);
        } else if (failed >= 0) {
            state().unanswered = true;
            const JobCommand& item = list->Items(failed);
            // A real-time read that fails after the measurement was stopped
            // has nobody left to tell.
            const bool realTimeRead = item.OutComNumber == QLatin1String("31") ||
                                      item.OutComNumber == QLatin1String("32");
            const bool told = !realTimeRead || ApplicationStatus::RealTimeStatus() != 0;
            FailJob(list, told ? FailureMessage(item.InCommand_STR) : QString());
        } else if (VerifyEchoes(*list)) {
            EchoFailures() = 0;
            state().unanswered = false;
            RunCompletion(job);
        } else {
            EchoFailures() += 1;
            if (EchoFailures() < 3) {
                RunJob(job);
            } else {
                EchoFailures() = 0;
                FailJob(list, Langage().LANG_0123());
            }
        }
    }
    if (Transport().NumberOfRemainder() == 0) emit ApplicationStatus::Events().PanelEnabled(true);
}

void EndJob() {
    emit ApplicationStatus::Events().EndBusy();
    ReleaseFailedJob();
}

bool AbandonJob(Job job) {
    const std::shared_ptr<JobCommands>& list = CommandList();
    if (!list || list->job != job || !Transport().IsRunning()) return false;
    Transport().ComEntryReset();
    emit ApplicationStatus::Events().PanelEnabled(true);
    return true;
}

bool StopJob(Job job) {
    const std::shared_ptr<JobCommands>& list = CommandList();
    if (!list || list->job != job || !Transport().IsRunning()) return false;
    const auto it = registry().stopped.find(job);
    if (it == registry().stopped.end() || !it->second) return false;
    Transport().StopAfterCurrent();
    return true;
}

QString BuildFrame(const QString& code, const QString& parameter) {
    return code + u' ' + parameter + u'\r';
}

void AddCommand(const QString& code, const QString& parameter) {
    CommandList()->Add_OutCommand(code, BuildFrame(code, parameter), QString());
}

void ConfigurePortAndStart() {
    Transport().Port_Setting(ApplicationStatus::PortNumber);
    Transport().ComStart(CommandList());
}

QString ResponsePayload(const QString& response) {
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

bool DecodeResponse(const QString& code, const QString& response) {
    const auto it = registry().decoders.constFind(code);
    if (it == registry().decoders.constEnd() || !*it) return false;
    return (*it)(ResponsePayload(response));
}

QString FailureMessage(const QString& response) {
    if (response.contains(QLatin1String("TimeOut")))
        return response + QStringLiteral("\r\n") + Langage().LANG_0131();
    if (response.contains(QLatin1String("ComPortError")))
        return response + QStringLiteral("\r\n") + Langage().LANG_0132();
    return response;
}

bool IsTransportFailure(const QString& response) {
    return response.contains(QLatin1String("TimeOut")) ||
           response.contains(QLatin1String("ComPortError"));
}

bool VerifyEchoes(const JobCommands& list) {
    for (int i = 0; i <= list.Count(); ++i) {
        const JobCommand& item = list.Items(i);
        if (!item.InCommand_STR.contains(item.OutComNumber + u' ') &&
            !item.InCommand_STR.contains(item.OutComNumber + u'\r'))
            return false;
    }
    return true;
}

void ResetState() {
    delete transportInstance().data();
    transportInstance() = nullptr;
    state() = JobState{};
}

}  // namespace JobRunner
