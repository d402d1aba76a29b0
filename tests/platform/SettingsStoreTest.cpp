#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

TEST(LockFileSingleInstance, SecondHolderIsRefused) {
    QTemporaryDir dir;
    LockFileSingleInstance first(u"tarvik-test"_qs, dir.path());
    LockFileSingleInstance second(u"tarvik-test"_qs, dir.path());
    EXPECT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
}

}  // namespace
