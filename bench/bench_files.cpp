// The CSV data file and the list of every point at the largest size, a
// real-time set of 500,000 points and three channels (a file of 500,010
// lines), against yardsticks measured in the same run:
//  - open: reading the file into a data set (and, as the data window does,
//    filling its list) against pandas read_csv of the same file, time and
//    peak memory of the whole process, each in a process of its own;
//  - save: writing the file against pandas writing the same bytes;
//  - list: the list of 500,000 rows shown, against a bare QTableView over a
//    minimal model that formats the same cells in rows of the same height.
// Times are processor times (least of five runs), which a machine shared with
// other work disturbs far less than the wall clock; the wall clock is printed
// beside them.
#include <QAbstractTableModel>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "catalogue/Catalogue.h"
#include "core/NumberFormat.h"
#include "display_controls/PointList.h"
#include "files/DataFile.h"

namespace {

using namespace BenchSupport;

// Also the row count that both readDataFile and the pandas script must report; any other count
// makes that run count as failed.
constexpr int kPoints = 500000;
// The number of rounds in orchestrate, and the number of timed repetitions of each list in
// childListsWarm.
constexpr int kRuns = 5;

// A real-time set as the recorder builds it: temperature, humidity and dew
// point once a second, values rounded to hundredths when read.
std::shared_ptr<DataSet> realTimeSet() {
    // The points come from listShape; the status then describes a model 3 logger named RT01
    // recording once a second.
    auto data = makeDataSet(kPoints, listShape());
    auto status = std::make_shared<LoggerStatus>();
    status->model.setModel(3);
    status->loggerName = QStringLiteral("RT01");
    status->interval = 1;
    status->intervalUnit = IntervalUnit::Seconds;
    status->firmwareVersion = 1.02;
    data->hardStatus = status;
    data->setDataWindowType(1);
    return data;
}

// The yardstick's model: the same cells under the same titles, nothing else.
class MinimalModel : public QAbstractTableModel {
  public:
    // The model shares ownership of the data set, so the set stays alive as long as the view's
    // model does.
    explicit MinimalModel(std::shared_ptr<DataSet> data) : data_(std::move(data)) {}
    // Columns run: 0 the record number, 1 the date, then one per channel, and the remarks last.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (section == 0) return catalogue().Lang_REC_NUMBER_NAME();
        if (section == 1) return catalogue().Lang_REC_DATE_NAME();
        // Channels are numbered from 1. With three channels, sections 2, 3 and 4 map to
        // dataValue(1), (2) and (3), and section 5 is the remarks.
        if (section < 2 + data_->dataValueCount())
            return data_->dataValue(section - 1)->kind.title();
        return catalogue().Lang_REMARKS_NAME();
    }
    // One row per point of the set.
    int rowCount(const QModelIndex& = QModelIndex()) const override { return data_->size(); }
    int columnCount(const QModelIndex& = QModelIndex()) const override {
        // The number, the date and the remarks, plus one column per channel: six columns for three
        // channels.
        return data_->dataValueCount() + 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        // Rows count from 0 and points from 1, so row 0 shows point 1.
        const int point = index.row() + 1;
        const int column = index.column();
        if (column == 0) return QString::number(point);
        if (column == 1)
            return DateTimeSerial::format(data_->recDate->baseValue(point).toDouble(),
                                          catalogue().LANG_0025());
        // The same column-to-channel mapping as headerData, formatted with each channel's own
        // digit format.
        if (column < 2 + data_->dataValueCount()) {
            const auto channel = data_->dataValue(column - 1);
            return NumberFormat::format(channel->convertedValue(point).toDouble(),
                                        channel->digitFormat());
        }
        // Anything past the channel columns is the remarks column, filled from the point's
        // reference.
        return data_->reference(point);
    }

  private:
    std::shared_ptr<DataSet> data_;
};

