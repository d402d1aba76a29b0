// The CSV reader on any bytes: the whole read of a file into a data set, the
// same file through the line reader in small pieces (which must read exactly
// as the whole read does), the line reader with a short line limit (which
// must fail exactly on a longer line and never hold more), and the date and
// number cells on their own. A date cell that reads must come back the same
// through the writer's date text; a number cell in the C form must read as
// that number (an infinity beyond the range), and a blank one as a missing
// point; a set that reads must carry no more than the channels a set may, and
// every value of it must come back from the cells the writer makes of it.
#include <QBuffer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "FuzzSupport.h"
#include "core/CellValue.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"
#include "files/DataFile.h"

namespace {

struct Reading {
    bool ok = false;
    std::shared_ptr<DataSet> data;
    DataFile::Head head;
};

Reading read(DataFile::LineReader& reader) {
    Reading r;
    r.data = std::make_shared<DataSet>();
    if (!DataFile::readHead(reader, r.head)) return r;
    r.ok = DataFile::parseDataLines(reader, r.head, *r.data);
    if (r.ok) (void)DataFile::parseInfoLines(r.head.lines, QStringLiteral("fuzz.csv"));
    return r;
}

bool sameNumber(double x, double y) {
    return x == y || (std::isnan(x) && std::isnan(y));
}

bool sameValue(const CellValue& a, const CellValue& b) {
    if (a.type() != b.type()) return false;
    if (a.type() == CellValue::Type::Text) return a.toText() == b.toText();
    return sameNumber(a.toDouble(), b.toDouble());
}

bool sameSeries(const Series& a, const Series& b) {
    if (a.size() != b.size() || a.kind.code() != b.kind.code()) return false;
    for (int i = 1; i <= a.size(); ++i)
        if (!sameValue(a.storedValue(i), b.storedValue(i))) return false;
    return true;
}

void sameData(const DataSet& a, const DataSet& b) {
    FUZZ_CHECK(a.dataValueCount() == b.dataValueCount());
    FUZZ_CHECK(sameSeries(*a.recDate, *b.recDate));
    for (int c = 1; c <= a.dataValueCount(); ++c)
        FUZZ_CHECK(sameSeries(*a.dataValue(c), *b.dataValue(c)));
}

// The longest run of bytes without a carriage return or line feed.
qsizetype longestLine(const QByteArray& bytes) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const char c : bytes) {
        run = c == '\r' || c == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The set as the writer writes it: its last size() lines are the points, and
// each value cell reads back as the value the set holds.
void valuesReadBack(const DataSet& data) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FUZZ_CHECK(DataFile::writeDataFile(buffer, data));
    QList<QByteArray> lines = buffer.data().split('\n');
    FUZZ_CHECK(!lines.isEmpty() && lines.last().isEmpty());
    lines.removeLast();
    const int points = data.size();
    FUZZ_CHECK(lines.size() >= points + 10);
    for (int i = 1; i <= points; ++i) {
        QByteArray line = lines[lines.size() - points + i - 1];
        FUZZ_CHECK(line.endsWith('\r'));
        line.chop(1);
        const QList<QByteArray> cells = line.split(',');
        FUZZ_CHECK(cells.size() == 2 + data.dataValueCount());
        for (int c = 1; c <= data.dataValueCount(); ++c) {
            const double held = data.dataValue(c)->convertedValue(i).toDouble();
            FUZZ_CHECK(sameNumber(DataFile::cellNumber(cells[c + 1]), held));
        }
    }
}

void cells(QByteArrayView cell) {
    const double number = DataFile::cellNumber(cell);
    // A number in the C form reads as that number, beyond the range of a
    // double too (an infinity, or a zero), whichever way the reader takes.
    if (const std::optional<double> c = NumberFormat::decimalValue(cell))
        FUZZ_CHECK(sameNumber(number, *c));
    // A cell with nothing in it is a missing point, never 0.
    if (std::all_of(cell.begin(), cell.end(), [](char c) { return c == ' ' || c == '\t'; }))
        FUZZ_CHECK(std::isnan(number));
    (void)DataFile::decimalDigitsOf(cell);
    double serial = 0;
    if (!DataFile::parseDateCell(cell, serial)) return;
    const QByteArray written = DataFile::dateCell(serial).toLatin1();
    double again = 0;
    FUZZ_CHECK(DataFile::parseDateCell(written, again));
    FUZZ_CHECK(std::fabs(again - serial) < 0.5 / 86400);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::installPlatform();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = Fuzz::folder() + QStringLiteral("/fuzz.csv");
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    // The whole read, as File › Open does it.
    const std::shared_ptr<DataSet> whole = DataFile::readDataFile(path);
    if (whole) {
        (void)DataFile::defaultFileName(*whole);
        (void)whole->hardStatus->intervalText();
        FUZZ_CHECK(whole->dataValueCount() <= DataFile::MAX_CHANNELS);
        valuesReadBack(*whole);
    }

    // The same file in pieces of a few bytes: every line end, and every
    // carriage return and line feed pair, may fall between two pieces.
    DataFile::LineReader inPieces(DataFile::MAX_LINES, 1 + static_cast<qsizetype>(size % 61));
    FUZZ_CHECK(inPieces.open(path));
    const Reading pieces = read(inPieces);
    FUZZ_CHECK(pieces.ok == static_cast<bool>(whole));
    if (whole) sameData(*whole, *pieces.data);

    // A line limit the input can reach: the reader fails on the first longer
    // line, reads every line up to it, and its buffer never grows past the
    // room of one line.
    const qsizetype limit = 1 + static_cast<qsizetype>(size % 257);
    const qsizetype piece = 1 + static_cast<qsizetype>(size % 13);
    DataFile::LineReader limited(DataFile::MAX_LINES, piece, limit);
    FUZZ_CHECK(limited.open(path));
    QByteArrayView text;
    bool wide = false;
    while (limited.readLine(text, wide)) FUZZ_CHECK(text.size() <= limit);
    FUZZ_CHECK(limited.failed() == (longestLine(bytes) > limit));
    FUZZ_CHECK(limited.bufferSize() <= std::max(piece, limit + 1));

    // Every field of the first line as a cell, and the whole line as one.
    const qsizetype end = bytes.indexOf('\n');
    const QByteArrayView line = QByteArrayView(bytes).first(end < 0 ? bytes.size() : end);
    cells(line);
    for (qsizetype from = 0; from <= line.size();) {
        qsizetype comma = line.sliced(from).indexOf(',');
        comma = comma < 0 ? line.size() : from + comma;
        cells(line.sliced(from, comma - from));
        from = comma + 1;
    }
    return 0;
}
