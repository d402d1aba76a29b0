#pragma once

#include <QString>

#include "platform/FtdiDriver.h"

// The FTDI driver over a simulated USB bus: a folder in which each attached
// device is a file <name>.dev of UTF-8 key=value lines (serial=, description=,
// com=, path= the serial device behind the COM number), listed by file name.
// Each COM number handed out is registered with the serial port resolver
// together with its path. CBUS writes are appended as lines "mask=0xFF" to <name>.cbus beside it.
// The device file stands for the device itself: its lock is taken on it.
class SimulatedFtdiDriver : public FtdiDriver {
  public:
    explicit SimulatedFtdiDriver(QString busDir);

    const QString& busDir() const { return busDir_; }

    std::uint32_t deviceCount() override;
    QByteArray deviceSerialNumber(int index) override;
    QByteArray deviceDescription(int index) override;
    std::int32_t deviceComPort(int index) override;
    QString deviceNode(int index) override;
    CbusResult setCbusBits(int index, std::uint8_t mask, const QByteArray& serialNumber) override;

    // The environment variable that names the bus folder.
    static constexpr const char* kBusVariable = "TARVIK_SIM_BUS";

    struct Device {
        QString name;
        QString serial;
        QString description;
        bool hasCom = false;
        int com = 0;
        QString path;
    };
    // The fields of the device file `name`.dev whose bytes are `file`.
    static Device readDevice(const QString& name, const QByteArray& file);

  private:
    QStringList deviceFiles() const;
    bool deviceAt(int index, Device& out) const;

    QString busDir_;
};
