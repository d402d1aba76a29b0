#pragma once

// Watches the USB bus for a logger, wakes it and finds the serial port on
// which it answers; notices when it goes away. Runs on the UI thread from the
// main window's connection timer.
namespace LoggerConnection {

// One step of connection supervision; called every 100 ms. A step that comes
// while the previous one is still inside its waits returns at once.
void superviseConnection();

// 0: no FTDI device attached, or the logger in `connectedDevice` is no
// longer among those attached; 1: devices attached but no new logger (or the
// known logger is still attached, or the lock of the only one cannot be had:
// another program holds it, or its device's file cannot be opened, of which
// the user is told once); 2: a logger was found, its lock taken, and stored
// in `connectedDevice`.
int scanForLogger();

void onLoggerConnected();
void onLoggerDisconnected();

// Wakes the logger: all four CBUS pins high, then low. Only the device whose
// serial number the scan saw is written to; when the host denies access to its
// bridge, the user is told so once per connection.
void pulseCbusPins();

// Job 0: the port check, then up to three rounds of pulse and port search.
void buildConnect();
// Job 1: "00" on `portNumber`, and its completion, which moves the search on.
void buildIdentify();
void identifyFinished();

// The bridge of the logger being connected refused this user its CBUS pins.
bool bridgeAccessDenied();

// The command line's connection of the device in `connectedDevice`: a logger
// already awake on its reported port is read at once (`Job::Probe`); a
// silent one is woken and searched for as the window does (`Job::Connect`).
void connectProbingFirst();
void buildProbe();
void probeFinished();

// Puts the supervision back to its start-up state (tests).
void resetState();

}  // namespace LoggerConnection
