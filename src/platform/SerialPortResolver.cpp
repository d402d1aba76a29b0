#include "platform/SerialPortResolver.h"

#include <QHash>

namespace {

QHash<int, QString>& registered() {
    static QHash<int, QString> paths;
    return paths;
}

}  // namespace

QString SerialPortResolver::devicePath(int comNumber) {
    const auto it = registered().constFind(comNumber);
    if (it != registered().constEnd()) return *it;
    // Counted in 64 bits: a COM number read from a device may be the lowest int.
    return QStringLiteral("/dev/ttyUSB%1").arg(static_cast<qint64>(comNumber) - 1);
}

void SerialPortResolver::registerPath(int comNumber, const QString& path) {
    registered().insert(comNumber, path);
}

void SerialPortResolver::unregisterPath(int comNumber) {
    registered().remove(comNumber);
}

void SerialPortResolver::clearRegistrations() {
    registered().clear();
}
