#include "platform/GpioCbusWriter.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/GpiodChip.h"
#include "platform/TerminalText.h"

namespace {

constexpr unsigned kCbusLines = 4;

// Requests `offsets` together, as outputs at `levels` or as inputs; where the
// driver refuses that, each line on its own, so the pins that can be driven
// still are. Returns the refused lines as a bit set.
unsigned requestLines(GpiodChip& chip, const std::vector<unsigned>& offsets,
                      const std::vector<int>& levels, bool output) {
    const auto request = [&](const std::vector<unsigned>& o, const std::vector<int>& l) {
        return output ? chip.driveOutputs(o, l) : chip.makeInputs(o);
    };
    if (offsets.empty() || request(offsets, levels)) return 0;
    unsigned refused = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::vector<int> level = output ? std::vector<int>{levels[i]} : std::vector<int>{};
        if (!request({offsets[i]}, level)) refused |= 1u << offsets[i];
    }
    return refused;
}

}  // namespace

CbusResult GpioCbusWriter::write(const CbusTarget& target, std::uint8_t mask) {
    if (target.gpioChipPath.isEmpty()) return CbusResult::Failed;
    GpiodChip chip(target.gpioChipPath);
    if (!chip.isOpen()) {
        const int error = chip.openError();
        return error == EACCES || error == EPERM ? CbusResult::NoPermission : CbusResult::Failed;
    }
    if (chip.label() != QLatin1String(kChipLabel) || chip.lineCount() < kCbusLines)
        return CbusResult::Failed;

    // A pin that the bridge's EEPROM keeps for another function is not a
    // usable line; the driver refuses it, and the bridge would ignore it anyway.
    unsigned refused = 0;
    std::vector<unsigned> outputs, inputs;
    std::vector<int> levels;
    for (unsigned i = 0; i < kCbusLines; ++i) {
        if (chip.lineUsed(i)) {
            refused |= 1u << i;
        } else if ((mask >> (4 + i)) & 1) {
            outputs.push_back(i);
            levels.push_back((mask >> i) & 1);
        } else {
            inputs.push_back(i);
        }
    }
    refused |= requestLines(chip, outputs, levels, true);
    refused |= requestLines(chip, inputs, {}, false);
    reportRefused(target, refused);
    return refused == (1u << kCbusLines) - 1 ? CbusResult::Failed : CbusResult::Written;
}

QByteArray GpioCbusWriter::refusedMessage(const CbusTarget& target, unsigned refused) {
    QString pins;
    for (unsigned i = 0; i < kCbusLines; ++i)
        if (refused & (1u << i))
            pins += (pins.isEmpty() ? QString() : QStringLiteral(", ")) +
                    QStringLiteral("CBUS%1").arg(i);
    // The serial number and the chip's path come from the device: escaped.
    return "tarvik-control: " + pins.toLatin1() + " of the FT232R " +
           (target.serialNumber.isEmpty() ? QByteArray("without serial number")
                                          : TerminalText::escaped(target.serialNumber)) +
           " (" + TerminalText::escaped(target.gpioChipPath) +
           ") not driven: not in I/O mode in the bridge's EEPROM, or held by another program "
           "(gpioinfo lists the lines)\n";
}

void GpioCbusWriter::reportRefused(const CbusTarget& target, unsigned refused) {
    const auto it = reported_.find(target.gpioChipPath);
    if (it == reported_.end() ? refused == 0 : it->second == refused) return;
    reported_[target.gpioChipPath] = refused;
    if (refused == 0) return;
    std::fputs(refusedMessage(target, refused).constData(), stderr);
}
