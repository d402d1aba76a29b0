#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/CellValue.h"

class DataSet;
class DataKind;
class LoggerStatus;
class QFile;
class QIODevice;
class QWidget;

// CSV data files: a data set is saved as, and read back from, a comma-separated
// text file in the Japanese code page (CP932), or in UTF-8 behind a byte order
// mark, with CRLF after every line: eight information lines, a conversion
// line, the header line and one line per point. The reader finds what it needs
// by the texts the writer put there. Together with the file dialogs of these
// files and the remembered folder.
namespace DataFile {

// The encodings a data file is written in. Shift_JIS is the file as it has
// always been and the default; UTF-8 holds every character and begins with a
// byte order mark, which is what makes spreadsheet programs on Windows read
// it as UTF-8 and what tells the reader which of the two a file is.
enum class Encoding { ShiftJis, Utf8 };

// The byte order mark that begins a UTF-8 file.
inline constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";

// More lines than this and a file is refused (the largest data set has
// 500,010).
inline constexpr qsizetype MAX_LINES = 1000001;
// A longer line and a file is refused. The longest line the writer makes, the
// header or a point of the most channels with every value at its longest,
// stays far below it.
inline constexpr qsizetype MAX_LINE_BYTES = qsizetype{1} << 20;
// More value columns than this and a file is refused before any series is
// made: a logger has three channels, and a data set of more than this many
// is no file the application or a technician wrote, only one that would tie
// up memory and the window for each column.
inline constexpr int MAX_CHANNELS = 64;

// ---- writing ---------------------------------------------------------------

// What a save met.
struct SaveReport {
    // Why the file could not be written, in the system's words; empty when it was.
    QString error;
    // The characters that the code page cannot hold, each once; the file has
    // "?" in their place. Always empty for UTF-8.
    QString replaced;
};

// Writes the data set to `path`. The file is written beside the target and
// moved into place when complete, so an existing file is either replaced whole
// or left as it was. False when the file cannot be created or written.
bool saveDataFile(const QString& path, const DataSet& data, SaveReport* report = nullptr,
                  Encoding encoding = Encoding::ShiftJis);

// Lines of text (a report made of CSV lines) to `path`, each ended by CR LF,
// written as saveDataFile writes a data set: beside the target, moved into
// place when complete, in either encoding.
bool saveTextLines(const QString& path, const QStringList& lines, SaveReport* report = nullptr,
                   Encoding encoding = Encoding::ShiftJis);

// The whole file as it is written, to any device (the lines of saveDataFile).
// In Shift_JIS, characters the code page cannot hold are written as "?" and
// added once to `replaced` when given; UTF-8 starts with its byte order mark.
bool writeDataFile(QIODevice& device, const DataSet& data, QString* replaced = nullptr,
                   Encoding encoding = Encoding::ShiftJis);

// The characters of `text` that a data file cannot hold, each once.
QString unwritableCharacters(const QString& text);

// Cell texts of the file; a text field is written as CsvText::field makes it.
// A date: "yyyy/mm/dd h:nn:ss", or "yyyy/mm/dd" alone at midnight.
QString dateCell(double serial);
// Shortest decimal form with at most 15 significant digits, no exponent. (In
// the file a value that form would not give back exactly is written with as
// many digits as it takes.)
QString valueCell(const CellValue& value);
// Empty without an active-able conversion; otherwise "変更済み U a → b L c → d".
QString conversionNote(const DataKind& kind);

// ---- reading ---------------------------------------------------------------

// What keeps a file from being read, found as the reader finds it before it
// reads a byte: the system's error number of a name that cannot be looked at
// or opened (ENOENT, EACCES, ...), or a name that is no regular file (a
// folder, a FIFO, a device, a socket), which is never opened.
struct ReadCheck {
    int error = 0;
    bool notRegular = false;
    bool folder = false;
    bool readable() const { return error == 0 && !notRegular; }
};

// Looks at `path` as LineReader::open does, without waiting on anything.
ReadCheck checkReadable(const QString& path);

// A data file read line by line through a buffer of its own, so that a file of
// any size takes little memory beyond the data set it becomes. Lines end at a
// carriage return, a carriage return and line feed, or a line feed alone. A
// UTF-8 byte order mark at the start makes the file UTF-8 (and is no part of
// the first line); any other file is Shift_JIS.
class LineReader {
  public:
    // `piece`: bytes read from the file at a time; a line longer than
    // `maxLineBytes` ends the read as a failure, so the buffer never holds
    // more than the larger of the two (and a byte).
    explicit LineReader(qsizetype maxLines = MAX_LINES, qsizetype piece = 1 << 20,
                        qsizetype maxLineBytes = MAX_LINE_BYTES);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False when the file cannot be opened, and when it is no regular file:
    // a FIFO, a device, a socket or a folder is refused before it is opened.
    bool open(const QString& path);
    // Reads lines from bytes already in memory.
    void openBytes(QByteArray bytes);

