#pragma once

#include <QString>
#include <cstdint>

// One FT232R as the host sees it, with what a CBUS write needs to reach it.
struct CbusTarget {
    QString serialNumber;       // USB serial number; empty when the device has none
    int indexAmongBridges = 0;  // position among attached FT232R bridges
    QString gpioChipPath;       // /dev/gpiochipN of the bridge's serial driver; may be empty
};

// Writes a CBUS bit-bang mask (upper nibble: outputs, lower nibble: levels) to
// one bridge. Returns false when the bridge could not be reached.
class CbusWriter {
public:
    virtual ~CbusWriter() = default;
    virtual bool write(const CbusTarget& target, std::uint8_t mask) = 0;
};
