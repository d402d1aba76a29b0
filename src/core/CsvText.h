#pragma once

#include <QString>
#include <QStringList>

// The cells and lines of the comma-separated files the application writes:
// data files and summaries.
namespace CsvText {

// A field that holds a comma, a double quote or a line break is quoted, its
// quotes doubled; line breaks become blanks, as a line break would end the
// line for the reader.
QString field(const QString& text);

// The fields joined by commas, each as field() makes it.
QString line(const QStringList& fields);

}  // namespace CsvText
