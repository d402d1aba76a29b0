#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/CbusWriter.h"
#include "platform/SerialPortResolver.h"
#include "platform/SimulatedFtdiDriver.h"
#include "platform/SysfsFtdiDriver.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct RecordingWriter : CbusWriter {
    bool write(const CbusTarget& target, std::uint8_t mask) override {
        targets.push_back(target);
        masks.push_back(mask);
        return answer;
    }
    std::vector<CbusTarget> targets;
    std::vector<std::uint8_t> masks;
    bool answer = true;
};

// A sysfs tree as the kernel lays it out for USB devices: the device folder
// with its attributes and, below its interface folder, the serial port and the
// GPIO chip of the serial driver.
class SysfsTree {
public:
    SysfsTree() { EXPECT_TRUE(dir.isValid()); }
    QString root() const { return dir.path(); }

    void addDevice(const QString& name, const QByteArray& vendor, const QByteArray& product,
                   const QByteArray& serial, const QByteArray& description, int tty = -1,
                   int gpiochip = -1) {
        const QString dev = dir.path() + QStringLiteral("/bus/usb/devices/") + name;
        writeFile(dev + QStringLiteral("/idVendor"), vendor + '\n');
        writeFile(dev + QStringLiteral("/idProduct"), product + '\n');
        if (!serial.isNull()) writeFile(dev + QStringLiteral("/serial"), serial + '\n');
        writeFile(dev + QStringLiteral("/product"), description + '\n');
        const QString iface = dev + u'/' + name + QStringLiteral(":1.0");
        QDir().mkpath(iface);
        writeFile(iface + QStringLiteral("/bInterfaceNumber"), "00\n");
        if (tty >= 0) QDir().mkpath(iface + QStringLiteral("/ttyUSB%1/tty").arg(tty));
        if (gpiochip >= 0) QDir().mkpath(iface + QStringLiteral("/gpiochip%1").arg(gpiochip));
    }
    void addInterfaceOnlyFolder(const QString& name) {
        QDir().mkpath(dir.path() + QStringLiteral("/bus/usb/devices/") + name);
    }

private:
    QTemporaryDir dir;
};

class SysfsFtdiDriverTest : public ::testing::Test {
protected:
    void SetUp() override { SerialPortResolver::clearRegistrations(); }
    void TearDown() override { SerialPortResolver::clearRegistrations(); }
};

TEST_F(SysfsFtdiDriverTest, ListsOnlyFt232rBridgesInUsbTopologyOrder) {
    SysfsTree tree;
    tree.addDevice("usb1", "1d6b", "0002", "0000:00:14.0", "xHCI Host Controller");
    tree.addDevice("1-10", "0403", "6001", "KTW0000010", "Tarvik QM630-TH", 3, 5);
    tree.addDevice("1-2", "0403", "6001", "A9XYZ", "FT232R USB UART", 0);
    tree.addDevice("1-3", "0403", "6010", "FT2232", "Dual RS232");  // another FTDI chip
    tree.addDevice("1-4", "046d", "c52b", "", "Receiver");
    tree.addInterfaceOnlyFolder("1-2:1.0");
    SysfsFtdiDriver driver(tree.root(), QStringLiteral("/devroot"));

    ASSERT_EQ(driver.DeviceCount(), 2u);
    EXPECT_EQ(driver.DeviceSerialNumber(0), QByteArray("A9XYZ"));
    EXPECT_EQ(driver.DeviceDescription(0), QByteArray("FT232R USB UART"));
    EXPECT_EQ(driver.DeviceSerialNumber(1), QByteArray("KTW0000010"));
    EXPECT_EQ(driver.DeviceDescription(1), QByteArray("Tarvik QM630-TH"));
}

TEST_F(SysfsFtdiDriverTest, ComPortIsTtyNumberPlusOneAndItsPathIsRegistered) {
    SysfsTree tree;
    tree.addDevice("2-1", "0403", "6001", "KTW1", "Tarvik", 4);
    tree.addDevice("2-2", "0403", "6001", "KTW2", "Tarvik");  // not bound to the serial driver
    SysfsFtdiDriver driver(tree.root(), QStringLiteral("/devroot"));

    EXPECT_EQ(driver.DeviceComPort(0), 5);
    EXPECT_EQ(SerialPortResolver::devicePath(5), QStringLiteral("/devroot/ttyUSB4"));
    EXPECT_EQ(driver.DeviceComPort(1), -1);
    EXPECT_EQ(driver.DeviceComPort(2), 0);
    EXPECT_EQ(driver.DeviceComPort(-1), 0);
}

TEST_F(SysfsFtdiDriverTest, StringsOfAMissingDeviceOrAttributeAreEmpty) {
    SysfsTree tree;
    tree.addDevice("1-1", "0403", "6001", QByteArray(), "Tarvik", 0);
    SysfsFtdiDriver driver(tree.root(), QStringLiteral("/devroot"));

    EXPECT_TRUE(driver.DeviceSerialNumber(0).isEmpty());
    EXPECT_TRUE(driver.DeviceSerialNumber(1).isEmpty());
    EXPECT_TRUE(driver.DeviceDescription(7).isEmpty());
}

TEST_F(SysfsFtdiDriverTest, DescriptionReachesTheCallerInTheSystemCodePage) {
    SysfsTree tree;
    tree.addDevice("1-1", "0403", "6001", "KTW9", "ロガー", 0);
    SysfsFtdiDriver driver(tree.root(), QStringLiteral("/devroot"));
    // ロガー in Shift_JIS.
    EXPECT_EQ(driver.DeviceDescription(0), QByteArray("\x83\x8D\x83\x4B\x81\x5B"));
}

