#include "files/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "core/CsvText.h"
#include "core/DataFileDialogs.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "core/SystemCodePage.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"
#include "files/RecentFiles.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace DataFile {
namespace {

const QString kDirPath = QStringLiteral("DirPath");
const QString kSaveEncoding = QStringLiteral("SaveEncoding");
const QString kShiftJisName = QStringLiteral("Shift_JIS");
const QString kUtf8Name = QStringLiteral("UTF-8");
const QString kCsv = QStringLiteral(".csv");
const QString kArrow = QStringLiteral(" → ");
const QString kCrLf = QStringLiteral("\r\n");

// Lines are collected in a buffer of about this size before it goes to the file.
constexpr qsizetype WRITE_CHUNK = 1 << 20;
// The reader lets the user interface run after every this many lines, and
// after every this many bytes, so that long lines keep it waiting no longer.
constexpr qsizetype YIELD_LINES = 1000;
constexpr qsizetype YIELD_BYTES = qsizetype{256} << 10;

QString fixed2(double v) {
    return NumberFormat::format(v, QStringLiteral("0.00"));
}

// ---- number and date cells as bytes (all ASCII) ------------------------------

// Collects the bytes of a few cells before they go to the file's buffer, so
// that a cell costs a copy into a small array and nothing more.
class Sink {
  public:
    explicit Sink(QByteArray& out) : out_(out) {}
    ~Sink() { flush(); }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    void append(char c) {
        if (used_ == sizeof buffer_) flush();
        buffer_[used_++] = c;
    }
    void append(const char* bytes, qsizetype length) {
        if (used_ + length > static_cast<qsizetype>(sizeof buffer_)) {
            flush();
            if (length > static_cast<qsizetype>(sizeof buffer_)) {
                out_.append(bytes, length);
                return;
            }
        }
        std::memcpy(buffer_ + used_, bytes, static_cast<std::size_t>(length));
        used_ += length;
    }
    void append(const char* text) { append(text, static_cast<qsizetype>(std::strlen(text))); }
    void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    void flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }
    // Bytes handed over to the file's buffer so far.
    qsizetype size() const { return out_.size() + used_; }

  private:
    QByteArray& out_;
    char buffer_[4096];
    qsizetype used_ = 0;
};

void appendDigits(Sink& out, std::uint64_t v, int minDigits = 1) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    for (int n = static_cast<int>(r.ptr - buf); n < minDigits; ++n) out.append('0');
    out.append(buf, r.ptr - buf);
}

// `digits` (significant digits without trailing zeros) with the decimal
// exponent `exp` (value = d.ddd × 10^exp), written without an exponent.
void appendPlainDecimal(Sink& out, bool negative, const QByteArray& digits, int exp) {
    if (negative) out.append('-');
    if (exp < 0) {
        out.append("0.");
        out.append(QByteArray(-exp - 1, '0'));
        out.append(digits);
        return;
    }
    const qsizetype whole = exp + 1;
    if (digits.size() <= whole) {
        out.append(digits);
        out.append(QByteArray(whole - digits.size(), '0'));
        return;
    }
    out.append(digits.left(whole));
    out.append('.');
    out.append(digits.mid(whole));
}

// At most 15 significant digits, no exponent, no trailing zeros.
void appendDouble(Sink& out, double v) {
    if (v == 0) {
        out.append('0');
        return;
    }
    if (!std::isfinite(v)) {
        out.append(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"));
        return;
    }
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    // buf: d.dddddddddddddde±XX
    const char* e = std::find(buf, r.ptr, 'e');
    QByteArray digits;
    digits.append(buf[0]);
    if (e > buf + 2) digits.append(buf + 2, e - (buf + 2));
    int exp = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), r.ptr, exp);
    while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
    appendPlainDecimal(out, v < 0, digits, exp);
}

// A value as a plain decimal that reads back as the same double: the form of
// at most 15 significant digits where that one does, else as many digits as
// it takes (a value near the ends of the range, or one of 16 or 17 digits).
// Not-a-number and the infinities as the words the reader takes back.
void appendExact(Sink& out, double v) {
    QByteArray text;
    {
        Sink shortest(text);
        appendDouble(shortest, v);
    }
    if (std::isfinite(v)) {
        double back = 0;
        const char* end = text.constData() + text.size();
        const auto r = std::from_chars(text.constData(), end, back);
        if (r.ec != std::errc() || r.ptr != end || back != v) {
            // The longest, the smallest subnormal, takes 327 characters.
            char buf[400];
            const auto w = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
            text = QByteArray(buf, w.ptr - buf);
        }
    }
    out.append(text);
}

