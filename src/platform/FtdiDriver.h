#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <cstdint>

// What became of a CBUS write.
enum class CbusResult {
    Written,       // the bridge took the mask (pins its EEPROM keeps for other uses aside)
    Failed,        // no device at that index, or it could not be reached
    OtherDevice,   // the device at that index is not the one expected: nothing written
    NoPermission,  // the host denies this user the bridge's device node
};

// The few operations of the FTDI USB-serial bridge driver that logger
// detection needs. Devices are addressed by their position in the driver's
// device list, which may change between calls when devices come and go.
// Failures never throw: strings come back empty, the port as 0.
class FtdiDriver {
  public:
    virtual ~FtdiDriver() = default;

    // Number of attached FTDI devices.
    virtual std::uint32_t deviceCount() = 0;
    // USB serial number and description of device `index`, as the driver's
    // bytes in the system code page; may hold NUL characters.
    virtual QByteArray deviceSerialNumber(int index) = 0;
    virtual QByteArray deviceDescription(int index) = 0;
    // Virtual COM port number of device `index`: 0 when the device cannot be
    // queried, -1 when the driver assigns it no port.
    virtual std::int32_t deviceComPort(int index) = 0;
    // The file that stands for device `index` itself (not its serial port),
    // the same for every process on the machine; empty when the device
    // cannot be queried.
    virtual QString deviceNode(int index) = 0;
    // CBUS bit-bang write: the upper four bits of `mask` select outputs among
    // CBUS0..3, the lower four bits are their levels. Refused unless the
    // serial number of device `index` is `serialNumber` (as deviceSerialNumber
    // gives it): the list may have changed since the caller read it, and
    // waking another device would be wrong.
    virtual CbusResult setCbusBits(int index, std::uint8_t mask,
                                   const QByteArray& serialNumber) = 0;

  protected:
    // The driver hands strings over in the system code page.
    static QByteArray toSystemCodePage(const QString& text) {
        QStringEncoder encoder("CP932");
        if (!encoder.isValid()) return text.toLatin1();
        return encoder.encode(text);
    }
};
