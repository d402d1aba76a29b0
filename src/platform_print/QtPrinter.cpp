/*
 * Implements the printer over Qt, with positions and sizes in millimetres that are turned into
 * device dots through the logical DPI. A system queue is drawn on through a QPrinter. The PDF
 * entry draws through a QPdfWriter into a PdfFile, which buffers the engine's bytes into a
 * QSaveFile and moves it into place only when complete. The QPrinter is still built for the PDF
 * entry and used for every measurement. beginDocument must succeed before any drawing. endDocument
 * or abortDocument closes the document, and each failure is kept in failure_ for lastFailure.
 */
#include "platform_print/QtPrinter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/FileDialogs.h"
#include "platform/Platform.h"

namespace {

// Used in both directions: at 300 dpi, 25.4 mm is 300 dots.
constexpr double MM_PER_INCH = 25.4;

}  // namespace

// The PDF file as the PDF engine writes it: a save file beside the target. The
// engine stops writing after a short write without a word (a full disk), so
// every write is checked here and the first failure kept with the system's
// reason.
class QtPrinter::PdfFile : public QIODevice {
  public:
    explicit PdfFile(const QString& path) : file_(path) {}

    // This device is opened as well, since the PDF writer can only write into an open device.
    bool openForWriting() {
        // Unbuffered, so that a failed write shows in the write itself.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            reason_ = file_.errorString();
            return false;
        }
        return open(QIODevice::WriteOnly);
    }
    // Moves the file into place; false, and the target left as it was,
    // after any failed write.
    bool commit() {
        // Bytes still pending (under PIECE) reach the file here, unless an earlier write already
        // failed.
        if (reason_.isEmpty()) flush();
        if (!reason_.isEmpty()) {
            // QSaveFile's commit after cancelWriting removes the temporary file and leaves the
            // target untouched.
            file_.cancelWriting();
            file_.commit();
            return false;
        }
        // The final rename can still fail; its reason is kept.
        if (!file_.commit()) {
            reason_ = file_.errorString();
            return false;
        }
        return true;
    }
    QString reason() const { return reason_; }
    // Drops the file beside the target; the target stays as it was.
    void discard() {
        // Drops the pending bytes as well, so nothing reaches the file afterwards.
        pending_.resize(0);
        file_.cancelWriting();
        file_.commit();
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        // Once one write has failed, every later one fails too, so the engine stops with the first
        // reason kept.
        if (!reason_.isEmpty()) return -1;
        pending_.append(data, length);
        // Example: engine pieces collect until 65536 bytes and then go to the file in one call;
        // the remainder waits for commit.
        if (pending_.size() >= PIECE && !flush()) return -1;
        return length;
    }

  private:
    // The engine writes in small pieces; the file gets them in large ones.
    static constexpr qsizetype PIECE = 1 << 16;

    bool flush() {
        qint64 done = 0;
        while (done < pending_.size()) {
            // A short write is tried again, so that the file tells why it stopped.
            const qint64 n = file_.write(pending_.constData() + done, pending_.size() - done);
            // The file's errorString then names this very write's failure, such as a full disk.
            if (n <= 0) {
                reason_ = file_.errorString();
                return false;
            }
            done += n;
        }
        pending_.resize(0);
        return true;
    }

    QSaveFile file_;
    QByteArray pending_;
    QString reason_;
};

QtPrinter::QtPrinter(const QString& dialogTitle) : dialogTitle_(dialogTitle) {
    // The font size until setFontSize changes it.
    font_.setPointSizeF(10.5);
}

QtPrinter::~QtPrinter() {
    // Ends a painter left open by a document that was neither ended nor aborted.
    if (painter_.isActive()) painter_.end();
}

QStringList QtPrinter::printerNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString pdf = QString::fromLatin1(PDF_ENTRY);
    // Added only when no system queue has that name, so the list never holds it twice.
    if (!names.contains(pdf)) names.append(pdf);
    return names;
}

bool QtPrinter::isPdfEntry(const QString& name) const {
    // A system queue named "PDF" is a real printer, not the file entry.
    return name == QLatin1String(PDF_ENTRY) &&
           !QPrinterInfo::availablePrinterNames().contains(name);
}