// A value already rounded to 10^−decimals: exactly the integer m / 10^decimals
// when it is one, which is also its shortest form.
void appendRounded(Sink& out, double v, int decimals, double scale) {
    const double m = std::nearbyint(v * scale);
    if (!(std::fabs(m) < 1e15) || m / scale != v) {
        appendExact(out, v);
        return;
    }
    if (m == 0) {
        out.append('0');
        return;
    }
    char digits[24];
    const auto r =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(std::fabs(m)));
    int count = static_cast<int>(r.ptr - digits);
    int fraction = decimals;
    while (fraction > 0 && digits[count - 1] == '0') {
        --count;
        --fraction;
    }
    const int whole = count - fraction;  // digits before the point; 0 or less: "0."
    char text[64];
    char* c = text;
    if (m < 0) *c++ = '-';
    if (whole > 0) {
        std::memcpy(c, digits, static_cast<std::size_t>(whole));
        c += whole;
    } else {
        *c++ = '0';
    }
    if (fraction > 0) {
        *c++ = '.';
        for (int i = whole; i < 0; ++i) *c++ = '0';
        const int from = std::max(whole, 0);
        std::memcpy(c, digits + from, static_cast<std::size_t>(count - from));
        c += count - from;
    }
    out.append(text, c - text);
}

void appendDate(Sink& out, double serial) {
    const DateTimeSerial::Parts p = DateTimeSerial::split(serial);
    if (p.year < 0 || p.year > 9999) {
        out.append(
            DateTimeSerial::format(serial, QStringLiteral("yyyy/mm/dd hh:nn:ss")).toLatin1());
        return;
    }
    char buf[24];
    char* c = buf;
    auto two = [&c](int v) {
        *c++ = static_cast<char>('0' + v / 10);
        *c++ = static_cast<char>('0' + v % 10);
    };
    two(p.year / 100);
    two(p.year % 100);
    *c++ = '/';
    two(p.month);
    *c++ = '/';
    two(p.day);
    if (p.hour != 0 || p.minute != 0 || p.second != 0) {
        *c++ = ' ';
        if (p.hour >= 10) *c++ = static_cast<char>('0' + p.hour / 10);
        *c++ = static_cast<char>('0' + p.hour % 10);
        *c++ = ':';
        two(p.minute);
        *c++ = ':';
        two(p.second);
    }
    out.append(buf, c - buf);
}

// The bytes of the file's texts in its encoding; in the code page, each
// character it cannot hold is noted once in `replaced`.
struct TextBytes {
    Encoding encoding = Encoding::ShiftJis;
    QString* replaced = nullptr;

    QByteArray operator()(const QString& text) const {
        return encoding == Encoding::Utf8 ? text.toUtf8() : SystemCodePage::toBytes(text, replaced);
    }
};

// A text field, quoted where it must be.
void appendText(Sink& out, const QString& text, const TextBytes& bytes) {
    out.append(bytes(CsvText::field(text)));
}

// One value of a series as a cell.
void appendValue(Sink& out, const CellValue& v, int decimals, double scale,
                 const TextBytes& bytes = TextBytes()) {
    switch (v.type()) {
        case CellValue::Type::Double:
            appendRounded(out, v.toDouble(), decimals, scale);
            break;
        case CellValue::Type::Integer: {
            const std::int64_t i = v.toInteger();
            if (i < 0) out.append('-');
            appendDigits(out, i < 0 ? 0 - static_cast<std::uint64_t>(i) : i);
            break;
        }
        case CellValue::Type::Date:
            appendDate(out, v.toDouble());
            break;
        case CellValue::Type::Text:
            appendText(out, v.toText(), bytes);
            break;
        case CellValue::Type::Empty:
            break;
    }
}

// Lines 1 … 10: the information block, the conversion line and the header.
QString headLines(const DataSet& data) {
    const Catalogue& l = catalogue();
    const LoggerStatus& status = *data.hardStatus;
    const QChar comma = u',';
    QString head;
    auto line = [&head](const QString& text) { head += text + kCrLf; };

    line(CsvText::field(data.dataWindowName()));
    line(l.INFOMATION_RECOGNITION_NAME() + comma + CsvText::field(status.loggerNameText()));
    line(l.INFOMATION_REC_HEAD_DATE() + comma + data.firstTimeText());
    line(l.INFOMATION_REC_END_DATE() + comma + data.lastTimeText());
    line(l.INFOMATION_REC_INTERVAL() + comma + CsvText::field(status.intervalText()));
    // A real-time set counts its own points: the logger's memory holds none
    // of them. A download states the logger's count; a status without one
    // (file data) gives the unit alone.
    const QString points = data.realTimeEnabled() ? data.recordedPointsText()
                           : status.memoryPointer ? status.recordedPointsText()
                                                  : l.Lang_POINT();
    line(l.INFOMATION_REC_POINT() + comma + points);
    line(l.INFOMATION_NAME() + comma + CsvText::field(status.model.name()));
    line(l.INFOMATION_VERSION() + comma + CsvText::field(status.versionText()));

    QString conversion = QStringLiteral(",");
    QString header = CsvText::field(l.Lang_REC_NUMBER_NAME()) + comma +
                     CsvText::field(data.recDate->kind.title());
    for (int c = 1; c <= data.dataValueCount(); ++c) {
        const DataKind& kind = data.dataValue(c)->kind;
        conversion += comma + CsvText::field(conversionNote(kind));
        header += comma + CsvText::field(kind.title());
    }
    line(conversion);
    line(header);
    return head;
}

