#pragma once

#include <QString>
#include <QStringList>

class QImage;

// The application's current printer, drawn on in millimetres.
//
// Every position and size is in millimetres from the top left corner of the
// printable area of the page. Text is printed at the print position with its
// top edge on the position's y; afterwards the position moves to the start of
// the next line (x 0, y one text height lower).
//
// A document is begun explicitly, drawn page by page and ended; text sizes and
// the page size can be asked before the document begins.
class Printer {
  public:
    // Why the last document could not be begun or finished.
    struct Failure {
        enum class Kind {
            None,
            // The user called it off (no PDF file chosen): nothing to tell.
            Cancelled,
            // The printer is not installed (any more).
            PrinterMissing,
            // The printer did not take the document.
            PrinterRefused,
            // The PDF file could not be written.
            FileNotWritten,
        };
        Kind kind = Kind::None;
        // The printer's name, or the PDF file's path.
        QString target;
        // The system's own words, where it gave any.
        QString reason;
    };

    virtual ~Printer() = default;

    // Device names of the installed printers. The host's list ends with the
    // entry that writes a PDF file.
    virtual QStringList printerNames() = 0;
    // The current printer's device name; empty when there is none.
    virtual QString currentPrinterName() const = 0;
    // Makes a printer of the list current; false (and nothing changes) for a
    // name that is not in the list or while a document is open.
    virtual bool setCurrentPrinter(const QString& name) = 0;

    // Page set-up. Landscape turns the page before the document begins.
    virtual void setLandscape(bool landscape) = 0;
    virtual void setFontSize(double points) = 0;
    // Line width in the printer's dots; 1 is the finest line it draws.
    virtual void setLineWidth(int dots) = 0;
    // The printable area of a page.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    // Size of a text in the current font.
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    // Begins a document named `documentName`: the print job's name, and the
    // file name the PDF entry proposes. False when nothing can be printed
    // (no printer, the printer refuses, no PDF file chosen, the file cannot
    // be created). A PDF file is written beside the chosen one and takes its
    // place only when endDocument finishes it whole.
    virtual bool beginDocument(const QString& documentName) = 0;
    virtual void setPosition(double x, double y) = 0;
    virtual double positionX() const = 0;
    virtual double positionY() const = 0;
    // Prints at the position and moves it to the start of the next line.
    virtual bool printText(const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // An outlined rectangle.
    virtual void drawRectangle(double x, double y, double width, double height) = 0;
    // The picture stretched over the rectangle, every colour inverted.
    virtual void drawInvertedPicture(const QImage& picture, double x, double y, double width,
                                     double height) = 0;
    // Number of the page being drawn, from 1.
    virtual int pageNumber() const = 0;
    virtual void newPage() = 0;
    // Finishes the document; false when the printer did not take it.
    virtual bool endDocument() = 0;
    // Ends the document unfinished, the user having called it off: what was
    // drawn goes to no printer (where the system lets a job be withdrawn) and
    // a PDF file being written is dropped, leaving the chosen file as it was.
    // lastFailure then says Cancelled.
    virtual void abortDocument() = 0;
    // Why the last beginDocument or endDocument returned false; kind None
    // after one that succeeded.
    virtual Failure lastFailure() const = 0;
};
