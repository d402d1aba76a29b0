#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Printer.h"

// Test double: a printer without paper. Records every call with its geometry
// in millimetres; text sizes follow a fixed rule so layouts can be computed in
// the test: a text is `charHeight` high and every character `charWidth` wide.
class RecordingPrinter : public Printer {
  public:
    enum class Op { Begin, Text, Line, Rectangle, Picture, NewPage, End, Abort };

    struct Call {
        Op op;
        int page = 0;
        double x = 0;
        double y = 0;
        double x2 = 0;  // lines: the end; rectangles and pictures: width and height
        double y2 = 0;
        QString text;       // texts; Begin: the document name
        QSize pictureSize;  // pictures: the picture handed over
        QImage picture;     // pictures: the picture handed over
    };

    QStringList printerNames() override { return names; }
    QString currentPrinterName() const override { return current; }
    bool setCurrentPrinter(const QString& name) override {
        if (open || !names.contains(name)) return false;
        current = name;
        return true;
    }

    void setLandscape(bool l) override { landscape = l; }
    void setFontSize(double points) override { fontSize = points; }
    void setLineWidth(int dots) override { lineWidth = dots; }
    double pageWidth() const override { return landscape ? height : width; }
    double pageHeight() const override { return landscape ? width : height; }
    double textWidth(const QString& text) const override { return charWidth * text.size(); }
    double textHeight(const QString&) const override { return charHeight; }

    bool beginDocument(const QString& documentName) override {
        last = Failure();
        if (!usable) {
            last = refusal;
            if (last.target.isEmpty()) last.target = current;
            return false;
        }
        if (open) return false;
        open = true;
        page = 1;
        x = 0;
        y = 0;
        record({Op::Begin, page, 0, 0, 0, 0, documentName, {}, {}});
        return true;
    }
    void setPosition(double px, double py) override {
        x = px;
        y = py;
    }
    double positionX() const override { return x; }
    double positionY() const override { return y; }
    bool printText(const QString& text) override {
        if (!open) return false;
        record({Op::Text, page, x, y, 0, 0, text, {}, {}});
        x = 0;
        y += charHeight;
        return true;
    }
    void drawLine(double x1, double y1, double px2, double py2) override {
        record({Op::Line, page, x1, y1, px2, py2, {}, {}, {}});
    }
    void drawRectangle(double px, double py, double w, double h) override {
        record({Op::Rectangle, page, px, py, w, h, {}, {}, {}});
    }
    void drawInvertedPicture(const QImage& picture, double px, double py, double w,
                             double h) override {
        record({Op::Picture, page, px, py, w, h, {}, picture.size(), picture});
    }
    int pageNumber() const override { return page; }
    void newPage() override {
        ++page;
        x = 0;
        y = 0;
        record({Op::NewPage, page, 0, 0, 0, 0, {}, {}, {}});
    }
    bool endDocument() override {
        const bool was = open;
        open = false;
        record({Op::End, page, 0, 0, 0, 0, {}, {}, {}});
        return was;
    }
    void abortDocument() override {
        if (!open) return;
        open = false;
        last = Failure{Failure::Kind::Cancelled, QString(), QString()};
        record({Op::Abort, page, 0, 0, 0, 0, {}, {}, {}});
    }
    Failure lastFailure() const override { return last; }

    // The recorded calls of one kind.
    QList<Call> of(Op op) const {
        QList<Call> out;
        for (const Call& c : calls)
            if (c.op == op) out.append(c);
        return out;
    }
    // The texts printed, in order.
    QStringList texts() const {
        QStringList out;
        for (const Call& c : of(Op::Text)) out.append(c.text);
        return out;
    }

    QStringList names{QStringLiteral("Office"), QStringLiteral("PDF")};
    QString current = QStringLiteral("Office");
    // Portrait A4 without hardware margins.
    double width = 210;
    double height = 297;
    bool landscape = false;
    double charWidth = 2;
    double charHeight = 4;
    double fontSize = 0;
    int lineWidth = 0;
    // False: the printer refuses every document, for the reason `refusal`
    // (its target, when empty, is the current printer).
    bool usable = true;
    Failure refusal{Failure::Kind::PrinterRefused, QString(), QString()};
    Failure last;
    bool open = false;
    int page = 0;
    double x = 0;
    double y = 0;
    QList<Call> calls;
    // Called with every call as it is recorded.
    std::function<void(const Call&)> onCall;

  private:
    void record(const Call& c) {
        calls.append(c);
        if (onCall) onCall(c);
    }
};
