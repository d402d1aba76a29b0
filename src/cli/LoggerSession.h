#pragma once

#include <QList>
#include <QString>

#include "cli/ExitCode.h"
#include "link/JobCommands.h"

// One logger for one command-line run: found on the bus, locked against
// every other program, woken and connected as the window connects it, and
// its jobs run to their end inside the event loop.
class LoggerSession {
  public:
    struct Device {
        QString serial;
        QString description;
        int index = 0;
        int com = 0;
        QString path;
        // The file of the USB device, on which its lock is taken.
        QString node;
    };

    // Every logger on the bus, in the driver's order.
    static QList<Device> attachedLoggers();

    // The logger `serial` names, or the only one when `serial` is empty; the
    // failure told otherwise.
    static ExitCode choose(const QString& serial, Device* chosen);

    ~LoggerSession();

    // Takes the logger's lock, wakes it, finds its port and reads its status.
    ExitCode open(const Device& device);
    // Runs `job` and every job its completion starts, to the end; what the
    // last failure of them was, Ok when none failed.
    ExitCode run(Job job);
    // Waits inside the event loop until no job is under way.
    void waitIdle();
    const Device& device() const { return device_; }
    // The end of the run as the last job left it.
    ExitCode outcome() const;

    // Ends the waits at once (Ctrl+C).
    void interrupt();
    bool interrupted() const { return interrupted_; }

    // Lets go of the logger so that another can be opened (list).
    void close();

  private:
    Device device_;
    bool locked_ = false;
    bool interrupted_ = false;
};
