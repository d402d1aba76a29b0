#pragma once

#include "platform/FtdiDriver.h"

// Test double: a driver that passes every call on to another (the simulated
// bus); a test derives from it and overrides only what it changes.
struct ForwardingFtdiDriver : FtdiDriver {
    explicit ForwardingFtdiDriver(FtdiDriver& bus) : bus(bus) {}
    std::uint32_t deviceCount() override { return bus.deviceCount(); }
    QByteArray deviceSerialNumber(int index) override { return bus.deviceSerialNumber(index); }
    QByteArray deviceDescription(int index) override { return bus.deviceDescription(index); }
    std::int32_t deviceComPort(int index) override { return bus.deviceComPort(index); }
    QString deviceNode(int index) override { return bus.deviceNode(index); }
    CbusResult setCbusBits(int index, std::uint8_t mask, const QByteArray& serial) override {
        return bus.setCbusBits(index, mask, serial);
    }
    FtdiDriver& bus;
};
