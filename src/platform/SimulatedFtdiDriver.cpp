#include "platform/SimulatedFtdiDriver.h"

#include <QDir>
#include <QFile>

#include "platform/SerialPortResolver.h"

SimulatedFtdiDriver::SimulatedFtdiDriver(QString busDir) : busDir_(std::move(busDir)) {}

QStringList SimulatedFtdiDriver::deviceFiles() const {
    return QDir(busDir_).entryList({QStringLiteral("*.dev")}, QDir::Files, QDir::Name);
}

bool SimulatedFtdiDriver::deviceAt(int index, Device& out) const {
    const QStringList files = deviceFiles();
    if (index < 0 || index >= files.size()) return false;
    // The device may be unplugged between listing and reading.
    QFile f(QDir(busDir_).filePath(files[index]));
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = Device{};
    out.name = files[index].chopped(4);
    const QString text = QString::fromUtf8(f.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        const QStringView key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).toString();
        if (key == u"serial") {
            out.serial = value;
        } else if (key == u"description") {
            out.description = value;
        } else if (key == u"com") {
            out.com = value.trimmed().toInt(&out.hasCom);
        } else if (key == u"path") {
            out.path = value.trimmed();
        }
    }
    return true;
}

std::uint32_t SimulatedFtdiDriver::DeviceCount() {
    return static_cast<std::uint32_t>(deviceFiles().size());
}

QByteArray SimulatedFtdiDriver::DeviceSerialNumber(int index) {
    Device d;
    return deviceAt(index, d) ? ToSystemCodePage(d.serial) : QByteArray();
}

QByteArray SimulatedFtdiDriver::DeviceDescription(int index) {
    Device d;
    return deviceAt(index, d) ? ToSystemCodePage(d.description) : QByteArray();
}

std::int32_t SimulatedFtdiDriver::DeviceComPort(int index) {
    Device d;
    if (!deviceAt(index, d)) return 0;
    if (!d.hasCom) return -1;
    if (d.com > 0 && !d.path.isEmpty()) SerialPortResolver::registerPath(d.com, d.path);
    return d.com;
}

CbusResult SimulatedFtdiDriver::SetCbusBits(int index, std::uint8_t mask,
                                            const QByteArray& serialNumber) {
    Device d;
    if (!deviceAt(index, d)) return CbusResult::Failed;
    if (ToSystemCodePage(d.serial) != serialNumber) return CbusResult::OtherDevice;
    QFile f(QDir(busDir_).filePath(d.name + QStringLiteral(".cbus")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return CbusResult::Failed;
    const QByteArray line =
        "mask=0x" + QByteArray::number(mask, 16).toUpper().rightJustified(2, '0') + '\n';
    return f.write(line) == line.size() ? CbusResult::Written : CbusResult::Failed;
}