// ---- reading cells ---------------------------------------------------------

// Bytes the code page reads as the same ASCII characters: the printable ones
// and the tab. (It swaps a few other control codes.)
bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u >= 0x7f) return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

QByteArrayView trimBlanks(QByteArrayView cell) {
    qsizetype b = 0;
    qsizetype e = cell.size();
    while (b < e && (cell[b] == ' ' || cell[b] == '\t')) ++b;
    while (e > b && (cell[e - 1] == ' ' || cell[e - 1] == '\t')) --e;
    return cell.sliced(b, e - b);
}

// The words of values that are no finite number: the writer's "NaN",
// "Infinity" and "-Infinity", and as other programs write them, "nan",
// "inf", "-INF", … in any letter case and with a sign or without.
std::optional<double> nonFiniteWord(QByteArrayView word) {
    bool negative = false;
    if (!word.isEmpty() && (word[0] == '-' || word[0] == '+')) {
        negative = word[0] == '-';
        word = word.sliced(1);
    }
    const auto is = [word](const char* name) {
        return word.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0;
    };
    if (is("nan")) return std::numeric_limits<double>::quiet_NaN();
    if (is("inf") || is("infinity"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    return std::nullopt;
}

}  // namespace

double cellNumber(QByteArrayView cell, Encoding encoding) {
    // Plain decimal numbers, the writer's form, are read directly.
    qsizetype i = 0;
    const qsizetype n = cell.size();
    const char* s = cell.data();
    bool plus = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        plus = s[i] == '+';
        ++i;
    }
    bool digits = false;
    bool dot = false;
    bool plain = true;
    for (qsizetype j = i; j < n; ++j) {
        if (isDigit(s[j])) {
            digits = true;
        } else if (s[j] == '.' && !dot) {
            dot = true;
        } else {
            plain = false;
            break;
        }
    }
    if (plain && digits) {
        double v = 0;
        const char* from = plus ? s + 1 : s;
        const auto r = std::from_chars(from, s + n, v);
        if (r.ptr == s + n) {
            if (r.ec == std::errc()) return v;
            // Beyond the range of a double: too large for one is an
            // infinity, too small a zero.
            if (r.ec == std::errc::result_out_of_range)
                return NumberFormat::decimalValue(cell).value_or(0.0);
        }
    }
    const QByteArrayView word = trimBlanks(cell);
    // Nothing in the cell: no point was recorded there.
    if (word.isEmpty()) return std::numeric_limits<double>::quiet_NaN();
    if (const std::optional<double> v = nonFiniteWord(word)) return *v;
    return NumberFormat::leadingValue(lineText(cell, !isAscii(cell), encoding));
}

namespace {

// Reads up to `maxDigits` digits (at least one).
bool readNumber(QByteArrayView s, qsizetype& i, int maxDigits, int& value) {
    value = 0;
    int count = 0;
    while (i < s.size() && isDigit(s[i]) && count < maxDigits) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++count;
    }
    return count > 0;
}

// Splits a line into at most `maxFields` fields. Unquoted fields are views into
// the line; quoted ones are unescaped into `storage`.
void splitLine(QByteArrayView line, qsizetype maxFields, std::vector<QByteArrayView>& fields,
               std::vector<QByteArray>& storage) {
    fields.clear();
    storage.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (static_cast<qsizetype>(fields.size()) < maxFields) {
        if (i < n && line[i] == '"') {
            QByteArray value;
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        value.append('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value.append(line[i++]);
            }
            // Anything between the closing quote and the comma belongs to the field.
            while (i < n && line[i] != ',') value.append(line[i++]);
            storage.push_back(std::move(value));
            fields.push_back(QByteArrayView(storage.back()));
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != ',') ++i;
            fields.push_back(line.sliced(start, i - start));
        }
        if (i >= n) break;
        ++i;  // the comma
    }
    // The views of quoted fields point into `storage`, which may have moved its
    // elements but not their data.
}

enum class ColumnRole { Date, Value };

struct Column {
    qsizetype index = 0;
    ColumnRole role = ColumnRole::Value;
    std::shared_ptr<Series> series;
    bool threeDecimals = false;
};

}  // namespace

// ---- writing -----------------------------------------------------------------

QString dateCell(double serial) {
    QByteArray bytes;
    {
        Sink out(bytes);
        appendDate(out, serial);
    }
    return QString::fromLatin1(bytes);
}

