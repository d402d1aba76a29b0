#pragma once

// Watches the USB bus for a logger, wakes it and finds the serial port on
// which it answers; notices when it goes away. Runs on the UI thread from the
// main window's connection timer.
namespace LoggerConnection {

// One step of connection supervision; called every 100 ms.
void SuperviseConnection();

}  // namespace LoggerConnection
