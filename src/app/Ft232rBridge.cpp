#include "app/Ft232rBridge.h"

#include "link/SystemCodePage.h"
#include "platform/FtdiDriver.h"
#include "platform/Platform.h"

namespace Ft232rBridge {

// Only the low 16 bits of the driver's count are kept, so the result lies in 0 to 65535.
int DeviceCount() {
    return static_cast<int>(Platform::ftdi().DeviceCount() & 0xFFFFu);
}

QString DeviceSerialNumber(std::int16_t index) {
    return StripNulls(Platform::ftdi().DeviceSerialNumber(index));
}

QString DeviceDescription(std::int16_t index) {
    return StripNulls(Platform::ftdi().DeviceDescription(index));
}

std::int32_t DeviceComPort(std::int16_t index) {
    return Platform::ftdi().DeviceComPort(index);
}

std::uint8_t CbusMask(int b0, int b1, int b2, int b3) {
    // The upper four bits are always set and bits 0 to 3 take the low bit of b0 to b3: (1, 0, 1,
    // 0) gives 0xF5.
    return static_cast<std::uint8_t>(0xF0 + (b0 & 1) + 2 * (b1 & 1) + 4 * (b2 & 1) + 8 * (b3 & 1));
}

CbusResult SetCbusBits(std::int16_t index, const QString& serialNumber, int b0, int b1, int b2,
                       int b3) {
    // Back to the driver's bytes: the text came from them through StripNulls.
    return Platform::ftdi().SetCbusBits(index, CbusMask(b0, b1, b2, b3),
                                        SystemCodePage::ToBytes(serialNumber));
}

// The text is decoded with the system code page first, then every NUL character is removed
// wherever it occurs.
QString StripNulls(const QByteArray& driverText) {
    QString text = SystemCodePage::ToText(driverText);
    text.remove(QChar(u'\0'));
    return text;
}

}  // namespace Ft232rBridge
