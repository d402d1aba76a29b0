#pragma once

#include <QByteArray>

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "data/DataSummary.h"

class DataSet;

// `summary FILE.csv`: a data file's figures per channel, as a table of
// aligned columns or as JSON, with limits the user types on the command
// line in place of the logger's.
namespace SummaryCommand {

ExitCode run(const Invocation& invocation);

// The caption, the interval and the summary table, columns aligned for a
// terminal (a wide character takes two columns), durations as d h:mm:ss.
QByteArray text(const DataSet& data, const DataSummary::Summary& summary);

}  // namespace SummaryCommand
