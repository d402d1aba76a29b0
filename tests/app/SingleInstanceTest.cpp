#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>

#include "platform/LockFileSingleInstance.h"

namespace {

// The application started with its runtime folder (and the temporary folder,
// where Qt would look for another) at `runtime`, its settings in a folder of
// their own, on the offscreen platform.
class AppStart {
  public:
    explicit AppStart(const QString& runtime) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_qs, runtime);
        env.insert(u"TMPDIR"_qs, runtime);
        env.insert(u"XDG_CONFIG_HOME"_qs, config.path());
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(TARVIK_APP_BINARY), {});
    }
    ~AppStart() {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished();
    }

    // Runs until `done` holds or the process ends; false when it ended first
    // (or never got there).
    bool runsUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            if (process.state() == QProcess::NotRunning) return false;
            process.waitForFinished(50);
        }
        return done();
    }

    QTemporaryDir config;
    QProcess process;
};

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

}  // namespace