// The yardstick shows the same rows: one line of text high, no row header.
void likeTheList(QTableView& view) {
    // Without the row header, the only columns left are the model's own.
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets one fixed height: the font's line height plus 4 px, so a 16 px line gives 20
    // px rows.
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 4);
}

// Handles the pending show and layout events, paints the viewport at once, then handles whatever
// the paint posted, so the timer stops only after the list is on the screen.
void painted(QAbstractItemView& view) {
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    QCoreApplication::processEvents();
}

// ---- the measurements, each in a process of its own -------------------------

void report(double seconds, double cpu, long baseRss, long basePeak) {
    // The parent reads this line back with parse(), so the fields and their order must match its
    // format. Resident and peak memory are read at the moment of printing.
    std::printf("time=%.6f cpu=%.6f rss=%ld peak=%ld base_rss=%ld base_peak=%ld\n", seconds, cpu,
                residentKilobytes(), peakKilobytes(), baseRss, basePeak);
}

// Memory is read before the file is, so the parent can tell how much reading added. A missing set
// or a wrong row count returns 1, which the parent takes as a failed run.
int childOpen(const QString& path, bool withList) {
    BenchPlatform platform;
    const long baseRss = residentKilobytes();
    const long basePeak = peakKilobytes();
    const auto start = Clock::now();
    const double cpu = processCpuSeconds();
    std::shared_ptr<DataSet> data = DataFile::readDataFile(path);
    if (!data || data->size() != kPoints) return 1;
    if (withList) {
        PointList list;
        list.resize(1000, 700);
        list.setData(data);
        list.show();
        // With the list, the times also cover filling and painting the point list over the set
        // just read.
        painted(*list.dataListView());
        report(secondsSince(start), processCpuSeconds() - cpu, baseRss, basePeak);
    } else {
        report(secondsSince(start), processCpuSeconds() - cpu, baseRss, basePeak);
    }
    return 0;
}

// The set is built before memory and the clocks are read, so only the writing is measured.
int childSave(const QString& path) {
    const std::shared_ptr<DataSet> data = realTimeSet();
    const long baseRss = residentKilobytes();
    const long basePeak = peakKilobytes();
    const auto start = Clock::now();
    const double cpu = processCpuSeconds();
    if (!DataFile::saveDataFile(path, *data)) return 1;
    report(secondsSince(start), processCpuSeconds() - cpu, baseRss, basePeak);
    return 0;
}

// Shows the list of `data`, or the yardstick over it, calls `shown` while it
// is on the screen, and returns the processor time it took to show it.
template <typename Shown>
double showList(const std::shared_ptr<DataSet>& data, bool bare, Shown&& shown) {
    // The time is taken before `shown` runs, so the work `shown` does is not counted. The view and
    // its model are destroyed when the function returns.
    const double cpu = processCpuSeconds();
    if (bare) {
        MinimalModel model(data);
        QTableView view;
        view.resize(1000, 700);
        likeTheList(view);
        view.setModel(&model);
        view.show();
        painted(view);
        // Only the processor time is returned; the wall clock is left to the caller.
        const double took = processCpuSeconds() - cpu;
        shown();
        return took;
    }
    PointList list;
    list.resize(1000, 700);
    list.setData(data);
    list.show();
    painted(*list.dataListView());
    const double took = processCpuSeconds() - cpu;
    shown();
    return took;
}

// The same as above, with nothing to call while the list is shown.
double showList(const std::shared_ptr<DataSet>& data, bool bare) {
    return showList(data, bare, [] {});
}

// The report is printed while the view is still shown, so the resident figure includes the view's
// memory. The set is built before the baseline, so the set itself does not count.
int childList(bool bare) {
    const std::shared_ptr<DataSet> data = realTimeSet();
    const long baseRss = residentKilobytes();
    const long basePeak = peakKilobytes();
    const auto start = Clock::now();
    const double cpu = processCpuSeconds();
    showList(data, bare,
             [&] { report(secondsSince(start), processCpuSeconds() - cpu, baseRss, basePeak); });
    return 0;
}

