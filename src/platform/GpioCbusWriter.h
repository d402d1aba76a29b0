#pragma once

#include <QByteArray>
#include <QString>
#include <map>

#include "platform/CbusWriter.h"

// CBUS writes through the GPIO chip that the kernel's FTDI serial driver
// registers for an FT232R whose CBUS pins are set to I/O mode. Each write
// opens the chip, requests the lines together in one request and releases
// them again: the driver keeps the levels, and no line is left requested when
// the bridge is unplugged.
class GpioCbusWriter : public CbusWriter {
  public:
    CbusResult write(const CbusTarget& target, std::uint8_t mask) override;

    // The label under which the FTDI serial driver registers its CBUS lines.
    static constexpr char kChipLabel[] = "ftdi-cbus";

    // The line said on standard error when the pins in `refused` (a bit set
    // of CBUS0 to CBUS3) could not be driven.
    static QByteArray refusedMessage(const CbusTarget& target, unsigned refused);

  private:
    void reportRefused(const CbusTarget& target, unsigned refused);

    // Pins last reported as refused, by chip, so a pulse does not repeat it.
    std::map<QString, unsigned> reported_;
};
