// The CSV reader on any bytes: the whole read of a file into a data set, the
// same file through the line reader in small pieces (which must read exactly
// as the whole read does), the line reader with a short line limit (which
// must fail exactly on a longer line and never hold more), and the date and
// number cells on their own. A date cell that reads must come back the same
// through the writer's date text; a set that reads must carry no more than
// the channels a set may, and every value of it must come back from the
// cells the writer makes of it.
#include <QBuffer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>

#include "FuzzSupport.h"
#include "core/CellValue.h"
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

Reading Read(DataFile::LineReader& reader) {
    Reading r;
    r.data = std::make_shared<DataSet>();
    if (!DataFile::ReadHead(reader, r.head)) return r;
    r.ok = DataFile::ParseDataLines(reader, r.head, *r.data);
    if (r.ok) (void)DataFile::ParseInfoLines(r.head.lines, QStringLiteral("fuzz.csv"));
    return r;
}

bool SameNumber(double x, double y) {
    return x == y || (std::isnan(x) && std::isnan(y));
}

bool SameValue(const CellValue& a, const CellValue& b) {
    if (a.type() != b.type()) return false;
    if (a.type() == CellValue::Type::Text) return a.toText() == b.toText();
    return SameNumber(a.toDouble(), b.toDouble());
}

bool SameSeries(const Series& a, const Series& b) {
    if (a.size() != b.size() || a.SUB_DATA_KIND.value_() != b.SUB_DATA_KIND.value_()) return false;
    for (int i = 1; i <= a.size(); ++i)
        if (!SameValue(a.StoredValue(i), b.StoredValue(i))) return false;
    return true;
}

void SameData(const DataSet& a, const DataSet& b) {
    FUZZ_CHECK(a.DataValueCount() == b.DataValueCount());
    FUZZ_CHECK(SameSeries(*a.RecDate, *b.RecDate));
    for (int c = 1; c <= a.DataValueCount(); ++c)
        FUZZ_CHECK(SameSeries(*a.DataValue(c), *b.DataValue(c)));
}

// The longest run of bytes without a carriage return or line feed.
qsizetype LongestLine(const QByteArray& bytes) {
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
void ValuesReadBack(const DataSet& data) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FUZZ_CHECK(DataFile::WriteDataFile(buffer, data));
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
        FUZZ_CHECK(cells.size() == 2 + data.DataValueCount());
        for (int c = 1; c <= data.DataValueCount(); ++c) {
            const double held = data.DataValue(c)->ConvertedValue(i).toDouble();
            FUZZ_CHECK(SameNumber(DataFile::CellNumber(cells[c + 1]), held));
        }
    }
}

void Cells(QByteArrayView cell) {
    (void)DataFile::CellNumber(cell);
    (void)DataFile::DecimalDigitsOf(cell);
    double serial = 0;
    if (!DataFile::ParseDateCell(cell, serial)) return;
    const QByteArray written = DataFile::DateCell(serial).toLatin1();
    double again = 0;
    FUZZ_CHECK(DataFile::ParseDateCell(written, again));
    FUZZ_CHECK(std::fabs(again - serial) < 0.5 / 86400);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::InstallPlatform();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = Fuzz::Folder() + QStringLiteral("/fuzz.csv");
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    // The whole read, as File › Open does it.
    const std::shared_ptr<DataSet> whole = DataFile::ReadDataFile(path);
    if (whole) {
        (void)DataFile::DefaultFileName(*whole);
        (void)whole->HardStatus->INFOMATION_REC_INTERVAL();
        FUZZ_CHECK(whole->DataValueCount() <= DataFile::MAX_CHANNELS);
        ValuesReadBack(*whole);
    }

    // The same file in pieces of a few bytes: every line end, and every
    // carriage return and line feed pair, may fall between two pieces.
    DataFile::LineReader inPieces(DataFile::MAX_LINES, 1 + static_cast<qsizetype>(size % 61));
    FUZZ_CHECK(inPieces.Open(path));
    const Reading pieces = Read(inPieces);
    FUZZ_CHECK(pieces.ok == static_cast<bool>(whole));
    if (whole) SameData(*whole, *pieces.data);

    // A line limit the input can reach: the reader fails on the first longer
    // line, reads every line up to it, and its buffer never grows past the
    // room of one line.
    const qsizetype limit = 1 + static_cast<qsizetype>(size % 257);
    const qsizetype piece = 1 + static_cast<qsizetype>(size % 13);
    DataFile::LineReader limited(DataFile::MAX_LINES, piece, limit);
    FUZZ_CHECK(limited.Open(path));
    QByteArrayView text;
    bool wide = false;
    while (limited.ReadLine(text, wide)) FUZZ_CHECK(text.size() <= limit);
    FUZZ_CHECK(limited.Failed() == (LongestLine(bytes) > limit));
    FUZZ_CHECK(limited.BufferSize() <= std::max(piece, limit + 1));

    // Every field of the first line as a cell, and the whole line as one.
    const qsizetype end = bytes.indexOf('\n');
    const QByteArrayView line = QByteArrayView(bytes).first(end < 0 ? bytes.size() : end);
    Cells(line);
    for (qsizetype from = 0; from <= line.size();) {
        qsizetype comma = line.sliced(from).indexOf(',');
        comma = comma < 0 ? line.size() : from + comma;
        Cells(line.sliced(from, comma - from));
        from = comma + 1;
    }
    return 0;
}