// Both lists in turn in a process that has drawn lists before, as in an
// application that has been running: the best of kRuns each.
int childListsWarm() {
    const std::shared_ptr<DataSet> data = realTimeSet();
    // These first two shows are untimed warm-up; only the kRuns loop below counts.
    showList(data, false);
    showList(data, true);
    // Starts far above any real time, so the first run always replaces it.
    double list = 1e9;
    double bare = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        list = std::min(list, showList(data, false));
        bare = std::min(bare, showList(data, true));
    }
    // orchestrate reads this line back with a matching sscanf.
    std::printf("list=%.6f bare=%.6f\n", list, bare);
    return 0;
}

// ---- the run ---------------------------------------------------------------------

struct Figures {
    // Seconds of wall time and of processor time; the memory fields are in kilobytes.
    double seconds = 0;
    double cpu = 0;
    long rss = 0;
    long peak = 0;
    long baseRss = 0;
    long basePeak = 0;
};

bool parse(const QByteArray& out, Figures& f) {
    const int n =
        std::sscanf(out.constData(), "time=%lf cpu=%lf rss=%ld peak=%ld base_rss=%ld base_peak=%ld",
                    &f.seconds, &f.cpu, &f.rss, &f.peak, &f.baseRss, &f.basePeak);
    // A line missing any of the six fields counts as a failed run.
    return n == 6;
}

// One run of the child; `best` keeps the run of least processor time.
bool runChild(const QString& self, const QStringList& args, Figures& best) {
    // Each child is this same program, started with a mode argument.
    QProcess p;
    p.start(self, args);
    // A child may take up to ten minutes; a timeout or a nonzero exit fails the run.
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return false;
    Figures f;
    if (!parse(p.readAllStandardOutput(), f)) return false;
    // A cpu of 0 marks that no run has been kept yet. The whole record of the fastest run is kept,
    // so its memory figures come from that same run.
    if (best.cpu == 0 || f.cpu < best.cpu) best = f;
    return true;
}

// The script reads the CSV as cp932, skipping 9 leading lines. It then copies those 9 lines as
// they are and writes the table with CRLF line ends and %.15g numbers, so that its output can be
// compared with our file by digest. The TypeError branch retries with the older keyword name for
// the line terminator.
const char* const kPandas = R"PY(
import sys, time, resource
import pandas as pd
def hwm():
    # As ru_maxrss, but not inherited through exec from the process that started it.
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
path, out = sys.argv[1], sys.argv[2]
base = hwm()
t, c = time.perf_counter(), time.process_time()
df = pd.read_csv(path, encoding="cp932", skiprows=9)
read, read_cpu = time.perf_counter() - t, time.process_time() - c
peak = hwm()
with open(path, "rb") as f:
    head = b"".join(f.readline() for _ in range(9)).decode("cp932")
t, c = time.perf_counter(), time.process_time()
with open(out, "w", encoding="cp932", newline="") as f:
    f.write(head)
    try:
        df.to_csv(f, index=False, lineterminator="\r\n", float_format="%.15g")
    except TypeError:
        df.to_csv(f, index=False, line_terminator="\r\n", float_format="%.15g")
write, write_cpu = time.perf_counter() - t, time.process_time() - c
print("read=%.6f read_cpu=%.6f write=%.6f write_cpu=%.6f base=%d peak=%d rows=%d version=%s"
      % (read, read_cpu, write, write_cpu, base, peak, len(df), pd.__version__))
)PY";

// The best read and the best write are kept apart, since each is picked by its own processor time.
struct Pandas {
    Figures read;
    Figures write;
    QString version;
};

// Debian's interpreter first: python3-pandas installs there.
QString pythonWithPandas() {
    // The first interpreter that can import pandas wins. An empty result switches the pandas
    // yardstick off.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import pandas")});
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return QString();
}

