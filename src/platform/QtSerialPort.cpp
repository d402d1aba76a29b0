/*
 * Implements SerialPort on QSerialPort for Linux devices. applySettings resolves the COM number to
 * a device path through SerialPortResolver and sets 115200 baud, 8N1, no flow control; open then
 * opens for reading and writing, drops RTS and tries low latency. Every transfer checks failed(),
 * which counts only some QSerialPort error codes. failure_ keeps the message of a failed open
 * after the port's error is cleared.
 */
#include "platform/QtSerialPort.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

#include "platform/SerialPortResolver.h"

namespace {

constexpr qint64 kReadBufferSize = 32766;

}  // namespace

QtSerialPort::QtSerialPort() {
    // Set again in applySettings along with the other port settings.
    port_.setReadBufferSize(kReadBufferSize);
}

QtSerialPort::~QtSerialPort() {
    close();
}

void QtSerialPort::applySettings(int comNumber) {
    // Closing first makes the new device and settings apply at the next open.
    close();
    path_ = SerialPortResolver::devicePath(comNumber);
    port_.setPortName(path_);
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(kReadBufferSize);
}

bool QtSerialPort::open() {
    // Opening an open port succeeds and leaves its state alone.
    if (port_.isOpen()) return true;
    failure_.clear();
    port_.clearError();
    if (!port_.open(QIODevice::ReadWrite)) {
        // The message is kept before the error is cleared, so lastError still reports it.
        failure_ = port_.errorString();
        port_.clearError();
        return false;
    }
    // Pseudo-terminals and some bridges refuse modem lines and latency
    // settings; neither matters for talking to the logger.
    port_.setRequestToSend(false);
    setLowLatency();
    // Errors raised by refused RTS or latency settings are cleared so failed() does not see them.
    port_.clearError();
    return true;
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPort::isOpen() const {
    return port_.isOpen();
}

std::int64_t QtSerialPort::bytesWaiting() {
    if (!port_.isOpen() || failed()) return -1;
    int inDriver = 0;
    // FIONREAD counts bytes still in the kernel: 10 buffered by Qt plus 5 in the driver gives 15;
    // a failed ioctl counts 0.
    if (::ioctl(port_.handle(), FIONREAD, &inDriver) != 0) inDriver = 0;
    return port_.bytesAvailable() + inDriver;
}

bool QtSerialPort::readAll(QByteArray& out) {
    out.clear();
    if (!port_.isOpen() || failed()) return false;
    int inDriver = 0;
    // Bytes still in the driver come in now rather than at the next turn of
    // the event loop, so one read takes everything that has arrived.
    if (::ioctl(port_.handle(), FIONREAD, &inDriver) == 0 && inDriver > 0)
        port_.waitForReadyRead(0);
    out = port_.readAll();
    return !failed();
}

bool QtSerialPort::write(const QByteArray& bytes) {
    if (!port_.isOpen() || failed()) return false;
    // A partial write counts as failure.
    if (port_.write(bytes) != bytes.size()) return false;
    port_.flush();
    return !failed();
}

bool QtSerialPort::discardInput() {
    if (!port_.isOpen()) return false;
    return port_.clear(QSerialPort::Input) && !failed();
}

void QtSerialPort::clearError() {
    port_.clearError();
    failure_.clear();
}

QString QtSerialPort::devicePath() const {
    return path_;
}

QString QtSerialPort::lastError() const {
    // The message of a failed open wins over the port's own.
    return failure_.isEmpty() ? port_.errorString() : failure_;
}

bool QtSerialPort::failed() const {
    // Any other code, NoError included, lets reads and writes go on.
    switch (port_.error()) {
        case QSerialPort::DeviceNotFoundError:
        case QSerialPort::PermissionError:
        case QSerialPort::OpenError:
        case QSerialPort::WriteError:
        case QSerialPort::ReadError:
        case QSerialPort::ResourceError:
        case QSerialPort::NotOpenError:
            return true;
        default:
            return false;
    }
}

void QtSerialPort::setLowLatency() {
    serial_struct ss{};
    const int fd = port_.handle();
    // Devices without serial settings, such as pseudo-terminals, fail here and are left unchanged.
    if (::ioctl(fd, TIOCGSERIAL, &ss) != 0) return;
    ss.flags |= ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &ss);
}
