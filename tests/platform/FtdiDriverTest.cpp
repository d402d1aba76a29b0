/*
 * Tests the FTDI bridge drivers on Linux: SysfsFtdiDriver over a fake sysfs tree in a temporary
 * folder, GpioCbusWriter against the kernel's gpio-sim chip (skipped where that is unavailable)
 * and on its message text, and SimulatedFtdiDriver over key=value device files. SysfsTree writes
 * the attribute files and relative links the driver walks; bind, unbind and replug change the tree
 * during a test, to model ftdi_sio binding late, libftdi taking the bridge, and a new plug. The
 * sysfs driver's waits run on a FakeClock installed through Platform::setClock, so tests measure
 * them in ticks. Drivers register COM paths in SerialPortResolver, whose registrations are cleared
 * around each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "platform/CbusWriter.h"
#include "platform/GpioCbusWriter.h"
#include "platform/GpiodChip.h"
#include "platform/Platform.h"
#include "platform/SerialPortResolver.h"
#include "platform/SimulatedFtdiDriver.h"
#include "platform/SysfsFtdiDriver.h"
#include "support/FakeClock.h"

namespace {

// Creates the parent folders first. A failed ASSERT here returns only from this helper, not from
// the test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A missing file reads as empty, which the .cbus checks rely on.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A relative symbolic link, as sysfs has them.
void link(const QString& target, const QString& linkPath) {
    QDir().mkpath(QFileInfo(linkPath).path());
    // The link holds a path relative to its own folder, as sysfs links do, so it resolves inside
    // the temporary root wherever that lies.
    const QString relative = QFileInfo(linkPath).dir().relativeFilePath(target);
    ASSERT_EQ(::symlink(relative.toLocal8Bit().constData(), linkPath.toLocal8Bit().constData()), 0)
        << linkPath.toStdString();
}

// Stands in for both CBUS writers: it records each target and mask, returns answer, and runs
// onWrite inside the call, so a test can change the tree while the driver is still inside
// setCbusBits.
struct RecordingWriter : CbusWriter {
    CbusResult write(const CbusTarget& target, std::uint8_t mask) override {
        targets.push_back(target);
        masks.push_back(mask);
        if (onWrite) onWrite();
        return answer;
    }
    std::vector<CbusTarget> targets;
    std::vector<std::uint8_t> masks;
    CbusResult answer = CbusResult::Written;
    std::function<void()> onWrite;
};

// A sysfs tree as the kernel lays it out for USB devices: each device folder
// nested below its hub ports in the device tree (1-2.4 below 1-2 below usb1)
// and listed in bus/usb/devices by a symbolic link, its interface folder
// beside it; once ftdi_sio has bound the interface, the driver links, the
// serial port ttyUSBn with its tty, and the GPIO chip in both its forms
// (gpiochipN with a device node, and the older gpio/gpiochipNNN class folder).
class SysfsTree {
  public:
    SysfsTree() { EXPECT_TRUE(dir.isValid()); }
    QString root() const { return dir.path(); }

    // name is a USB path such as 1-2.4; the part before '-' becomes busnum. A null serial writes
    // no serial file (the hub), while an empty one writes an empty line. A tty of 0 or more binds
    // the interface at once.
    void addDevice(const QString& name, const QByteArray& vendor, const QByteArray& product,
                   const QByteArray& serial, const QByteArray& description, int tty = -1,
                   int gpiochip = -1, int devnum = 7) {
        const QString dev = devicePath(name);
        writeFile(dev + QStringLiteral("/idVendor"), vendor + '\n');
        writeFile(dev + QStringLiteral("/idProduct"), product + '\n');
        if (!serial.isNull()) writeFile(dev + QStringLiteral("/serial"), serial + '\n');
        writeFile(dev + QStringLiteral("/product"), description + '\n');
        writeFile(dev + QStringLiteral("/busnum"), name.section(u'-', 0, 0).toLatin1() + '\n');
        writeFile(dev + QStringLiteral("/devnum"), QByteArray::number(devnum) + '\n');
        // Listed in bus/usb/devices by name, and its interface by name:1.0.
        link(dev, usbDevices() + name);
        const QString iface = interfacePath(name);
        writeFile(iface + QStringLiteral("/bInterfaceNumber"), "00\n");
        link(iface, usbDevices() + name + QStringLiteral(":1.0"));
        if (tty >= 0) bind(name, tty, gpiochip);
    }

    // ftdi_sio takes the interface: the serial port and, for a bridge with
    // CBUS pins in I/O mode, the GPIO chip.
    void bind(const QString& name, int tty, int gpiochip = -1) {
        const QString iface = interfacePath(name);
        link(root() + QStringLiteral("/bus/usb/drivers/ftdi_sio"),
             iface + QStringLiteral("/driver"));
        // The tty folder lies under the interface, and its dev file under tty/ttyUSBn.
        const QString port = iface + QStringLiteral("/ttyUSB%1").arg(tty);
        link(root() + QStringLiteral("/bus/usb-serial/drivers/ftdi_sio"),
             port + QStringLiteral("/driver"));
        writeFile(port + QStringLiteral("/tty/ttyUSB%1/dev").arg(tty), "188:0\n");
        if (gpiochip >= 0) {
            writeFile(iface + QStringLiteral("/gpiochip%1/dev").arg(gpiochip), "254:0\n");
            // The older class folder is made as well, so the test can check that the driver hands
            // out the gpiochipN node instead.
            QDir().mkpath(iface + QStringLiteral("/gpio/gpiochip%1").arg(512 + 4 * gpiochip));
        }
    }
    // Unplugged and plugged in again at the same port: a new device address.
    void replug(const QString& name, int devnum) {
        writeFile(devicePath(name) + QStringLiteral("/devnum"), QByteArray::number(devnum) + '\n');
    }
    // Drops the driver link and every tty and gpio child, the way ftdi_sio letting go of the
    // interface leaves it.
    void unbind(const QString& name) {
        const QString iface = interfacePath(name);
        QFile::remove(iface + QStringLiteral("/driver"));
        for (const QString& child : QDir(iface).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (child.startsWith(u"tty") || child.startsWith(u"gpio"))
                QDir(iface + u'/' + child).removeRecursively();
    }

  private:
    QString usbDevices() const { return root() + QStringLiteral("/bus/usb/devices/"); }
    // usb1/1-2/1-2.4 for 1-2.4.
    QString devicePath(const QString& name) const {
        // For 1-2.4: bus "1" and ports 2 and 4, so the hop grows from 1-2 to 1-2.4, and each hop
        // adds one nested folder.
        const QString bus = name.section(u'-', 0, 0);
        QString path = root() + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb") + bus;
        const QStringList ports = name.section(u'-', 1).split(u'.');
        QString hop = bus + u'-';
        for (int i = 0; i < ports.size(); ++i) {
            hop += (i ? QStringLiteral(".") : QString()) + ports[i];
            path += u'/' + hop;
        }
        return path;
    }
    QString interfacePath(const QString& name) const {
        return devicePath(name) + u'/' + name + QStringLiteral(":1.0");
    }

    QTemporaryDir dir;
};

// Waits run on a fake clock that moves on with every read.
class SysfsFtdiDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SerialPortResolver::clearRegistrations();
        // With a step of 5 every clock read moves time on, so the driver's polling loops reach
        // their bound without real waiting.
        clock.step = 5;
        Platform::setClock(&clock);
        ASSERT_TRUE(dev.isValid());
    }
    void TearDown() override {
        // The clock is a member of the fixture, so the platform must stop pointing at it before
        // the fixture goes.
        Platform::setClock(nullptr);
        SerialPortResolver::clearRegistrations();
    }
    // A device node the test user may open.
    QString node(const QString& name) {
        // An empty regular file in the dev folder, which the test user can open the way the driver
        // opens a node.
        writeFile(dev.filePath(name), {});
        return dev.filePath(name);
    }

    FakeClock clock;
    QTemporaryDir dev;
};

// Only vendor 0403 with product 6001 is listed: the host controller, the hub, the 6010 chip and
// the other vendor are left out. The order is numeric by port, so 1-2.4 comes first, then 1-3,
// then 1-10, not the string order.
TEST_F(SysfsFtdiDriverTest, ListsOnlyFt232rBridgesInUsbTopologyOrder) {
    SysfsTree tree;
    tree.addDevice("usb1", "1d6b", "0002", "0000:00:14.0", "xHCI Host Controller");
    tree.addDevice("1-2", "05e3", "0610", QByteArray(), "USB2.0 Hub");
    tree.addDevice("1-10", "0403", "6001", "KTW0000010", "Tarvik QM630-TH", 3, 5);
    tree.addDevice("1-2.4", "0403", "6001", "KTW0000024", "Tarvik QM630-TH", 1, 2);
    tree.addDevice("1-3", "0403", "6001", "A9XYZ", "FT232R USB UART", 0);
    tree.addDevice("1-5", "0403", "6010", "FT2232", "Dual RS232");  // another FTDI chip
    tree.addDevice("1-6", "046d", "c52b", "", "Receiver");
    SysfsFtdiDriver driver(tree.root(), dev.path());

    ASSERT_EQ(driver.deviceCount(), 3u);
    EXPECT_EQ(driver.deviceSerialNumber(0), QByteArray("KTW0000024"));
    EXPECT_EQ(driver.deviceSerialNumber(1), QByteArray("A9XYZ"));
    EXPECT_EQ(driver.deviceDescription(1), QByteArray("FT232R USB UART"));
    EXPECT_EQ(driver.deviceSerialNumber(2), QByteArray("KTW0000010"));
    EXPECT_EQ(driver.deviceDescription(2), QByteArray("Tarvik QM630-TH"));
}

TEST_F(SysfsFtdiDriverTest, ComPortIsTtyNumberPlusOneAndItsPathIsRegistered) {
    SysfsTree tree;
    tree.addDevice("2-1", "0403", "6001", "KTW1", "Tarvik", 4);
    SysfsFtdiDriver driver(tree.root(), dev.path());

    const std::uint32_t before = clock.tick;
    // COM is the tty number plus one: ttyUSB4 gives 5, and the path is registered in the dev
    // folder.
    EXPECT_EQ(driver.deviceComPort(0), 5);
    EXPECT_LT(clock.tick - before, 50u);  // bound already: no wait
    EXPECT_EQ(SerialPortResolver::devicePath(5), dev.filePath("ttyUSB4"));
    // An index past the end, or a negative one, gives 0.
    EXPECT_EQ(driver.deviceComPort(1), 0);
    EXPECT_EQ(driver.deviceComPort(-1), 0);
}

TEST_F(SysfsFtdiDriverTest, ABridgeTheDriverBindsLateIsWaitedFor) {
    SysfsTree tree;
    tree.addDevice("1-2.4", "0403", "6001", "KTW7", "Tarvik");
    SysfsFtdiDriver driver(tree.root(), dev.path());
    // The serial driver binds while the query waits.
    QTimer::singleShot(0, [&] { tree.bind("1-2.4", 2, 3); });

    const std::uint32_t before = clock.tick;
    EXPECT_EQ(driver.deviceComPort(0), 3);
    // It returns as soon as the binding appears, before the full bound.
    EXPECT_LT(clock.tick - before, std::uint32_t(SysfsFtdiDriver::kBindWaitMs));
    EXPECT_EQ(SerialPortResolver::devicePath(3), dev.filePath("ttyUSB2"));
}

TEST_F(SysfsFtdiDriverTest, ABridgeNeverBoundHasNoPortAfterOneBoundedWait) {
    SysfsTree tree;
    tree.addDevice("1-3", "0403", "6001", "KTW8", "Tarvik");
    SysfsFtdiDriver driver(tree.root(), dev.path());

    std::uint32_t before = clock.tick;
    // −1 means no port after one full wait, bounded below twice kBindWaitMs.
    EXPECT_EQ(driver.deviceComPort(0), -1);
    EXPECT_GE(clock.tick - before, std::uint32_t(SysfsFtdiDriver::kBindWaitMs));
    EXPECT_LT(clock.tick - before, std::uint32_t(2 * SysfsFtdiDriver::kBindWaitMs));
    // The same plug is not waited for again; a new plug (new address) is.
    before = clock.tick;
    EXPECT_EQ(driver.deviceComPort(0), -1);
    EXPECT_LT(clock.tick - before, 50u);
    tree.replug("1-3", 9);
    before = clock.tick;
    EXPECT_EQ(driver.deviceComPort(0), -1);
    EXPECT_GE(clock.tick - before, std::uint32_t(SysfsFtdiDriver::kBindWaitMs));
}

TEST_F(SysfsFtdiDriverTest, StringsOfAMissingDeviceOrAttributeAreEmpty) {
    SysfsTree tree;
    tree.addDevice("1-1", "0403", "6001", QByteArray(), "Tarvik", 0);
    SysfsFtdiDriver driver(tree.root(), dev.path());

    // A bridge with no serial attribute and an index with no device both give empty strings.
    EXPECT_TRUE(driver.deviceSerialNumber(0).isEmpty());
    EXPECT_TRUE(driver.deviceSerialNumber(1).isEmpty());
    EXPECT_TRUE(driver.deviceDescription(7).isEmpty());
}

// The USB device node, which every process opens as the same file: the lock
// that keeps two programs off one logger lies on it.
TEST_F(SysfsFtdiDriverTest, EachBridgeNamesItsUsbDeviceNode) {
    SysfsTree tree;
    tree.addDevice("1-2.4", "0403", "6001", "KTW0000024", "Tarvik QM630-TH", 1, -1, 12);
    tree.addDevice("3-1", "0403", "6001", "KTW0000031", "Tarvik QM630-TH", 2, -1, 105);
    SysfsFtdiDriver driver(tree.root(), dev.path());
    // The node path is bus/usb/BBB/DDD, with busnum and devnum padded to three digits: bus 1,
    // address 12 gives 001/012.
    EXPECT_EQ(driver.deviceNode(0), dev.path() + u"/bus/usb/001/012"_qs);
    EXPECT_EQ(driver.deviceNode(1), dev.path() + u"/bus/usb/003/105"_qs);
    EXPECT_TRUE(driver.deviceNode(2).isEmpty());
    // With devnum 0 the device has no node.
    tree.replug("3-1", 0);  // an address that could not be read
    EXPECT_TRUE(driver.deviceNode(1).isEmpty());
}

TEST_F(SysfsFtdiDriverTest, DescriptionReachesTheCallerInTheSystemCodePage) {
    SysfsTree tree;
    tree.addDevice("1-1", "0403", "6001", "KTW9", "ロガー", 0);
    SysfsFtdiDriver driver(tree.root(), dev.path());
    // ロガー in Shift_JIS.
    EXPECT_EQ(driver.deviceDescription(0), QByteArray("\x83\x8D\x83\x4B\x81\x5B"));
}

TEST_F(SysfsFtdiDriverTest, CbusGoesThroughTheGpioChipWhereTheDriverHasOne) {
    SysfsTree tree;
    tree.addDevice("1-1", "0403", "6001", "KTW1", "Tarvik", 0, 7, 12);
    tree.addDevice("3-2", "0403", "6001", "KTW2", "Tarvik", 1, -1, 34);
    node("ttyUSB1");
    SysfsFtdiDriver driver(tree.root(), dev.path());
    RecordingWriter gpio, fallback;
    driver.setCbusWriters(&gpio, &fallback);

    // A bridge with a GPIO chip goes to the first writer, and the fallback is left untouched.
    EXPECT_EQ(driver.setCbusBits(0, 0xFF, "KTW1"), CbusResult::Written);
    ASSERT_EQ(gpio.targets.size(), 1u);
    // The chip's node, not the older class folder beside it.
    EXPECT_EQ(gpio.targets[0].gpioChipPath, dev.filePath("gpiochip7"));
    EXPECT_EQ(gpio.masks[0], 0xFF);
    EXPECT_TRUE(fallback.targets.empty());

    // A bridge without a chip goes to the fallback, with its serial, bus, address and USB node,
    // all taken from sysfs.
    EXPECT_EQ(driver.setCbusBits(1, 0xF0, "KTW2"), CbusResult::Written);
    ASSERT_EQ(fallback.targets.size(), 1u);
    EXPECT_EQ(fallback.targets[0].serialNumber, QStringLiteral("KTW2"));
    EXPECT_EQ(fallback.targets[0].busNumber, 3);
    EXPECT_EQ(fallback.targets[0].deviceAddress, 34);
    EXPECT_EQ(fallback.targets[0].usbNodePath, dev.filePath("bus/usb/003/034"));
    EXPECT_EQ(fallback.masks[0], 0xF0);

    gpio.answer = CbusResult::NoPermission;
    // The writer's own result is passed back unchanged.
    EXPECT_EQ(driver.setCbusBits(0, 0xF0, "KTW1"), CbusResult::NoPermission);
    // An index with no device fails without calling any writer.
    EXPECT_EQ(driver.setCbusBits(5, 0xF0, "KTW1"), CbusResult::Failed);
}

// The list is read anew at every call: a bridge plugged in since the caller
// read the serial number may now sit at that index.
TEST_F(SysfsFtdiDriverTest, CbusIsRefusedWhenTheIndexNowHoldsAnotherBridge) {
    SysfsTree tree;
    tree.addDevice("1-4", "0403", "6001", "KTW0001234", "Tarvik", 0, 1);
    SysfsFtdiDriver driver(tree.root(), dev.path());
    RecordingWriter gpio, fallback;
    driver.setCbusWriters(&gpio, &fallback);
    const QByteArray seen = driver.deviceSerialNumber(0);

    // 1-1 sorts before 1-4, so index 0 now holds the new bridge.
    tree.addDevice("1-1", "0403", "6001", "A50285BI", "FT232R USB UART", 1, 2);
    // The serial the caller saw no longer matches index 0, so nothing is written.
    EXPECT_EQ(driver.setCbusBits(0, 0xFF, seen), CbusResult::OtherDevice);
    EXPECT_TRUE(gpio.targets.empty());
    EXPECT_EQ(driver.setCbusBits(1, 0xFF, seen), CbusResult::Written);
    ASSERT_EQ(gpio.targets.size(), 1u);
    EXPECT_EQ(gpio.targets[0].gpioChipPath, dev.filePath("gpiochip1"));
}

// libftdi takes the bridge from ftdi_sio for the write: the tty goes and comes
// back, here under another number, and the COM number handed out before must
// reach it again.
TEST_F(SysfsFtdiDriverTest, AfterALibFtdiWriteTheTtyIsFoundAgainBySerialNumber) {
    SysfsTree tree;
    tree.addDevice("1-4", "0403", "6001", "KTW0001234", "Tarvik", 0);
    node("ttyUSB0");
    SysfsFtdiDriver driver(tree.root(), dev.path());
    RecordingWriter fallback;
    // With no GPIO writer given, the fallback takes every write.
    driver.setCbusWriters(nullptr, &fallback);
    // The first lookup registers COM 1 for ttyUSB0.
    ASSERT_EQ(driver.deviceComPort(0), 1);
    // The write detaches the tty; the rebind as ttyUSB3 and its node arrive only once the driver's
    // wait runs the event loop.
    fallback.onWrite = [&] {
        tree.unbind("1-4");
        QTimer::singleShot(0, [&] { tree.bind("1-4", 3); });
        QTimer::singleShot(0, [&] { node("ttyUSB3"); });
    };

    EXPECT_EQ(driver.setCbusBits(0, 0xFF, "KTW0001234"), CbusResult::Written);
    // COM 1 is registered again, now for the new tty, found by serial number.
    EXPECT_EQ(SerialPortResolver::devicePath(1), dev.filePath("ttyUSB3"));

    // A tty that does not come back ends the wait at its bound.
    fallback.onWrite = [&] { tree.unbind("1-4"); };
    const std::uint32_t before = clock.tick;
    EXPECT_EQ(driver.setCbusBits(0, 0xF0, "KTW0001234"), CbusResult::Written);
    EXPECT_GE(clock.tick - before, std::uint32_t(SysfsFtdiDriver::kBindWaitMs));
}

TEST_F(SysfsFtdiDriverTest, NoSysfsMeansNoDevice) {
    // Built with only a sysfs root that does not exist, the driver lists no device, gives COM 0,
    // and fails any CBUS write.
    SysfsFtdiDriver driver(QStringLiteral("/nonexistent-sysfs-root"));
    EXPECT_EQ(driver.deviceCount(), 0u);
    EXPECT_EQ(driver.deviceComPort(0), 0);
    EXPECT_EQ(driver.setCbusBits(0, 0xFF, {}), CbusResult::Failed);
}

// A chip of the kernel's gpio-sim module labelled like the FTDI driver's, its
// line 3 hogged as a pin that the bridge's EEPROM keeps for another function
// would be. Needs configfs with gpio-sim and the rights to use it.
class GpioSimChip {
  public:
    bool create() {
        const QString base = QStringLiteral("/sys/kernel/config/gpio-sim");
        if (!QFileInfo(base).isDir() || ::access(base.toLocal8Bit().constData(), W_OK) != 0)
            return false;
        dir_ = base + QStringLiteral("/tarvik-test-%1").arg(::getpid());
        for (const char* sub : {"", "/bank0", "/bank0/line3", "/bank0/line3/hog"})
            if (!QDir().mkdir(dir_ + QLatin1String(sub))) return false;
        if (!put("/bank0/num_lines", "4") || !put("/bank0/label", GpioCbusWriter::kChipLabel) ||
            !put("/bank0/line3/hog/name", "eeprom") ||
            !put("/bank0/line3/hog/direction", "input") || !put("/live", "1"))
            return false;
        chip_ = QString::fromLatin1(readFile(dir_ + QStringLiteral("/bank0/chip_name")).trimmed());
        return !chip_.isEmpty();
    }
    // Takes the chip offline first, then removes the folders children before parents, the order
    // rmdir needs.
    ~GpioSimChip() {
        if (dir_.isEmpty()) return;
        put("/live", "0");
        for (const char* sub : {"/bank0/line3/hog", "/bank0/line3", "/bank0", ""})
            QDir().rmdir(dir_ + QLatin1String(sub));
    }
    QString devicePath() const { return QStringLiteral("/dev/") + chip_; }

  private:
    // configfs attributes take one write, without truncation.
    bool put(const char* attribute, const char* value) const {
        // Opened without O_TRUNC and written once; a short write counts as a failure.
        const int fd =
            ::open((dir_ + QLatin1String(attribute)).toLocal8Bit().constData(), O_WRONLY);
        if (fd < 0) return false;
        const auto n = static_cast<ssize_t>(std::strlen(value));
        const bool ok = ::write(fd, value, static_cast<std::size_t>(n)) == n;
        ::close(fd);
        return ok;
    }
    QString dir_;
    QString chip_;
};

TEST(GpioCbusWriterTest, WritesTheFreePinsOfASimulatedChipAndReleasesThem) {
    GpioSimChip sim;
    if (!sim.create()) GTEST_SKIP() << "the kernel's gpio-sim is not available here";
    GpioCbusWriter writer;
    CbusTarget target;
    target.serialNumber = QStringLiteral("KTW0001234");
    target.gpioChipPath = sim.devicePath();

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(writer.write(target, 0xFF), CbusResult::Written);
    EXPECT_EQ(writer.write(target, 0xF0), CbusResult::Written);
    // The messages go to stderr, which is captured to check which pins they name.
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The refused pin is named, once for the pulse.
    EXPECT_NE(said.find("CBUS3 "), std::string::npos) << said;
    EXPECT_EQ(said.find("CBUS0"), std::string::npos) << said;
    EXPECT_EQ(said.find("CBUS3", said.find("CBUS3") + 1), std::string::npos) << said;
    // Nothing stays requested: an unplug finds the lines free.
    GpiodChip chip(target.gpioChipPath);
    ASSERT_TRUE(chip.isOpen());
    for (unsigned line = 0; line < 3; ++line) EXPECT_FALSE(chip.lineUsed(line)) << line;
    EXPECT_TRUE(chip.lineUsed(3));
}

TEST(GpioCbusWriterTest, APathThatIsNoCbusChipIsNotWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("gpiochip0"), "not a device node");
    GpioCbusWriter writer;
    CbusTarget target;
    // An empty path, a missing file and a regular file that is no chip all fail.
    EXPECT_EQ(writer.write(target, 0xFF), CbusResult::Failed);
    target.gpioChipPath = dir.filePath("gpiochip9");
    EXPECT_EQ(writer.write(target, 0xFF), CbusResult::Failed);
    target.gpioChipPath = dir.filePath("gpiochip0");
    EXPECT_EQ(writer.write(target, 0xFF), CbusResult::Failed);
}

TEST(GpioCbusWriterTest, TheRefusedPinsMessageEscapesWhatTheDeviceTold) {
    CbusTarget target;
    target.serialNumber = u"KTW\x1b]0;owned\x07"_qs;
    target.gpioChipPath = u"/dev/gpiochip\n7"_qs;
    // Bits 1 and 3 of the mask give CBUS1 and CBUS3; control characters in the serial and the path
    // appear as \xNN escapes.
    const QByteArray said = GpioCbusWriter::refusedMessage(target, 0b1010);
    EXPECT_EQ(said,
              "tarvik-control: CBUS1, CBUS3 of the FT232R KTW\\x1b]0;owned\\x07 "
              "(/dev/gpiochip\\x0a7) not driven: not in I/O mode in the bridge's EEPROM, or held "
              "by another program (gpioinfo lists the lines)\n");
    target.serialNumber.clear();
    // An empty serial is reported as "without serial number".
    EXPECT_TRUE(GpioCbusWriter::refusedMessage(target, 1).contains("without serial number"));
}

class SimulatedFtdiDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isValid());
        SerialPortResolver::clearRegistrations();
    }
    void TearDown() override { SerialPortResolver::clearRegistrations(); }
    // A device is a name.dev file of key=value lines in the bus folder.
    void plug(const QString& name, const QByteArray& lines) {
        writeFile(bus.filePath(name + QStringLiteral(".dev")), lines);
    }
    QTemporaryDir bus;
};

TEST_F(SimulatedFtdiDriverTest, DevicesAreListedByFileName) {
    // Devices are sorted by file name, so a-other is index 0; the .cbus file is no device.
    plug("b-logger", "serial=KTW0001234\ndescription=Tarvik QM630-TH\ncom=3\npath=/dev/pts/9\n");
    plug("a-other", "serial=A12345\ndescription=FT232R USB UART\ncom=1\npath=/dev/pts/8\n");
    writeFile(bus.filePath("a-other.cbus"), "mask=0xFF\n");  // not a device
    SimulatedFtdiDriver driver(bus.path());

    ASSERT_EQ(driver.deviceCount(), 2u);
    EXPECT_EQ(driver.deviceSerialNumber(0), QByteArray("A12345"));
    EXPECT_EQ(driver.deviceSerialNumber(1), QByteArray("KTW0001234"));
    EXPECT_EQ(driver.deviceDescription(1), QByteArray("Tarvik QM630-TH"));

    // The folder is read again at each call, so a removed file drops out and the later device
    // moves up.
    QFile::remove(bus.filePath("a-other.dev"));
    ASSERT_EQ(driver.deviceCount(), 1u);
    EXPECT_EQ(driver.deviceSerialNumber(0), QByteArray("KTW0001234"));
    EXPECT_TRUE(driver.deviceSerialNumber(1).isEmpty());
}

TEST_F(SimulatedFtdiDriverTest, EachDeviceFileStandsForItsDevice) {
    plug("logger", "serial=KTW0001234\ncom=3\n");
    SimulatedFtdiDriver driver(bus.path());
    // A simulated device's node is its own .dev file.
    EXPECT_EQ(driver.deviceNode(0), bus.filePath(u"logger.dev"_qs));
    EXPECT_TRUE(driver.deviceNode(1).isEmpty());
}

TEST_F(SimulatedFtdiDriverTest, ComPortRegistersItsPath) {
    plug("a", "serial=KTW1\ncom=4\npath=/dev/pts/12\n");
    plug("b", "serial=KTW2\ncom=-1\npath=/dev/pts/13\n");
    // CRLF line endings are read too; com=0 is returned as given.
    plug("c", "serial=KTW3\r\ncom=0\r\n");
    plug("d", "serial=KTW4\n");
    SimulatedFtdiDriver driver(bus.path());

    EXPECT_EQ(driver.deviceComPort(0), 4);
    EXPECT_EQ(SerialPortResolver::devicePath(4), QStringLiteral("/dev/pts/12"));
    EXPECT_EQ(driver.deviceComPort(1), -1);
    EXPECT_EQ(driver.deviceComPort(2), 0);
    EXPECT_EQ(driver.deviceSerialNumber(2), QByteArray("KTW3"));
    // With no com line the device has no port: −1.
    EXPECT_EQ(driver.deviceComPort(3), -1);
    // An index with no device gives 0.
    EXPECT_EQ(driver.deviceComPort(4), 0);
}

// A device may say any COM number; the path of the lowest int is counted
// without overflowing.
TEST_F(SimulatedFtdiDriverTest, AnyComNumberADeviceGivesHasAPath) {
    plug("a", "serial=KTW1\ncom=-2147483648\n");
    SimulatedFtdiDriver driver(bus.path());
    const std::int32_t com = driver.deviceComPort(0);
    EXPECT_EQ(com, std::numeric_limits<std::int32_t>::min());
    // The number in the path is COM minus one, counted in a wider type: the lowest int gives
    // −2,147,483,649. A COM with no registration falls back to /dev/ttyUSB(n−1).
    EXPECT_EQ(SerialPortResolver::devicePath(com), QStringLiteral("/dev/ttyUSB-2147483649"));
    EXPECT_EQ(SerialPortResolver::devicePath(1), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(SimulatedFtdiDriverTest, CbusWritesAreAppendedBesideTheDevice) {
    plug("logger", "serial=KTW1\ncom=3\npath=/dev/null\n");
    SimulatedFtdiDriver driver(bus.path());

    EXPECT_EQ(driver.setCbusBits(0, 0xFF, "KTW1"), CbusResult::Written);
    EXPECT_EQ(driver.setCbusBits(0, 0xF0, "KTW1"), CbusResult::Written);
    EXPECT_EQ(driver.setCbusBits(0, 0xF5, "KTW1"), CbusResult::Written);
    // Each write appends one line, the mask in uppercase hex.
    EXPECT_EQ(readFile(bus.filePath("logger.cbus")),
              QByteArray("mask=0xFF\nmask=0xF0\nmask=0xF5\n"));
    // A serial that does not match, or an index with no device, writes nothing, so the file still
    // has three lines.
    EXPECT_EQ(driver.setCbusBits(0, 0xFF, "KTW2"), CbusResult::OtherDevice);
    EXPECT_EQ(driver.setCbusBits(1, 0xFF, "KTW1"), CbusResult::Failed);
    EXPECT_EQ(readFile(bus.filePath("logger.cbus")).count('\n'), 3);
}

TEST_F(SimulatedFtdiDriverTest, AMissingBusHasNoDevice) {
    // A bus folder that does not exist gives no device and fails every write.
    SimulatedFtdiDriver driver(bus.path() + QStringLiteral("/absent"));
    EXPECT_EQ(driver.deviceCount(), 0u);
    EXPECT_EQ(driver.setCbusBits(0, 0xFF, {}), CbusResult::Failed);
}

}  // namespace
