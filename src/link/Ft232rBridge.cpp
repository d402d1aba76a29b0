/*
 * Thin wrappers over the platform's FTDI driver. They count devices and query each one by index,
 * turning the driver's byte strings into text without NULs. They also build the CBUS mask for the
 * write, which sends the serial number back to the driver as bytes.
 */
#include "link/Ft232rBridge.h"

#include "core/SystemCodePage.h"
#include "platform/FtdiDriver.h"
#include "platform/Platform.h"

namespace Ft232rBridge {

int deviceCount() {
    return static_cast<int>(Platform::ftdi().deviceCount() & 0xFFFFu);
}

QString deviceSerialNumber(std::int16_t index) {
    return stripNulls(Platform::ftdi().deviceSerialNumber(index));
}

QString deviceDescription(std::int16_t index) {
    return stripNulls(Platform::ftdi().deviceDescription(index));
}

std::int32_t deviceComPort(std::int16_t index) {
    return Platform::ftdi().deviceComPort(index);
}

QString deviceNode(std::int16_t index) {
    return Platform::ftdi().deviceNode(index);
}

std::uint8_t cbusMask(int b0, int b1, int b2, int b3) {
    // The upper nibble 0xF0 makes CBUS0..3 outputs, and the levels go in the low nibble; for
    // example, b0=1 and b2=1 give 0xF5.
    return static_cast<std::uint8_t>(0xF0 + (b0 & 1) + 2 * (b1 & 1) + 4 * (b2 & 1) + 8 * (b3 & 1));
}

CbusResult setCbusBits(std::int16_t index, const QString& serialNumber, int b0, int b1, int b2,
                       int b3) {
    // Back to the driver's bytes: the text came from them through stripNulls.
    return Platform::ftdi().setCbusBits(index, cbusMask(b0, b1, b2, b3),
                                        SystemCodePage::toBytes(serialNumber));
}

QString stripNulls(const QByteArray& driverText) {
    QString text = SystemCodePage::toText(driverText);
    // Removes NULs anywhere in the text, not only trailing ones.
    text.remove(QChar(u'\0'));
    return text;
}

}  // namespace Ft232rBridge
