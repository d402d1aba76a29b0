#include "platform/SysfsFtdiDriver.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "platform/GpioCbusWriter.h"
#include "platform/LibFtdiCbusWriter.h"
#include "platform/Platform.h"
#include "platform/SerialPortResolver.h"
#include "platform/TickClock.h"

namespace {

// A sysfs attribute as text: the kernel writes UTF-8 and ends it with a line feed.
QString readAttribute(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.read(4096);
    if (bytes.endsWith('\n')) bytes.chop(1);
    return QString::fromUtf8(bytes);
}

// USB topology order: port numbers compare as numbers, so 1-2 comes before 1-10.
bool topologyLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit()) ++ei;
            while (ej < b.size() && b[ej].isDigit()) ++ej;
            const qulonglong na = a.mid(i, ei - i).toULongLong();
            const qulonglong nb = b.mid(j, ej - j).toULongLong();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

// A hexadecimal sysfs attribute (idVendor, idProduct) as a number; -1 when absent.
int readHexAttribute(const QString& path) {
    bool ok = false;
    const int value = readAttribute(path).toInt(&ok, 16);
    return ok ? value : -1;
}

// Milliseconds of the platform clock since `since`, right across its wrap.
std::int32_t elapsed(std::uint32_t since) {
    return static_cast<std::int32_t>(Platform::clock().tickCount() - since);
}

// One plug of a bridge: the same port name with another device address is a
// new device.
QString plugIdentity(const SysfsFtdiDriver::Bridge& b) {
    return b.name + u'#' + QString::number(b.deviceAddress);
}

}  // namespace

SysfsFtdiDriver::SysfsFtdiDriver(QString sysRoot, QString devRoot)
    : sysRoot_(std::move(sysRoot)),
      devRoot_(std::move(devRoot)),
      ownGpio_(std::make_unique<GpioCbusWriter>()),
      ownFallback_(std::make_unique<LibFtdiCbusWriter>()),
      gpio_(ownGpio_.get()),
      fallback_(ownFallback_.get()) {}

SysfsFtdiDriver::~SysfsFtdiDriver() = default;

void SysfsFtdiDriver::setCbusWriters(CbusWriter* gpio, CbusWriter* fallback) {
    gpio_ = gpio;
    fallback_ = fallback;
}

