#pragma once

#include <QString>

class SettingsStore;
class TickClock;
class MessageBoxes;
class ShellOpen;
class SingleInstance;
class FileDialogs;
class SerialPort;
class FtdiDriver;
class Printer;
class DeviceLocks;

// The one way to reach each host service. Start-up installs the host bindings
// (HostBindings.h); tests install doubles. A service set here is not owned by
// the registry.
namespace Platform {

SettingsStore& settings();
TickClock& clock();
MessageBoxes& messages();
ShellOpen& shell();
SingleInstance& singleInstance();
FileDialogs& fileDialogs();
SerialPort& serialPort();
// The FTDI bridge driver: the simulated USB bus when TARVIK_SIM_BUS names one,
// else the Linux one; installed on first use when none was set.
FtdiDriver& ftdi();
// The locks that keep two processes off one logger; locks on the loggers'
// device files when none was set.
DeviceLocks& deviceLocks();
// The application's current printer; the choice made on it lasts for the run.
Printer& printer();

// Waits inside the event loop until the tick counter has advanced by at least
// `ms`: events are handled as they come (at least one round of them), and the
// thread sleeps in between. Timers and user input run inside the wait.
void waitProcessingEvents(int ms);

void setSettings(SettingsStore* s);
void setClock(TickClock* c);
void setMessages(MessageBoxes* m);
void setShell(ShellOpen* s);
void setSingleInstance(SingleInstance* s);
void setFileDialogs(FileDialogs* d);
void setSerialPort(SerialPort* p);
void setFtdi(FtdiDriver* d);
void setPrinter(Printer* p);
void setDeviceLocks(DeviceLocks* l);

}  // namespace Platform
