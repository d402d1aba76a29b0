#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "platform/LockFileSingleInstance.h"

namespace {

// A second start while the application runs ends the second process at once,
// without a window or a message.
TEST(SingleInstance, SecondStartEndsAtOnceAndSilently) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    LockFileSingleInstance running(u"tarvik-control"_qs, runtime.path());
    ASSERT_TRUE(running.acquire());

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    env.insert(u"XDG_CONFIG_HOME"_qs, runtime.path());
    env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    second.setProcessEnvironment(env);
    second.start(QString::fromUtf8(TARVIK_APP_BINARY), {});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second instance kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
}

}  // namespace
