#pragma once

#include <QString>
#include <array>
#include <map>

#include "platform/CbusWriter.h"

struct gpiod_chip;
struct gpiod_line;

// CBUS writes through the GPIO chip that the kernel's FTDI serial driver
// registers for an FT232R whose CBUS pins are set to I/O mode. The lines stay
// requested after a write, so the pins keep their levels; the next write to the
// same chip changes them in place.
class GpioCbusWriter : public CbusWriter {
public:
    GpioCbusWriter() = default;
    ~GpioCbusWriter() override;
    GpioCbusWriter(const GpioCbusWriter&) = delete;
    GpioCbusWriter& operator=(const GpioCbusWriter&) = delete;

    bool write(const CbusTarget& target, std::uint8_t mask) override;

private:
    struct Held {
        gpiod_chip* chip = nullptr;
        std::array<gpiod_line*, 4> lines{};
        std::array<bool, 4> output{};
    };
    static void release(Held& held);
    static bool apply(Held& held, std::uint8_t mask);

    std::map<QString, Held> held_;
};
