/*
 * Starts the application binary with --version, --help and -h in an environment stripped of its
 * display variables, and checks that each run exits normally with code 0 and that its output
 * begins with the expected text.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "core/ApplicationStatus.h"

namespace {

// --version and --help answer where no window system is, as a package's
// check or a user over ssh asks them.
TEST(StartupOptions, VersionAndHelpAnswerWithoutADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these three variables removed there is no window system to connect to and no platform
    // plugin is forced.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    const struct {
        const char* option;
        QString says;
    } cases[] = {
        {"--version", u"tarvik-control "_qs + ApplicationStatus::releaseVersion() + u'\n' +
                          ApplicationStatus::licenceNotice()},
        {"--help", u"Usage: tarvik-control"_qs},
        {"-h", u"Usage: tarvik-control"_qs},
    };
    for (const auto& c : cases) {
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QString::fromUtf8(TARVIK_APP_BINARY), {QString::fromLatin1(c.option)});
        // A run not finished within ten seconds ends the test with the option named.
        ASSERT_TRUE(app.waitForFinished(10000)) << c.option;
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << c.option;
        EXPECT_EQ(app.exitCode(), 0) << c.option;
        // Only the start of standard output is compared, so anything printed after it may vary.
        EXPECT_TRUE(QString::fromUtf8(app.readAllStandardOutput()).startsWith(c.says)) << c.option;
    }
}

}  // namespace
