#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "link/JobCommands.h"

class SerialTransport;

// Every exchange with the logger is a numbered job: a builder fills
// `commandList` and starts the transport, and when the transport is done,
// `jobFinished` checks the responses and runs the job's completion. Builders,
// completions and response decoders live in tables keyed by job number and
// command code that start-up fills (Wiring.cpp); nothing registers itself.
namespace JobRunner {

using JobBuilder = std::function<void()>;
using JobCompletion = std::function<void()>;
// Takes the payload of a response; false when it does not decode.
using ResponseDecoder = std::function<bool(const QString& payload)>;

// The one transport of the run, created on first use as a child of the
// application object.
SerialTransport& transport();

// The command list of the job last started; null before the first job.
std::shared_ptr<JobCommands>& commandList();
// Missing echoes in a row.
int& echoFailures();
// The last job ended without an answer (time-out or port error) and none has
// been answered since: the logger may have been pulled out and put back
// unnoticed, asleep again, perhaps on another port.
bool unansweredSinceLastJob();

// A builder appends the job's commands to `commandList` and starts the
// transport. A completion runs once every response echoed its code (`Job::Identify`'s
// completion runs whatever came back). Registering again replaces.
void registerBuilder(Job job, JobBuilder builder);
void registerCompletion(Job job, JobCompletion completion);
void registerDecoder(const QString& code, ResponseDecoder decoder);
// What runs instead of the completion when the user stops job `job` midway
// (stopJob).
void registerStopped(Job job, JobCompletion stopped);

// Starts job `job`; false (and nothing happens) for a job nobody builds.
bool runJob(Job job);
// Called by the transport once per run.
void jobFinished();
// The common end of a failed job.
void endJob();
// Drops job `job` while it is under way, as if it had never been sent: its
// answers are not waited for, nothing counts as failed or unanswered, no busy
// state ends, and the panel reacts again. False when that job is not running.
bool abandonJob(Job job);
// Stops job `job` at the user's request once the command under way has its
// answer: no further command goes out, the completion does not run, the
// job's stopped handler does, and the panel reacts again. False when that
// job is not running or nobody handles its stop.
bool stopJob(Job job);

// Command text: code, a blank, the parameter and a carriage return.
QString buildFrame(const QString& code, const QString& parameter);
// Appends a command to `commandList`.
void addCommand(const QString& code, const QString& parameter = QString());
// `portSetting(portNumber)` and `comStart(commandList)`.
void configurePortAndStart();

// The payload: the text after the first blank up to the next blank, ends
// trimmed of blanks first; the whole text when it has no blank.
QString responsePayload(const QString& response);
// Routes the payload of `response` to the decoder of `code`; false when the
// code has no decoder or the payload does not decode.
bool decodeResponse(const QString& code, const QString& response);
// How the last job that ended went: answered with every echo, or failed as
// the transport or the echoes said.
enum class Failure { None, TimeOut, PortError, NoEcho };
// The transport's failure that `response` stands for ("TimeOut",
// "ComPortError"); None for an answer.
Failure transportFailure(const QString& response);
bool isTransportFailure(const QString& response);
// The message of a transport failure: its word first ("TimeOut",
// "ComPortError"), as users quote it, then a line saying what happened and
// what to check.
QString failureMessage(const QString& response);
// Every response carries its command code followed by a blank or a carriage return.
bool verifyEchoes(const JobCommands& list);

Failure lastFailure();
// A job is under way: the transport runs, or a builder or a completion
// (with any wait inside it) has not returned yet.
bool isBusy();

// Forgets the transport, the list and the echo count (tests). Registrations stay.
void resetState();

}  // namespace JobRunner