// One run of pandas; `best` keeps the runs of least processor time.
bool runPandas(const QString& python, const QString& path, const QString& out, Pandas& best) {
    {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kPandas), path, out});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s", p.readAllStandardError().constData());
            return false;
        }
        Figures read;
        Figures write;
        int rows = 0;
        char version[32] = {0};
        // The script's base and peak land in read.basePeak and read.peak; the write figures carry
        // only times. The version takes at most 31 characters, which leaves room for the
        // terminator.
        if (std::sscanf(p.readAllStandardOutput().constData(),
                        "read=%lf read_cpu=%lf write=%lf write_cpu=%lf base=%ld peak=%ld rows=%d "
                        "version=%31s",
                        &read.seconds, &read.cpu, &write.seconds, &write.cpu, &read.basePeak,
                        &read.peak, &rows, version) != 8 ||
            rows != kPoints)
            return false;
        if (best.read.cpu == 0 || read.cpu < best.read.cpu) best.read = read;
        if (best.write.cpu == 0 || write.cpu < best.write.cpu) best.write = write;
        // The version is taken from each run; every run of the round uses the same interpreter.
        best.version = QString::fromLatin1(version);
    }
    return true;
}

// The first 16 hex digits of the file's SHA-256. An empty array means the file could not be
// opened.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result().toHex().left(16);
}

double mb(long kilobytes) {
    // For example, 2048 kilobytes give 2.0 MB.
    return kilobytes / 1024.0;
}

void printFigures(const char* what, const Figures& f) {
    std::printf("  %-44s cpu %.3f s (wall %.3f s)", what, f.cpu, f.seconds);
    // A peak of 0 means none was measured, as for the pandas write, so only the times are printed.
    if (f.peak > 0) std::printf(", process peak %6.1f MB", mb(f.peak));
    std::printf("\n");
}

