#pragma once

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

// A bare peer on a real pseudo-terminal for transport-level tests: it collects
// every line written to the slave and answers each through `reply`.
class TestPtyPeer {
  public:
    // Gets the request line without its carriage return; returns the bytes to
    // send back (empty: stay silent).
    std::function<QByteArray(const QByteArray& line)> reply;
    // Bytes written as a second part this many ms of wall time after the first.
    QByteArray delayedPart;
    int delayMs = 20;

    TestPtyPeer() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        path_ = QString::fromLocal8Bit(::ptsname(master_));
        // Held open so the master never sees a hang-up while the port is closed.
        slave_ = ::open(path_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios tio{};
        ::tcgetattr(slave_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { onReadable(); });
    }
    ~TestPtyPeer() { vanish(); }

    bool ok() const { return master_ >= 0 && slave_ >= 0; }
    QString path() const { return path_; }
    QStringList lines;
    QByteArray raw;

    void send(const QByteArray& bytes) {
        if (master_ >= 0) (void)!::write(master_, bytes.constData(), bytes.size());
    }
    // The device is gone: both ends close.
    void vanish() {
        notifier_.reset();
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
        master_ = slave_ = -1;
    }

  private:
    void onReadable() {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            raw.append(buf, n);
            pending_.append(buf, n);
        }
        qsizetype cr;
        while ((cr = pending_.indexOf('\r')) >= 0) {
            const QByteArray line = pending_.left(cr);
            pending_.remove(0, cr + 1);
            lines.append(QString::fromLatin1(line));
            const QByteArray answer = reply ? reply(line) : QByteArray();
            if (!answer.isEmpty()) send(answer);
            if (!delayedPart.isEmpty()) {
                const QByteArray part = delayedPart;
                QTimer::singleShot(delayMs, [this, part] { send(part); });
            }
        }
    }

    int master_ = -1;
    int slave_ = -1;
    QString path_;
    QByteArray pending_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
