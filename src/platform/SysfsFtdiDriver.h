#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/CbusWriter.h"
#include "platform/FtdiDriver.h"

// The FTDI driver on Linux: the loggers' USB-serial bridges as the kernel lists
// them under sysfs, each bound to the ftdi_sio serial driver as /dev/ttyUSBn,
// which is COM n + 1 (the exact device path of each number handed out is
// registered with the serial port resolver). The CBUS pins are written through
// the driver's GPIO chip, or through libftdi where the driver offers none.
// Waits (for a bridge the driver has not bound yet) run on the platform clock
// and process events meanwhile, like every wait of the application.
class SysfsFtdiDriver : public FtdiDriver {
  public:
    // USB vendor ID of FTDI, the maker of the loggers' bridge chip.
    static constexpr std::uint16_t kVendorId = 0x0403;
    // USB product ID of the FT232R, the bridge inside every logger. A logger
    // built on another FTDI bridge needs this changed (and the udev rule's
    // idProduct) and nothing else.
    static constexpr std::uint16_t kProductId = 0x6001;
    // How long a bridge whose serial port has not appeared yet is waited for
    // (the driver binds some time after the device shows up, and again after
    // a libftdi write), and how often sysfs is looked at meanwhile.
    static constexpr int kBindWaitMs = 1000;
    static constexpr int kBindPollMs = 50;

    explicit SysfsFtdiDriver(QString sysRoot = QStringLiteral("/sys"),
                             QString devRoot = QStringLiteral("/dev"));
    ~SysfsFtdiDriver() override;

    // Replaces the CBUS paths (tests); the writers are not owned. A null
    // fallback means none.
    void setCbusWriters(CbusWriter* gpio, CbusWriter* fallback);

    std::uint32_t deviceCount() override;
    QByteArray deviceSerialNumber(int index) override;
    QByteArray deviceDescription(int index) override;
    std::int32_t deviceComPort(int index) override;
    QString deviceNode(int index) override;
    CbusResult setCbusBits(int index, std::uint8_t mask, const QByteArray& serialNumber) override;

    // One attached bridge as read from sysfs.
    struct Bridge {
        QString name;  // the USB device's sysfs name, e.g. 1-2.4
        QString serial;
        QString product;
        int busNumber = 0;
        int deviceAddress = 0;
        int ttyNumber = -1;  // n of /dev/ttyUSBn; -1 while no tty is registered
        QString gpioChip;    // gpiochipN; empty when none
    };
    // The attached bridges in a stable order (by USB topology).
    std::vector<Bridge> bridges() const;

  private:
    bool bridgeAt(int index, Bridge& out) const;
    // The USB device node of `b`: /dev/bus/usb/BBB/DDD.
    QString usbNode(const Bridge& b) const;
    Bridge awaitTty(const Bridge& unbound);
    void awaitTtyAfterDetach(const Bridge& before);

    QString sysRoot_;
    QString devRoot_;
    std::unique_ptr<CbusWriter> ownGpio_;
    std::unique_ptr<CbusWriter> ownFallback_;
    CbusWriter* gpio_;
    CbusWriter* fallback_;
    // Bridges (name and device address) already waited for in vain: a device
    // the driver never binds costs one wait per plug, not one per query.
    std::set<QString> neverBound_;
};
