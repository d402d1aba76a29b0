#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// A serial port addressed by COM port number. Every failure is a return value;
// nothing throws.
class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Closes the port if open, then selects COM `comNumber` with 115200 baud,
    // 8 data bits, no parity, 1 stop bit, RTS off. Takes effect at the next open.
    virtual void applySettings(int comNumber) = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Bytes received and not yet read; -1 when the port failed.
    virtual std::int64_t bytesWaiting() = 0;
    // Everything received; false when the port failed.
    virtual bool readAll(QByteArray& out) = 0;
    // Writes all of `bytes` before returning; false when the port failed.
    virtual bool write(const QByteArray& bytes) = 0;
    // Drops whatever was received and not yet read.
    virtual bool discardInput() = 0;
    // Forgets the last failure.
    virtual void clearError() = 0;
    // The device the selected COM number stands for.
    virtual QString devicePath() const = 0;
    virtual QString lastError() const = 0;
};
