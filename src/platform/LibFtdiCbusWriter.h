#pragma once

#include "platform/CbusWriter.h"

// CBUS writes through libftdi, for bridges whose serial driver offers no GPIO
// chip. The bridge is opened by its USB bus and address, so no other FT232R
// is opened on the way. The kernel driver is detached for the moment of the
// write and attached again when the device is closed, which removes the
// bridge's tty and creates it anew.
class LibFtdiCbusWriter : public CbusWriter {
  public:
    CbusResult write(const CbusTarget& target, std::uint8_t mask) override;
};
