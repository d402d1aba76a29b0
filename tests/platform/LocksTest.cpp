#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/FlockDeviceLocks.h"
#include "platform/LockFileSingleInstance.h"

namespace {

using Outcome = DeviceLocks::Outcome;

// A device's file, as the simulated bus has one for each device.
QString deviceFile(const QTemporaryDir& bus) {
    const QString path = bus.filePath(u"KTW0001234.dev"_qs);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("serial=KTW0001234\n") < 0) return {};
    return path;
}

// A process of its own that holds the lock of `node` (through its own open
// file, as another program would) until it is killed.
pid_t holder(const QString& node) {
    const QByteArray path = QFile::encodeName(node);
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &held, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    if (!told || !held) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST(FlockDeviceLocks, OneHolderAtATimeWhereverItIs) {
    QTemporaryDir bus;
    const QString node = deviceFile(bus);
    ASSERT_FALSE(node.isEmpty());
    FlockDeviceLocks window, commandLine;
    EXPECT_EQ(window.acquire(node), Outcome::Held);
    EXPECT_EQ(window.acquire(node), Outcome::Held) << "its holder takes it again";
    EXPECT_EQ(commandLine.acquire(node), Outcome::InUse);
    window.release(node);
    EXPECT_EQ(commandLine.acquire(node), Outcome::Held);
    commandLine.release(node);

    const pid_t other = holder(node);
    ASSERT_GT(other, 0);
    EXPECT_EQ(window.acquire(node), Outcome::InUse);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    EXPECT_EQ(window.acquire(node), Outcome::Held) << "the lock went with its killed holder";
}

// Without the lock nobody can tell whether another program talks to the
// logger: a device file that cannot be opened is refused, with the reason.
TEST(FlockDeviceLocks, ADeviceFileThatCannotBeOpenedIsNoLock) {
    QTemporaryDir bus;
    const QString node = deviceFile(bus);
    ASSERT_FALSE(node.isEmpty());
    FlockDeviceLocks locks;
    QString why;
    EXPECT_EQ(locks.acquire(bus.filePath(u"gone.dev"_qs), &why), Outcome::Failed);
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    EXPECT_EQ(locks.acquire(QString(), &why), Outcome::Failed);
    EXPECT_FALSE(why.isEmpty());

    // A file this user may not read: root may read any, so the check runs as
    // another user in a process of its own.
    ASSERT_TRUE(QFile::setPermissions(node, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(
        bus.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(100);
        FlockDeviceLocks other;
        QString reason;
        const Outcome outcome = other.acquire(node, &reason);
        ::_exit(outcome == Outcome::Denied && !reason.isEmpty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a file this user may not open is denied";
}

// A folder made with `mode` (which the mask of new files cannot change).
bool folder(const QString& path, mode_t mode) {
    return QDir().mkdir(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A folder where nobody else can put a lock: a real folder, this user's, that
// no other user may enter.
TEST(LockFileSingleInstance, OnlyAFolderOfTheUsersOwnHoldsTheLock) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const bool root_ = ::geteuid() == 0;
    const struct {
        const char* what;
        std::function<bool(const QString& path)> make;
        const char* says;  // empty: the folder is safe
    } cases[] = {
        {"a folder of mode 0700", [](const QString& p) { return folder(p, 0700); }, ""},
        {"a folder open to others", [](const QString& p) { return folder(p, 0705); },
         "is open to other users (mode 0705)"},
        {"a folder others may write", [](const QString& p) { return folder(p, 0777); },
         "is open to other users (mode 0777)"},
        {"a symbolic link to a safe folder",
         [](const QString& p) {
             return folder(p + u"-real"_qs, 0700) && QFile::link(p + u"-real"_qs, p);
         },
         "is a symbolic link"},
        {"a regular file",
         [](const QString& p) {
             QFile file(p);
             return file.open(QIODevice::WriteOnly);
         },
         "is no folder"},
        {"nothing", [](const QString&) { return true; }, "cannot be looked at"},
        // Only root can give a folder away; another user's is no safer.
        {"another user's folder",
         [root_](const QString& p) {
             return root_ && folder(p, 0700) &&
                    ::chown(QFile::encodeName(p).constData(), 65534, 65534) == 0;
         },
         "belongs to another user (user ID 65534)"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = root.filePath(QString::number(++n));
        if (!c.make(path)) {
            EXPECT_FALSE(root_) << c.what << " could not be made";
            continue;
        }
        const QString unsafe = LockFileSingleInstance::unsafeFolder(path);
        if (*c.says == 0) {
            EXPECT_TRUE(unsafe.isEmpty()) << c.what << ": " << unsafe.toStdString();
            continue;
        }
        EXPECT_TRUE(unsafe.startsWith(path)) << c.what << ": " << unsafe.toStdString();
        EXPECT_TRUE(unsafe.contains(QString::fromLatin1(c.says)))
            << c.what << ": " << unsafe.toStdString();
    }
    EXPECT_TRUE(LockFileSingleInstance::unsafeFolder(u"run"_qs).contains(u"no absolute path"_qs));
}

// A lock that another user could have put there means nothing: the instance
// starts and says why it could not tell.
TEST(LockFileSingleInstance, ALiveLockInAFolderOpenToOthersIsNotTrusted) {
    QTemporaryDir root;
    const QString open = root.filePath(u"open"_qs);
    ASSERT_TRUE(folder(open, 0777));
    QLockFile planted(QDir(open).filePath(u"tarvik-control.lock"_qs));
    ASSERT_TRUE(planted.tryLock(0));
    LockFileSingleInstance single(u"tarvik-control"_qs, open);
    EXPECT_TRUE(single.acquire());
    EXPECT_TRUE(single.uncheckedReason().contains(open));
}

// Without a runtime folder of the user's own, the lock lies in the user's
// folder in the temporary folder, made for it; a runtime folder passed over
// is named.
TEST(LockFileSingleInstance, AnUnsafeRuntimeFolderIsPassedOverAndNamed) {
    QTemporaryDir root;
    const QString runtime = root.filePath(u"runtime"_qs);
    const QString temporary = root.filePath(u"tmp"_qs);
    ASSERT_TRUE(folder(runtime, 0755) && folder(temporary, 01777));
    QLockFile planted(QDir(runtime).filePath(u"tarvik-control.lock"_qs));
    ASSERT_TRUE(planted.tryLock(0));
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    const QString own = QDir(temporary).filePath(u"tarvik-%1"_qs.arg(::geteuid()));
    for (const bool set : {true, false}) {
        if (set)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary));
        LockFileSingleInstance first(u"tarvik-control"_qs);
        LockFileSingleInstance second(u"tarvik-control"_qs);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("TMPDIR", oldTemporary);
        EXPECT_EQ(first.path(), QDir(own).filePath(u"tarvik-control.lock"_qs));
        EXPECT_EQ(first.notice().contains(runtime), set) << first.notice().toStdString();
        EXPECT_TRUE(LockFileSingleInstance::unsafeFolder(own).isEmpty()) << "made of mode 0700";
        EXPECT_TRUE(first.acquire());
        EXPECT_TRUE(first.uncheckedReason().isEmpty()) << first.uncheckedReason().toStdString();
        EXPECT_FALSE(second.acquire());
    }
}

}  // namespace