QString valueCell(const CellValue& value) {
    if (value.type() == CellValue::Type::Text) return CsvText::field(value.toText());
    QByteArray bytes;
    {
        Sink out(bytes);
        if (value.type() == CellValue::Type::Double)
            appendDouble(out, value.toDouble());
        else
            appendValue(out, value, 0, 1);
    }
    return QString::fromLatin1(bytes);
}

QString conversionNote(const DataKind& kind) {
    if (!kind.scalingValue || !kind.scalingValue->enabled) return QString();
    const ChannelScaling& s = *kind.scalingValue;
    return catalogue().LANG_Converted() + QStringLiteral(" U ") + fixed2(s.measurements.top) +
           kArrow + fixed2(s.scaled.top) + QStringLiteral(" L ") + fixed2(s.measurements.bottom) +
           kArrow + fixed2(s.scaled.bottom);
}

namespace {

// Writes all of `bytes`. A short write (a full disk) is tried again, so that
// the device tells why it stopped.
bool writeAll(QIODevice& device, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

QString unwritableCharacters(const QString& text) {
    return SystemCodePage::unheldCharacters(text);
}

bool writeDataFile(QIODevice& device, const DataSet& data, QString* replaced, Encoding encoding) {
    // A file reads the same whatever language the user reads.
    const CatalogueLanguageScope japanese(Language::Japanese);
    const TextBytes text{encoding, replaced};
    QByteArray bytes;
    if (encoding == Encoding::Utf8) bytes = UTF8_BOM;
    bytes += text(headLines(data));
    bytes.reserve(WRITE_CHUNK + 8192);
    Sink out(bytes);

    struct Column {
        const Series* series;
        int decimals;
        double scale;
    };
    std::vector<Column> channels;
    for (int c = 1; c <= data.dataValueCount(); ++c) {
        const Series* s = data.dataValue(c).get();
        const int decimals = -s->minimumDigit();
        channels.push_back({s, decimals, std::pow(10.0, decimals)});
    }
    const Series& dates = *data.recDate;
    const int points = data.size();
    for (int i = 1; i <= points; ++i) {
        appendDigits(out, static_cast<std::uint64_t>(i));
        out.append(',');
        appendValue(out, dates.convertedValue(i), 0, 1, text);
        for (const Column& s : channels) {
            out.append(',');
            appendValue(out, s.series->convertedValue(i), s.decimals, s.scale, text);
        }
        out.append("\r\n", 2);
        if (out.size() >= WRITE_CHUNK) {
            out.flush();
            if (!writeAll(device, bytes)) return false;
            bytes.resize(0);  // keeps the buffer
        }
    }
    out.flush();
    return writeAll(device, bytes);
}

namespace {

// Writes through `write` beside `path` and moves the file into place when it
// is complete: a failure leaves no file, partial or temporary.
bool saveBeside(const QString& path, SaveReport& r, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    // Unbuffered, so that a failed write shows in the write itself; the
    // writers hand over large pieces anyway.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.error = file.errorString();
        return false;
    }
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        r.error = file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        r.error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

bool saveDataFile(const QString& path, const DataSet& data, SaveReport* report, Encoding encoding) {
    SaveReport ignored;
    SaveReport& r = report ? *report : ignored;
    r = SaveReport();
    return saveBeside(
        path, r, [&](QIODevice& file) { return writeDataFile(file, data, &r.replaced, encoding); });
}

bool saveTextLines(const QString& path, const QStringList& lines, SaveReport* report,
                   Encoding encoding) {
    SaveReport ignored;
    SaveReport& r = report ? *report : ignored;
    r = SaveReport();
    const TextBytes text{encoding, &r.replaced};
    QByteArray bytes;
    if (encoding == Encoding::Utf8) bytes = UTF8_BOM;
    for (const QString& line : lines) bytes += text(line + kCrLf);
    return saveBeside(path, r, [&](QIODevice& file) { return writeAll(file, bytes); });
}

// ---- reading -----------------------------------------------------------------

LineReader::LineReader(qsizetype maxLines, qsizetype piece, qsizetype maxLineBytes)
    : maxLines_(maxLines),
      piece_(std::max<qsizetype>(piece, 1)),
      maxLineBytes_(std::max<qsizetype>(maxLineBytes, 0)) {}

LineReader::~LineReader() = default;

namespace {

// Opens `path` for reading when it is a regular file: the descriptor, or -1
// with what kept it from being read in `check`. A FIFO would block the open
// until a writer came, a device such as /dev/zero never ends, and opening a
// terminal may reset what hangs on it: the name is looked at before anything
// opens it, without waiting, and the open file once more, should another have
// taken the name between.
int openRegular(const QString& path, ReadCheck& check) {
    check = ReadCheck();
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (name.isEmpty()) {
        check.error = ENOENT;
        return -1;
    }
    if (::stat(name.constData(), &info) != 0) {
        check.error = errno;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        check.folder = S_ISDIR(info.st_mode);
        check.notRegular = true;
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        check.error = errno;
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        check.notRegular = true;
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

ReadCheck checkReadable(const QString& path) {
    ReadCheck check;
    const int fd = openRegular(path, check);
    if (fd >= 0) ::close(fd);
    return check;
}

bool LineReader::open(const QString& path) {
    file_.reset();
    failed_ = true;
    ReadCheck check;
    const int fd = openRegular(path, check);
    if (fd < 0) return false;
    struct stat info {};
    ::fstat(fd, &info);
    file_ = std::make_unique<QFile>();
    if (!file_->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        file_.reset();
        ::close(fd);
        return false;
    }
    failed_ = false;
    // A small file needs no buffer of a whole piece.
    buffer_.resize(std::min<qsizetype>(piece_, std::max<qsizetype>(info.st_size + 1, 4096)));
    return true;
}

void LineReader::openBytes(QByteArray bytes) {
    file_.reset();
    buffer_ = std::move(bytes);
    end_ = buffer_.size();
    eof_ = true;
}

bool LineReader::refill() {
    if (eof_ || failed_) return false;
    // The unread rest moves to the front; a line longer than the buffer makes
    // it grow, up to the room of the longest line and the byte that ends it.
    const qsizetype rest = end_ - pos_;
    if (pos_ > 0 && rest > 0) std::memmove(buffer_.data(), buffer_.constData() + pos_, rest);
    pos_ = 0;
    end_ = rest;
    if (end_ == buffer_.size()) {
        const qsizetype grown = std::min(buffer_.size() * 2, maxLineBytes_ + 1);
        if (grown <= buffer_.size()) {
            failed_ = true;
            return false;
        }
        buffer_.resize(grown);
    }
    const qint64 got = file_->read(buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0) {
        failed_ = true;
        return false;
    }
    if (got == 0) eof_ = true;
    end_ += got;
    return got > 0;
}

bool LineReader::readLine(QByteArrayView& line, bool& wide) {
    while (!failed_) {
        if (skipLineFeed_) {
            // A carriage return ended the last piece; a line feed after it
            // belongs to that line end.
            if (pos_ == end_ && !eof_) {
                refill();
                continue;
            }
            if (pos_ < end_ && buffer_.at(pos_) == '\n') {
                ++pos_;
                ++consumed_;
            }
            skipLineFeed_ = false;
        }
        const char* begin = buffer_.constData() + pos_;
        const char* stop = buffer_.constData() + end_;
        const char* p = begin;
        bool w = false;
        for (; p < stop; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x20) {
                if (c == '\r' || c == '\n') break;
                if (c != '\t') w = true;
            } else if (c >= 0x7f) {
                w = true;
            }
        }
        // No line the writer makes comes near this length: the file is none
        // of its files, and its line is not held any longer.
        if (p - begin > maxLineBytes_) {
            failed_ = true;
            return false;
        }
        if (p == stop && !eof_) {
            // The line goes on in the next piece of the file.
            refill();
            continue;
        }
        if (p == begin && p == stop) return false;  // the end of the file
        if (++count_ > maxLines_) {
            failed_ = true;
            return false;
        }
        line = QByteArrayView(begin, p - begin);
        wide = w;
        if (count_ == 1 && line.startsWith(QByteArrayView(UTF8_BOM))) {
            // The mark names the encoding and is no text of the line.
            encoding_ = Encoding::Utf8;
            line = line.sliced(3);
            wide = !isAscii(line);
        }
        pos_ = p - buffer_.constData();
        consumed_ += p - begin;
        if (p < stop) {
            ++pos_;
            ++consumed_;
            if (*p == '\r') skipLineFeed_ = true;
        }
        return true;
    }
    return false;
}

QString lineText(QByteArrayView line, bool wide, Encoding encoding) {
    if (!wide) return QString::fromLatin1(line);
    return encoding == Encoding::Utf8 ? QString::fromUtf8(line)
                                      : SystemCodePage::toText(line.toByteArray());
}

bool isHeaderLine(const QString& line) {
    const Catalogue& l = catalogue();
    return line.contains(l.Lang_REC_NUMBER_NAME()) && line.contains(l.Lang_REC_DATE_NAME());
}

QStringList splitFields(const QString& line) {
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        QString field;
        if (i < n && line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < n && line[i] != u',') field += line[i++];
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != u',') ++i;
            field = line.mid(start, i - start);
        }
        fields.append(field);
        if (i >= n) break;
        ++i;
    }
    return fields;
}

int decimalDigitsOf(QByteArrayView cell, Encoding encoding) {
    const qsizetype dot = cell.indexOf('.');
    if (dot < 0) return 0;
    const QByteArrayView after = cell.sliced(dot + 1);
    const qsizetype count = isAscii(after) ? after.size() : lineText(after, true, encoding).size();
    return -static_cast<int>(std::min<qsizetype>(count, 3));
}

bool parseDateCell(QByteArrayView cell, double& serial) {
    const QByteArrayView s = trimBlanks(cell);
    qsizetype i = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const qsizetype yearStart = i;
    if (!readNumber(s, i, 4, year) || i - yearStart != 4) return false;
    if (i >= s.size() || (s[i] != '/' && s[i] != '-')) return false;
    const char separator = s[i++];
    if (!readNumber(s, i, 2, month)) return false;
    if (i >= s.size() || s[i] != separator) return false;
    ++i;
    if (!readNumber(s, i, 2, day)) return false;
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T') return false;
        while (i < s.size() && (s[i] == ' ' || s[i] == 'T')) ++i;
        if (!readNumber(s, i, 2, hour)) return false;
        if (i >= s.size() || s[i] != ':') return false;
        ++i;
        if (!readNumber(s, i, 2, minute)) return false;
        if (i < s.size()) {
            if (s[i] != ':') return false;
            ++i;
            if (!readNumber(s, i, 2, second)) return false;
        }
        if (i != s.size()) return false;
    }
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59) return false;
    serial = DateTimeSerial::serial({year, month, day, hour, minute, second});
    return true;
}

