#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/DataSummary.h"

class DataSet;

// A data set's summary as the user reads it: one table for the screen, the
// paper and CSV, and a JSON document for scripts. The screen and paper show
// durations as d h:mm:ss; CSV and JSON give them in seconds.
namespace SummaryReport {

enum class Durations { Text, Seconds };

// A row per figure (points, the points left out when a channel has any,
// first and last time, lowest and its time, …), a column per channel after
// the row titles' column.
struct Table {
    // The first entry is the row titles' column title.
    QStringList columnTitles;
    // Each row: its title, then a cell per channel; an empty cell where a
    // figure does not apply (no limit, not a temperature).
    std::vector<QStringList> rows;
    // The rows of the upper and the lower limit (into `rows`); −1 when the
    // table has none.
    int upperLimitRow = -1;
    int lowerLimitRow = -1;
};
Table table(const DataSummary::Summary& summary, Durations durations);

// The table as CSV lines: the data set's caption and interval first, then
// the table; cells quoted where they need it.
QStringList csvLines(const DataSet& data, const DataSummary::Summary& summary);

// The table as lines of text for the print dialog's data information: per
// channel a title line, then "row title  value" lines.
QStringList printLines(const DataSummary::Summary& summary);

// The JSON document `tarvik-cli summary --json` prints.
QByteArray json(const DataSet& data, const DataSummary::Summary& summary);

}  // namespace SummaryReport
