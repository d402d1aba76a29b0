#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/CbusWriter.h"
#include "platform/FtdiDriver.h"

// The FTDI driver on Linux: FT232R bridges (USB 0403:6001) as the kernel lists
// them under sysfs, each bound to the ftdi_sio serial driver as /dev/ttyUSBn,
// which is COM n + 1 (the exact device path of each number handed out is
// registered with the serial port resolver). The CBUS pins are written through the driver's GPIO
// chip, or through libftdi where the driver offers none.
class SysfsFtdiDriver : public FtdiDriver {
public:
    explicit SysfsFtdiDriver(QString sysRoot = QStringLiteral("/sys"),
                             QString devRoot = QStringLiteral("/dev"));
    ~SysfsFtdiDriver() override;

    // Replaces the CBUS paths (tests); the writers are not owned. A null
    // fallback means none.
    void setCbusWriters(CbusWriter* gpio, CbusWriter* fallback);

    std::uint32_t DeviceCount() override;
    QByteArray DeviceSerialNumber(int index) override;
    QByteArray DeviceDescription(int index) override;
    std::int32_t DeviceComPort(int index) override;
    bool SetCbusBits(int index, std::uint8_t mask) override;

    // One attached bridge as read from sysfs.
    struct Bridge {
        QString name;  // the USB device's sysfs name, e.g. 1-1.4
        QString serial;
        QString product;
        int ttyNumber = -1;  // n of /dev/ttyUSBn; -1 when not bound
        QString gpioChip;    // gpiochipN; empty when none
    };
    // The attached bridges in a stable order (by USB topology).
    std::vector<Bridge> Bridges() const;

private:
    bool bridgeAt(int index, Bridge& out) const;

    QString sysRoot_;
    QString devRoot_;
    std::unique_ptr<CbusWriter> ownGpio_;
    std::unique_ptr<CbusWriter> ownFallback_;
    CbusWriter* gpio_;
    CbusWriter* fallback_;
};
