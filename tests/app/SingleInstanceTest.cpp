#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <functional>

#include "AppStart.h"
#include "platform/LockFileSingleInstance.h"

namespace {

QString lockPath(const QString& runtime) {
    return QDir(runtime).filePath(u"tarvik-control.lock"_qs);
}

// The process that the lock file at `path` names; 0 when it names none.
qint64 lockHolder(const QString& path) {
    qint64 pid = 0;
    QString host, app;
    return QLockFile(path).getLockInfo(&pid, &host, &app) ? pid : 0;
}

// A second start while the application runs ends the second process at once,
// without a window or a message.
TEST(SingleInstance, SecondStartEndsAtOnceAndSilently) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    LockFileSingleInstance running(u"tarvik-control"_qs, runtime.path());
    ASSERT_TRUE(running.acquire());

    AppStart second(runtime.path());
    ASSERT_TRUE(second.process.waitForStarted());
    ASSERT_TRUE(second.process.waitForFinished(10000)) << "the second instance kept running";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_TRUE(second.process.readAllStandardOutput().isEmpty());
}

TEST(SingleInstance, ALockLeftByAKilledInstanceDoesNotKeepTheNextFromStarting) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString lock = lockPath(runtime.path());
    {
        AppStart first(runtime.path());
        ASSERT_TRUE(first.process.waitForStarted());
        ASSERT_TRUE(first.runsUntil([&] { return lockHolder(lock) == first.process.processId(); }))
            << first.process.readAllStandardError().toStdString();
        first.process.kill();
        ASSERT_TRUE(first.process.waitForFinished());
    }
    ASSERT_TRUE(QFile::exists(lock)) << "the killed instance left its lock";

    AppStart next(runtime.path());
    ASSERT_TRUE(next.process.waitForStarted());
    EXPECT_TRUE(next.runsUntil([&] { return lockHolder(lock) == next.process.processId(); }))
        << next.process.readAllStandardError().toStdString();
}

TEST(SingleInstance, ALockThatCannotBeMadeLetsTheApplicationStartAndSaysWhy) {
    // The runtime and the temporary folder are a regular file: no lock file
    // can be made in either, whoever runs the test. Its name carries a
    // control character, as a hostile one could.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"run\x1b[2J"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    AppStart app(file.fileName());
    ASSERT_TRUE(app.process.waitForStarted());
    const QByteArray reason =
        "tarvik-control: starts without knowing whether it is already running: ";
    QByteArray said;
    const auto line = [&] {
        const qsizetype at = said.indexOf(reason);
        const qsizetype end = at < 0 ? -1 : said.indexOf('\n', at);
        return end < 0 ? QByteArray() : said.mid(at, end - at);
    };
    EXPECT_TRUE(app.runsUntil([&] {
        said += app.process.readAllStandardError();
        return !line().isEmpty();
    })) << said.toStdString();
    EXPECT_EQ(app.process.state(), QProcess::Running) << said.toStdString();
    // The path is told with its control character escaped.
    EXPECT_TRUE(line().contains("/run\\x1b[2J")) << line().toStdString();
    EXPECT_FALSE(line().contains('\x1b')) << line().toStdString();
}

// Another user can make the folder where the runtime folder is looked for
// and put a live lock in it. The application does not take that for a
// running instance: it starts, and names the folder it passed over.
TEST(SingleInstance, ALockPlantedWhereAnotherUserCouldPutItIsNotTrusted) {
    const auto folder = [](const QString& path, mode_t mode) {
        return QDir().mkdir(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    const struct {
        const char* what;
        // Makes the runtime folder at `path`; the lock goes into `lockFolder`.
        std::function<bool(const QString& path, QString* lockFolder)> make;
    } cases[] = {
        {"a folder every user may write",
         [&](const QString& p, QString* lock) {
             *lock = p;
             return folder(p, 0777);
         }},
        {"a symbolic link to a folder",
         [&](const QString& p, QString* lock) {
             *lock = p + u"-real"_qs;
             return folder(*lock, 0700) && QFile::link(*lock, p);
         }},
        {"another user's folder",
         [&](const QString& p, QString* lock) {
             *lock = p;
             return ::geteuid() == 0 && folder(p, 0700) &&
                    ::chown(QFile::encodeName(p).constData(), 65534, 65534) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString runtime = root.filePath(u"runtime"_qs);
        QString lockFolder;
        if (!c.make(runtime, &lockFolder)) {
            EXPECT_NE(::geteuid(), 0u) << "only root gives a folder away";
            continue;
        }
        QLockFile planted(lockPath(lockFolder));
        ASSERT_TRUE(planted.tryLock(0));
        const QString temporary = root.filePath(u"tmp"_qs);
        ASSERT_TRUE(QDir().mkdir(temporary));

        AppStart app(runtime, temporary);
        ASSERT_TRUE(app.process.waitForStarted());
        EXPECT_TRUE(app.saysOnStandardError("tarvik-control: the runtime folder is passed over: " +
                                            QFile::encodeName(runtime)))
            << app.said.toStdString();
        EXPECT_EQ(app.process.state(), QProcess::Running) << app.said.toStdString();
        EXPECT_EQ(app.said.count("tarvik-control: "), 1) << app.said.toStdString();
    }
}

}  // namespace
