#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppStart.h"

namespace {

// Reading a FIFO in the place of the settings file waits for a writer for
// ever: the application used to hang at its start. It ignores the FIFO, says
// so in one line, starts, and leaves the FIFO as it is.
TEST(SettingsFile, AFifoInThePlaceOfTheSettingsIsIgnoredAndLeftAsItIs) {
    QTemporaryDir runtime, config;
    ASSERT_TRUE(runtime.isValid() && config.isValid());
    const QByteArray file = QFile::encodeName(config.filePath(u"Tarvik Control.ini"_qs));
    ASSERT_EQ(::mkfifo(file.constData(), 0600), 0);

    AppStart app(runtime.path(), QString(), config.path());
    ASSERT_TRUE(app.process.waitForStarted());
    EXPECT_TRUE(app.saysOnStandardError("tarvik-control: " + file + " is not a regular file"))
        << app.said.toStdString();
    // The instance lock is taken after the language was read from the settings.
    EXPECT_TRUE(app.runsUntil([&] {
        return QFile::exists(QDir(runtime.path()).filePath(u"tarvik-control.lock"_qs));
    })) << app.said.toStdString();
    app.said += app.process.readAllStandardError();
    EXPECT_EQ(app.said.count(file), 1) << app.said.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(file.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