int orchestrate(const QString& self) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("realtime.csv"));
    const QString pandasOut = dir.filePath(QStringLiteral("pandas.csv"));

    Figures save;
    Figures open;
    Figures openList;
    Figures list;
    Figures bare;
    // Rounds of every measurement in turn, so that each side of a comparison
    // meets the same load of the machine.
    const QString python = pythonWithPandas();
    Pandas pandas;
    bool havePandas = !python.isEmpty();
    for (int i = 0; i < kRuns; ++i) {
        // --save comes first in each round because it writes the file that --open, --open-list and
        // pandas then read. The list modes build their own set and use no file.
        if (!runChild(self, {QStringLiteral("--save"), path}, save) ||
            !runChild(self, {QStringLiteral("--open"), path}, open) ||
            !runChild(self, {QStringLiteral("--open-list"), path}, openList) ||
            !runChild(self, {QStringLiteral("--list")}, list) ||
            !runChild(self, {QStringLiteral("--bare")}, bare)) {
            std::printf("bench_files: a measuring process failed\n");
            return 1;
        }
        // After one failed pandas run, pandas is left out of the later rounds; our own
        // measurements go on.
        if (havePandas) havePandas = runPandas(python, path, pandasOut, pandas);
    }
    DataFile::LineReader reader;
    reader.open(path);
    QByteArrayView line;
    bool wide = false;
    // The loop body is empty because readLine itself moves forward; the loop only counts the
    // file's lines for the heading.
    while (reader.readLine(line, wide)) {
    }
    std::printf(
        "bench_files: real-time set of %d points, 3 channels; file of %lld lines, %.1f MB\n"
        "  (each figure: the run of least processor time of %d rounds, each in a process of its "
        "own)\n",
        kPoints, static_cast<long long>(reader.lineCount()), QFileInfo(path).size() / 1048576.0,
        kRuns);

    if (!havePandas)
        std::printf("  pandas is not installed (apt-get install python3-pandas): no yardstick\n");

    printFigures("save (saveDataFile)", save);
    if (havePandas) {
        printFigures(
            qPrintable(QStringLiteral("pandas %1 to_csv of the same table").arg(pandas.version)),
            pandas.write);
        // The ratio is pandas' time over ours, so a value above 1 means ours is faster: pandas 2.0
        // s against ours 0.4 s prints 5.0x.
        std::printf("    -> %.1fx faster (target >= 5x; wall %.1fx); the same bytes: %s\n",
                    pandas.write.cpu / save.cpu, pandas.write.seconds / save.seconds,
                    digest(path) == digest(pandasOut) ? "yes" : "no");
    }
    printFigures("open into a data set (readDataFile)", open);
    printFigures("open and fill its list (no data window yet)", openList);
    if (havePandas) {
        printFigures(qPrintable(QStringLiteral("pandas %1 read_csv").arg(pandas.version)),
                     pandas.read);
        std::printf(
            "    open:           %.1fx faster (target >= 2x; wall %.1fx), peak %.2f of "
            "pandas'\n",
            pandas.read.cpu / open.cpu, pandas.read.seconds / open.seconds,
            double(open.peak) / pandas.read.peak);
        std::printf(
            "    open with list: %.1fx faster (target >= 2x; wall %.1fx), peak %.2f of "
            "pandas'\n",
            pandas.read.cpu / openList.cpu, pandas.read.seconds / openList.seconds,
            double(openList.peak) / pandas.read.peak);
        std::printf(
            "    (pandas' process holds %.1f MB once pandas is imported, ours %.1f MB "
            "before reading)\n",
            mb(pandas.read.basePeak), mb(open.basePeak));
    }
    double warmList = 0;
    double warmBare = 0;
    {
        // The warm measurement runs once, in a process of its own, after all the rounds.
        QProcess p;
        p.start(self, {QStringLiteral("--lists-warm")});
        if (!p.waitForFinished(600000) ||
            std::sscanf(p.readAllStandardOutput().constData(), "list=%lf bare=%lf", &warmList,
                        &warmBare) != 2) {
            std::printf("bench_files: a measuring process failed\n");
            return 1;
        }
    }
    // The growth in resident memory from just before the list was shown to the moment it was
    // reported.
    const long listMemory = list.rss - list.baseRss;
    const long bareMemory = bare.rss - bare.baseRss;
    std::printf("  list of %d rows shown:           cpu %.3f s (wall %.3f s), +%.1f MB resident\n",
                kPoints, list.cpu, list.seconds, mb(listMemory));
    std::printf(
        "  bare QTableView, minimal model:         cpu %.3f s (wall %.3f s), +%.1f MB "
        "resident\n",
        bare.cpu, bare.seconds, mb(bareMemory));
    std::printf("    in a fresh process: time %.2f (wall %.2f), memory %.2f of the yardstick's\n",
                list.cpu / bare.cpu, list.seconds / bare.seconds,
                double(listMemory) / double(std::max(1L, bareMemory)));
    std::printf(
        "    after lists were drawn before (a running application): list cpu %.4f s, "
        "yardstick %.4f s, time %.2f\n",
        warmList, warmBare, warmList / warmBare);
    std::printf("    (target <= 1.2 for time and memory)\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument picks the mode. Any other value, or none, makes this process the
    // orchestrator.
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QStringLiteral("--open") && argc > 2) {
        // Opening and saving need no widgets, so a plain core application is enough.
        QCoreApplication app(argc, argv);
        return childOpen(QString::fromLocal8Bit(argv[2]), false);
    }
    if (mode == QStringLiteral("--save") && argc > 2) {
        QCoreApplication app(argc, argv);
        return childSave(QString::fromLocal8Bit(argv[2]));
    }
    // The list modes create widgets and need the offscreen application.
    OffscreenApplication app(argc, argv);
    if (mode == QStringLiteral("--open-list") && argc > 2)
        return childOpen(QString::fromLocal8Bit(argv[2]), true);
    if (mode == QStringLiteral("--list")) return childList(false);
    if (mode == QStringLiteral("--bare")) return childList(true);
    if (mode == QStringLiteral("--lists-warm")) return childListsWarm();
    // The orchestrator starts this same executable again, once for each mode it measures.
    return orchestrate(QCoreApplication::applicationFilePath());
}
