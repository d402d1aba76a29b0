// The simulated USB bus's device files as the FTDI driver over it reads them:
// the first byte says how many devices are attached, then each device file is
// a length-led piece of any bytes. Each file is read as the driver reads it,
// and the COM number it gives is registered with the path behind it for the
// serial port (the code page of the texts has a target of its own). The files
// are read from memory: writing and listing the bus folder for every input
// cost far more than reading the files, and the driver's handling of the
// folder (listing, a device gone between listing and reading, CBUS writes)
// has tests of its own.
#include <QString>

#include "FuzzSupport.h"
#include "platform/SerialPortResolver.h"
#include "platform/SimulatedFtdiDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Input in(data, size);
    const int devices = 1 + in.byte() % 4;
    for (int i = 0; i < devices; ++i) {
        const QByteArray file = in.piece(true);
        const QString name = QStringLiteral("KTW%1").arg(i);
        const SimulatedFtdiDriver::Device d = SimulatedFtdiDriver::readDevice(name, file);
        FUZZ_CHECK(d.name == name);
        FUZZ_CHECK(d.hasCom || d.com == 0);
        // A field's value never holds a line end: the file is read by lines.
        FUZZ_CHECK(!d.serial.contains(u'\n') && !d.description.contains(u'\n'));
        FUZZ_CHECK(!d.path.contains(u'\n'));
        if (d.hasCom && d.com > 0 && !d.path.isEmpty()) {
            SerialPortResolver::registerPath(d.com, d.path);
            FUZZ_CHECK(SerialPortResolver::devicePath(d.com) == d.path);
        } else if (d.hasCom) {
            (void)SerialPortResolver::devicePath(d.com);
        }
    }
    SerialPortResolver::clearRegistrations();
    return 0;
}
