#pragma once

#include "app/Wiring.h"
#include "link/JobRunner.h"
#include "link/LoggerConnection.h"
#include "platform/Platform.h"
#include "platform/SerialPortResolver.h"

// The application's link as start-up leaves it, over a logger on the
// simulated USB bus: the bus's FTDI driver, the real serial binding, fresh
// job and connection state and every job registered.
inline void installSimulatedBus(FtdiDriver& ftdi, SerialPort& port) {
    SerialPortResolver::clearRegistrations();
    Platform::setFtdi(&ftdi);
    Platform::setSerialPort(&port);
    JobRunner::resetState();
    LoggerConnection::resetState();
    Wiring::registerJobs();
}

// Undoes installSimulatedBus once the windows and the simulator are gone.
inline void removeSimulatedBus() {
    Platform::setSerialPort(nullptr);
    Platform::setFtdi(nullptr);
    SerialPortResolver::clearRegistrations();
}