namespace {

// Lets the user interface process its events every YIELD_LINES lines and
// every YIELD_BYTES bytes of a reader.
class Pacer {
  public:
    explicit Pacer(const LineReader& reader)
        : reader_(reader), nextBytes_(reader.bytesRead() + YIELD_BYTES) {}
    void line() {
        if (++lines_ % YIELD_LINES != 0 && reader_.bytesRead() < nextBytes_) return;
        QCoreApplication::processEvents();
        nextBytes_ = reader_.bytesRead() + YIELD_BYTES;
    }

  private:
    const LineReader& reader_;
    qsizetype lines_ = 0;
    qsizetype nextBytes_;
};

void readInterval(LoggerStatus& status, const QString& value) {
    // The first status text the cell holds decides; only the minute's word
    // makes minutes.
    IntervalUnit unit = IntervalUnit::Seconds;
    for (int code = 0; code <= 18; ++code) {
        const QString text = ApplicationStatus::statusCodeText(code);
        if (text.isEmpty()) continue;
        if (value.contains(text)) {
            if (code == static_cast<int>(IntervalUnit::Minutes)) unit = IntervalUnit::Minutes;
            break;
        }
    }
    status.intervalUnit = unit;
    status.interval = static_cast<int>(std::lround(NumberFormat::leadingNumber(value)));
}

// The information lines by their labels, in the order a line is matched
// against them: a line gives the value of the first label it holds.
struct InfoLine {
    QString (Catalogue::*label)() const;
    void (*read)(LoggerStatus& status, const QString& value);
};

const InfoLine kInfoLines[] = {
    {&Catalogue::INFOMATION_RECOGNITION_NAME,
     [](LoggerStatus& s, const QString& v) { s.loggerName = v; }},
    {&Catalogue::INFOMATION_REC_INTERVAL, &readInterval},
    {&Catalogue::INFOMATION_NAME,
     [](LoggerStatus& s, const QString& v) { s.model.setOtherModelName(v); }},
    {&Catalogue::INFOMATION_VERSION,
     [](LoggerStatus& s, const QString& v) { s.setVersionText(v); }},
};
constexpr int INFO_LABELS = static_cast<int>(std::size(kInfoLines));

// The information line a line is, or −1.
int infoLabelOf(const QString& line) {
    const Catalogue& l = catalogue();
    for (int i = 0; i < INFO_LABELS; ++i) {
        // Taken out of the table first: GCC's bounds check misreads a member
        // function pointer called straight from an indexed table.
        const auto label = kInfoLines[i].label;
        if (line.contains((l.*label)())) return i;
    }
    return -1;
}

}  // namespace

