/*
 * Declares the QSerialPort-backed SerialPort: port_ does the transfers, path_ holds the device
 * resolved at applySettings, and failure_ the message of the last failed open.
 */
#pragma once

#include <QSerialPort>

#include "platform/SerialPort.h"

// The host serial port on QSerialPort.
class QtSerialPort : public SerialPort {
  public:
    QtSerialPort();
    ~QtSerialPort() override;

    void applySettings(int comNumber) override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    std::int64_t bytesWaiting() override;
    bool readAll(QByteArray& out) override;
    bool write(const QByteArray& bytes) override;
    bool discardInput() override;
    void clearError() override;
    QString devicePath() const override;
    QString lastError() const override;

  private:
    bool failed() const;
    void setLowLatency();

    QSerialPort port_;
    QString path_;
    QString failure_;
};
