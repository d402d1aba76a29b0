#pragma once

#include <QString>
#include <cstdint>

#include "platform/FtdiDriver.h"

// One FT232R as the host sees it, with what a CBUS write needs to reach it.
struct CbusTarget {
    QString serialNumber;   // USB serial number; empty when the device has none
    int busNumber = 0;      // USB bus and device address: the libusb identity
    int deviceAddress = 0;  // of exactly this bridge, whatever else is attached
    QString usbNodePath;    // /dev/bus/usb/BBB/DDD
    QString gpioChipPath;   // /dev/gpiochipN of the bridge's serial driver; may be empty
};

// Writes a CBUS bit-bang mask (upper nibble: outputs, lower nibble: levels) to
// one bridge.
class CbusWriter {
  public:
    virtual ~CbusWriter() = default;
    virtual CbusResult write(const CbusTarget& target, std::uint8_t mask) = 0;
};
