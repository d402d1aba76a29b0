#pragma once

#include <QList>
#include <QString>

class LoggerStatus;

// The status record as the logger panel shows it, row by row, for every
// front end that shows it: the panel draws the rows, the command line prints
// them.
namespace StatusTable {

enum class Tone { Plain, Warning, Reserved };

struct Row {
    // Empty for a value that stands alone under the row before.
    QString label;
    QString value;
    Tone tone = Tone::Plain;
    // A little space follows the row.
    bool gapAfter = false;
};

QList<Row> rows(LoggerStatus& status);

}  // namespace StatusTable