std::vector<SysfsFtdiDriver::Bridge> SysfsFtdiDriver::bridges() const {
    static const QRegularExpression ttyName(QStringLiteral("^ttyUSB(\\d+)$"));
    static const QRegularExpression chipName(QStringLiteral("^gpiochip\\d+$"));

    std::vector<Bridge> bridges;
    // Every entry is a symbolic link into the device tree; interfaces are
    // listed beside their devices and have no idVendor.
    const QDir usbDevices(sysRoot_ + QStringLiteral("/bus/usb/devices"));
    const QStringList names = usbDevices.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString dir = usbDevices.filePath(name);
        if (readHexAttribute(dir + QStringLiteral("/idVendor")) != kVendorId ||
            readHexAttribute(dir + QStringLiteral("/idProduct")) != kProductId)
            continue;
        Bridge b;
        b.name = name;
        b.serial = readAttribute(dir + QStringLiteral("/serial"));
        b.product = readAttribute(dir + QStringLiteral("/product"));
        b.busNumber = readAttribute(dir + QStringLiteral("/busnum")).toInt();
        b.deviceAddress = readAttribute(dir + QStringLiteral("/devnum")).toInt();
        // The serial port and the GPIO chip hang below the device's interface
        // folders, named <device>:<config>.<interface>: the port as
        // ttyUSBn/tty/ttyUSBn once its tty is registered, the chip as gpiochipN
        // (beside an older gpio/gpiochipNNN class folder, which has no node).
        const QDir device(dir);
        for (const QString& iface :
             device.entryList({name + QStringLiteral(":*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir ifaceDir(device.filePath(iface));
            for (const QString& child : ifaceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const auto m = ttyName.match(child);
                if (m.hasMatch() && b.ttyNumber < 0 &&
                    ifaceDir.exists(child + QStringLiteral("/tty/") + child))
                    b.ttyNumber = m.captured(1).toInt();
                if (chipName.match(child).hasMatch() && b.gpioChip.isEmpty()) b.gpioChip = child;
            }
        }
        bridges.push_back(std::move(b));
    }
    std::sort(bridges.begin(), bridges.end(),
              [](const Bridge& a, const Bridge& b) { return topologyLess(a.name, b.name); });
    return bridges;
}

bool SysfsFtdiDriver::bridgeAt(int index, Bridge& out) const {
    const std::vector<Bridge> all = bridges();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return false;
    out = all[static_cast<std::size_t>(index)];
    return true;
}

QString SysfsFtdiDriver::usbNode(const Bridge& b) const {
    return devRoot_ + QStringLiteral("/bus/usb/%1/%2")
                          .arg(b.busNumber, 3, 10, QLatin1Char('0'))
                          .arg(b.deviceAddress, 3, 10, QLatin1Char('0'));
}

std::uint32_t SysfsFtdiDriver::deviceCount() {
    return static_cast<std::uint32_t>(bridges().size());
}

QByteArray SysfsFtdiDriver::deviceSerialNumber(int index) {
    Bridge b;
    return bridgeAt(index, b) ? toSystemCodePage(b.serial) : QByteArray();
}

QByteArray SysfsFtdiDriver::deviceDescription(int index) {
    Bridge b;
    return bridgeAt(index, b) ? toSystemCodePage(b.product) : QByteArray();
}

std::int32_t SysfsFtdiDriver::deviceComPort(int index) {
    Bridge b;
    if (!bridgeAt(index, b)) return 0;
    // Just after the plug the device is listed before ftdi_sio has bound it;
    // answering "no port" then would cost the whole connection its port.
    if (b.ttyNumber < 0) b = awaitTty(b);
    if (b.ttyNumber < 0) return -1;
    const int com = b.ttyNumber + 1;
    SerialPortResolver::registerPath(
        com, devRoot_ + QStringLiteral("/ttyUSB") + QString::number(b.ttyNumber));
    return com;
}

QString SysfsFtdiDriver::deviceNode(int index) {
    Bridge b;
    // A device whose numbers could not be read has no node to name.
    return bridgeAt(index, b) && b.busNumber > 0 && b.deviceAddress > 0 ? usbNode(b) : QString();
}

SysfsFtdiDriver::Bridge SysfsFtdiDriver::awaitTty(const Bridge& unbound) {
    const QString identity = plugIdentity(unbound);
    if (neverBound_.count(identity)) return unbound;
    const std::uint32_t start = Platform::clock().tickCount();
    std::vector<Bridge> all;
    while (elapsed(start) < kBindWaitMs) {
        Platform::waitProcessingEvents(kBindPollMs);
        all = bridges();
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const Bridge& b) { return plugIdentity(b) == identity; });
        if (it == all.end()) return unbound;  // unplugged meanwhile
        if (it->ttyNumber >= 0) return *it;
    }
    // Forget the devices that are gone, remember this one.
    std::set<QString> present;
    for (const Bridge& b : all) present.insert(plugIdentity(b));
    std::erase_if(neverBound_, [&](const QString& id) { return !present.count(id); });
    neverBound_.insert(identity);
    return unbound;
}

CbusResult SysfsFtdiDriver::setCbusBits(int index, std::uint8_t mask,
                                        const QByteArray& serialNumber) {
    Bridge b;
    if (!bridgeAt(index, b)) return CbusResult::Failed;
    if (toSystemCodePage(b.serial) != serialNumber) return CbusResult::OtherDevice;
    CbusTarget target;
    target.serialNumber = b.serial;
    target.busNumber = b.busNumber;
    target.deviceAddress = b.deviceAddress;
    target.usbNodePath = usbNode(b);
    if (!b.gpioChip.isEmpty()) {
        target.gpioChipPath = devRoot_ + u'/' + b.gpioChip;
        return gpio_ ? gpio_->write(target, mask) : CbusResult::Failed;
    }
    if (!fallback_) return CbusResult::Failed;
    const CbusResult result = fallback_->write(target, mask);
    if (b.ttyNumber >= 0) awaitTtyAfterDetach(b);
    return result;
}

void SysfsFtdiDriver::awaitTtyAfterDetach(const Bridge& before) {
    // The write took the bridge from ftdi_sio for a moment; its tty was removed
    // and is created anew, maybe under another number, and udev sets its
    // permissions a little later. Find it by the serial number and wait until
    // this user may open it (checked without opening: an open would toggle
    // the modem lines).
    const std::uint32_t start = Platform::clock().tickCount();
    for (;;) {
        for (const Bridge& b : bridges()) {
            const bool same =
                before.serial.isEmpty() ? b.name == before.name : b.serial == before.serial;
            if (!same || b.ttyNumber < 0) continue;
            const QString path =
                devRoot_ + QStringLiteral("/ttyUSB") + QString::number(b.ttyNumber);
            if (::access(path.toLocal8Bit().constData(), R_OK | W_OK) != 0) continue;
            // The COM number handed out before keeps reaching this bridge.
            if (b.ttyNumber != before.ttyNumber)
                SerialPortResolver::registerPath(before.ttyNumber + 1, path);
            return;
        }
        if (elapsed(start) >= kBindWaitMs) return;
        Platform::waitProcessingEvents(kBindPollMs);
    }
}
