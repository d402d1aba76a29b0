// The simulated USB bus's device files as the FTDI driver over it reads them:
// the first byte says how many devices are attached, then each device file is
// a length-led piece of any bytes. Every question the connection supervision
// asks of the driver is asked of each device; a CBUS write to a device by the
// serial number the driver gave for it must reach that device.
#include <QDir>
#include <QFile>
#include <QString>

#include "FuzzSupport.h"
#include "platform/SerialPortResolver.h"
#include "platform/SimulatedFtdiDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Input in(data, size);
    // The folder stays; the devices of the last input that this one does not
    // have are unplugged, and the CBUS lines of the last input go.
    const QString bus = Fuzz::Folder() + QStringLiteral("/bus");
    static const bool made = QDir().mkpath(bus);
    FUZZ_CHECK(made);
    static int attached = 0;
    const auto device = [&bus](int i, const char* ending) {
        return bus + QStringLiteral("/KTW%1.").arg(i) + QLatin1String(ending);
    };
    const int devices = 1 + in.Byte() % 4;
    for (int i = 0; i < devices; ++i) {
        QFile file(device(i, "dev"));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray bytes = in.Piece(true);
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    for (int i = devices; i < attached; ++i) FUZZ_CHECK(QFile::remove(device(i, "dev")));
    attached = devices;

    SimulatedFtdiDriver driver(bus);
    FUZZ_CHECK(driver.DeviceCount() == static_cast<std::uint32_t>(devices));
    for (int i = -1; i <= devices; ++i) {
        const QByteArray serial = driver.DeviceSerialNumber(i);
        (void)driver.DeviceDescription(i);
        const std::int32_t com = driver.DeviceComPort(i);
        if (com > 0) (void)SerialPortResolver::devicePath(com);
        const CbusResult wake = driver.SetCbusBits(i, 0xFF, serial);
        FUZZ_CHECK((i >= 0 && i < devices) == (wake == CbusResult::Written));
    }
    SerialPortResolver::clearRegistrations();
    for (int i = 0; i < devices; ++i) QFile::remove(device(i, "cbus"));
    return 0;
}
