/*
 * Simulates the FTDI bus with a folder in which each ".dev" file is a plugged device holding
 * key=value lines for serial, description, com and path. Each index-based query lists the folder
 * anew, sorted by name, and reads the file at that index, so devices can come and go between calls
 * and indices can shift. deviceComPort registers the device's path with SerialPortResolver, so a
 * serial port opened on that COM number reaches the simulated device. setCbusBits appends mask
 * lines to a ".cbus" file beside the device file.
 */
#include "platform/SimulatedFtdiDriver.h"

#include <QDir>
#include <QFile>

#include "platform/SerialPortResolver.h"

SimulatedFtdiDriver::SimulatedFtdiDriver(QString busDir) : busDir_(std::move(busDir)) {}

QStringList SimulatedFtdiDriver::deviceFiles() const {
    // The bus is listed many times a second; a name filter would be made
    // into a regular expression for every listing, a plain ending is enough.
    QStringList files = QDir(busDir_).entryList(QDir::Files, QDir::Name);
    files.removeIf([](const QString& name) {
        // The ending is matched ignoring case, so "LOGGER.DEV" is listed.
        return !name.endsWith(QLatin1String(".dev"), Qt::CaseInsensitive);
    });
    return files;
}

SimulatedFtdiDriver::Device SimulatedFtdiDriver::readDevice(const QString& name,
                                                            const QByteArray& file) {
    Device out;
    out.name = name;
    const QString text = QString::fromUtf8(file);
    for (QStringView line : QStringView(text).split(u'\n')) {
        // Lines ending in CRLF are read like LF ones.
        if (line.endsWith(u'\r')) line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        // Lines without "=" are skipped; a key given twice keeps its last value.
        if (eq < 0) continue;
        const QStringView key = line.left(eq).trimmed();
        // Serial and description keep their spaces; com and path are trimmed, so " com = 3 " gives
        // 3.
        const QString value = line.mid(eq + 1).toString();
        if (key == u"serial") {
            out.serial = value;
        } else if (key == u"description") {
            out.description = value;
        } else if (key == u"com") {
            // hasCom is false when the value is not an integer, and deviceComPort then answers -1.
            out.com = value.trimmed().toInt(&out.hasCom);
        } else if (key == u"path") {
            out.path = value.trimmed();
        }
    }
    return out;
}

bool SimulatedFtdiDriver::deviceAt(int index, Device& out) const {
    const QStringList files = deviceFiles();
    if (index < 0 || index >= files.size()) return false;
    // The device may be unplugged between listing and reading.
    QFile f(QDir(busDir_).filePath(files[index]));
    if (!f.open(QIODevice::ReadOnly)) return false;
    // chopped(4) drops the ending: "logger1.dev" gives the name "logger1".
    out = readDevice(files[index].chopped(4), f.readAll());
    return true;
}

std::uint32_t SimulatedFtdiDriver::deviceCount() {
    return static_cast<std::uint32_t>(deviceFiles().size());
}

QByteArray SimulatedFtdiDriver::deviceSerialNumber(int index) {
    Device d;
    return deviceAt(index, d) ? toSystemCodePage(d.serial) : QByteArray();
}

QByteArray SimulatedFtdiDriver::deviceDescription(int index) {
    Device d;
    return deviceAt(index, d) ? toSystemCodePage(d.description) : QByteArray();
}

std::int32_t SimulatedFtdiDriver::deviceComPort(int index) {
    Device d;
    // 0 when no device is at the index, -1 when it has no valid com.
    if (!deviceAt(index, d)) return 0;
    if (!d.hasCom) return -1;
    // Only a positive COM number with a path is registered.
    if (d.com > 0 && !d.path.isEmpty()) SerialPortResolver::registerPath(d.com, d.path);
    return d.com;
}

QString SimulatedFtdiDriver::deviceNode(int index) {
    // The device file stands for the device: a plug writes it anew.
    Device d;
    return deviceAt(index, d) ? QDir(busDir_).filePath(d.name + QStringLiteral(".dev")) : QString();
}

CbusResult SimulatedFtdiDriver::setCbusBits(int index, std::uint8_t mask,
                                            const QByteArray& serialNumber) {
    Device d;
    if (!deviceAt(index, d)) return CbusResult::Failed;
    // A device with another serial now at this index is not touched.
    if (toSystemCodePage(d.serial) != serialNumber) return CbusResult::OtherDevice;
    QFile f(QDir(busDir_).filePath(d.name + QStringLiteral(".cbus")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return CbusResult::Failed;
    // The mask is written as two upper-case hex digits: 5 gives "mask=0x05", 0xA3 gives
    // "mask=0xA3".
    const QByteArray line =
        "mask=0x" + QByteArray::number(mask, 16).toUpper().rightJustified(2, '0') + '\n';
    return f.write(line) == line.size() ? CbusResult::Written : CbusResult::Failed;
}