bool readHead(LineReader& reader, Head& head) {
    const QString mark = catalogue().LANG_Converted();
    // Of the lines of one label the last gives the value, so only that one is
    // kept: what stands above the header takes no memory however long it is.
    QString info[INFO_LABELS];
    Pacer pacer(reader);
    QByteArrayView line;
    bool wide = false;
    bool found = false;
    while (reader.readLine(line, wide)) {
        pacer.line();
        // Only a line outside plain ASCII can hold the Japanese labels.
        if (!wide) continue;
        const QString text = lineText(line, wide, reader.encoding());
        if (text.contains(mark)) head.converted = true;
        if (isHeaderLine(text)) {
            head.header = text;
            found = true;
            break;
        }
        const int label = infoLabelOf(text);
        if (label >= 0) info[label] = text;
    }
    for (const QString& text : info)
        if (!text.isNull()) head.lines.append(text);
    return found;
}

bool parseDataLines(LineReader& reader, const Head& head, DataSet& data) {
    const QStringList header = splitFields(head.header);
    const bool converted = head.converted;

    // The columns that become series: every value column and the last date
    // column, which gives the time stamps. Date columns before it are only
    // read, so that a date that is none still fails the file.
    std::vector<qsizetype> valueIndexes;
    std::vector<qsizetype> dateIndexes;
    for (qsizetype j = 0; j < header.size(); ++j) {
        const int code = DataKind::codeOfTitle(header[j]);
        if (code == 0 || code == 2 || code == 3) continue;
        if (code == 1) {
            dateIndexes.push_back(j);
        } else {
            // Refused before a single series is made.
            if (static_cast<int>(valueIndexes.size()) == MAX_CHANNELS) return false;
            valueIndexes.push_back(j);
        }
    }
    // Without a time column the channels would have no time stamps to stand on.
    if (valueIndexes.empty() || dateIndexes.empty()) return false;
    const qsizetype lastDate = dateIndexes.back();
    dateIndexes.pop_back();

    std::vector<Column> columns;
    columns.reserve(valueIndexes.size() + 1);
    for (const qsizetype j : valueIndexes) {
        Column column;
        column.index = j;
        column.role = ColumnRole::Value;
        column.series = std::make_shared<Series>();
        column.series->kind.converted = converted;
        column.series->kind.setTitle(header[j]);
        columns.push_back(std::move(column));
    }
    {
        Column dates;
        dates.index = lastDate;
        dates.role = ColumnRole::Date;
        dates.series = std::make_shared<Series>();
        dates.series->kind.setCode(1);
        columns.push_back(std::move(dates));
    }
    // Fields after the last column that is read are not split off at all.
    qsizetype fieldCount = lastDate + 1;
    for (const qsizetype j : valueIndexes) fieldCount = std::max(fieldCount, j + 1);
    for (const qsizetype j : dateIndexes) fieldCount = std::max(fieldCount, j + 1);

    const QString mark = catalogue().LANG_Converted();
    std::vector<QByteArrayView> fields;
    std::vector<QByteArray> storage;
    Pacer pacer(reader);
    QByteArrayView line;
    bool wide = false;
    bool markBelow = false;
    while (reader.readLine(line, wide)) {
        if (wide && !converted && !markBelow &&
            lineText(line, wide, reader.encoding()).contains(mark))
            markBelow = true;
        splitLine(line, fieldCount, fields, storage);
        const auto present = static_cast<qsizetype>(fields.size());
        for (const qsizetype j : dateIndexes) {
            if (j >= present) break;
            double serial = 0;
            const QByteArrayView cell = fields[static_cast<std::size_t>(j)];
            if (!trimBlanks(cell).isEmpty() && !parseDateCell(cell, serial)) return false;
        }
        for (Column& column : columns) {
            const QByteArrayView cell = column.index < present
                                            ? fields[static_cast<std::size_t>(column.index)]
                                            : QByteArrayView();
            if (column.role == ColumnRole::Date) {
                double serial = 0;
                if (!trimBlanks(cell).isEmpty() && !parseDateCell(cell, serial)) return false;
                column.series->addOneData(CellValue::fromDate(serial));
            } else {
                column.series->addOneData(cellNumber(cell, reader.encoding()));
                if (!column.threeDecimals && decimalDigitsOf(cell, reader.encoding()) <= -3)
                    column.threeDecimals = true;
            }
        }
        pacer.line();
    }
    if (reader.failed()) return false;

    for (Column& column : columns) {
        if (column.role != ColumnRole::Value) continue;
        DataKind& kind = column.series->kind;
        if (markBelow) {
            // The mark stood below the header: the titles are read again as
            // the names of converted values. The values stay as they are.
            kind.converted = true;
            kind.setTitle(header[column.index]);
        }
        column.series->setMinimumDigit(column.threeDecimals ? -3 : -2);
        data.dataValueAdd(column.series);
    }
    data.recDate = columns.back().series;

    // The point marks: the whole file is one recording.
    auto marks = std::make_shared<Series>();
    marks->kind.setCode(2);
    for (int i = 1; i <= data.recDate->size(); ++i) marks->addOneData(i == 1 ? 1 : 0);
    data.dataType = marks;
    return true;
}

