/*
 * Checks that COM numbers resolve to device paths and that QtSerialPort opens, writes, reads,
 * discards and closes a real pseudo-terminal. The SerialPortTest fixture gets a TestPtyPeer and
 * registers COM 5 to the peer's path before each test. It clears all registrations afterwards, so
 * later tests see the default mapping. Most tests configure a port with applySettings(5) and then
 * open it, so they talk to that peer.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/QtSerialPort.h"
#include "platform/SerialPortResolver.h"
#include "support/TestPlatform.h"
#include "support/TestPtyPeer.h"

namespace {

class SerialPortTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(peer.ok());
        // The registration holds only for this test, because TearDown clears it.
        SerialPortResolver::registerPath(5, peer.path());
    }
    void TearDown() override {
        SerialPortResolver::clearRegistrations();
        PlatformTest::TearDown();
    }
    // Lets the event loop run until `done` holds, at most a second of wall time.
    template <typename F>
    bool pumpUntil(F done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 1000) QCoreApplication::processEvents();
        // Asks once more after the loop, so a condition that came true on the last pass still
        // counts.
        return done();
    }

    TestPtyPeer peer;
};

TEST_F(SerialPortTest, ComNumbersMapToUsbSerialDevicesUnlessAPathIsRegistered) {
    // Unregistered numbers map to ttyUSB with one less: COM 1 gives ttyUSB0 and COM 16 gives
    // ttyUSB15.
    EXPECT_EQ(SerialPortResolver::devicePath(1), u"/dev/ttyUSB0");
    EXPECT_EQ(SerialPortResolver::devicePath(16), u"/dev/ttyUSB15");
    EXPECT_EQ(SerialPortResolver::devicePath(5), peer.path());
    SerialPortResolver::unregisterPath(5);
    EXPECT_EQ(SerialPortResolver::devicePath(5), u"/dev/ttyUSB4");
}

TEST_F(SerialPortTest, TalksToAPseudoTerminalBothWays) {
    QtSerialPort port;
    port.applySettings(5);
    EXPECT_EQ(port.devicePath(), peer.path());
    EXPECT_FALSE(port.isOpen());
    ASSERT_TRUE(port.open()) << port.lastError().toStdString();
    EXPECT_TRUE(port.open()) << "opening an open port is no failure";

    ASSERT_TRUE(port.write("00 \r"));
    // "00 \r" is 4 bytes; the peer has it all only once raw reaches that size.
    ASSERT_TRUE(pumpUntil([&] { return peer.raw.size() == 4; }));
    EXPECT_EQ(peer.raw, "00 \r");

    peer.send("00 QM630-TH12\r");
    // "00 QM630-TH12\r" is 2 + 1 + 10 + 1 = 14 bytes.
    ASSERT_TRUE(pumpUntil([&] { return port.bytesWaiting() == 14; }));
    QByteArray got;
    ASSERT_TRUE(port.readAll(got));
    EXPECT_EQ(got, "00 QM630-TH12\r");
    EXPECT_EQ(port.bytesWaiting(), 0);

    peer.send("stale");
    ASSERT_TRUE(pumpUntil([&] { return port.bytesWaiting() > 0; }));
    EXPECT_TRUE(port.discardInput());
    EXPECT_EQ(port.bytesWaiting(), 0);

    port.close();
    EXPECT_FALSE(port.isOpen());
    // A closed port reports -1, not 0, so "nothing waiting" and "not open" stay distinct.
    EXPECT_EQ(port.bytesWaiting(), -1);
    EXPECT_FALSE(port.write("x"));
}

TEST_F(SerialPortTest, ReadAllTakesBytesStillInTheDriver) {
    QtSerialPort port;
    port.applySettings(5);
    ASSERT_TRUE(port.open());
    peer.send("42 01\r");
    // No event processing in between: the bytes are still in the driver.
    QElapsedTimer t;
    t.start();
    // A busy wait without processEvents; "42 01\r" is 6 bytes.
    while (port.bytesWaiting() < 6 && t.elapsed() < 1000) {
    }
    QByteArray got;
    ASSERT_TRUE(port.readAll(got));
    EXPECT_EQ(got, "42 01\r");
}

TEST_F(SerialPortTest, MissingAndBusyPortsFailToOpen) {
    QtSerialPort missing;
    SerialPortResolver::registerPath(6, u"/dev/tarvik-no-such-port"_qs);
    missing.applySettings(6);
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.lastError().isEmpty());
    EXPECT_FALSE(missing.isOpen());

    QtSerialPort first;
    first.applySettings(5);
    ASSERT_TRUE(first.open());
    QtSerialPort second;
    second.applySettings(5);
    // The same device path is refused while another QtSerialPort holds it open.
    EXPECT_FALSE(second.open()) << "the port is in use";
    first.close();
    EXPECT_TRUE(second.open()) << "free again";
}

TEST_F(SerialPortTest, AVanishedDeviceReportsFailure) {
    QtSerialPort port;
    port.applySettings(5);
    ASSERT_TRUE(port.open());
    peer.vanish();
    QByteArray got;
    // Either a negative count or a failing readAll is accepted as the report of the lost device.
    EXPECT_TRUE(pumpUntil([&] { return port.bytesWaiting() < 0 || !port.readAll(got); }));
    port.close();
    // Opening again is not checked here: the freed terminal number may already
    // belong to another test's device. Missing ports are covered above.
}

}  // namespace