TEST_F(SysfsFtdiDriverTest, CbusGoesThroughTheGpioChipWhereTheDriverHasOne) {
    SysfsTree tree;
    tree.addDevice("1-1", "0403", "6001", "KTW1", "Tarvik", 0, 7);
    tree.addDevice("1-2", "0403", "6001", "KTW2", "Tarvik", 1);
    SysfsFtdiDriver driver(tree.root(), QStringLiteral("/devroot"));
    RecordingWriter gpio, fallback;
    driver.setCbusWriters(&gpio, &fallback);

    EXPECT_TRUE(driver.SetCbusBits(0, 0xFF));
    ASSERT_EQ(gpio.targets.size(), 1u);
    EXPECT_EQ(gpio.targets[0].gpioChipPath, QStringLiteral("/devroot/gpiochip7"));
    EXPECT_EQ(gpio.masks[0], 0xFF);
    EXPECT_TRUE(fallback.targets.empty());

    EXPECT_TRUE(driver.SetCbusBits(1, 0xF0));
    ASSERT_EQ(fallback.targets.size(), 1u);
    EXPECT_EQ(fallback.targets[0].serialNumber, QStringLiteral("KTW2"));
    EXPECT_EQ(fallback.targets[0].indexAmongBridges, 1);
    EXPECT_EQ(fallback.masks[0], 0xF0);

    gpio.answer = false;
    EXPECT_FALSE(driver.SetCbusBits(0, 0xF0));
    EXPECT_FALSE(driver.SetCbusBits(5, 0xF0));
}

TEST_F(SysfsFtdiDriverTest, NoSysfsMeansNoDevice) {
    SysfsFtdiDriver driver(QStringLiteral("/nonexistent-sysfs-root"));
    EXPECT_EQ(driver.DeviceCount(), 0u);
    EXPECT_EQ(driver.DeviceComPort(0), 0);
    EXPECT_FALSE(driver.SetCbusBits(0, 0xFF));
}

class SimulatedFtdiDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isValid());
        SerialPortResolver::clearRegistrations();
    }
    void TearDown() override { SerialPortResolver::clearRegistrations(); }
    void plug(const QString& name, const QByteArray& lines) {
        writeFile(bus.filePath(name + QStringLiteral(".dev")), lines);
    }
    QTemporaryDir bus;
};

TEST_F(SimulatedFtdiDriverTest, DevicesAreListedByFileName) {
    plug("b-logger", "serial=KTW0001234\ndescription=Tarvik QM630-TH\ncom=3\npath=/dev/pts/9\n");
    plug("a-other", "serial=A12345\ndescription=FT232R USB UART\ncom=1\npath=/dev/pts/8\n");
    writeFile(bus.filePath("a-other.cbus"), "mask=0xFF\n");  // not a device
    SimulatedFtdiDriver driver(bus.path());

    ASSERT_EQ(driver.DeviceCount(), 2u);
    EXPECT_EQ(driver.DeviceSerialNumber(0), QByteArray("A12345"));
    EXPECT_EQ(driver.DeviceSerialNumber(1), QByteArray("KTW0001234"));
    EXPECT_EQ(driver.DeviceDescription(1), QByteArray("Tarvik QM630-TH"));

    QFile::remove(bus.filePath("a-other.dev"));
    ASSERT_EQ(driver.DeviceCount(), 1u);
    EXPECT_EQ(driver.DeviceSerialNumber(0), QByteArray("KTW0001234"));
    EXPECT_TRUE(driver.DeviceSerialNumber(1).isEmpty());
}

TEST_F(SimulatedFtdiDriverTest, ComPortRegistersItsPath) {
    plug("a", "serial=KTW1\ncom=4\npath=/dev/pts/12\n");
    plug("b", "serial=KTW2\ncom=-1\npath=/dev/pts/13\n");
    plug("c", "serial=KTW3\r\ncom=0\r\n");
    plug("d", "serial=KTW4\n");
    SimulatedFtdiDriver driver(bus.path());

    EXPECT_EQ(driver.DeviceComPort(0), 4);
    EXPECT_EQ(SerialPortResolver::devicePath(4), QStringLiteral("/dev/pts/12"));
    EXPECT_EQ(driver.DeviceComPort(1), -1);
    EXPECT_EQ(driver.DeviceComPort(2), 0);
    EXPECT_EQ(driver.DeviceSerialNumber(2), QByteArray("KTW3"));
    EXPECT_EQ(driver.DeviceComPort(3), -1);
    EXPECT_EQ(driver.DeviceComPort(4), 0);
}

TEST_F(SimulatedFtdiDriverTest, CbusWritesAreAppendedBesideTheDevice) {
    plug("logger", "serial=KTW1\ncom=3\npath=/dev/null\n");
    SimulatedFtdiDriver driver(bus.path());

    EXPECT_TRUE(driver.SetCbusBits(0, 0xFF));
    EXPECT_TRUE(driver.SetCbusBits(0, 0xF0));
    EXPECT_TRUE(driver.SetCbusBits(0, 0xF5));
    EXPECT_EQ(readFile(bus.filePath("logger.cbus")),
              QByteArray("mask=0xFF\nmask=0xF0\nmask=0xF5\n"));
    EXPECT_FALSE(driver.SetCbusBits(1, 0xFF));
}

TEST_F(SimulatedFtdiDriverTest, AMissingBusHasNoDevice) {
    SimulatedFtdiDriver driver(bus.path() + QStringLiteral("/absent"));
    EXPECT_EQ(driver.DeviceCount(), 0u);
    EXPECT_FALSE(driver.SetCbusBits(0, 0xFF));
}

}  // namespace
