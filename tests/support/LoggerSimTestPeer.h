#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QThread>
#include <cerrno>

// The application's end of the simulator's pseudo-terminal, opened with
// plain POSIX calls. Waiting processes Qt events, so an in-process simulator
// answers meanwhile.
class LoggerSimTestPeer {
  public:
    explicit LoggerSimTestPeer(const QString& path) {
        fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~LoggerSimTestPeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    LoggerSimTestPeer(const LoggerSimTestPeer&) = delete;
    LoggerSimTestPeer& operator=(const LoggerSimTestPeer&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // Writes everything, unless the line has hung up.
    void send(const QByteArray& bytes) {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                lastWriteErrno = errno;
                return;
            } else {
                pump(1);
            }
        }
    }

    // Sends "<code> <param>\r" and returns everything received up to and
    // including the first CR (empty on silence within the time limit).
    QByteArray ask(const QByteArray& code, const QByteArray& param = {}, int limitMs = 2000) {
        chunks.clear();
        send(code + ' ' + param + '\r');
        return readAnswer(limitMs);
    }

    QByteArray readAnswer(int limitMs = 2000) {
        QElapsedTimer timer;
        timer.start();
        while (!buffer_.contains('\r') && timer.elapsed() < limitMs) pump(1);
        const qsizetype cr = buffer_.indexOf('\r');
        if (cr < 0) return {};
        const QByteArray answer = buffer_.left(cr + 1);
        buffer_.remove(0, cr + 1);
        return answer;
    }

    // Processes events and collects bytes for the given wall time.
    QByteArray collect(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) pump(1);
        QByteArray all = buffer_;
        buffer_.clear();
        return all;
    }

    // Result of the last read attempt: 0 data or nothing, -1 with errno (EIO after a hang-up).
    int lastReadErrno = 0;
    int lastWriteErrno = 0;
    // Every block as one read returned it, since the last ask().
    QList<QByteArray> chunks;

  private:
    void pump(int ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
        char data[65536];
        const ssize_t n = ::read(fd_, data, sizeof data);
        if (n > 0) {
            buffer_.append(data, n);
            chunks << QByteArray(data, n);
        } else if (n < 0 && errno != EAGAIN) {
            lastReadErrno = errno;
        }
        if (n <= 0) QThread::usleep(200);
    }

    int fd_ = -1;
    QByteArray buffer_;
};