    // The next line without its end; it stays valid until the next call.
    // `wide` tells whether it holds a byte outside printable ASCII: only such
    // a line needs the code page's converter, and only such a line can hold a
    // Japanese text. False at the end of the file, and when the file cannot be
    // read, has more than `maxLines` lines or a line longer than
    // `maxLineBytes` (then failed()).
    bool readLine(QByteArrayView& line, bool& wide);
    bool failed() const { return failed_; }
    // Lines read so far.
    qsizetype lineCount() const { return count_; }
    // Bytes of the file taken up by the lines read so far, line ends included.
    qsizetype bytesRead() const { return consumed_; }
    // The size of the buffer the lines are read through.
    qsizetype bufferSize() const { return buffer_.size(); }
    // The file's encoding, known once the first line has been read.
    Encoding encoding() const { return encoding_; }

  private:
    bool refill();

    std::unique_ptr<QFile> file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qsizetype end_ = 0;
    qsizetype count_ = 0;
    qsizetype consumed_ = 0;
    qsizetype maxLines_;
    qsizetype piece_;
    qsizetype maxLineBytes_;
    bool eof_ = false;
    bool failed_ = false;
    bool skipLineFeed_ = false;
    Encoding encoding_ = Encoding::ShiftJis;
};

// A line's text in the characters of the file's encoding.
QString lineText(QByteArrayView line, bool wide, Encoding encoding = Encoding::ShiftJis);

// A line that holds both "番号" and "日時".
bool isHeaderLine(const QString& line);

// What stands above the table: the information lines (of each label the last
// one, which gives its value) and the header line.
struct Head {
    QStringList lines;
    QString header;
    // A line above the table holds "変更済み": the file carries converted values.
    bool converted = false;
};

// Reads up to and including the first header line from the top. False when
// there is none.
bool readHead(LineReader& reader, Head& head);

// The fields of a line: split at every comma; a field that begins with a double
// quote runs to its closing quote, with doubled quotes read as one.
QStringList splitFields(const QString& line);

// The table: the rest of the reader's lines, into `data`. The last date column
// becomes the time stamps, every other column but number, mark and remarks a
// channel; with "変更済み" in any line each channel is a named quantity with the
// header's name and unit. False when there is no channel, more than
// MAX_CHANNELS, no date column, a date cell that cannot be read, or the reader
// fails. Lets the user interface process its events every 1000 lines and every
// 256 KB.
bool parseDataLines(LineReader& reader, const Head& head, DataSet& data);

// A number cell: its leading number ("." as decimal point), 0 without one.
// A cell that is empty or blank holds no point and reads as not-a-number,
// which the writer writes as "NaN"; "nan" and "inf" or "infinity", with a
// sign or without, in any letter case, read as not-a-number and the
// infinities; a number beyond the largest double reads as the infinity of
// its sign.
double cellNumber(QByteArrayView cell, Encoding encoding = Encoding::ShiftJis);

// The number of digits after the first "." of a cell, as a negative number,
// at most −3; 0 without a ".".
int decimalDigitsOf(QByteArrayView cell, Encoding encoding = Encoding::ShiftJis);

// A date cell: "yyyy/mm/dd", "yyyy/mm/dd h:nn" or "yyyy/mm/dd h:nn:ss" (also
// with "-" in the date or "T" before the time). False for anything else.
bool parseDateCell(QByteArrayView cell, double& serial);

// The status record of the information lines, with the file name (the part of
// `path` after its last "/") in remark.
LoggerStatus parseInfoLines(const QStringList& lines, const QString& path);

// Asks whether channel 1 is to show the user's stored conversion, when it
// loaded an enabled one; any answer but Yes switches it off for this data set.
void confirmFileScaling(DataSet& data, QWidget* owner = nullptr);

// Reads a data file into a new file data set, asking about channel 1's
// conversion. Null when the name holds no ".csv" or the file cannot be read.
std::shared_ptr<DataSet> readDataFile(const QString& path, QWidget* owner = nullptr);

// Reads the file (an empty path asks for one) and opens a data window on it
// (ApplicationEvents::openDataWindow). True on success; the file then heads
// the recent files.
bool openDataFile(const QString& path, QWidget* owner = nullptr);

// ---- file dialogs and the remembered folder --------------------------------

// The save dialog proposing `name` + ".csv", with the two file types: CSV in
// Shift_JIS and CSV (UTF-8), the one last saved as shown first. The dialog
// adds ".csv" to a name given without an extension and asks before it
// replaces a file; a chosen path that holds no ".csv" all the same gets it
// here, with the question when that file exists. Empty when cancelled or not
// to be replaced. The chosen path and type are remembered; `encoding`, when
// given, receives the type's encoding.
QString askSaveFileName(const QString& name, QWidget* owner = nullptr,
                        Encoding* encoding = nullptr);
// The open dialog; empty when cancelled. The chosen path is remembered.
QString askOpenFileName(QWidget* owner = nullptr);

// The path last chosen in a dialog (the dialogs start in its folder); the
// user's documents folder before any.
QString dirPath();
void saveDirPath(const QString& path);

// The encoding of the file type last chosen in the save dialog (setting
// "SaveEncoding": "Shift_JIS" or "UTF-8"); Shift_JIS before any.
Encoding saveEncoding();
void setSaveEncoding(Encoding encoding);

// The name proposed for a data set's file or printed document (without
// extension): the recognition name, "_" and the time of the earliest point as
// yymmdd_hhnnss, e.g. AB12_160305_140709. A "/" in the name, which would name
// a folder, becomes "_".
QString defaultFileName(const DataSet& data);

}  // namespace DataFile