void QtPrinter::chooseDefault() const {
    // Runs once; setCurrentPrinter also sets chosen_, so a later default never overrides the
    // user's choice.
    if (chosen_) return;
    chosen_ = true;
    current_ = QPrinterInfo::defaultPrinterName();
    if (current_.isEmpty()) {
        const QStringList system = QPrinterInfo::availablePrinterNames();
        // Without a default queue the first system queue is taken, and with no queues at all the
        // PDF entry.
        current_ = system.isEmpty() ? QString::fromLatin1(PDF_ENTRY) : system.first();
    }
}

QString QtPrinter::currentPrinterName() const {
    chooseDefault();
    return current_;
}

bool QtPrinter::setCurrentPrinter(const QString& name) {
    // Refused while a document is open, since makePrinter would replace the printer being painted
    // on.
    if (open_ || !printerNames().contains(name)) return false;
    chosen_ = true;
    current_ = name;
    makePrinter();
    return true;
}

QPrinter& QtPrinter::device() const {
    if (!printer_) makePrinter();
    return *printer_;
}

void QtPrinter::makePrinter() const {
    chooseDefault();
    if (isPdfEntry(current_)) {
        // The page size, resolution and zero margins match the QPdfWriter set up in beginDocument,
        // so measurements taken here agree with the drawing.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(PDF_DPI);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        printer_->setFullPage(true);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(current_),
                                              QPrinter::HighResolution);
    }
    printer_->setPageOrientation(landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrinter::setLandscape(bool landscape) {
    landscape_ = landscape;
    // During a document the orientation stays; the stored value takes effect in the next
    // beginDocument, which rebuilds the printer.
    if (!open_ && printer_) {
        printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
}

void QtPrinter::setFontSize(double points) {
    // Sizes of zero or below are ignored, but an open painter is still given the font.
    if (points > 0) font_.setPointSizeF(points);
    if (open_) painter_.setFont(font_);
}

void QtPrinter::setLineWidth(int dots) {
    // Clamped so that a line is never thinner than one dot.
    lineDots_ = dots < 1 ? 1 : dots;
    if (open_) applyPen();
}

QPointF QtPrinter::toDots(double x, double y) const {
    // Example: 10 mm at 300 dpi is 10 × 300 / 25.4 ≈ 118.1 dots.
    return QPointF(x * device().logicalDpiX() / MM_PER_INCH,
                   y * device().logicalDpiY() / MM_PER_INCH);
}

double QtPrinter::pageWidth() const {
    // Example: an A4 portrait page of 2480 dots at 300 dpi is 2480 × 25.4 / 300 ≈ 209.97 mm.
    return device().width() * MM_PER_INCH / device().logicalDpiX();
}

double QtPrinter::pageHeight() const {
    return device().height() * MM_PER_INCH / device().logicalDpiY();
}

double QtPrinter::textWidth(const QString& text) const {
    const QFontMetricsF metrics(font_, &device());
    return metrics.horizontalAdvance(text) * MM_PER_INCH / device().logicalDpiX();
}

double QtPrinter::textHeight(const QString&) const {
    // The line height of the font on this device, whatever the text is.
    const QFontMetricsF metrics(font_, &device());
    return metrics.height() * MM_PER_INCH / device().logicalDpiY();
}

QString QtPrinter::pdfPath(const QString& chosen) {
    // Example: "report" becomes "report.pdf", unless report.pdf already exists; then "report"
    // itself, the file the dialog confirmed, is written.
    if (chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return chosen;
    const QString withSuffix = chosen + QStringLiteral(".pdf");
    // The dialog confirmed replacing `chosen` only.
    return QFileInfo::exists(withSuffix) ? chosen : withSuffix;
}

bool QtPrinter::fail(Failure::Kind kind, const QString& target, const QString& reason) {
    // Returns false so that callers can return its result directly.
    failure_ = Failure{kind, target, reason};
    return false;
}

QPagedPaintDevice& QtPrinter::target() const {
    if (pdfWriter_) return *pdfWriter_;
    return device();
}

bool QtPrinter::beginDocument(const QString& documentName) {
    if (open_) return false;
    failure_ = Failure();
    // A fresh printer for each document, so that the current printer and orientation both apply.
    makePrinter();
    device().setDocName(documentName);
    const bool pdf = isPdfEntry(current_);
    // A queue removed since it was chosen prints nowhere, not on another.
    if (!pdf && !QPrinterInfo::availablePrinterNames().contains(current_))
        return fail(Failure::Kind::PrinterMissing, current_);
    if (pdf) {
        FileDialogs& dialogs = Platform::fileDialogs();
        const QString chosen =
            dialogs.saveFile(nullptr, dialogTitle_, dialogs.documentsFolder(),
                             {FileFilter{QStringLiteral("PDF"), QStringLiteral("*.pdf")}},
                             documentName + QStringLiteral(".pdf"));
        if (chosen.isEmpty()) return fail(Failure::Kind::Cancelled, QString());
        pdfFile_ = pdfPath(chosen);
        auto out = std::make_unique<PdfFile>(pdfFile_);
        if (!out->openForWriting())
            return fail(Failure::Kind::FileNotWritten, pdfFile_, out->reason());
        // Kept only once open, so a failed open leaves no file object behind.
        pdfOut_ = std::move(out);
        // The printer's page, drawn by the same engine into the file above.
        pdfWriter_ = std::make_unique<QPdfWriter>(pdfOut_.get());
        pdfWriter_->setResolution(PDF_DPI);
        pdfWriter_->setPageSize(QPageSize(QPageSize::A4));
        pdfWriter_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        pdfWriter_->setPageOrientation(landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);
        pdfWriter_->setTitle(documentName);
    }
    // For the PDF entry a failure here can come from the first write into the file, whose reason
    // PdfFile kept.
    if (!painter_.begin(&target())) {
        if (!pdf) return fail(Failure::Kind::PrinterRefused, current_);
        pdfWriter_.reset();
        const QString reason = pdfOut_->reason();
        // The uncommitted save file is dropped, so the target stays as it was.
        pdfOut_.reset();
        return fail(Failure::Kind::FileNotWritten, pdfFile_, reason);
    }
    open_ = true;
    // Each document starts on page 1, at the top left.
    page_ = 1;
    x_ = 0;
    y_ = 0;
    painter_.setFont(font_);
    applyPen();
    painter_.setBrush(Qt::NoBrush);
    return true;
}

void QtPrinter::applyPen() {
    QPen pen(Qt::black);
    pen.setWidthF(lineDots_);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
}

void QtPrinter::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
}

bool QtPrinter::printText(const QString& text) {
    if (!open_) return false;
    const QFontMetricsF metrics(font_, &device());
    const QPointF at = toDots(x_, y_);
    // The position is the top of the line, so the text goes down by the ascent to its baseline;
    // afterwards the position moves to the start of the next line.
    painter_.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    x_ = 0;
    y_ += textHeight(text);
    return true;
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2) {
    if (open_) painter_.drawLine(toDots(x1, y1), toDots(x2, y2));
}

void QtPrinter::drawRectangle(double x, double y, double width, double height) {
    if (open_) painter_.drawRect(QRectF(toDots(x, y), toDots(x + width, y + height)));
}

void QtPrinter::drawInvertedPicture(const QImage& picture, double x, double y, double width,
                                    double height) {
    if (!open_ || picture.isNull()) return;
    // Converted first so that invertPixels turns white into black and black into white on any
    // picture format.
    QImage inverted = picture.convertToFormat(QImage::Format_RGB32);
    inverted.invertPixels();
    painter_.drawImage(QRectF(toDots(x, y), toDots(x + width, y + height)), inverted);
}

void QtPrinter::newPage() {
    if (!open_) return;
    target().newPage();
    ++page_;
    x_ = 0;
    y_ = 0;
}

bool QtPrinter::endDocument() {
    if (!open_) return false;
    open_ = false;
    // The painter must end while the writer still exists, so that the engine finishes the document
    // into PdfFile.
    const bool ended = painter_.end();
    if (pdfWriter_) {
        pdfWriter_.reset();
        // An unfinished document never takes the place of the file.
        const bool written = ended && pdfOut_->commit();
        const QString reason = pdfOut_->reason();
        pdfOut_.reset();
        return written || fail(Failure::Kind::FileNotWritten, pdfFile_, reason);
    }
    // Ending the painter is not enough: the printer may report an error of its own.
    if (!ended || device().printerState() == QPrinter::Error)
        return fail(Failure::Kind::PrinterRefused, current_);
    return true;
}

void QtPrinter::abortDocument() {
    if (!open_) return;
    open_ = false;
    if (pdfWriter_) {
        painter_.end();
        pdfWriter_.reset();
        pdfOut_->discard();
        pdfOut_.reset();
    } else {
        // Withdrawn before the painter ends, which would hand it over.
        device().abort();
        painter_.end();
    }
    // Recorded as Cancelled so that lastFailure reports the abort.
    fail(Failure::Kind::Cancelled, QString());
}
