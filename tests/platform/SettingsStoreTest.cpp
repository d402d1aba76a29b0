#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/LockFileSingleInstance.h"
#include "platform/QtSettingsStore.h"

namespace {

TEST(QtSettingsStore, WritesAndReadsBackThroughARealIniFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QtSettingsStore store(dir.path());
        store.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeW"_qs, u"15000.5"_qs);
        store.setValue(u"Tarvik Control"_qs, u"Japanese VoltageVolt_015"_qs, u"Name"_qs,
                       u"圧力"_qs);
    }
    QtSettingsStore again(dir.path());
    EXPECT_EQ(again.value(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeW"_qs), u"15000.5");
    EXPECT_EQ(again.value(u"Tarvik Control"_qs, u"Japanese VoltageVolt_015"_qs, u"Name"_qs),
              u"圧力");
    EXPECT_TRUE(again.contains(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeW"_qs));
    EXPECT_FALSE(again.contains(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeH"_qs));
    EXPECT_EQ(again.value(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeH"_qs, u"x"_qs), u"x");
    EXPECT_TRUE(QFile::exists(again.fileFor(u"Tarvik Control"_qs)));
}

// What may lie where the settings are kept, and what the store can still do
// with it. Every case gives the defaults for what it cannot read, keeps a
// choice for the run and tells whether it kept it beyond.
TEST(QtSettingsStore, DamagedFileOrFolderGivesDefaultsAndAChoiceHoldsForTheRun) {
    const QString app = u"Tarvik Control"_qs;
    const QString section = u"MainForm"_qs;
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const struct {
        const char* what;
        // Damages the folder `dir` (the store's) whose file is `file`; false when it cannot.
        std::function<bool(const QString& dir, const QString& file)> damage;
        bool oldValueReads;  // "SizeW=1500" from before the damage still reads
        bool keeps;          // a new value is written to the file
    } cases[] = {
        {"a corrupt file",
         [&](const QString&, const QString& file) {
             static const char bytes[] =
                 "\xff\xfe\x00[Main\n=\n\x01\n[MainForm]\nSizeW=1500\n[[[\n";
             return write(file, QByteArray(bytes, sizeof bytes - 1));
         },
         true, true},
        {"an empty file", [&](const QString&, const QString& file) { return write(file, {}); },
         false, true},
        {"a folder where the file should be",
         [](const QString&, const QString& file) { return QDir().mkpath(file); }, false, false},
        {"a file where the folder should be",
         [&](const QString& dir, const QString&) {
             return QDir(dir).removeRecursively() && write(dir, "not a folder");
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString dir = root.filePath(u"config"_qs);
        ASSERT_TRUE(QDir().mkpath(dir));
        QtSettingsStore store(dir);
        ASSERT_TRUE(c.damage(dir, store.fileFor(app)));

        EXPECT_EQ(store.value(app, section, u"SizeH"_qs, u"default"_qs), u"default");
        EXPECT_EQ(store.value(app, section, u"SizeW"_qs, u"default"_qs),
                  c.oldValueReads ? u"1500" : u"default");
        EXPECT_EQ(store.setValue(app, section, u"SizeH"_qs, u"900"_qs), c.keeps);
        EXPECT_EQ(store.value(app, section, u"SizeH"_qs), u"900") << "the choice holds for the run";
        EXPECT_TRUE(store.contains(app, section, u"SizeH"_qs));

        // The next start.
        QtSettingsStore next(dir);
        EXPECT_EQ(next.value(app, section, u"SizeH"_qs, u"default"_qs),
                  c.keeps ? u"900" : u"default");
        if (c.keeps) {
            EXPECT_EQ(next.value(app, section, u"SizeW"_qs, u"default"_qs),
                      c.oldValueReads ? u"1500" : u"default")
                << "what could be read of the file stays";
        }
    }
}

// The settings file's lock can stay taken for good: a folder in its place, or
// a lock file that cannot be removed. Writing used to wait for it without end,
// which hung the application on closing its main window. The store waits a
// while (here not at all), keeps the value for the run and reads on.
TEST(QtSettingsStore, ALockThatIsNeverGivenUpFailsTheWriteInsteadOfHanging) {
    const QString app = u"Tarvik Control"_qs;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QtSettingsStore store(root.path(), 0);
    ASSERT_TRUE(store.setValue(app, u"MainForm"_qs, u"SizeW"_qs, u"1500"_qs));
    ASSERT_TRUE(QDir().mkpath(store.fileFor(app) + u".lock"_qs));
    EXPECT_FALSE(store.setValue(app, u"MainForm"_qs, u"SizeW"_qs, u"2000"_qs));
    EXPECT_EQ(store.value(app, u"MainForm"_qs, u"SizeW"_qs), u"2000");
    EXPECT_EQ(QtSettingsStore(root.path()).value(app, u"MainForm"_qs, u"SizeW"_qs), u"1500");
}

// A file the user may not write, in a folder the user may not write: the
// permissions stop everybody but root, who writes anyway.
TEST(QtSettingsStore, ReadOnlyFileIsReadAndAChoiceHoldsForTheRun) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files; the lock case stands in";
    const QString app = u"Tarvik Control"_qs;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QtSettingsStore store(root.path());
    ASSERT_TRUE(store.setValue(app, u"MainForm"_qs, u"SizeW"_qs, u"1500"_qs));
    const QString file = store.fileFor(app);
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));

    QtSettingsStore again(root.path());
    EXPECT_EQ(again.value(app, u"MainForm"_qs, u"SizeW"_qs), u"1500");
    EXPECT_FALSE(again.setValue(app, u"MainForm"_qs, u"SizeW"_qs, u"2000"_qs));
    EXPECT_EQ(again.value(app, u"MainForm"_qs, u"SizeW"_qs), u"2000");
    EXPECT_EQ(QtSettingsStore(root.path()).value(app, u"MainForm"_qs, u"SizeW"_qs), u"1500");
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Something other than a regular file where the settings file belongs: a
// FIFO, whose reading would wait for a writer for ever, directly or behind a
// symbolic link. The store reads nothing from it, never writes over it, and
// says so once on standard error.
TEST(QtSettingsStore, ASettingsFileThatIsNoRegularFileIsIgnoredAndLeftAsItIs) {
    const QString app = u"Tarvik Control"_qs;
    const struct {
        const char* what;
        std::function<bool(const QString& dir, const QString& file)> make;
    } cases[] = {
        {"a FIFO",
         [](const QString&, const QString& file) {
             return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0;
         }},
        {"a symbolic link to a FIFO",
         [](const QString& dir, const QString& file) {
             const QString fifo = QDir(dir).filePath(u"fifo"_qs);
             return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 &&
                    QFile::link(fifo, file);
         }},
        {"a FIFO in the place of its lock",
         [](const QString&, const QString& file) {
             QFile ini(file);
             return ini.open(QIODevice::WriteOnly) && ini.write("[MainForm]\nSizeW=1500\n") > 0 &&
                    ::mkfifo(QFile::encodeName(file + u".lock"_qs).constData(), 0600) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QtSettingsStore store(dir.path(), 0);
        const QString file = store.fileFor(app);
        ASSERT_TRUE(c.make(dir.path(), file));
        const bool lockOnly = QFileInfo(file).isFile();
        testing::internal::CaptureStderr();
        EXPECT_EQ(store.value(app, u"MainForm"_qs, u"SizeH"_qs, u"default"_qs), u"default");
        EXPECT_FALSE(store.contains(app, u"MainForm"_qs, u"SizeH"_qs));
        EXPECT_FALSE(store.setValue(app, u"MainForm"_qs, u"SizeH"_qs, u"900"_qs));
        EXPECT_EQ(store.value(app, u"MainForm"_qs, u"SizeH"_qs), u"900") << "held for the run";
        EXPECT_FALSE(store.setValue(app, u"MainForm"_qs, u"SizeW"_qs, u"800"_qs));
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(lockOnly ? file + u".lock"_qs : file)) << said.toStdString();
        EXPECT_TRUE(said.contains(u"is not a regular file"_qs)) << said.toStdString();
        EXPECT_FALSE(QFileInfo(lockOnly ? file + u".lock"_qs : file).isFile())
            << "never written over";
    }
}

TEST(LockFileSingleInstance, SecondHolderIsRefused) {
    QTemporaryDir dir;
    LockFileSingleInstance first(u"tarvik-test"_qs, dir.path());
    LockFileSingleInstance second(u"tarvik-test"_qs, dir.path());
    EXPECT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.uncheckedReason().isEmpty());
}

// Only a lock that a live process holds keeps another from starting; where
// no lock can be had at all, the start goes on and the reason is kept.
TEST(LockFileSingleInstance, OnlyALiveHolderRefuses) {
    const struct {
        const char* what;
        std::function<void(const QString& lock)> prepare;
        bool told;
    } cases[] = {
        {"an empty file in the place of the lock",
         [](const QString& lock) {
             QFile f(lock);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false},
        {"a file that names no process",
         [](const QString& lock) {
             QFile f(lock);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a lock\n");
         },
         false},
        {"a folder in the place of the lock",
         [](const QString& lock) { ASSERT_TRUE(QDir().mkdir(lock)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        LockFileSingleInstance single(u"tarvik-test"_qs, dir.path());
        c.prepare(single.path());
        EXPECT_TRUE(single.acquire());
        EXPECT_EQ(single.uncheckedReason().isEmpty(), !c.told);
        if (c.told) {
            EXPECT_TRUE(single.uncheckedReason().contains(single.path()));
        } else {
            LockFileSingleInstance second(u"tarvik-test"_qs, dir.path());
            EXPECT_FALSE(second.acquire()) << "the lock taken over is held";
        }
    }

    // A folder that is a regular file: nothing can be made below it.
    QTemporaryDir dir;
    QFile file(dir.filePath(u"file"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    LockFileSingleInstance single(u"tarvik-test"_qs, file.fileName());
    EXPECT_TRUE(single.acquire());
    EXPECT_TRUE(single.uncheckedReason().contains(file.fileName()));
}

}  // namespace
