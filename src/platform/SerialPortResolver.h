#pragma once

#include <QString>

// The one place where a COM port number becomes a device path. Paths registered
// for a number (a detected USB bridge, a simulated logger) win; otherwise COM n
// is /dev/ttyUSB{n-1}, the numbering of the ftdi_sio driver.
class SerialPortResolver {
  public:
    static QString devicePath(int comNumber);
    static void registerPath(int comNumber, const QString& path);
    static void unregisterPath(int comNumber);
    static void clearRegistrations();
};
