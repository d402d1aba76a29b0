/*
 * Tests the CSV reading and writing of logger data sets. Sets built by Download are saved, read
 * back and compared, while hand-written byte strings go straight through readDataFile, the
 * LineReader and the cell parsers. Every test works in its own temporary folder. Settings,
 * messages, fileDialogs and listeners come from PlatformTest, and scripted answers are queued
 * before the call that asks for them. Written files are checked line by line through textLines,
 * where the title line is index 0, the column header is 9 and the first point is 10. Two tests
 * also call python3 when it is on the path, as an outside reader of the files.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <csignal>
#include <iterator>
#include <limits>

#include "DataFileSupport.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "core/CsvText.h"
#include "core/NumberFormat.h"
#include "data/DataKind.h"
#include "data/DataSummary.h"
#include "data/Series.h"
#include "files/DataFile.h"

namespace {

using namespace DataFileSupport;

// Gives each test a PlatformTest with its own QTemporaryDir, so every file a test writes is
// removed together with the folder when the fixture is destroyed.
class DataFileTest : public PlatformTest {
  protected:
    void SetUp() override {
        // The base set up runs first, so the platform doubles the tests use (settings, messages,
        // file dialogs) exist before any test body.
        PlatformTest::SetUp();
        // The folder is made in the constructor, and a folder that could not be made stops the
        // test here, since every path from pathOf would otherwise point nowhere.
        ASSERT_TRUE(dir.isValid());
    }

    // Only joins the name to the folder; no file is created, so a test can name a file that must
    // stay missing.
    QString pathOf(const QString& name) const { return dir.filePath(name); }

    // The lines of a file as text, without their line ends.
    static QStringList textLines(const QString& path) {
        // Decodes through the code page, so it is used on files saved in the default encoding;
        // UTF-8 files are decoded separately where a test needs their text.
        const QString text = SystemCodePage::toText(readBytes(path));
        // The split is on CRLF only, so a bare CR or LF stays inside a line, and a count of lines
        // also checks that the writer ended every line with CRLF.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // A text ending in CRLF splits into one empty string after the last line: "a\r\nb\r\n"
        // gives a, b and "", and dropping the "" leaves 2. An empty file gives {""}, which becomes
        // an empty list.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

    // Made before SetUp runs and checked there; it must outlive every path handed out by pathOf.
    QTemporaryDir dir;
};

// ---- round trips of downloaded sets -------------------------------------------

TEST_F(DataFileTest, DownloadedSetsReadBackAsWritten) {
    // One row per logger model. raw is fed to Download, codes holds the kind codes expected back,
    // one per channel in order, and digit is the minimumDigit every channel read back must have.
    const struct {
        const char* name;
        int model;
        int tempMode;
        std::initializer_list<std::pair<int, int>> raw;
        std::initializer_list<int> codes;  // codes read back
        int digit;                         // digit read back, every channel
    } cases[] = {
        // A 30 V logger's "電圧[V]" is read back as the first kind of that title.
        {"voltage30", 0, 0, {{32768, 0}, {16384, 0}, {0, 0}}, {16}, -3},
        {"voltage10", 1, 0, {{32768, 0}, {16384, 0}, {65535, 0}}, {16}, -3},
        {"current", 2, 0, {{29968, 0}, {0, 0}, {65535, 0}}, {17}, -2},
        {"th", 3, 0, {{6400, 1500}, {7000, 2500}, {5000, 500}}, {11, 13, 14}, -2},
        {"th-fahrenheit", 3, 1, {{6400, 1500}, {7000, 2500}, {5000, 500}}, {12, 13, 15}, -2},
        {"thermocouple", 5, 0, {{32768, 26214}, {30000, 26214}, {0, 26214}}, {11}, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temperature mode is saved before the set is built and read, so the same readings of
        // model 3 come back as code 11 under mode 0 and as code 12 under mode 1.
        ApplicationStatus::saveTempMode(c.tempMode);
        // The memory pointer equals the number of raw pairs, so the count line of the file matches
        // the points it holds.
        const LoggerStatus status = statusOf(c.model, static_cast<int>(c.raw.size()));
        // Download returns null when allData gives no set, hence the assertion before it is used.
        const auto written = Download(status, c.raw);
        ASSERT_TRUE(written);
        const QString path = pathOf(QString::fromLatin1(c.name) + QStringLiteral(".csv"));
        ASSERT_TRUE(DataFile::saveDataFile(path, *written));

        // The file just written is read as any file would be, with no tie to the set that wrote
        // it.
        const auto read = DataFile::readDataFile(path);
        ASSERT_TRUE(read);
        // A set read from a file reports window type 2, and it is marked as saved because it came
        // from a file.
        EXPECT_EQ(read->dataWindowType(), 2);
        EXPECT_TRUE(read->fileSaveFlag);
        ASSERT_EQ(read->size(), written->size());
        // Three titles after the date give three channels for model 3, while the voltage and
        // current models give one.
        ASSERT_EQ(read->dataValueCount(), static_cast<int>(c.codes.size()));
        int channel = 1;
        for (int code : c.codes) {
            const Series& r = *read->dataValue(channel);
            const Series& w = *written->dataValue(channel);
            // The code may differ from the one written, as with the 30 V logger's title, but the
            // title must be the same.
            EXPECT_EQ(r.kind.code(), code) << channel;
            EXPECT_EQ(r.kind.title(), w.kind.title());
            EXPECT_EQ(r.minimumDigit(), c.digit);
            // Points are numbered from 1, and base values are compared exactly, so the writer's
            // text must round trip to the same double.
            for (int i = 1; i <= read->size(); ++i)
                EXPECT_EQ(r.baseValue(i).toDouble(), w.baseValue(i).toDouble()) << i;
            ++channel;
        }
        for (int i = 1; i <= read->size(); ++i) {
            EXPECT_EQ(read->recDate->baseValue(i).type(), CellValue::Type::Date);
            // Compared as text in the catalogue's format, so the two serials only have to agree on
            // what that format shows.
            EXPECT_EQ(DateTimeSerial::format(read->recDate->baseValue(i).toDouble(),
                                             catalogue().LANG_0025()),
                      DateTimeSerial::format(written->recDate->baseValue(i).toDouble(),
                                             catalogue().LANG_0025()));
            // Point 1 carries type 1 and every later point 0 in the read set, as in the downloaded
            // one.
            EXPECT_EQ(read->dataType->baseValue(i).toInteger(), i == 1 ? 1 : 0);
        }
        // The information lines.
        const LoggerStatus& r = *read->hardStatus;
        EXPECT_EQ(r.loggerName, u"AB12");
        // The 10 second interval of statusOf comes back through intervalText as "10秒".
        EXPECT_EQ(r.intervalText(), u"10秒");
        EXPECT_EQ(r.model.name(), status.model.name());
        EXPECT_EQ(r.versionText(), u"v1.02");
        // The remark of a read set is the file's own name, without its folder.
        EXPECT_EQ(r.remark, QFileInfo(path).fileName());
        EXPECT_EQ(read->firstTimeText(), u"2016/03/05 23:59:50");
        // Three points 10 seconds apart from 23:59:50 end at 00:00:10 on the next day.
        EXPECT_EQ(read->lastTimeText(), u"2016/03/06 00:00:10");

        // The second point falls on midnight: its time is left out.
        const QStringList lines = textLines(path);
        // There are 10 information and header lines before the points, plus 3 points, which gives
        // 13.
        ASSERT_EQ(lines.size(), 13);
        EXPECT_TRUE(lines[10].startsWith(u"1,2016/03/05 23:59:50,")) << lines[10].toStdString();
        // 23:59:50 plus 10 s is exactly midnight, so the writer gives the date alone.
        EXPECT_TRUE(lines[11].startsWith(u"2,2016/03/06,")) << lines[11].toStdString();
        // The hour is written without padding ("0:00:10"), while minutes and seconds keep two
        // digits.
        EXPECT_TRUE(lines[12].startsWith(u"3,2016/03/06 0:00:10,")) << lines[12].toStdString();
    }
    // No conversion is stored in these cases, so reading the voltage files asks nothing.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DataFileTest, IntervalInMinutesAndMoreInformationLines) {
    // Two points five minutes apart, so the interval unit and the count line differ from the
    // defaults.
    const LoggerStatus status = statusOf(3, 2, beforeMidnight(), 5, IntervalUnit::Minutes);
    const auto written = Download(status, {{6400, 1500}, {7000, 2500}});
    const QString path = pathOf(u"minutes.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(path, *written));
    const QStringList lines = textLines(path);
    // Here the 10 information and header lines plus 2 points give 12.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], u"ダウンロードデータ");
    EXPECT_EQ(lines[4], u"記録間隔,5分");
    EXPECT_EQ(lines[5], u"記録点数,2点");
    EXPECT_EQ(lines[6], u"機種名,QM630-TH");
    EXPECT_EQ(lines[7], u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ,v1.02");
    // The note line holds no conversion and is one comma short of the five header columns, so it
    // has four commas.
    EXPECT_EQ(lines[8], u",,,,");
    EXPECT_EQ(lines[9], u"番号,日時,温度[℃],湿度[%RH],露点[℃]");

    const auto read = DataFile::readDataFile(path);
    ASSERT_TRUE(read);
    // The unit and number are parsed back from the "5分" text of the interval line, not taken from
    // anywhere else.
    EXPECT_EQ(read->hardStatus->intervalUnit, IntervalUnit::Minutes);
    EXPECT_EQ(read->hardStatus->interval, 5);
    EXPECT_EQ(read->hardStatus->intervalText(), u"5分");
}

// The bytes of a small converted voltage set, checked line by line against the
// file layout by hand: CP932, CRLF after every line, the arrow of the note.
TEST_F(DataFileTest, WrittenBytesMatchTheFixture) {
    // Storing the enabled conversion before the download makes the set carry it, so the file holds
    // converted values and the note.
    storeVoltageConversion(*settings, true);
    const auto data = Download(statusOf(1, 3), {{32768, 0}, {0, 0}, {16384, 0}});
    const QString path = pathOf(u"converted.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(path, *data));
    // TEST_SOURCE_FOLDER comes from the build, so the fixture is found wherever the tests run.
    const QString fixture = QStringLiteral(TEST_SOURCE_FOLDER "/fixtures/converted-voltage.csv");
    const QByteArray expected = readBytes(fixture);
    // An empty fixture would mean it was not found; without this stop the check below would
    // compare against nothing.
    ASSERT_FALSE(expected.isEmpty()) << fixture.toStdString();
    EXPECT_EQ(readBytes(path), expected);
    // Spot checks of the encoding itself.
    EXPECT_TRUE(expected.contains(QByteArray("\x81\xa8", 2))) << "the arrow in CP932";
    // The last line ends with the third point's converted value, the same 82.175 that reading
    // gives back.
    EXPECT_TRUE(expected.endsWith("82.175\r\n"));
    // 13 CRLF pairs and 13 LF bytes in all mean no LF stands alone: 10 leading lines plus 3
    // points.
    EXPECT_EQ(expected.count("\r\n"), 13);
    EXPECT_EQ(expected.count('\n'), 13);
}

TEST_F(DataFileTest, TheInterfacesLanguageChangesNoFileAndNoSettingsKey) {
    storeVoltageConversion(*settings, true);
    const QString fixture = QStringLiteral(TEST_SOURCE_FOLDER "/fixtures/converted-voltage.csv");
    // Taken while the catalogue is still Japanese, to show later that the settings section does
    // not depend on the language.
    const QString voltageSection = DataKind::voltageSection();
    setCatalogueLanguage(Language::English);
    // The destructor runs at the end of the scope, also when an ASSERT leaves early, so later
    // tests find the Japanese catalogue again.
    struct Restore {
        ~Restore() { setCatalogueLanguage(Language::Japanese); }
    } restore;
    // Made, saved and read back while the user reads English.
    const auto data = Download(statusOf(1, 3), {{32768, 0}, {0, 0}, {16384, 0}});
    const QString path = pathOf(u"english.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(path, *data));
    // The English interface writes the same bytes as the fixture made under Japanese: file text
    // does not follow the language.
    EXPECT_EQ(readBytes(path), readBytes(fixture));
    EXPECT_EQ(DataKind::voltageSection(), voltageSection);
    const auto read = DataFile::readDataFile(path);
    ASSERT_TRUE(read);
    // The converted channel reads back with code 100, the same code the Japanese read gives.
    EXPECT_EQ(read->dataValue(1)->kind.code(), 100);
    EXPECT_EQ(read->dataValue(1)->convertedValue(3).toDouble(), 82.175);
    EXPECT_EQ(read->size(), 3);
    // What the user sees of it is English.
    EXPECT_EQ(read->dataWindowName(), catalogue(Language::English).Lang_TYPE_FILE());
}

// ---- the converted mark and the conversion question --------------------------

TEST_F(DataFileTest, ConvertedFileReadsAsNamedQuantityWithoutAQuestion) {
    storeVoltageConversion(*settings, true);
    const auto data = Download(statusOf(1, 3), {{32768, 0}, {0, 0}, {16384, 0}});
    const QString path = pathOf(u"converted.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(path, *data));
    EXPECT_TRUE(textLines(path)[8].startsWith(u",,変更済み U 10.00 → 100.00 L -10.00 → 0.00"));

    // Because the file says it is converted, reading it applies the conversion again without
    // asking anything.
    const auto read = DataFile::readDataFile(path);
    ASSERT_TRUE(read);
    const Series& ch = *read->dataValue(1);
    EXPECT_EQ(ch.kind.code(), 100);
    EXPECT_EQ(ch.kind.name(), u"圧力");
    EXPECT_EQ(ch.kind.unit(), u"kPa");
    // The map takes -10 V to 0 and 10 V to 100, so v volts become (v + 10) × 5 kPa: point 1 is 0
    // V, giving 50, and point 2 is 10 V, giving 100.
    EXPECT_EQ(ch.convertedValue(1).toDouble(), 50);
    EXPECT_EQ(ch.convertedValue(2).toDouble(), 100);
    EXPECT_EQ(ch.convertedValue(3).toDouble(), 82.175);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DataFileTest, PlainVoltageFileAsksWhetherToApplyTheStoredConversion) {
    // Saved with the conversion off, so the file has no conversion mark.
    storeVoltageConversion(*settings, false);
    const auto data = Download(statusOf(1, 2), {{32768, 0}, {0, 0}});
    const QString path = pathOf(u"plain.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(path, *data));
    // Turned on before reading, so the reader finds a stored conversion that the plain file lacks
    // and asks whether to apply it.
    storeVoltageConversion(*settings, true);

    // The exact question text, with the names, units and ends of both ranges separated by tabs and
    // CRLF.
    const QString question =
        u"現在の設定でデータ変換しますか？\r\n\r\n名称\t電圧 → 圧力\r\n単位\tV → kPa\r\n"
        u"上限値\t10.00 → 100.00\r\n下限値\t-10.00 → 0.00"_qs;
    const struct {
        MessageAnswer answer;
        bool enabled;
        double shown1, shown2;
    } cases[] = {{MessageAnswer::No, false, 0, 10}, {MessageAnswer::Yes, true, 50, 100}};
    for (const auto& c : cases) {
        // Cleared before each read, so shown holds only the question of this read.
        messages.shown.clear();
        // The answer is queued before the read that asks for it.
        messages.expect(c.answer);
        const auto read = DataFile::readDataFile(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(messages.shown, QStringList{question});
        const Series& ch = *read->dataValue(1);
        // The kind stays the plain voltage code either way; only the enabled flag of its scaling
        // follows the answer.
        EXPECT_EQ(ch.kind.code(), 16);
        EXPECT_EQ(ch.kind.scalingValue->enabled, c.enabled);
        EXPECT_EQ(ch.convertedValue(1).toDouble(), c.shown1);
        EXPECT_EQ(ch.convertedValue(2).toDouble(), c.shown2);
    }
    // Nothing is stored by the answer.
    EXPECT_EQ(settings->value(APP, VOLTAGE, u"Enabled"_qs), u"True");
}

// ---- reading what others may have written -----------------------------------

TEST_F(DataFileTest, TablesOfHandWrittenFiles) {
    // Each text is a file as another program might write it. codes and points give the channels
    // and the number of points expected back.
    const struct {
        const char* name;
        const char16_t* text;
        std::initializer_list<int> codes;
        int points;
    } cases[] = {
        {"arbitrary lines before the header",
         u"something\r\nelse,here\r\n\r\n番号,日時,温度[℃]\r\n1,2020/01/02 3:04:05,12.5\r\n",
         {11},
         1},
        {"temperature humidity dew point",
         u"番号,日時,温度[℃],湿度[%RH],露点[℃]\r\n1,2020/01/02,1,2,3\r\n",
         {11, 13, 14},
         1},
        {"unknown titles and remarks",
         u"番号,日時,流量[L/min],備考,Other\r\n1,2020/01/02,1,x,2\r\n",
         {100, 100},
         1},
        {"line feeds alone", u"番号,日時,電流[mA]\n1,2020/01/02,1\n2,2020/01/02,2\n", {17}, 2},
        {"carriage returns alone", u"番号,日時,電流[mA]\r1,2020/01/02,1\r", {17}, 1},
        {"no line end after the last line", u"番号,日時,湿度[%RH]\r\n1,2020/1/2 3:04,50", {13}, 1},
        {"more cells than titles", u"番号,日時,湿度[%RH]\r\n1,2020/01/02,50,99,98\r\n", {13}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // writeText encodes through the code page and overwrites hand.csv in each case, so no case
        // sees the file of the one before.
        const QString path = writeText(pathOf(u"hand.csv"_qs), QString::fromUtf16(c.text));
        const auto read = DataFile::readDataFile(path);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->dataValueCount(), static_cast<int>(c.codes.size()));
        int i = 1;
        for (int code : c.codes) EXPECT_EQ(read->dataValue(i++)->kind.code(), code);
        EXPECT_EQ(read->size(), c.points);
        // Every channel and the type series must have as many points as the set, also when a row
        // has more cells than titles.
        for (int ch = 1; ch <= read->dataValueCount(); ++ch)
            EXPECT_EQ(read->dataValue(ch)->size(), c.points);
        EXPECT_EQ(read->dataType->size(), c.points);
    }
}

TEST_F(DataFileTest, EmptyLineAfterTheHeaderIsAPointWithoutAValue) {
    const QString path = writeText(pathOf(u"empty.csv"_qs),
                                   u"番号,日時,温度[℃]\r\n\r\n2,2020/01/02 3:04:05,7.5\r\n"_qs);
    const auto read = DataFile::readDataFile(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    // The point exists but holds NaN, so it is not read as a 0.
    EXPECT_TRUE(std::isnan(read->dataValue(1)->baseValue(1).toDouble())) << "missing, not 0";
    // The missing date becomes serial 0, not the date of a neighbour.
    EXPECT_EQ(read->recDate->baseValue(1), CellValue::fromDate(0));
    EXPECT_EQ(read->dataValue(1)->baseValue(2).toDouble(), 7.5);
}

// What a value cell may hold besides a number: nothing (a missing point),
// not-a-number and the infinities as other programs spell them, and numbers
// beyond the largest double. None of them becomes 0: the summary leaves them
// out and says so, and the writer writes them back as what they are.
TEST_F(DataFileTest, ValueSpellingsAreMissingOrInfiniteFromTheReaderToTheWriter) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cell is a 1 followed by 400 zeros, a number past the largest double.
    const QByteArray digits400 = '1' + QByteArray(400, '0');
    // cell is the text of point 2, stored the double it must become, and written the text saving
    // must give it again.
    const struct {
        QByteArray cell;
        double stored;
        const char* written;
    } cases[] = {
        {"", nan, "NaN"},
        {"  ", nan, "NaN"},
        {"nan", nan, "NaN"},
        {"NaN", nan, "NaN"},
        {"-NAN", nan, "NaN"},
        {"inf", inf, "Infinity"},
        {"+INF", inf, "Infinity"},
        {"-inf", -inf, "-Infinity"},
        {"infinity", inf, "Infinity"},
        {"-Infinity", -inf, "-Infinity"},
        {"1e999", inf, "Infinity"},
        {"-1e999", -inf, "-Infinity"},
        {"1.8e308", inf, "Infinity"},
        {"-" + digits400, -inf, "-Infinity"},
        {"1e-999", 0, "0"},
        {"0." + QByteArray(400, '0') + '1', 0, "0"},
        {"25.0", 25, "25"},
    };
    // NaN never equals NaN, so two NaNs count as the same here.
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (const auto& c : cases) {
        // Only the first 20 characters go into the trace, since the 400-digit cells would swamp
        // the output.
        SCOPED_TRACE(c.cell.left(20).toStdString());
        // Three points 10 seconds apart holding 20, the cell under test, and 30.
        const QString text = u"番号,日時,温度[℃]\r\n1,2020/01/02 0:00:00,20\r\n"_qs +
                             u"2,2020/01/02 0:00:10,"_qs + QString::fromLatin1(c.cell) +
                             u"\r\n3,2020/01/02 0:00:20,30\r\n"_qs;
        const auto read = DataFile::readDataFile(writeText(pathOf(u"cell.csv"_qs), text));
        ASSERT_TRUE(read);
        const Series& ch = *read->dataValue(1);
        EXPECT_TRUE(same(ch.storedValue(2).toDouble(), c.stored)) << ch.storedValue(2).toDouble();

        // A 0 from an underflowing cell counts, so the "1e-999" case has count 3, min min(20, 0) =
        // 0 and mean (50 + 0) / 3. The uncounted cases give (20 + 30) / 2 = 25.
        const bool counted = std::isfinite(c.stored);
        const DataSummary::Channel s = DataSummary::summarise(*read).channels.at(0);
        EXPECT_EQ(s.count, counted ? 3 : 2);
        EXPECT_EQ(s.skipped, counted ? 0 : 1);
        EXPECT_EQ(s.min, counted ? std::min(20.0, c.stored) : 20);
        EXPECT_EQ(s.max, 30);
        EXPECT_DOUBLE_EQ(s.mean, counted ? (50 + c.stored) / 3 : 25);
        // The mean kinetic temperature is still computed, and stays finite, when a cell is
        // infinite or missing.
        ASSERT_TRUE(s.meanKineticTemperature);
        EXPECT_TRUE(std::isfinite(*s.meanKineticTemperature));

        const QString again = pathOf(u"again.csv"_qs);
        // The read set is saved again to see how each spelling is written back.
        ASSERT_TRUE(DataFile::saveDataFile(again, *read));
        const QStringList lines = textLines(again);
        ASSERT_EQ(lines.size(), 13);
        EXPECT_EQ(lines[11].section(u',', 2), QString::fromLatin1(c.written));
        EXPECT_EQ(lines[10].section(u',', 2), u"20");
    }
}

// The summary of a file with an empty temperature cell among twenty points is
// the summary of the twenty: the empty cell is no 0 °C.
TEST_F(DataFileTest, AnEmptyTemperatureCellIsLeftOutOfTheSummary) {
    // 21 points: points 1 to 10 hold 20, point 11 is empty and points 12 to 21 hold 30.
    QString text = u"番号,日時,温度[℃]\r\n"_qs;
    for (int i = 1; i <= 21; ++i) {
        const QString value = i <= 10 ? u"20"_qs : i == 11 ? QString() : u"30"_qs;
        // i / 6 minutes and i % 6 × 10 seconds put the points 10 s apart, for example i = 7 gives
        // 0:01:10 and i = 21 gives 0:03:30.
        text += QString::number(i) + u",2020/01/02 0:"_qs +
                QString::number(i / 6).rightJustified(2, u'0') + u':' +
                QString::number(i % 6 * 10).rightJustified(2, u'0') + u',' + value + u"\r\n"_qs;
    }
    const auto read = DataFile::readDataFile(writeText(pathOf(u"gap.csv"_qs), text));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 21);
    const DataSummary::Channel c = DataSummary::summarise(*read).channels.at(0);
    // 20 values are counted and one is skipped, and the mean is (10 × 20 + 10 × 30) / 20 = 25.
    EXPECT_EQ(c.count, 20);
    EXPECT_EQ(c.skipped, 1);
    EXPECT_EQ(NumberFormat::format(c.min, u"0.00"_qs), u"20.00");
    EXPECT_EQ(NumberFormat::format(c.mean, u"0.000"_qs), u"25.000");
    ASSERT_TRUE(c.meanKineticTemperature);
    EXPECT_EQ(NumberFormat::format(*c.meanKineticTemperature, u"0.000"_qs), u"26.260");
    // Nor do the list and the graph's fit find a 0 there.
    EXPECT_EQ(read->dataValue(1)->convertedMinValue().toDouble(), 20);
}

TEST_F(DataFileTest, ValueCellsAndTheirDigits) {
    // cell is the value text, stored the double read, digit the channel's minimumDigit afterwards,
    // and shown the value printed with the channel's format.
    const struct {
        const char* cell;
        double stored;
        int digit;
        const char16_t* shown;
    } cases[] = {
        {"12.3456", 12.3456, -3, u"12.346"},
        {"12.34", 12.34, -2, u"12.34"},
        {"-0.125", -0.125, -3, u"-0.125"},
        {"100000", 100000, -2, u"100000.00"},
        {"", std::numeric_limits<double>::quiet_NaN(), -2, u"NaN"},
        {"abc", 0, -2, u"0.00"},
        {"7.5kPa", 7.5, -3, u"7.500"},
        {"+3", 3, -2, u"3.00"},
        {" 4.25 ", 4.25, -3, u"4.250"},
        {"1e3", 1000, -2, u"1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // The single point has no line end after it; the reader takes the last line anyway.
        const QString text = u"番号,日時,温度[℃]\r\n1,2020/01/02,"_qs + QString::fromLatin1(c.cell);
        const auto read = DataFile::readDataFile(writeText(pathOf(u"cell.csv"_qs), text));
        ASSERT_TRUE(read);
        const Series& ch = *read->dataValue(1);
        const double stored = ch.storedValue(1).toDouble();
        // The empty cell must give NaN, which no == comparison matches.
        EXPECT_TRUE(stored == c.stored || (std::isnan(stored) && std::isnan(c.stored))) << stored;
        EXPECT_EQ(ch.minimumDigit(), c.digit);
        // The value is shown through digitFormat, so the digit picks how many places the text
        // gets.
        EXPECT_EQ(NumberFormat::format(ch.convertedValue(1).toDouble(), ch.digitFormat()),
                  QString::fromUtf16(c.shown));
    }
}

TEST_F(DataFileTest, DateCells) {
    const struct {
        const char* cell;
        bool ok;
        // parts is only compared when ok is true.
        DateTimeSerial::Parts parts;
    } cases[] = {
        {"2016/03/05 14:07:09", true, {2016, 3, 5, 14, 7, 9}},
        {"2016/03/05 4:07:09", true, {2016, 3, 5, 4, 7, 9}},
        {"2016/03/05", true, {2016, 3, 5, 0, 0, 0}},
        {"2016/3/5 4:07", true, {2016, 3, 5, 4, 7, 0}},
        {"2016-03-05T04:07:09", true, {2016, 3, 5, 4, 7, 9}},
        {" 2016/03/05 ", true, {2016, 3, 5, 0, 0, 0}},
        {"2016/02/30", false, {}},
        {"2016/03/05 24:00:00", false, {}},
        {"16/03/05", false, {}},
        {"yesterday", false, {}},
        {"2016/03/05 1:2:3x", false, {}},
    };
    for (const auto& c : cases) {
        // Set to -1 before the call, so a successful parse must write the serial.
        double serial = -1;
        EXPECT_EQ(DataFile::parseDateCell(QByteArrayView(c.cell), serial), c.ok) << c.cell;
        if (c.ok) {
            EXPECT_EQ(serial, DateTimeSerial::serial(c.parts)) << c.cell;
        }
    }
}

// A date before 1899-12-30 was read a day late and at another time of day,
// and written back so.
TEST_F(DataFileTest, DateCellsBeforeTheOriginAreWrittenBackAsRead) {
    // Year 1, a year before the origin, the day before it and a second before its midnight: each
    // must be written back exactly as it was parsed.
    for (const char* cell : {"1012/03/05 13:00:10", "1899/12/29 6:00:00", "1899/12/29 23:59:59",
                             "0001/01/01 0:00:01"}) {
        double serial = 0;
        ASSERT_TRUE(DataFile::parseDateCell(QByteArrayView(cell), serial)) << cell;
        // dateCell must invert parseDateCell for these serials, so the text comes out unchanged.
        EXPECT_EQ(DataFile::dateCell(serial), QString::fromLatin1(cell));
    }
}

TEST_F(DataFileTest, NamesAndContentsThatAreRefused) {
    const QString header = u"番号,日時,温度[℃]\r\n"_qs;
    const struct {
        const char* name;
        // null here means the file is never written.
        const char16_t* file;  // null: nothing is written
        QString text;
    } cases[] = {
        {"upper-case extension", u"a.CSV", header + u"1,2020/01/02,1\r\n"_qs},
        {"missing file", u"missing.csv", QString()},
        {"no header line", u"noheader.csv", u"1,2020/01/02,1\r\n"_qs},
        {"no value column", u"novalue.csv", u"番号,日時\r\n1,2020/01/02\r\n"_qs},
        {"a date that is none", u"baddate.csv", header + u"1,yesterday,1\r\n"_qs},
        {"no date column", u"nodate.csv", u"番号,日時計,温度[℃]\r\n1,2020/01/02,1\r\n"_qs},
    };
    for (const auto& c : cases) {
        const QString path = pathOf(QString::fromUtf16(c.file));
        // isNull and not isEmpty: only the missing-file case leaves text null, so nothing is
        // written for it.
        if (!c.text.isNull()) writeText(path, c.text);
        EXPECT_FALSE(DataFile::readDataFile(path)) << c.name;
    }
    // A folder that merely has the name of a data file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.csv"_qs));
    // Opening a folder fails, and the read returns null rather than an empty set.
    EXPECT_FALSE(DataFile::readDataFile(pathOf(u"folder.csv"_qs)));
    // Any ".csv" in the name passes the name test.
    EXPECT_TRUE(
        DataFile::readDataFile(writeText(pathOf(u"a.csv.bak"_qs), header + u"1,2020/01/02,1"_qs)));
}

TEST_F(DataFileTest, AtMostOneMillionAndOneLines) {
    const QByteArray head = SystemCodePage::toBytes(u"番号,日時,温度[℃]\r\n"_qs);
    // One file of exactly MAX_LINES lines and one of a line more.
    for (const qsizetype lines : {DataFile::MAX_LINES, DataFile::MAX_LINES + 1}) {
        QFile f(pathOf(u"long.csv"_qs));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(head);
        // (lines - 1) × 2 LF bytes, with each pair turned into CRLF, give lines - 1 empty lines
        // after the header. For lines = 3 that is "\r\n\r\n", two empty lines plus the header.
        f.write(QByteArray((lines - 1) * 2, '\n').replace("\n\n", "\r\n"));
        f.close();
        DataFile::LineReader reader;
        ASSERT_TRUE(reader.open(f.fileName()));
        QByteArrayView line;
        bool wide = false;
        // Reads until readLine gives false, either at the end of the file or at the failure.
        while (reader.readLine(line, wide)) {
        }
        EXPECT_EQ(reader.failed(), lines > DataFile::MAX_LINES) << lines;
        // The reader stops on the line past the limit, so its count never exceeds MAX_LINES + 1.
        EXPECT_EQ(reader.lineCount(), std::min(lines, DataFile::MAX_LINES + 1));
    }
    // The file left by the last round has MAX_LINES + 1 lines, so the full read refuses it.
    EXPECT_FALSE(DataFile::readDataFile(pathOf(u"long.csv"_qs)));
}

// A line longer than any the writer makes ends the read as a failure, also
// when it comes in small pieces, and the buffer never grows past the room of
// the longest line and the byte that ends it.
TEST_F(DataFileTest, ALineLongerThanAnyWrittenLineFailsTheReadWithoutGrowingTheBuffer) {
    // The header and point 1, so the long line comes third.
    const QByteArray head = SystemCodePage::toBytes(u"番号,日時,温度[℃]\r\n1,2020/01/02,1\r\n"_qs);
    const struct {
        qsizetype limit;
        qsizetype piece;
    } readers[] = {{100, 1}, {100, 7}, {100, 4096}, {DataFile::MAX_LINE_BYTES, 1 << 20}};
    for (const auto& r : readers) {
        // One line exactly at the limit and one a byte over it.
        for (const qsizetype length : {r.limit, r.limit + 1}) {
            SCOPED_TRACE(testing::Message() << r.limit << " " << r.piece << " " << length);
            QFile f(pathOf(u"long-line.csv"_qs));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(head);
            f.write(QByteArray(length, '7'));
            // The long line ends, and point 2 follows it.
            f.write("\r\n2,2020/01/02,2\r\n");
            f.close();
            DataFile::LineReader reader(DataFile::MAX_LINES, r.piece, r.limit);
            ASSERT_TRUE(reader.open(f.fileName()));
            QByteArrayView line;
            bool wide = false;
            qsizetype lines = 0;
            while (reader.readLine(line, wide)) ++lines;
            EXPECT_EQ(reader.failed(), length > r.limit);
            // At the limit all 4 lines read: header, point 1, the long line and point 2. Over it
            // only the first 2 come back, and the long line is never delivered.
            EXPECT_EQ(lines, length > r.limit ? 2 : 4);
            // The buffer is bounded by the larger of one piece and the longest line plus its end
            // byte, however small the pieces.
            EXPECT_LE(reader.bufferSize(), std::max(r.piece, r.limit + 1));
        }
    }
    // A line of the default limit reads; one byte more fails the file.
    EXPECT_FALSE(DataFile::readDataFile(pathOf(u"long-line.csv"_qs)));
}

// Line ends anywhere, also where the file's pieces meet.
TEST_F(DataFileTest, LinesEndAtCarriageReturnsLineFeedsOrBoth) {
    // CR, LF and CRLF each end a line. "a\r\r\nb" is a, an empty line, then b, while "xyz\n\r"
    // gives xyz and an empty line, since LF then CR is two ends and not one pair.
    const struct {
        const char* bytes;
        std::initializer_list<const char*> lines;
    } cases[] = {
        {"a\r\nbb\r\n", {"a", "bb"}},
        {"a\rbb\r", {"a", "bb"}},
        {"a\nbb\n", {"a", "bb"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"", {}},
        {"abcdefghij\r\nk", {"abcdefghij", "k"}},
        {"abc\r\n\rxyz\n\r", {"abc", "", "xyz", ""}},
    };
    // Pieces of 1 to 4 bytes split CRLF pairs and lines across reads; 1 << 20 takes each file
    // whole.
    for (const qsizetype piece : {1, 2, 3, 4, 1 << 20}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.bytes);
            QFile f(pathOf(u"lines.csv"_qs));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
            f.close();
            DataFile::LineReader reader(DataFile::MAX_LINES, piece);
            ASSERT_TRUE(reader.open(f.fileName()));
            QStringList read;
            QByteArrayView line;
            bool wide = false;
            while (reader.readLine(line, wide)) read.append(QString::fromLatin1(line));
            // No case fails: the line-end rules alone decide the lines.
            EXPECT_FALSE(reader.failed());
            QStringList expected;
            for (const char* l : c.lines) expected.append(QString::fromLatin1(l));
            EXPECT_EQ(read, expected) << "piece " << piece;
        }
    }
    DataFile::LineReader missing;
    // A missing file fails open itself, before any line is read.
    EXPECT_FALSE(missing.open(pathOf(u"missing.csv"_qs)));

    // Japanese text, and control codes the code page reads differently,
    // mark a line for the converter.
    DataFile::LineReader reader;
    // openBytes reads from memory, with the same line rules as a file.
    reader.openBytes(SystemCodePage::toBytes(u"番号\r\nplain\tline\r\nx\x1a\r\n"_qs));
    QByteArrayView line;
    bool wide = false;
    ASSERT_TRUE(reader.readLine(line, wide));
    // The line holding Japanese is marked wide, so it has to go through the code page's converter.
    EXPECT_TRUE(wide);
    EXPECT_EQ(DataFile::lineText(line, wide), u"番号");
    ASSERT_TRUE(reader.readLine(line, wide));
    // A tab and printable ASCII leave the line plain; a later test checks those bytes are ASCII in
    // the code page.
    EXPECT_FALSE(wide);
    ASSERT_TRUE(reader.readLine(line, wide));
    // The control byte 0x1A marks the line wide, although the line holds no Japanese.
    EXPECT_TRUE(wide);
}

// ---- sound behaviour ----------------------------------------------------------

TEST_F(DataFileTest, CommasAndQuotesInNamesReadBackIntoTheSameFields) {
    const auto data = Download(statusOf(2, 2), {{29968, 0}, {0, 0}});
    // A name holding both a comma and quotes, the two characters that need CSV quoting.
    data->hardStatus->loggerName = u"A,\"B\""_qs;
    ChannelScaling& s = *data->dataValue(1)->kind.scalingValue;
    ScalingRange result = s.scaled;
    result.name = u"流量,計"_qs;
    result.unit = u"L/\"min\""_qs;
    // setData with the changed scaled range, enabled, makes the title the file writes come from
    // this name and unit.
    s.setData(s.measurements, result, true);
    const QString path = pathOf(u"comma.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(path, *data));
    const QStringList lines = textLines(path);
    // The field is quoted and each inner quote doubled, so the comma stays inside the name.
    EXPECT_EQ(lines[1], u"認識名称,\"A,\"\"B\"\"\""_qs);
    // Name and unit are joined as name[unit] and then quoted as one field.
    EXPECT_EQ(lines[9], u"番号,日時,\"流量,計[L/\"\"min\"\"]\""_qs);

    const auto read = DataFile::readDataFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->hardStatus->loggerName, u"A,\"B\"");
    ASSERT_EQ(read->dataValueCount(), 1);
    EXPECT_EQ(read->dataValue(1)->kind.name(), u"流量,計");
    EXPECT_EQ(read->dataValue(1)->kind.unit(), u"L/\"min\"");
    // The file holds the converted value, which comes back as the base value of the read set.
    EXPECT_EQ(read->dataValue(1)->baseValue(1).toDouble(),
              data->dataValue(1)->convertedValue(1).toDouble());
}

TEST_F(DataFileTest, FieldsAndCells) {
    EXPECT_EQ(CsvText::field(u"plain"_qs), u"plain");
    EXPECT_EQ(CsvText::field(u"a,b"_qs), u"\"a,b\"");
    EXPECT_EQ(CsvText::field(u"say \"hi\""_qs), u"\"say \"\"hi\"\"\"");
    // CRLF inside a field becomes a space, since the reader ends lines at any CR or LF.
    EXPECT_EQ(CsvText::field(u"two\r\nlines"_qs), u"two lines");
    // Quoted fields keep their commas and turn doubled quotes into one, an empty field is a null
    // QString, and a quote inside an unquoted field stays as it is.
    EXPECT_EQ(DataFile::splitFields(u"a,\"b,c\",\"d\"\"e\",,f\"g"_qs),
              (QStringList{u"a"_qs, u"b,c"_qs, u"d\"e"_qs, QString(), u"f\"g"_qs}));
    // An empty line is still one field.
    EXPECT_EQ(DataFile::splitFields(QString()), QStringList{QString()});

    // The values are written in plain decimal with no exponent, using up to 15 significant digits:
    // 0.1 + 0.2 becomes "0.3" and 12.345678901234567 becomes 12.3456789012346.
    const struct {
        double v;
        const char* text;
    } values[] = {{23.4, "23.4"},
                  {-0.125, "-0.125"},
                  {100000, "100000"},
                  {0.1 + 0.2, "0.3"},
                  {-0.0, "0"},
                  {1e-7, "0.0000001"},
                  {1.5e20, "150000000000000000000"},
                  {12.345678901234567, "12.3456789012346"}};
    for (const auto& c : values)
        EXPECT_EQ(DataFile::valueCell(c.v), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(DataFile::valueCell(CellValue(42)), u"42");
    // An empty cell value is written as an empty field.
    EXPECT_EQ(DataFile::valueCell(CellValue()), QString());

    EXPECT_EQ(DataFile::dateCell(DateTimeSerial::serial({2016, 3, 6, 0, 0, 0})), u"2016/03/06");
    EXPECT_EQ(DataFile::dateCell(DateTimeSerial::serial({2016, 3, 5, 9, 5, 7})),
              u"2016/03/05 9:05:07");
    // 23:59:59.6 rounds to the next whole second, which is midnight, so only the date of the next
    // day is written.
    EXPECT_EQ(DataFile::dateCell(DateTimeSerial::serial({2016, 3, 5, 23, 59, 59}) +
                                 0.6 * DateTimeSerial::ONE_SECOND),
              u"2016/03/06");
}

// A value its series' rounding would carry past the largest double, the ends
// of the range, more than 15 digits and values that are no number: each comes
// back from the file as the set held it. And the other way, the cells of such
// a file are written again as they were read.
TEST_F(DataFileTest, EveryValueOfASetReadsBackAsItWas) {
    const double max = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The values include ones near and at the largest double, the infinities, NaN, more than 15
    // digits and a small fraction.
    const double values[] = {23.4, -0.125, 1.8e305, -1.8e305, 1.7976931348623157e306, max,
                             -max, inf,    -inf,    nan,      1.2345678901234567e13,  0.0004};
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    // The same set is tried with two digits, since the series' rounding depends on the digit.
    for (const int digit : {-2, -3}) {
        SCOPED_TRACE(digit);
        auto data = std::make_shared<DataSet>();
        auto channel = std::make_shared<Series>();
        // Built by hand: one channel with code 11 and the digit of this round.
        channel->kind.setCode(11);
        channel->setMinimumDigit(digit);
        data->dataValueAdd(channel);
        int i = 0;
        for (const double v : values) {
            // Dates step by 1 in serial units from beforeMidnight.
            data->recDate->addOneData(CellValue::fromDate(beforeMidnight() + i++));
            // i has already been raised by the line above, so only point 1 gets type 1.
            data->dataType->addOneData(i == 1 ? 1 : 0);
            channel->addOneData(v);
        }
        const QString path = pathOf(u"values.csv"_qs);
        ASSERT_TRUE(DataFile::saveDataFile(path, *data));
        const auto read = DataFile::readDataFile(path);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), data->size());
        for (int p = 1; p <= data->size(); ++p) {
            // The value the set shows after its rounding must come back from the file unchanged,
            // and so must the base value below.
            const double held = channel->convertedValue(p).toDouble();
            EXPECT_TRUE(same(read->dataValue(1)->convertedValue(p).toDouble(), held))
                << p << ": " << held;
            EXPECT_TRUE(
                same(read->dataValue(1)->baseValue(p).toDouble(), channel->baseValue(p).toDouble()))
                << p;
        }
        const QStringList lines = textLines(path);
        EXPECT_TRUE(lines[10].endsWith(u",23.4"));
        EXPECT_TRUE(lines[17].endsWith(u",Infinity"));
        EXPECT_TRUE(lines[18].endsWith(u",-Infinity"));
        EXPECT_TRUE(lines[19].endsWith(u",NaN"));
    }

    // From the cells: what a file holds is written again as it stood.
    const QString cells[] = {u"Infinity"_qs,
                             u"-Infinity"_qs,
                             u"NaN"_qs,
                             u"23.4"_qs,
                             u"12345678901234.566"_qs,
                             QString::fromLatin1(QByteArray::number(max, 'f', 0))};
    QString text = u"番号,日時,温度[℃]\r\n"_qs;
    for (const QString& cell : cells) text += u"1,2020/01/02,"_qs + cell + u"\r\n"_qs;
    const auto read = DataFile::readDataFile(writeText(pathOf(u"cells.csv"_qs), text));
    ASSERT_TRUE(read);
    const QString again = pathOf(u"again.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(again, *read));
    const QStringList lines = textLines(again);
    // 10 leading lines plus one per cell.
    ASSERT_EQ(lines.size(), 10 + static_cast<int>(std::size(cells)));
    for (int p = 0; p < static_cast<int>(std::size(cells)); ++p)
        EXPECT_EQ(lines[10 + p].section(u',', 2), cells[p]) << p;
}

// The count line of a real-time set counts the set's own points, not those
// of the logger's memory, which hold none of them.
TEST_F(DataFileTest, ARealTimeSetStatesItsOwnNumberOfPoints) {
    const auto data = Download(statusOf(3, 3), {{6400, 1500}, {7000, 2500}, {5000, 500}});
    // The memory count is set apart from the 3 points, so the test can tell which count each file
    // writes.
    data->hardStatus->memoryPointer = 34;
    const QString download = pathOf(u"download.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(download, *data));
    EXPECT_EQ(textLines(download)[5], u"記録点数,34点") << "a download states the logger's count";

    // Window type 1 makes the same set a real-time set, with its own title line.
    data->setDataWindowType(1);
    const QString realTime = pathOf(u"realtime.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(realTime, *data));
    const QStringList lines = textLines(realTime);
    EXPECT_EQ(lines[0], u"リアルタイムデータ");
    // A real-time set writes its own 3 points, not the logger's 34.
    EXPECT_EQ(lines[5], u"記録点数,3点");
    EXPECT_EQ(lines.size(), 10 + 3);
}

TEST_F(DataFileTest, FileDataSavedAgainKeepsItsLinesAndWritesNoCount) {
    const auto data = Download(statusOf(3, 2), {{6400, 1500}, {7000, 2500}});
    const QString first = pathOf(u"first.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(first, *data));
    const auto read = DataFile::readDataFile(first);
    ASSERT_TRUE(read);
    const QString second = pathOf(u"second.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(second, *read));
    QStringList a = textLines(first);
    QStringList b = textLines(second);
    EXPECT_EQ(b[0], u"ファイルデータ");
    // A set read from a file writes its count line with no number.
    EXPECT_EQ(b[5], u"記録点数,点");
    // The count line is removed before the title, so index 5 still points at it.
    a.removeAt(5);
    b.removeAt(5);
    a.removeFirst();
    b.removeFirst();
    // Apart from the title and the count, saving again writes the same lines.
    EXPECT_EQ(a, b);
}

TEST_F(DataFileTest, TextTheCodePageCannotHoldIsWrittenAsAQuestionMark) {
    const auto data = Download(statusOf(2, 2), {{29968, 0}, {0, 0}});
    // A name the logger sent with a byte the code page has no character for.
    data->hardStatus->loggerName = u"AB\uFFFD2"_qs;
    ChannelScaling& s = *data->dataValue(1)->kind.scalingValue;
    ScalingRange result = s.scaled;
    // 〜 has a code page form, while ³ has none.
    result.name = u"流量〜"_qs;
    result.unit = u"m³/h"_qs;
    s.setData(s.measurements, result, true);
    const QString path = pathOf(u"held.csv"_qs);
    DataFile::SaveReport report;
    // The report collects the characters that could not be held.
    ASSERT_TRUE(DataFile::saveDataFile(path, *data, &report));
    // U+FFFD from the name and ³ from the unit, in that order; 〜 is not listed because it is
    // written as the code page's ～.
    EXPECT_EQ(report.replaced, u"\uFFFD³");
    EXPECT_TRUE(report.error.isEmpty());

    const QByteArray bytes = readBytes(path);
    EXPECT_FALSE(bytes.contains("\xFC\xFC")) << "the converter's filler, which no reader takes";
    const QStringList lines = textLines(path);
    // The decoded file holds no U+FFFD at all.
    EXPECT_FALSE(lines.join(QString()).contains(QChar::ReplacementCharacter));
    // The character that could not be held became one question mark.
    EXPECT_EQ(lines[1], u"認識名称,AB?2");
    // The wave dash an input method gives is the code page's own.
    EXPECT_EQ(lines[9], u"番号,日時,流量～[m?/h]");
    const auto read = DataFile::readDataFile(path);
    ASSERT_TRUE(read);
    // The ? is read back as the name; the lost character does not return.
    EXPECT_EQ(read->hardStatus->loggerName, u"AB?2");
    EXPECT_EQ(read->dataValue(1)->kind.unit(), u"m?/h");

    // Other readers of the code page take it too, where one is at hand.
    const QString python = QStandardPaths::findExecutable(u"python3"_qs);
    // Skipped where no python3 is found. A nonzero exit means its strict cp932 decode failed, and
    // its error text is shown.
    if (!python.isEmpty()) {
        QProcess p;
        p.start(python,
                {u"-c"_qs, u"import sys; open(sys.argv[1], 'rb').read().decode('cp932')"_qs, path});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

TEST_F(DataFileTest, TheCodePageWritesEachCharacterItCannotHoldAsOneQuestionMark) {
    const struct {
        const char16_t* text;
        const char* bytes;
        // unheld lists what toBytes could not write, in order.
        const char16_t* unheld;
    } cases[] = {
        {u"温度℃ﾃ髙\\~", "\x89\xB7\x93\x78\x81\x8E\xC3\xFB\xFC\\~", u""},
        {u"µPa", "?Pa", u"µ"},
        {u"€1€", "?1?", u"€"},
        {u"a\U0002000Bb", "a?b", u"\U0002000B"},  // beyond the basic plane: one character
        {u"a\xD800"
         u"b",
         "a?b", u"\xD800"},  // half of a pair
        // The JIS forms input methods give, as the code page's own forms.
        {u"〜−‖¢£¬", "\x81\x60\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA", u""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        QString unheld;
        // The second argument receives the characters that could not be written.
        EXPECT_EQ(SystemCodePage::toBytes(text, &unheld), QByteArray(c.bytes));
        EXPECT_EQ(unheld, QString::fromUtf16(c.unheld));
        // unwritableCharacters must agree with what toBytes reports.
        EXPECT_EQ(DataFile::unwritableCharacters(text), QString::fromUtf16(c.unheld));
    }
}

// A failing device and a file size limit stand in for a full disk.
class FailingDevice : public QIODevice {
  public:
    // Opened for writing at once, with room bytes to take.
    explicit FailingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    qint64 readData(char*, qint64) override { return -1; }
    // A write larger than the room left fails whole, with nothing taken: with room 100, a 60-byte
    // write leaves 40, and a 50-byte write after it fails.
    qint64 writeData(const char*, qint64 len) override {
        if (len > room_) return -1;
        room_ -= len;
        return len;
    }

  private:
    // Bytes still writable; each successful write reduces it.
    qint64 room_;
};

TEST_F(DataFileTest, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    const auto big = Download(statusOf(3, 3), {{6400, 1500}, {7000, 2500}, {5000, 500}});
    // 100 bytes are too few for this set, so writeDataFile must report the failure.
    FailingDevice full(100);
    EXPECT_FALSE(DataFile::writeDataFile(full, *big));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The bytes of a good write, kept for comparison after the saves below.
    EXPECT_TRUE(DataFile::writeDataFile(buffer, *big));

    const QString path = pathOf(u"old.csv"_qs);
    writeText(path, u"old contents\r\n"_qs);
    // A folder that does not exist and a path under a file both fail to save.
    EXPECT_FALSE(DataFile::saveDataFile(pathOf(u"no-such-folder/x.csv"_qs), *big));
    EXPECT_FALSE(DataFile::saveDataFile(path + u"/inside.csv"_qs, *big));

    // Writing over the old file stops halfway through: the old one stays.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 200;
    // The soft limit drops to 200 bytes, which this set's file goes past.
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = DataFile::saveDataFile(path, *big);
    // Restored right after the save, before any expectation can end the test with the limit still
    // low.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    // The old file is unchanged after the failed save.
    EXPECT_EQ(readBytes(path), QByteArray("old contents\r\n"));
    // No other file is left in the folder after the failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.csv"_qs})
        << "no half-written file beside it";

    ASSERT_TRUE(DataFile::saveDataFile(path, *big));
    // The file saved now holds the same bytes as the write into the buffer.
    EXPECT_EQ(readBytes(path), buffer.data());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.csv"_qs});
}

// ---- opening, dialogs and the remembered folder -------------------------------

TEST_F(DataFileTest, OpeningAFileOpensItsDataWindow) {
    const auto data = Download(statusOf(3, 2), {{6400, 1500}, {7000, 2500}});
    const QString path = pathOf(u"open.csv"_qs);
    ASSERT_TRUE(DataFile::saveDataFile(path, *data));
    QList<std::shared_ptr<DataSet>> opened;
    QObject::connect(&ApplicationStatus::events(), &ApplicationEvents::openDataWindow,
                     listeners.get(), [&opened](std::shared_ptr<DataSet> d) { opened.append(d); });

    EXPECT_TRUE(DataFile::openDataFile(path));
    ASSERT_EQ(opened.size(), 1);
    // The caption joins the file-data name and the quoted file name.
    EXPECT_EQ(opened[0]->dataWindowCaption(), u"ファイルデータ - \"open.csv\"");

    // An empty path asks for the file; a cancelled dialog opens nothing.
    fileDialogs.answers = QStringList{path, QString()};
    EXPECT_TRUE(DataFile::openDataFile(QString()));
    EXPECT_FALSE(DataFile::openDataFile(QString()));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(fileDialogs.calls.size(), 2);
    // A missing file opens no window.
    EXPECT_FALSE(DataFile::openDataFile(pathOf(u"missing.csv"_qs)));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(DataFileTest, FileDialogsAndTheRememberedPath) {
    // The documents folder of the double; dirPath gives it while nothing is remembered.
    fileDialogs.documents = u"/home/user/Documents"_qs;
    EXPECT_EQ(DataFile::dirPath(), u"/home/user/Documents");

    // A name with no suffix, a name that only contains ".csv", and a cancel.
    fileDialogs.answers = QStringList{u"/data/out"_qs, u"/data/a.csv.bak"_qs, QString()};
    EXPECT_EQ(DataFile::askSaveFileName(u"AB12_160305_140709"_qs), u"/data/out.csv");
    ASSERT_EQ(fileDialogs.calls.size(), 1);
    const ScriptedFileDialogs::Call& call = fileDialogs.calls[0];
    EXPECT_TRUE(call.save);
    EXPECT_EQ(call.title, u"ファイルを保存する");
    EXPECT_EQ(call.initialFolder, u"/home/user/Documents");
    EXPECT_EQ(call.proposedName, u"AB12_160305_140709.csv");
    EXPECT_EQ(call.defaultSuffix, u"csv") << "the dialog adds the suffix itself";
    ASSERT_EQ(call.filters.size(), 2) << "Shift_JIS and UTF-8";
    EXPECT_EQ(call.selectedFilter, 0) << "Shift_JIS until another is chosen";
    EXPECT_EQ(call.filters[0].text, u"csvﾌｧｲﾙ(*.csv)");
    EXPECT_EQ(call.filters[0].pattern, u"*.csv");
    // The remembered DirPath is the whole chosen file path, not its folder.
    EXPECT_EQ(settings->value(APP, APP, u"DirPath"_qs), u"/data/out.csv");
    EXPECT_EQ(DataFile::dirPath(), u"/data/out.csv");

    // The name holding ".csv" comes back unchanged.
    EXPECT_EQ(DataFile::askSaveFileName(u"x"_qs), u"/data/a.csv.bak");
    // The next dialog starts from the remembered path.
    EXPECT_EQ(fileDialogs.calls[1].initialFolder, u"/data/out.csv");
    EXPECT_EQ(DataFile::askSaveFileName(u"x"_qs), QString());
    EXPECT_EQ(DataFile::dirPath(), u"/data/a.csv.bak") << "a cancel keeps the path";

    fileDialogs.answers = QStringList{u"/other/b.csv"_qs, QString()};
    // The open dialog shares the remembered path with the save dialog.
    EXPECT_EQ(DataFile::askOpenFileName(), u"/other/b.csv");
    EXPECT_FALSE(fileDialogs.calls.last().save);
    EXPECT_EQ(fileDialogs.calls.last().title, u"ファイルを開く");
    EXPECT_EQ(DataFile::dirPath(), u"/other/b.csv");
    EXPECT_EQ(DataFile::askOpenFileName(), QString());
    EXPECT_EQ(DataFile::dirPath(), u"/other/b.csv");
}

// ---- UTF-8 -------------------------------------------------------------------

// The same lines in either encoding give the same data set back.
void expectSameDataSet(const DataSet& a, const DataSet& b) {
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.dataValueCount(), b.dataValueCount());
    for (int c = 1; c <= a.dataValueCount(); ++c) {
        const Series& x = *a.dataValue(c);
        const Series& y = *b.dataValue(c);
        EXPECT_EQ(x.kind.code(), y.kind.code()) << c;
        EXPECT_EQ(x.kind.title(), y.kind.title()) << c;
        EXPECT_EQ(x.minimumDigit(), y.minimumDigit()) << c;
        for (int i = 1; i <= a.size(); ++i)
            EXPECT_EQ(x.baseValue(i).toDouble(), y.baseValue(i).toDouble()) << c << ' ' << i;
    }
    for (int i = 1; i <= a.size(); ++i)
        EXPECT_EQ(a.recDate->baseValue(i).toDouble(), b.recDate->baseValue(i).toDouble()) << i;
    EXPECT_EQ(a.hardStatus->loggerName, b.hardStatus->loggerName);
    EXPECT_EQ(a.hardStatus->intervalText(), b.hardStatus->intervalText());
    EXPECT_EQ(a.hardStatus->model.name(), b.hardStatus->model.name());
    EXPECT_EQ(a.hardStatus->versionText(), b.hardStatus->versionText());
}

TEST_F(DataFileTest, Utf8FilesHoldTheSameLinesBehindAByteOrderMarkAndReadBackTheSame) {
    // Enabled before the sets are built, so the converted case carries the mark line and the
    // converted title.
    storeVoltageConversion(*settings, true);
    const struct {
        const char* name;
        std::shared_ptr<DataSet> data;
    } cases[] = {
        {"th", Download(statusOf(3, 3), {{6400, 1500}, {7000, 2500}, {5000, 500}})},
        // "変更済み" and the arrows of the conversion line, the converted title.
        {"converted", Download(statusOf(1, 2), {{32768, 0}, {0, 0}})},
    };
    const QString python = QStandardPaths::findExecutable(u"python3"_qs);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.data);
        const QString name = QString::fromLatin1(c.name);
        const QString sjis = pathOf(name + u"-sjis.csv"_qs);
        const QString utf8 = pathOf(name + u"-utf8.csv"_qs);
        ASSERT_TRUE(DataFile::saveDataFile(sjis, *c.data));
        // Same set and file layout, but UTF-8, with no report wanted.
        ASSERT_TRUE(DataFile::saveDataFile(utf8, *c.data, nullptr, DataFile::Encoding::Utf8));

        const QByteArray bytes = readBytes(utf8);
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        // The mark is written once, not twice.
        EXPECT_FALSE(bytes.mid(3).startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        // Behind the mark, the UTF-8 text equals the Shift_JIS file decoded through the code page.
        EXPECT_EQ(text, SystemCodePage::toText(readBytes(sjis)));

        const auto fromSjis = DataFile::readDataFile(sjis);
        const auto fromUtf8 = DataFile::readDataFile(utf8);
        ASSERT_TRUE(fromSjis && fromUtf8);
        // Both reads must give the same set, channel for channel.
        expectSameDataSet(*fromUtf8, *fromSjis);
        for (const auto& [path, encoding] :
             {std::pair{sjis, DataFile::Encoding::ShiftJis}, {utf8, DataFile::Encoding::Utf8}}) {
            DataFile::LineReader reader;
            ASSERT_TRUE(reader.open(path));
            QByteArrayView line;
            bool wide = false;
            ASSERT_TRUE(reader.readLine(line, wide));
            // The reader decides the encoding by the time it has read the first line.
            EXPECT_EQ(reader.encoding(), encoding);
            // The first line is the title, here the data window name of the set.
            EXPECT_EQ(DataFile::lineText(line, wide, reader.encoding()), c.data->dataWindowName());
        }

        // Python's csv module, as a spreadsheet would, reads the cells the
        // lines hold.
        if (python.isEmpty()) continue;
        QProcess p;
        // utf-8-sig drops the mark, and newline='' is how the csv module needs its files opened.
        p.start(python, {u"-c"_qs,
                         u"import csv, json, sys\n"
                         "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', "
                         "newline='')))\n"
                         "sys.stdout.buffer.write(json.dumps(rows).encode('utf-8'))"_qs,
                         utf8});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        QStringList lines = text.split(u"\r\n"_qs);
        // Drops the empty string after the final CRLF.
        lines.removeLast();
        ASSERT_EQ(rows.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QStringList cells;
            for (const QJsonValue& cell : rows[i].toArray()) cells.append(cell.toString());
            // A plain split on commas is enough here because these lines have no quoted fields.
            EXPECT_EQ(cells, lines[i].split(u',')) << i;
        }
    }
}

TEST_F(DataFileTest, Utf8HoldsWhatTheCodePageCannot) {
    const auto data = Download(statusOf(2, 2), {{29968, 0}, {0, 0}});
    ChannelScaling& s = *data->dataValue(1)->kind.scalingValue;
    ScalingRange result = s.scaled;
    // The wave dash and the euro sign, which the code page cannot keep as they are.
    result.name = u"流量〜€"_qs;
    result.unit = u"m³/h"_qs;
    s.setData(s.measurements, result, true);
    const QString path = pathOf(u"held.csv"_qs);
    DataFile::SaveReport report;
    ASSERT_TRUE(DataFile::saveDataFile(path, *data, &report, DataFile::Encoding::Utf8));
    // UTF-8 holds every character, so nothing is replaced.
    EXPECT_TRUE(report.replaced.isEmpty());
    // The wave dash stays as typed and is not mapped to the code page's form.
    EXPECT_TRUE(QString::fromUtf8(readBytes(path)).contains(u"番号,日時,流量〜€[m³/h]"));
    const auto read = DataFile::readDataFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dataValue(1)->kind.title(), u"流量〜€[m³/h]");
}

// A byte order mark makes a file UTF-8 whatever follows; what is no data file
// in UTF-8 is refused as any other unreadable file, and a mark that only
// begins, or comes later, leaves a file Shift_JIS.
TEST_F(DataFileTest, AByteOrderMarkSelectsUtf8AndBrokenContentIsRefused) {
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray header = u"番号,日時,温度[℃]\r\n"_qs.toUtf8();
    const QByteArray sjisFile =
        SystemCodePage::toBytes(u"番号,日時,温度[℃]\r\n1,2020/01/02,1\r\n"_qs);
    const struct {
        const char* name;
        QByteArray bytes;
        bool reads;
        double value;  // of point 1 when it reads
    } cases[] = {
        {"mark alone", bom, false, 0},
        {"mark and an empty line", bom + "\r\n", false, 0},
        {"Shift_JIS behind a mark", bom + sjisFile, false, 0},
        {"a date that is none", bom + header + "1,2020/13/02,1\r\n", false, 0},
        {"bytes that are no UTF-8 in a value", bom + header + "1,2020/01/02,2.5\xFF\xFE\r\n", true,
         2.5},
        {"a cut character in the title",
         bom + u"番号,日時,温度[℃"_qs.toUtf8().chopped(1) + "\r\n" + "1,2020/01/02,3\r\n", true, 3},
        {"Shift_JIS as ever", sjisFile, true, 1},
        {"half a mark", QByteArray("\xEF\xBB") + sjisFile, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pathOf(u"broken.csv"_qs);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const auto read = DataFile::readDataFile(path);
        ASSERT_EQ(static_cast<bool>(read), c.reads);
        if (read) {
            // Compared with ==, since each value here is exact.
            EXPECT_EQ(read->dataValue(1)->storedValue(1).toDouble(), c.value);
        }
    }
    // A refused file shows no message.
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The mark is found however the file comes in pieces.
TEST_F(DataFileTest, TheByteOrderMarkIsFoundInPiecesOfAnySize) {
    const QString path = pathOf(u"pieces.csv"_qs);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" + u"温度\r\n番号\r\n"_qs.toUtf8());
    f.close();
    // Pieces of 1 and 2 bytes split the three-byte mark across reads.
    for (const qsizetype piece : {1, 2, 3, 4, 1 << 20}) {
        DataFile::LineReader reader(DataFile::MAX_LINES, piece);
        ASSERT_TRUE(reader.open(path));
        QByteArrayView line;
        bool wide = false;
        ASSERT_TRUE(reader.readLine(line, wide)) << piece;
        EXPECT_EQ(reader.encoding(), DataFile::Encoding::Utf8) << piece;
        EXPECT_EQ(DataFile::lineText(line, wide, reader.encoding()), u"温度") << piece;
        ASSERT_TRUE(reader.readLine(line, wide)) << piece;
        // The encoding found for the first line also holds for the later lines.
        EXPECT_EQ(DataFile::lineText(line, wide, reader.encoding()), u"番号") << piece;
    }
}

// The save dialog offers both types, the one last used first.
TEST_F(DataFileTest, TheSaveTypeChosenIsRememberedAndShownFirst) {
    // Shift_JIS is the default while nothing is stored.
    EXPECT_EQ(DataFile::saveEncoding(), DataFile::Encoding::ShiftJis);
    const struct {
        int picked;  // −1: the one shown
        DataFile::Encoding encoding;
        int shown;  // in the dialog of this save
        const char16_t* stored;
    } saves[] = {
        {-1, DataFile::Encoding::ShiftJis, 0, u"Shift_JIS"},
        {1, DataFile::Encoding::Utf8, 0, u"UTF-8"},
        {-1, DataFile::Encoding::Utf8, 1, u"UTF-8"},
        {0, DataFile::Encoding::ShiftJis, 1, u"Shift_JIS"},
    };
    for (const auto& s : saves) {
        fileDialogs.answers = QStringList{pathOf(u"out.csv"_qs)};
        fileDialogs.filterAnswers = QList<int>{s.picked};
        // An invalid value, so the test sees that the call wrote the encoding.
        DataFile::Encoding encoding = DataFile::Encoding(-1);
        EXPECT_EQ(DataFile::askSaveFileName(u"x"_qs, nullptr, &encoding), pathOf(u"out.csv"_qs));
        EXPECT_EQ(encoding, s.encoding);
        EXPECT_EQ(fileDialogs.calls.last().selectedFilter, s.shown);
        // The setting holds the encoding's name, not its index.
        EXPECT_EQ(settings->value(APP, APP, u"SaveEncoding"_qs), QString::fromUtf16(s.stored));
    }
    // A type picked in a dialog that was then cancelled is not kept.
    fileDialogs.filterAnswers = QList<int>{1};
    // No path is queued, so the dialog gives none, the save is cancelled, and the picked UTF-8 is
    // not stored.
    EXPECT_EQ(DataFile::askSaveFileName(u"x"_qs), QString());
    EXPECT_EQ(DataFile::saveEncoding(), DataFile::Encoding::ShiftJis);
    const QList<FileFilter>& filters = fileDialogs.calls.last().filters;
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[1].text, catalogue().LANG_0176());
    EXPECT_EQ(filters[1].pattern, u"*.csv");
}

// The reader takes lines of these bytes without the code page's converter.
TEST_F(DataFileTest, ThePrintableAsciiOfTheCodePageIsAscii) {
    // Starts with a tab, since a tab also leaves a line plain.
    QByteArray all("\t");
    // Every printable byte from space up to the tilde.
    for (int c = 0x20; c < 0x7f; ++c) all.append(static_cast<char>(c));
    // Each byte decodes to the character of the same value, so the reader can take such lines
    // without the converter.
    EXPECT_EQ(SystemCodePage::toText(all), QString::fromLatin1(all));
}

}  // namespace
