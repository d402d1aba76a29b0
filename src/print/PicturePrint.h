#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class Printer;
class QWidget;

// Prints one picture that is not a data window's (the overlay's graph) on
// the current printer, laid out as the print dialog lays out a graph page:
// its margins, font and line width, information lines at the top, then the
// picture inverted in its frame, as wide as the page allows.
namespace PicturePrint {

// Begins a document named `documentName`, prints and ends it; false when
// the document could not be begun or the printer did not take it.
bool print(Printer& printer, const QString& documentName, const QStringList& lines,
           const QImage& picture);

// Tells why the last document failed, naming the printer or the file; a
// print the user called off says nothing.
void tellFailure(Printer& printer, QWidget* owner);

}  // namespace PicturePrint
