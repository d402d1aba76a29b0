/*
 * Implements Printer on QPrinter and QPainter, converting every millimetre value to device dots
 * through the device's logical resolution. The QPrinter is built lazily by device() for the
 * current printer. That printer is chosen on first need from the system default, else the first
 * installed printer, else the PDF entry. setCurrentPrinter and each beginDocument build the
 * QPrinter anew. beginDocument opens the painter, asking for a file through Platform::fileDialogs
 * when the PDF entry is current; open_ then gates every drawing call until endDocument. The print
 * position is kept in millimetres and goes back to the corner at each begin and each new page.
 */
#include "platform/QtPrinter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/FileDialogs.h"
#include "platform/Platform.h"

namespace {

constexpr double MM_PER_INCH = 25.4;

}  // namespace

QtPrinter::QtPrinter(const QString& dialogTitle) : dialogTitle_(dialogTitle) {
    // The font size until setFontSize changes it.
    font_.setPointSizeF(10.5);
}

QtPrinter::~QtPrinter() {
    // A document still open at destruction is ended here, the way endDocument ends it.
    if (painter_.isActive()) painter_.end();
}

QStringList QtPrinter::printerNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString pdf = QString::fromLatin1(PDF_ENTRY);
    // A system printer of the same name is listed once, and is then a real queue rather than the
    // PDF entry.
    if (!names.contains(pdf)) names.append(pdf);
    return names;
}

bool QtPrinter::isPdfEntry(const QString& name) const {
    // An installed printer that happens to have the PDF entry's name wins and is printed to as a
    // queue.
    return name == QLatin1String(PDF_ENTRY) &&
           !QPrinterInfo::availablePrinterNames().contains(name);
}

void QtPrinter::chooseDefault() const {
    // Runs once: after it, or after setCurrentPrinter, the default is never chosen again.
    if (chosen_) return;
    chosen_ = true;
    current_ = QPrinterInfo::defaultPrinterName();
    if (current_.isEmpty()) {
        const QStringList system = QPrinterInfo::availablePrinterNames();
        current_ = system.isEmpty() ? QString::fromLatin1(PDF_ENTRY) : system.first();
    }
}

QString QtPrinter::currentPrinterName() const {
    chooseDefault();
    return current_;
}

bool QtPrinter::setCurrentPrinter(const QString& name) {
    // Replacing the device while the painter is on it would destroy the device under an active
    // painter.
    if (open_ || !printerNames().contains(name)) return false;
    chosen_ = true;
    current_ = name;
    // Built at once so page sizes and text metrics answer for the new printer.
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
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(PDF_DPI);
        // The PDF page is A4 with no margins and the full page printable, so a portrait page
        // measures 210 by 297 mm.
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
    // While a document is open only the flag changes; the next beginDocument builds the device
    // with it.
    if (!open_ && printer_) {
        printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
}

void QtPrinter::setFontSize(double points) {
    // Sizes of zero or below are ignored.
    if (points > 0) font_.setPointSizeF(points);
    if (open_) painter_.setFont(font_);
}

void QtPrinter::setLineWidth(int dots) {
    // Widths below 1 become 1.
    lineDots_ = dots < 1 ? 1 : dots;
    if (open_) applyPen();
}

QPointF QtPrinter::toDots(double x, double y) const {
    return QPointF(x * device().logicalDpiX() / MM_PER_INCH,
                   y * device().logicalDpiY() / MM_PER_INCH);
}

double QtPrinter::pageWidth() const {
    return device().width() * MM_PER_INCH / device().logicalDpiX();
}

double QtPrinter::pageHeight() const {
    return device().height() * MM_PER_INCH / device().logicalDpiY();
}

double QtPrinter::textWidth(const QString& text) const {
    // Metrics are taken on the printer device so the sizes match its resolution, not the screen's.
    const QFontMetricsF metrics(font_, &device());
    return metrics.horizontalAdvance(text) * MM_PER_INCH / device().logicalDpiX();
}

double QtPrinter::textHeight(const QString&) const {
    // Every text gets the font's line height, whatever its content.
    const QFontMetricsF metrics(font_, &device());
    return metrics.height() * MM_PER_INCH / device().logicalDpiY();
}

// "report" becomes "report.pdf" unless that file exists, when "report" itself is kept;
// "Report.PDF" stays as it is.
QString QtPrinter::pdfPath(const QString& chosen) {
    if (chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return chosen;
    const QString withSuffix = chosen + QStringLiteral(".pdf");
    // The dialog confirmed replacing `chosen` only.
    return QFileInfo::exists(withSuffix) ? chosen : withSuffix;
}

bool QtPrinter::beginDocument(const QString& documentName) {
    if (open_) return false;
    // A fresh device per document picks up the current printer and orientation.
    makePrinter();
    device().setDocName(documentName);
    const bool pdf = isPdfEntry(current_);
    // A queue removed since it was chosen prints nowhere, not on another.
    if (!pdf && !QPrinterInfo::availablePrinterNames().contains(current_)) return false;
    if (pdf) {
        FileDialogs& dialogs = Platform::fileDialogs();
        const QString chosen =
            dialogs.saveFile(nullptr, dialogTitle_, dialogs.documentsFolder(),
                             {FileFilter{QStringLiteral("PDF"), QStringLiteral("*.pdf")}},
                             documentName + QStringLiteral(".pdf"));
        // An empty path means the dialog was cancelled.
        if (chosen.isEmpty()) return false;
        pdfFile_ = pdfPath(chosen);
        device().setOutputFileName(pdfFile_);
    }
    if (!painter_.begin(&device())) return false;
    open_ = true;
    page_ = 1;
    x_ = 0;
    y_ = 0;
    // QPainter::begin resets the painter's settings, so font, pen and brush are set after it.
    painter_.setFont(font_);
    applyPen();
    painter_.setBrush(Qt::NoBrush);
    return true;
}

void QtPrinter::applyPen() {
    QPen pen(Qt::black);
    // The painter draws in device dots, so the width is in the printer's dots; square caps and
    // mitred joins close rectangle corners fully.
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
    // drawText places the baseline, so adding the ascent puts the text's top edge on the
    // position's y.
    painter_.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    x_ = 0;
    y_ += textHeight(text);
    return true;
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2) {
    // Drawing without an open document does nothing.
    if (open_) painter_.drawLine(toDots(x1, y1), toDots(x2, y2));
}

void QtPrinter::drawRectangle(double x, double y, double width, double height) {
    if (open_) painter_.drawRect(QRectF(toDots(x, y), toDots(x + width, y + height)));
}

void QtPrinter::drawInvertedPicture(const QImage& picture, double x, double y, double width,
                                    double height) {
    if (!open_ || picture.isNull()) return;
    // A 32-bit RGB copy is inverted, leaving the caller's image as it was.
    QImage inverted = picture.convertToFormat(QImage::Format_RGB32);
    inverted.invertPixels();
    painter_.drawImage(QRectF(toDots(x, y), toDots(x + width, y + height)), inverted);
}

void QtPrinter::newPage() {
    if (!open_) return;
    device().newPage();
    ++page_;
    x_ = 0;
    y_ = 0;
}

bool QtPrinter::endDocument() {
    if (!open_) return false;
    // The document counts as closed even when ending it fails.
    open_ = false;
    const bool ended = painter_.end();
    // False when the painter could not end or the printer is in its error state.
    return ended && device().printerState() != QPrinter::Error;
}
