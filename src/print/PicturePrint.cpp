/*
 * Prints one picture as a single document. The page is landscape when the picture is wider than
 * tall, and it uses the print dialog's font, line width and margins. The information lines come
 * first, one under another, then a gap, then the picture, scaled to keep its proportions and
 * framed. tellFailure turns the printer's last failure into a message box and stays silent when
 * there was no failure or the print was called off.
 */
#include "print/PicturePrint.h"

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "print/PrintDialog.h"

namespace PicturePrint {

bool print(Printer& printer, const QString& documentName, const QStringList& lines,
           const QImage& picture) {
    // Orientation is set before beginDocument, as the page size read below depends on it.
    printer.setLandscape(picture.width() > picture.height());
    printer.setFontSize(PrintDialog::FONT_SIZE);
    printer.setLineWidth(PrintDialog::LINE_WIDTH);
    if (!printer.beginDocument(documentName)) return false;
    const double left = PrintDialog::MARGIN_LEFT;
    const double right = printer.pageWidth() - PrintDialog::MARGIN_RIGHT;
    const double bottom = printer.pageHeight() - PrintDialog::MARGIN_BOTTOM;
    double y = PrintDialog::MARGIN_TOP;
    for (const QString& line : lines) {
        printer.setPosition(left, y);
        // An empty line is printed as a space so it still moves the position down by one line.
        printer.printText(line.isEmpty() ? QStringLiteral(" ") : line);
        y = printer.positionY();
    }
    y += PrintDialog::GAP;
    // The picture is skipped when it is null or no room is left below the text.
    if (!picture.isNull() && right > left && bottom > y) {
        // As wide as the page, unless that makes it taller than the room left.
        const double aspect = static_cast<double>(picture.height()) / picture.width();
        double width = right - left;
        // Example: an 800×600 picture with a width of 250 gets a height of 187.5. If only 150 is
        // left below the text, the height becomes 150 and the width 200.
        double height = width * aspect;
        if (height > bottom - y) {
            height = bottom - y;
            width = height / aspect;
        }
        printer.drawInvertedPicture(picture, left, y, width, height);
        printer.drawRectangle(left, y, width, height);
    }
    return printer.endDocument();
}

// Builds the message from the catalogue heading plus "target: reason". A missing printer always
// gets the catalogue's text, and a refusal with no reason gets a default one. Example: target
// "Office" with an empty reason on refusal gives "Office: " plus that default text.
void tellFailure(Printer& printer, QWidget* owner) {
    using Kind = Printer::Failure::Kind;
    const Printer::Failure failure = printer.lastFailure();
    if (failure.kind == Kind::None || failure.kind == Kind::Cancelled) return;
    const Catalogue& l = catalogue();
    QString reason = failure.reason;
    if (failure.kind == Kind::PrinterMissing)
        reason = l.LANG_0134();
    else if (failure.kind == Kind::PrinterRefused && reason.isEmpty())
        reason = l.LANG_0135();
    QString line = failure.target;
    if (!line.isEmpty() && !reason.isEmpty()) line += QStringLiteral(": ");
    line += reason;
    Platform::messages().show(l.LANG_0133() + QStringLiteral("\r\n") + line, MessageButtons::Ok,
                              owner);
}

}  // namespace PicturePrint
