#pragma once

#include "platform/CbusWriter.h"

// CBUS writes through libftdi, for bridges whose serial driver offers no GPIO
// chip. The kernel driver is detached for the moment of the write and attached
// again when the device is closed.
class LibFtdiCbusWriter : public CbusWriter {
public:
    bool write(const CbusTarget& target, std::uint8_t mask) override;
};
