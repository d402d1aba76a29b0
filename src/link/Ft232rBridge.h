#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/FtdiDriver.h"

// The FT232R bridge operations that logger detection uses, on the installed
// FTDI driver. Their results are used as they come: a failing call leaves an
// empty string or port 0, and nothing reports it. Only the CBUS write says
// what became of it.
namespace Ft232rBridge {

// Number of attached FTDI devices (low 16 bits of the driver's count).
int deviceCount();
// Serial number and description of device `index`, in text, without NULs.
QString deviceSerialNumber(std::int16_t index);
QString deviceDescription(std::int16_t index);
// Virtual COM port of device `index`: 0 when unknown, -1 when none assigned.
std::int32_t deviceComPort(std::int16_t index);
// The file of device `index` itself, on which its lock is taken; empty when
// unknown.
QString deviceNode(std::int16_t index);
// Drives CBUS0..3 of device `index` as outputs at the levels b0..b3 (lowest
// bit of each); refused when that device's serial number is no longer
// `serialNumber`, the one seen when it was found.
CbusResult setCbusBits(std::int16_t index, const QString& serialNumber, int b0, int b1, int b2,
                       int b3);

// The CBUS bit-bang mask for the levels b0..b3: outputs in the upper nibble.
std::uint8_t cbusMask(int b0, int b1, int b2, int b3);
// The driver's bytes (system code page) as text, every NUL character removed.
QString stripNulls(const QByteArray& driverText);

}  // namespace Ft232rBridge