LoggerStatus parseInfoLines(const QStringList& lines, const QString& path) {
    LoggerStatus status;
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        const int label = infoLabelOf(line);
        if (label >= 0) kInfoLines[label].read(status, splitFields(line).value(1));
    }
    status.remark = path.mid(path.lastIndexOf(u'/') + 1);
    return status;
}

void confirmFileScaling(DataSet& data, QWidget* owner) {
    const std::shared_ptr<Series> channel = data.dataValue(1);
    if (!channel) return;
    std::optional<ChannelScaling>& scaling = channel->kind.scalingValue;
    if (!scaling || !scaling->enabled) return;
    const Catalogue& l = catalogue();
    const ScalingRange& m = scaling->measurements;
    const ScalingRange& s = scaling->scaled;
    const QString tab = QStringLiteral("\t");
    const QString text = l.LANG_ConvertData() + kCrLf + kCrLf + l.LANG_Name() + tab + m.name +
                         kArrow + s.name + kCrLf + l.LANG_Unit() + tab + m.unit + kArrow + s.unit +
                         kCrLf + l.LANG_Max() + tab + fixed2(m.top) + kArrow + fixed2(s.top) +
                         kCrLf + l.LANG_Min() + tab + fixed2(m.bottom) + kArrow + fixed2(s.bottom);
    if (Platform::messages().show(text, MessageButtons::YesNo, owner) != MessageAnswer::Yes)
        scaling->enabled = false;
}

