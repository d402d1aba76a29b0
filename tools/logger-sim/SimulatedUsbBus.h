#pragma once

#include <QList>
#include <QString>

// The simulated USB bus shared with the application's FTDI layer: a folder in
// which every attached FTDI device is one file "<name>.dev" of UTF-8
// "key=value" lines (serial, description, com, path). Plugging a device makes
// its file appear (written atomically), unplugging removes it. The
// application appends one line "mask=0xFF" per CBUS write to "<name>.cbus".
class SimulatedUsbBus {
  public:
    struct Device {
        QString serial;       // USB serial number; a logger's contains "KTW"
        QString description;  // USB description, e.g. "Tarvik QM630-TH"
        int com = 0;          // COM number the driver reports; 0 or -1 for none
        QString path;         // device path of the serial port
    };

    // The folder named by TARVIK_SIM_BUS, empty when the variable is not set.
    static QString folderFromEnvironment();

    static QString deviceFile(const QString& folder, const QString& name);
    static QString cbusFile(const QString& folder, const QString& name);

    // Writes "<name>.dev" atomically (temporary file, then rename).
    static bool plug(const QString& folder, const QString& name, const Device& device);
    static bool unplug(const QString& folder, const QString& name);
    static bool isPlugged(const QString& folder, const QString& name);
    // Reads a device file back; false when it is missing.
    static bool read(const QString& folder, const QString& name, Device* device);

    // The CBUS masks written so far, in order (lines that do not parse are skipped).
    static QList<int> cbusWrites(const QString& folder, const QString& name);
};
