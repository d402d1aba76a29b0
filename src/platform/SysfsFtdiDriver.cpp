#include "platform/SysfsFtdiDriver.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "platform/GpioCbusWriter.h"
#include "platform/LibFtdiCbusWriter.h"
#include "platform/SerialPortResolver.h"

namespace {

constexpr char kFtdiVendor[] = "0403";
constexpr char kFt232rProduct[] = "6001";

// A sysfs attribute as text: the kernel writes UTF-8 and ends it with a line feed.
QString readAttribute(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.read(4096);
    if (bytes.endsWith('\n')) bytes.chop(1);
    return QString::fromUtf8(bytes);
}

// USB topology order: port numbers compare as numbers, so 1-2 comes before 1-10.
bool TopologyLess(const QString& a, const QString& b) {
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

std::vector<SysfsFtdiDriver::Bridge> SysfsFtdiDriver::Bridges() const {
    static const QRegularExpression ttyName(QStringLiteral("^ttyUSB(\\d+)$"));
    static const QRegularExpression chipName(QStringLiteral("^gpiochip\\d+$"));

    std::vector<Bridge> bridges;
    const QDir usbDevices(sysRoot_ + QStringLiteral("/bus/usb/devices"));
    const QStringList names = usbDevices.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString dir = usbDevices.filePath(name);
        if (readAttribute(dir + QStringLiteral("/idVendor")) != QLatin1String(kFtdiVendor) ||
            readAttribute(dir + QStringLiteral("/idProduct")) != QLatin1String(kFt232rProduct))
            continue;
        Bridge b;
        b.name = name;
        b.serial = readAttribute(dir + QStringLiteral("/serial"));
        b.product = readAttribute(dir + QStringLiteral("/product"));
        // The serial port and the GPIO chip hang below the device's interface
        // folders, named <device>:<config>.<interface>.
        const QDir device(dir);
        for (const QString& iface :
             device.entryList({name + QStringLiteral(":*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir ifaceDir(device.filePath(iface));
            for (const QString& child : ifaceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const auto m = ttyName.match(child);
                if (m.hasMatch() && b.ttyNumber < 0) b.ttyNumber = m.captured(1).toInt();
                if (chipName.match(child).hasMatch() && b.gpioChip.isEmpty()) b.gpioChip = child;
            }
        }
        bridges.push_back(std::move(b));
    }
    std::sort(bridges.begin(), bridges.end(),
              [](const Bridge& a, const Bridge& b) { return TopologyLess(a.name, b.name); });
    return bridges;
}

bool SysfsFtdiDriver::bridgeAt(int index, Bridge& out) const {
    const std::vector<Bridge> all = Bridges();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return false;
    out = all[static_cast<std::size_t>(index)];
    return true;
}

std::uint32_t SysfsFtdiDriver::DeviceCount() {
    return static_cast<std::uint32_t>(Bridges().size());
}

QByteArray SysfsFtdiDriver::DeviceSerialNumber(int index) {
    Bridge b;
    return bridgeAt(index, b) ? ToSystemCodePage(b.serial) : QByteArray();
}

QByteArray SysfsFtdiDriver::DeviceDescription(int index) {
    Bridge b;
    return bridgeAt(index, b) ? ToSystemCodePage(b.product) : QByteArray();
}

std::int32_t SysfsFtdiDriver::DeviceComPort(int index) {
    Bridge b;
    if (!bridgeAt(index, b)) return 0;
    if (b.ttyNumber < 0) return -1;
    const int com = b.ttyNumber + 1;
    SerialPortResolver::registerPath(
        com, devRoot_ + QStringLiteral("/ttyUSB") + QString::number(b.ttyNumber));
    return com;
}

bool SysfsFtdiDriver::SetCbusBits(int index, std::uint8_t mask) {
    Bridge b;
    if (!bridgeAt(index, b)) return false;
    CbusTarget target;
    target.serialNumber = b.serial;
    target.indexAmongBridges = index;
    if (!b.gpioChip.isEmpty()) {
        target.gpioChipPath = devRoot_ + u'/' + b.gpioChip;
        return gpio_ && gpio_->write(target, mask);
    }
    return fallback_ && fallback_->write(target, mask);
}