std::shared_ptr<DataSet> readDataFile(const QString& path, QWidget* owner) {
    if (!path.contains(kCsv)) return nullptr;
    auto data = std::make_shared<DataSet>();
    LoggerStatus status;
    {
        LineReader reader;
        if (!reader.open(path)) return nullptr;
        Head head;
        {
            const CatalogueLanguageScope japanese(Language::Japanese);
            if (!readHead(reader, head)) return nullptr;
        }
        QCoreApplication::processEvents();
        const CatalogueLanguageScope japanese(Language::Japanese);
        if (!parseDataLines(reader, head, *data)) return nullptr;
        status = parseInfoLines(head.lines, path);
    }
    confirmFileScaling(*data, owner);
    data->hardStatus = std::make_shared<LoggerStatus>(status.deepCopy());
    data->setDataWindowType(2);
    return data;
}

bool openDataFile(const QString& path, QWidget* owner) {
    const QString chosen = path.isEmpty() ? askOpenFileName(owner) : path;
    std::shared_ptr<DataSet> data = readDataFile(chosen, owner);
    if (!data) return false;
    emit ApplicationStatus::events().openDataWindow(std::move(data));
    RecentFiles::add(chosen);
    return true;
}

// ---- file dialogs ------------------------------------------------------------

namespace {

QList<FileFilter> csvFilter() {
    return {FileFilter{catalogue().LANG_0016(), QStringLiteral("*.csv")}};
}

// The save dialog's types, in the order of Encoding.
QList<FileFilter> saveFilters() {
    return {FileFilter{catalogue().LANG_0016(), QStringLiteral("*.csv")},
            FileFilter{catalogue().LANG_0176(), QStringLiteral("*.csv")}};
}

}  // namespace

QString askSaveFileName(const QString& name, QWidget* owner, Encoding* encoding) {
    const Catalogue& l = catalogue();
    int type = static_cast<int>(saveEncoding());
    QString path = DataFileDialogs::showSaveDialog(owner, l.LANG_0056(), dirPath(), saveFilters(),
                                                   name + kCsv, kCsv.mid(1), &type);
    if (path.isEmpty()) return path;
    const Encoding chosen =
        type == static_cast<int>(Encoding::Utf8) ? Encoding::Utf8 : Encoding::ShiftJis;
    if (!path.contains(kCsv)) {
        // A name with an extension of its own gets none from the dialog,
        // which asked about that name only: the name written is asked about
        // here.
        path += kCsv;
        const QFileInfo target(path);
        if ((target.exists() || target.isSymLink()) &&
            Platform::messages().show(path + kCrLf + l.LANG_0130(), MessageButtons::YesNo, owner) !=
                MessageAnswer::Yes)
            return QString();
    }
    saveDirPath(path);
    setSaveEncoding(chosen);
    if (encoding) *encoding = chosen;
    return path;
}

QString askOpenFileName(QWidget* owner) {
    const QString path =
        DataFileDialogs::showOpenDialog(owner, catalogue().LANG_0055(), dirPath(), csvFilter());
    if (!path.isEmpty()) saveDirPath(path);
    return path;
}

QString dirPath() {
    const QString app = ApplicationStatus::appName();
    return Platform::settings().value(app, app, kDirPath,
                                      Platform::fileDialogs().documentsFolder());
}

void saveDirPath(const QString& path) {
    const QString app = ApplicationStatus::appName();
    Platform::settings().setValue(app, app, kDirPath, path);
}

Encoding saveEncoding() {
    const QString app = ApplicationStatus::appName();
    return Platform::settings().value(app, app, kSaveEncoding) == kUtf8Name ? Encoding::Utf8
                                                                            : Encoding::ShiftJis;
}

void setSaveEncoding(Encoding encoding) {
    const QString app = ApplicationStatus::appName();
    Platform::settings().setValue(app, app, kSaveEncoding,
                                  encoding == Encoding::Utf8 ? kUtf8Name : kShiftJisName);
}

QString defaultFileName(const DataSet& data) {
    QString name = data.hardStatus->loggerName;
    name.replace(u'/', u'_');
    name.replace(QChar(u'\0'), u'_');
    const double first = data.recDate->baseMinValue().toDouble();
    const QString year = DateTimeSerial::format(first, QStringLiteral("yyyy"));
    return name + u'_' + year.right(2) +
           DateTimeSerial::format(first, QStringLiteral("mmdd_hhnnss"));
}

}  // namespace DataFile
