/*
 * Tests DataFileCommands::saveData and convertData through the DataFileSupport fixtures, whose
 * fileDialogs and messages objects supply the answers to file dialogs and message boxes and record
 * what was asked. saveData proposes a name built from the logger name and the set's time, writes
 * the file in the encoding of the picked type, lists it first among the recent files, and sets
 * fileSaveFlag only when writing succeeds. For a set shown through a voltage conversion, a modal
 * choice between raw and converted values comes first, each confirmed by a question. A temporary
 * directory receives every file written.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <optional>

#include "DataFileSupport.h"
#include "catalogue/Catalogue.h"
#include "data/Series.h"
#include "display_controls/NumberField.h"
#include "files/DataFile.h"
#include "files/RecentFiles.h"
#include "files_ui/DataFileCommands.h"
#include "files_ui/ScalingDialog.h"
#include "files_ui/ScalingRangeField.h"

namespace {

using namespace DataFileSupport;

class DataFileCommands_ : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Every test writes under this directory, so it stops at once if the directory was not
        // created.
        ASSERT_TRUE(dir.isValid());
    }
    QString pathOf(const QString& name) const { return dir.filePath(name); }

    // A downloaded 10 V voltage set at 0 V and 10 V, shown converted to kPa.
    std::shared_ptr<DataSet> converted() {
        storeVoltageConversion(*settings, true);
        return Download(statusOf(1, 2), {{32768, 0}, {0, 0}});
    }

    static QStringList linesOf(const QString& path) {
        return SystemCodePage::toText(readBytes(path)).split(u"\r\n"_qs);
    }

    QTemporaryDir dir;
};

TEST_F(DataFileCommands_, ADownloadedSetIsSavedUnderTheProposedName) {
    const auto data = Download(statusOf(3, 2), {{6400, 1500}, {7000, 2500}});
    EXPECT_FALSE(data->fileSaveFlag);
    // A bare name is answered, and the file appears with ".csv" added.
    fileDialogs.answers = QStringList{pathOf(u"out"_qs)};
    EXPECT_TRUE(DataFileCommands::saveData(*data));
    ASSERT_EQ(fileDialogs.calls.size(), 1);
    EXPECT_EQ(fileDialogs.calls[0].proposedName, u"AB12_160305_235950.csv");
    EXPECT_TRUE(QFile::exists(pathOf(u"out.csv"_qs)));
    EXPECT_TRUE(data->fileSaveFlag);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The type picked in the dialog decides the encoding; the saved file heads
// the recent files.
TEST_F(DataFileCommands_, TheChosenTypeIsWrittenAndTheFileListedAsRecent) {
    const auto data = Download(statusOf(3, 2), {{6400, 1500}, {7000, 2500}});
    // The first save keeps filter answer -1 and is written in the system code page; the second
    // picks type 1 and gets UTF-8.
    fileDialogs.answers = QStringList{pathOf(u"sjis.csv"_qs), pathOf(u"utf8.csv"_qs)};
    fileDialogs.filterAnswers = QList<int>{-1, 1};
    ASSERT_TRUE(DataFileCommands::saveData(*data));
    ASSERT_TRUE(DataFileCommands::saveData(*data));
    const QByteArray sjis = readBytes(pathOf(u"sjis.csv"_qs));
    const QByteArray utf8 = readBytes(pathOf(u"utf8.csv"_qs));
    EXPECT_TRUE(sjis.startsWith(SystemCodePage::toBytes(u"ダウンロードデータ\r\n"_qs)));
    // The UTF-8 file is the same text behind a byte-order mark.
    EXPECT_EQ(utf8, "\xEF\xBB\xBF" + SystemCodePage::toText(sjis).toUtf8());
    // Recent files hold canonical paths, newest first.
    EXPECT_EQ(RecentFiles::list(),
              (QStringList{QFileInfo(pathOf(u"utf8.csv"_qs)).canonicalFilePath(),
                           QFileInfo(pathOf(u"sjis.csv"_qs)).canonicalFilePath()}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A save replaces no file the user was not asked about: the dialog adds
// ".csv" to a bare name and asks about that name; a name with an extension of
// its own that gets ".csv" afterwards is asked about here.
TEST_F(DataFileCommands_, ASaveNeverReplacesAFileTheUserWasNotAskedAbout) {
    const auto data = Download(statusOf(3, 2), {{6400, 1500}, {7000, 2500}});
    // The question names the full path with ".csv" above the catalogue's LANG_0130 text.
    const QString question = pathOf(u"name.v2.csv"_qs) + u"\r\n"_qs + catalogue().LANG_0130();
    // A bare name gets ".csv" from the dialog, which asks about it itself; "name.v2" gets ".csv"
    // only after the dialog, so saveData asks, and No writes nothing; "new.v2.csv" does not exist,
    // so nothing is asked.
    const struct {
        const char* typed;
        const char* written;  // null: nothing is written
        std::optional<MessageAnswer> answer;
        const char* dialogAsked;  // the dialog's own question; null: none
    } cases[] = {
        {"name", "name.csv", std::nullopt, "name.csv"},
        {"name.v2", nullptr, MessageAnswer::No, nullptr},
        {"name.v2", "name.v2.csv", MessageAnswer::Yes, nullptr},
        {"new.v2", "new.v2.csv", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with both old files present and the new one absent.
        for (const char* name : {"name.csv", "name.v2.csv"})
            writeText(pathOf(QString::fromLatin1(name)), u"old\r\n"_qs);
        QFile::remove(pathOf(u"new.v2.csv"_qs));
        messages.shown.clear();
        fileDialogs.replaceAsked.clear();
        if (c.answer) messages.expect(*c.answer);
        fileDialogs.answers = QStringList{pathOf(QString::fromLatin1(c.typed))};
        EXPECT_EQ(DataFileCommands::saveData(*data), c.written != nullptr);
        EXPECT_EQ(fileDialogs.calls.last().defaultSuffix, u"csv");
        EXPECT_EQ(messages.shown, c.answer ? QStringList{question} : QStringList());
        EXPECT_EQ(fileDialogs.replaceAsked,
                  c.dialogAsked ? QStringList{pathOf(QString::fromLatin1(c.dialogAsked))}
                                : QStringList());
        for (const char* name : {"name.csv", "name.v2.csv"}) {
            // Only the file a case writes may lose its "old" content.
            const bool replaced = c.written && std::strcmp(c.written, name) == 0;
            EXPECT_EQ(readBytes(pathOf(QString::fromLatin1(name))) == "old\r\n", !replaced) << name;
        }
        if (c.written) {
            EXPECT_TRUE(QFile::exists(pathOf(QString::fromLatin1(c.written))));
        }
        EXPECT_FALSE(QFile::exists(pathOf(QString::fromLatin1(c.typed))))
            << "nothing written under the name without its suffix";
    }
}

TEST_F(DataFileCommands_, ConvertedDataAsksWhichValuesToSave) {
    const Catalogue& l = catalogue();
    const QString before = l.LANG_ConvertedDataNotSaved() + u"\r\n"_qs + l.LANG_SaveDataQ();
    const QString after = l.LANG_OriginalDataNotSaved() + u"\r\n"_qs + l.LANG_SaveDataQ();
    const struct {
        const char* button;  // null: the close box
        std::optional<MessageAnswer> answer;
        QString question;
        bool written;
        const char16_t* header;
        // Before saves the raw volts, whose first point reads 0, and After the converted kPa,
        // reading 50; a No to the confirmation stops before any file dialog, and Cancel or the
        // close box asks nothing.
        const char16_t* firstValue;
    } cases[] = {
        {"Command_Before", MessageAnswer::Yes, before, true, u"番号,日時,電圧[V]", u"0"},
        {"Command_After", MessageAnswer::Yes, after, true, u"番号,日時,圧力[kPa]", u"50"},
        {"Command_Before", MessageAnswer::No, before, false, nullptr, nullptr},
        {"Command_After", MessageAnswer::No, after, false, nullptr, nullptr},
        {"Command_Cancel", std::nullopt, QString(), false, nullptr, nullptr},
        {nullptr, std::nullopt, QString(), false, nullptr, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const auto data = converted();
        messages.shown.clear();
        fileDialogs.calls.clear();
        if (c.answer) messages.expect(*c.answer);
        // A numbered name per case keeps one case's file from answering for another.
        const QString path = pathOf(QString::number(++n) + u".csv"_qs);
        fileDialogs.answers = QStringList{path};
        // The handler presses the case's button, or closes the box, as soon as the choice dialog
        // opens.
        onModalDialog([&c](QDialog* d) {
            if (c.button)
                d->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
            else
                d->close();
        });
        EXPECT_EQ(DataFileCommands::saveData(*data), c.written);
        EXPECT_EQ(messages.shown, c.question.isNull() ? QStringList() : QStringList{c.question});
        EXPECT_EQ(fileDialogs.calls.size(), c.written ? 1 : 0);
        EXPECT_EQ(data->fileSaveFlag, c.written);
        // The display stays converted whatever was saved.
        EXPECT_TRUE(data->dataValue(1)->kind.scalingValue->enabled);
        EXPECT_EQ(data->dataValue(1)->convertedValue(1).toDouble(), 50);
        if (c.written) {
            const QStringList lines = linesOf(path);
            EXPECT_EQ(lines[9], QString::fromUtf16(c.header));
            EXPECT_EQ(lines[10].section(u',', 2), QString::fromUtf16(c.firstValue));
        } else {
            EXPECT_FALSE(QFile::exists(path));
        }
        // Unused answers are dropped so they cannot reach the next case.
        fileDialogs.answers.clear();
    }
}

TEST_F(DataFileCommands_, ACancelledFileNameSavesNothingAndTheConversionStays) {
    const auto data = converted();
    messages.expect(MessageAnswer::Yes);
    // The choice is made but no file name is queued, so the file dialog is shown once and
    // cancelled.
    onModalDialog([](QDialog* d) { d->findChild<QPushButton*>(u"Command_Before"_qs)->click(); });
    EXPECT_FALSE(DataFileCommands::saveData(*data));
    EXPECT_EQ(fileDialogs.calls.size(), 1);
    EXPECT_FALSE(data->fileSaveFlag);
    EXPECT_TRUE(data->dataValue(1)->kind.scalingValue->enabled);
}

TEST_F(DataFileCommands_, AFileThatCannotBeWrittenLeavesTheSetUnsavedAndSaysWhereAndWhy) {
    const auto data = Download(statusOf(3, 2), {{6400, 1500}, {7000, 2500}});
    const QString path = pathOf(u"no-such-folder/out.csv"_qs);
    fileDialogs.answers = QStringList{path};
    // The error names the path and the system's reason, and is answered with Ok.
    messages.expect(MessageAnswer::Ok);
    EXPECT_FALSE(DataFileCommands::saveData(*data));
    EXPECT_EQ(messages.shown, QStringList{u"ファイル保存できませんでした\r\n"_qs + path +
                                          u": No such file or directory"_qs});
    EXPECT_FALSE(data->fileSaveFlag);
}

TEST_F(DataFileCommands_, CharactersWrittenAsQuestionMarksAreNamedOnceAfterTheSave) {
    const auto data = converted();
    ChannelScaling& s = *data->dataValue(1)->kind.scalingValue;
    ScalingRange result = s.scaled;
    // Its characters fall outside the system code page, so they are written as '?'.
    result.unit = u"µPa·µ"_qs;  // as a hand-edited setting may hold it
    s.setData(s.measurements, result, true);
    const QString path = pathOf(u"units.csv"_qs);
    fileDialogs.answers = QStringList{path};
    messages.expect(MessageAnswer::Yes);
    // Yes answers the After confirmation; Ok answers the note shown after the save.
    messages.expect(MessageAnswer::Ok);
    onModalDialog([](QDialog* d) { d->findChild<QPushButton*>(u"Command_After"_qs)->click(); });
    EXPECT_TRUE(DataFileCommands::saveData(*data));
    ASSERT_EQ(messages.shown.size(), 2);
    // The note names each unwritable character once: "µ" occurs twice in the unit but is listed
    // once.
    EXPECT_EQ(messages.shown[1], catalogue().LANG_0137() + u"\r\n\r\nµ·"_qs);
    EXPECT_TRUE(data->fileSaveFlag);
    EXPECT_EQ(linesOf(path)[9], u"番号,日時,圧力[?Pa??]");
}

TEST_F(DataFileCommands_, defaultFileName) {
    const struct {
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {
        {u"AB12", u"AB12_160305_235950"}, {u"A/B", u"A_B_160305_235950"}, {u"", u"_160305_235950"}};
    for (const auto& c : cases) {
        const auto data = Download(statusOf(3, 1), {{6400, 1500}});
        // '/' becomes '_', and an empty name leaves the name starting with the underscore.
        data->hardStatus->loggerName = QString::fromUtf16(c.name);
        EXPECT_EQ(DataFile::defaultFileName(*data), QString::fromUtf16(c.expected));
    }
}

TEST_F(DataFileCommands_, TheConversionCommandEditsChannelOne) {
    const auto data = converted();
    // The dialog's scaled bottom is set to -100 and accepted, so the first point now converts to 0
    // and the new bottom is stored in the settings.
    onModalDialog([](QDialog* d) {
        auto& f = *static_cast<ScalingDialog*>(d);
        f.scaledRange->bottomField->text1()->setText(u"-100"_qs);
        f.commandOk->click();
    });
    EXPECT_TRUE(DataFileCommands::convertData(*data));
    EXPECT_EQ(data->dataValue(1)->convertedValue(1).toDouble(), 0);
    EXPECT_EQ(settings->value(APP, VOLTAGE + u"_S"_qs, u"Bottom"_qs), u"-100");

    // A channel without a conversion of its own opens nothing.
    const auto th = Download(statusOf(3, 1), {{6400, 1500}});
    // A set without a conversion of its own returns false.
    EXPECT_FALSE(DataFileCommands::convertData(*th));
}

}  // namespace
