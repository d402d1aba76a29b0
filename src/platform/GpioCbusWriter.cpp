#include "platform/GpioCbusWriter.h"

#include <gpiod.h>

namespace {

// The label under which the FTDI serial driver registers its CBUS lines.
constexpr char kFtdiCbusLabel[] = "ftdi-cbus";
constexpr char kConsumer[] = "tarvik-control";

}  // namespace

GpioCbusWriter::~GpioCbusWriter() {
    for (auto& [path, held] : held_) release(held);
}

void GpioCbusWriter::release(Held& held) {
    for (auto& line : held.lines) {
        if (line) gpiod_line_release(line);
        line = nullptr;
    }
    held.output = {};
    if (held.chip) gpiod_chip_close(held.chip);
    held.chip = nullptr;
}

bool GpioCbusWriter::apply(Held& held, std::uint8_t mask) {
    bool any = false;
    for (unsigned i = 0; i < held.lines.size(); ++i) {
        const bool wantOutput = (mask >> (4 + i)) & 1;
        const int level = (mask >> i) & 1;
        gpiod_line*& line = held.lines[i];
        if (line && held.output[i] == wantOutput) {
            if (!wantOutput || gpiod_line_set_value(line, level) == 0) {
                any = true;
                continue;
            }
        }
        if (line) gpiod_line_release(line);
        line = gpiod_chip_get_line(held.chip, i);
        if (!line) continue;
        // A pin not in I/O mode in the bridge's EEPROM is refused by the driver;
        // the others are still worth driving.
        const int rc = wantOutput ? gpiod_line_request_output(line, kConsumer, level)
                                  : gpiod_line_request_input(line, kConsumer);
        if (rc != 0) {
            line = nullptr;
            continue;
        }
        held.output[i] = wantOutput;
        any = true;
    }
    return any;
}

bool GpioCbusWriter::write(const CbusTarget& target, std::uint8_t mask) {
    if (target.gpioChipPath.isEmpty()) return false;
    Held& held = held_[target.gpioChipPath];
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!held.chip) {
            held.chip = gpiod_chip_open(target.gpioChipPath.toLocal8Bit().constData());
            if (!held.chip) break;
            const char* label = gpiod_chip_label(held.chip);
            if (!label || qstrcmp(label, kFtdiCbusLabel) != 0 ||
                gpiod_chip_num_lines(held.chip) < held.lines.size()) {
                release(held);
                break;
            }
        }
        if (apply(held, mask)) return true;
        // A chip that went away with its device leaves stale handles: start
        // again from the device node once.
        release(held);
    }
    held_.erase(target.gpioChipPath);
    return false;
}
