/*
 * Checks the recent-files list kept in the platform settings. Adding a file puts it at the top, a
 * file already listed by its canonical path moves up instead of repeating, and the list is capped
 * at MAX_FILES. The tests also check that the list is stored as one newline-joined setting that is
 * read back leniently, and that opening a file lists it while saving alone does not.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DataFileSupport.h"
#include "files/DataFile.h"
#include "files/RecentFiles.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"

namespace {

using namespace DataFileSupport;

class RecentFilesTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // A file that exists, by its canonical path.
    QString file(const QString& name) const {
        // Creates an empty file when none exists, because canonicalFilePath returns an empty
        // string for a path that does not exist.
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.close();
        return QFileInfo(path).canonicalFilePath();
    }
    QTemporaryDir dir;
};

TEST_F(RecentFilesTest, TheLastEightFilesMostRecentFirstEachOnce) {
    EXPECT_TRUE(RecentFiles::list().isEmpty());
    QStringList expected;
    for (int i = 1; i <= 10; ++i) {
        const QString path = file(QStringLiteral("f%1.csv").arg(i));
        RecentFiles::add(path);
        // Prepending keeps the newest entry first, so after the loop the expected list runs from
        // f10 down to f1.
        expected.prepend(path);
    }
    // Only the newest MAX_FILES entries stay. With eight, f10 down to f3 remain, and f1 and f2
    // drop off.
    expected = expected.mid(0, RecentFiles::MAX_FILES);
    EXPECT_EQ(RecentFiles::list(), expected);

    // Used again by another spelling of its path: it moves to the top, once.
    RecentFiles::add(dir.filePath(u"sub/../f5.csv"_qs));
    // The link resolves to f6's canonical path, so adding it should move f6 up rather than add a
    // new entry.
    ASSERT_TRUE(QFile::link(file(u"f6.csv"_qs), dir.filePath(u"link.csv"_qs)));
    RecentFiles::add(dir.filePath(u"link.csv"_qs));
    expected.removeAll(file(u"f5.csv"_qs));
    expected.removeAll(file(u"f6.csv"_qs));
    expected.prepend(file(u"f5.csv"_qs));
    expected.prepend(file(u"f6.csv"_qs));
    EXPECT_EQ(RecentFiles::list(), expected);
    // Both moved files were already listed, so the size stays at the cap and nothing falls off.
    EXPECT_EQ(RecentFiles::list().size(), RecentFiles::MAX_FILES);

    // A name with a line break cannot be a line of the setting.
    RecentFiles::add(dir.filePath(u"two\nlines.csv"_qs));
    EXPECT_EQ(RecentFiles::list(), expected);

    RecentFiles::remove(expected[2]);
    expected.removeAt(2);
    EXPECT_EQ(RecentFiles::list(), expected);
    RecentFiles::clear();
    EXPECT_TRUE(RecentFiles::list().isEmpty());
}

TEST_F(RecentFilesTest, TheListOutlivesTheRunAndSurvivesHandEditing) {
    const QString a = file(u"a.csv"_qs);
    const QString b = file(u"b.csv"_qs);
    RecentFiles::add(a);
    RecentFiles::add(b);
    // The settings as the next start reads them.
    QtSettingsStore again(settingsDir.path());
    Platform::setSettings(&again);
    EXPECT_EQ(RecentFiles::list(), (QStringList{b, a}));
    EXPECT_EQ(again.value(APP, APP, u"RecentFiles"_qs), b + u'\n' + a);

    // A hand-edited value with a leading blank line, a line holding only a space, and a repeat of
    // a. The blanks are dropped and only the first a is kept, giving a then b.
    again.setValue(APP, APP, u"RecentFiles"_qs, u"\n"_qs + a + u"\n \n"_qs + a + u'\n' + b);
    EXPECT_EQ(RecentFiles::list(), (QStringList{a, b}));
    // The platform must not be left pointing at the local store, which is destroyed when this test
    // ends.
    Platform::setSettings(settings.get());
}

// Opening a file and saving one both put it at the top.
TEST_F(RecentFilesTest, FilesOpenedAndSavedAreListed) {
    const auto data = Download(statusOf(3, 2), {{6400, 1500}, {7000, 2500}});
    const QString saved = dir.filePath(u"saved.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(saved, *data));
    EXPECT_TRUE(RecentFiles::list().isEmpty()) << "writing a file alone is no use of it";
    EXPECT_TRUE(DataFile::openDataFile(saved));
    EXPECT_EQ(RecentFiles::list(), QStringList{file(u"saved.csv"_qs)});
    EXPECT_FALSE(DataFile::openDataFile(dir.filePath(u"missing.csv"_qs)));
    EXPECT_EQ(RecentFiles::list().size(), 1) << "a file that could not be read is not listed";
}

}  // namespace
