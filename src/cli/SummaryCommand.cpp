/*
 * Runs `summary` on one data file. `run` reads the file and checks the --upper, --lower, --dh-r
 * and --channel options, refusing bad input with a usage message. It then passes the resulting
 * options to DataSummary::summarise and writes JSON or an aligned text table to standard output.
 * `text` escapes every cell and measures it in terminal columns with `columns`, so wide characters
 * keep the columns aligned.
 */
#include "cli/SummaryCommand.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "catalogue/Catalogue.h"
#include "cli/InputFile.h"
#include "cli/Interruption.h"
#include "cli/TerminalMessages.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "data/SummaryReport.h"
#include "files/DataFile.h"
#include "platform/TerminalText.h"

namespace SummaryCommand {

namespace {

// Prints the message with a pointer to --help and returns Refused, so callers can return its
// result directly.
ExitCode usage(const QString& text) {
    TerminalMessages::error(text + QStringLiteral(" (see tarvik-cli --help)"));
    return ExitCode::Refused;
}

// The columns a character takes on a terminal: East Asian wide and full-width
// characters two, the half-width katakana of the logger's names one.
int columns(const QString& text) {
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Characters in these ranges take two columns and all others take one. For example, "ab"
        // followed by one character from 0xFF00–0xFF60 measures 4. The half-width forms just above
        // 0xFF60 count as one.
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                          (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                          (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                          (u >= 0xFFE0 && u <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

QString padded(const QString& text, int width, bool right) {
    // Text already as wide as the column, or wider, gets no fill and is never cut.
    const QString fill(std::max(0, width - columns(text)), u' ');
    return right ? fill + text : text + fill;
}

// A number option, finite; unset and the user told when it is not one.
std::optional<double> numberOption(const Invocation& inv, const QString& option, bool* refused) {
    // An absent option is not an error: it returns unset and leaves `refused` alone.
    if (!inv.has(option)) return std::nullopt;
    const std::optional<double> value = NumberFormat::parseNumber(inv.value(option));
    // A bad value sets `refused` but is still returned, so the caller must check the flag before
    // using any result.
    if (!value || !std::isfinite(*value)) {
        usage(QStringLiteral("--%1 takes a number, not \"%2\"").arg(option, inv.value(option)));
        *refused = true;
    }
    return value;
}

}  // namespace

ExitCode run(const Invocation& inv) {
    // A summary changes nothing: a signal ends it at once, wherever it waits.
    const Interruption::AtOnce atOnce;
    const std::shared_ptr<DataSet> data = InputFile::read(inv.arguments.value(0));
    if (!data) return ExitCode::FileError;

    DataSummary::Options options;
    bool refused = false;
    // All three options are parsed before the flag is checked, so each bad one gets its own
    // message.
    const std::optional<double> upper = numberOption(inv, QStringLiteral("upper"), &refused);
    const std::optional<double> lower = numberOption(inv, QStringLiteral("lower"), &refused);
    const std::optional<double> dhr = numberOption(inv, QStringLiteral("dh-r"), &refused);
    if (refused) return ExitCode::Refused;
    if (dhr) {
        if (*dhr <= 0) return usage(QStringLiteral("--dh-r takes a number of kelvin above 0"));
        options.deltaHOverR = *dhr;
    }
    // Equal limits pass; only --upper strictly below --lower is refused.
    if (upper && lower && *upper < *lower) return usage(QStringLiteral("--upper is below --lower"));

    int channel = 0;
    if (inv.has(QStringLiteral("channel"))) {
        bool ok = false;
        // Surrounding blanks are trimmed, so " 2 " is accepted. With three channels, "4" or "0" is
        // refused.
        channel = inv.value(QStringLiteral("channel")).trimmed().toInt(&ok);
        if (!ok || channel < 1 || channel > data->dataValueCount())
            return usage(QStringLiteral("--channel takes a channel number from 1 to %1, not \"%2\"")
                             .arg(data->dataValueCount())
                             .arg(inv.value(QStringLiteral("channel"))));
    } else if (upper || lower) {
        // Limits without --channel go to the first temperature channel; a result of 0 means the
        // file has none.
        channel = DataSummary::firstTemperatureChannel(*data);
        if (channel == 0)
            return usage(
                QStringLiteral("the file has no temperature channel for --upper and "
                               "--lower: name one with --channel"));
    }
    // With no limits, the channel stays unused and no entry is added, so the summary uses no
    // limits from the command line.
    if (upper || lower) options.limits[channel] = DataSummary::Limits{upper, lower};

    const DataSummary::Summary summary = DataSummary::summarise(*data, options);
    const QByteArray out = inv.has(QStringLiteral("json")) ? SummaryReport::json(*data, summary)
                                                           : text(*data, summary);
    // Written as raw bytes and flushed, so the output reaches a pipe before the exit status does.
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fflush(stdout);
    return ExitCode::Ok;
}

QByteArray text(const DataSet& data, const DataSummary::Summary& summary) {
    SummaryReport::Table table = SummaryReport::table(summary, SummaryReport::Durations::Text);
    // Titles come from the file, which could hold what a terminal obeys.
    const auto shown = [](QStringList row) {
        for (QString& cell : row) cell = QString::fromUtf8(TerminalText::escaped(cell));
        return row;
    };
    table.columnTitles = shown(table.columnTitles);
    for (QStringList& row : table.rows) row = shown(row);
    // The widths come from the titles and every row; cells beyond the title count are neither
    // measured nor printed.
    std::vector<int> widths(static_cast<std::size_t>(table.columnTitles.size()), 0);
    const auto measure = [&widths](const QStringList& row) {
        for (qsizetype c = 0; c < row.size() && c < static_cast<qsizetype>(widths.size()); ++c)
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], columns(row.at(c)));
    };
    measure(table.columnTitles);
    for (const QStringList& row : table.rows) measure(row);
    // Titles to the left, figures to the right, two blanks between columns.
    const auto line = [&widths](const QStringList& row) {
        QString out;
        for (qsizetype c = 0; c < row.size() && c < static_cast<qsizetype>(widths.size()); ++c) {
            if (c > 0) out += QStringLiteral("  ");
            // The first column is padded on the right and the others on the left. With widths
            // [5,3], the row ["ab","7"] becomes "ab", three blanks, two separating blanks, then "
            // 7".
            out += padded(row.at(c), widths[static_cast<std::size_t>(c)], c > 0);
        }
        while (out.endsWith(u' ')) out.chop(1);
        return out + u'\n';
    };
    QString out = QString::fromUtf8(TerminalText::escaped(data.dataWindowCaption())) + u'\n';
    out += catalogue().LANG_0244() + QStringLiteral(": ") +
           QString::number(summary.intervalSeconds, 'g', 12) + QStringLiteral("\n\n");
    out += line(table.columnTitles);
    for (const QStringList& row : table.rows) out += line(row);
    return out.toUtf8();
}

}  // namespace SummaryCommand
