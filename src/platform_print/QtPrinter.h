#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <memory>

#include "platform/Printer.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// QPrinter and QPainter over the system's printers (CUPS), and one entry more,
// "PDF", that asks for a file name with the platform's save dialog and writes
// A4 pages without margins of its own. A system queue that is itself called
// "PDF" takes the place of that entry. The PDF is written beside the chosen
// file and moved into place when complete, so a file already there is either
// replaced whole or left as it was.
class QtPrinter : public Printer {
  public:
    static constexpr const char* PDF_ENTRY = "PDF";
    // Resolution of the PDF entry: one dot is the finest rule of a laser printer.
    static constexpr int PDF_DPI = 300;

    // `dialogTitle` is the title of the PDF entry's save dialog.
    explicit QtPrinter(const QString& dialogTitle);
    ~QtPrinter() override;

    QStringList printerNames() override;
    QString currentPrinterName() const override;
    bool setCurrentPrinter(const QString& name) override;

    void setLandscape(bool landscape) override;
    void setFontSize(double points) override;
    void setLineWidth(int dots) override;
    double pageWidth() const override;
    double pageHeight() const override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

    bool beginDocument(const QString& documentName) override;
    void setPosition(double x, double y) override;
    double positionX() const override { return x_; }
    double positionY() const override { return y_; }
    bool printText(const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRectangle(double x, double y, double width, double height) override;
    void drawInvertedPicture(const QImage& picture, double x, double y, double width,
                             double height) override;
    int pageNumber() const override { return page_; }
    void newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    Failure lastFailure() const override { return failure_; }

    // The file the PDF entry wrote, or tried to write, last; empty before.
    QString pdfFileName() const { return pdfFile_; }

  private:
    bool isPdfEntry(const QString& name) const;
    // The system is asked for its printers only when one is first needed, so
    // that start-up does not wait for the print server.
    void chooseDefault() const;
    QPrinter& device() const;
    void makePrinter() const;
    QPointF toDots(double x, double y) const;
    void applyPen();
    // The file to write for the dialog's answer: ".pdf" is added to a name
    // without it unless that would replace a file the user did not confirm.
    static QString pdfPath(const QString& chosen);
    bool fail(Failure::Kind kind, const QString& target, const QString& reason = QString());
    // What the painter draws on: the PDF file's writer while one is open,
    // else the printer.
    QPagedPaintDevice& target() const;
    class PdfFile;

    QString dialogTitle_;
    mutable bool chosen_ = false;
    mutable QString current_;
    mutable std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    int lineDots_ = 1;
    bool landscape_ = false;
    bool open_ = false;
    int page_ = 0;
    double x_ = 0;
    double y_ = 0;
    QString pdfFile_;
    std::unique_ptr<PdfFile> pdfOut_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    Failure failure_;
};
