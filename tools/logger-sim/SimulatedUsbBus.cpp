/*
 * Implements the file-based simulated USB bus: each device is a "<name>.dev" file in a folder,
 * which plug writes atomically, unplug deletes and read parses back, while cbusWrites parses the
 * "<name>.cbus" log of masks. Every function is static and the only thing they share is the naming
 * rule in deviceFile and cbusFile, so a folder and name pair identifies the same device across
 * calls.
 */
#include "SimulatedUsbBus.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString SimulatedUsbBus::folderFromEnvironment() {
    return qEnvironmentVariable("TARVIK_SIM_BUS");
}

QString SimulatedUsbBus::deviceFile(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name + ".dev");
}

QString SimulatedUsbBus::cbusFile(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name + ".cbus");
}

bool SimulatedUsbBus::plug(const QString& folder, const QString& name, const Device& device) {
    // mkpath also succeeds when the folder already exists, so plugging the same name again just
    // replaces its file.
    if (!QDir().mkpath(folder)) return false;
    QSaveFile file(deviceFile(folder, name));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The two-argument arg fills %1 and %2 in one call; com and path are filled by the later
    // calls.
    const QString text = QString("serial=%1\ndescription=%2\ncom=%3\npath=%4\n")
                             .arg(device.serial, device.description)
                             .arg(device.com)
                             .arg(device.path);
    file.write(text.toUtf8());
    // commit moves the temporary file over the target; if it fails, any earlier file is left as it
    // was and false is returned.
    return file.commit();
}

bool SimulatedUsbBus::unplug(const QString& folder, const QString& name) {
    const QString path = deviceFile(folder, name);
    // A device that is already absent counts as unplugged, so calling this twice returns true both
    // times.
    return !QFile::exists(path) || QFile::remove(path);
}

bool SimulatedUsbBus::isPlugged(const QString& folder, const QString& name) {
    return QFile::exists(deviceFile(folder, name));
}

bool SimulatedUsbBus::read(const QString& folder, const QString& name, Device* device) {
    QFile file(deviceFile(folder, name));
    if (!file.open(QIODevice::ReadOnly)) return false;
    Device result;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& line : lines) {
        // Lines without '=' are skipped, including the empty piece after the final newline; only
        // the first '=' splits, so values may contain '='.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        // Values are kept untrimmed except com, unknown keys are ignored, and missing keys keep
        // the Device defaults; a com that does not parse becomes 0.
        const QString value = line.mid(eq + 1);
        if (key == "serial")
            result.serial = value;
        else if (key == "description")
            result.description = value;
        else if (key == "com")
            result.com = value.trimmed().toInt();
        else if (key == "path")
            result.path = value;
    }
    *device = result;
    return true;
}

QList<int> SimulatedUsbBus::cbusWrites(const QString& folder, const QString& name) {
    QList<int> masks;
    QFile file(cbusFile(folder, name));
    if (!file.open(QIODevice::ReadOnly)) return masks;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        if (!text.startsWith("mask=")) continue;
        bool ok = false;
        // Base 0 accepts "0xFF" as hex, plain digits as decimal and a leading 0 as octal.
        const int mask = text.mid(5).toInt(&ok, 0);
        if (ok) masks << mask;
    }
    return masks;
}
