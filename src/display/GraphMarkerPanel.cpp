/*
 * Fills a read-only table with one row per channel's readings at the two markers, rebuilding every
 * heading and cell on each setReadings call. The constructor fixes the look: no editing, selection
 * or focus, rows of a fixed height, and stretched columns except the channel column, which fits
 * its titles. setReadings puts the marker times into the headings' second lines through the
 * function set by setTimeText, or the catalogue's date and time format when none was set, and
 * writes each row's figures in that row's own number format. fittingHeight and text read back what
 * setReadings left.
 */
#include "display/GraphMarkerPanel.h"

#include <QHeaderView>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "display/GraphView.h"

namespace {

// An absent reading gives an empty cell, never a formatted zero.
QString valueText(const std::optional<double>& value, const QString& format) {
    return value ? NumberFormat::format(*value, format) : QString();
}

// Cells are enabled and selectable but never editable; vertical centring is added to whichever
// horizontal alignment is asked for.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

GraphMarkerPanel::GraphMarkerPanel(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("GraphMarkerPanel"));
    setColumnCount(COLUMN_COUNT);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are a font line plus 4 pixels high and fixed, so that fittingHeight can multiply one
    // height by the row count.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(Channel, QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
    setToolTip(catalogue().LANG_0224());
}

void GraphMarkerPanel::setTimeText(std::function<QString(double)> text) {
    timeText_ = std::move(text);
}

void GraphMarkerPanel::setReadings(std::optional<double> a, std::optional<double> b,
                                   const std::vector<ChannelRow>& rows) {
    const Catalogue& l = catalogue();
    const QString timeFormat = l.LANG_0025();
    const auto timeText = [&](double t) {
        return timeText_ ? timeText_(t) : DateTimeSerial::format(t, timeFormat);
    };
    // A heading gains a second line only when there is text for it, so without markers every
    // heading keeps one line.
    const auto heading = [](const QString& name, const QString& second) {
        return second.isEmpty() ? name : name + u'\n' + second;
    };
    // The statistics headings name the span only when both markers are set.
    const QString between = a && b ? QStringLiteral(" (A–B)") : QString();
    const QStringList headings = {
        l.LANG_0219(),
        heading(l.LANG_0221(), a ? timeText(*a) : QString()),
        heading(l.LANG_0222(), b ? timeText(*b) : QString()),
        heading(l.LANG_0220(),
                a && b ? l.LANG_0223().arg(GraphMarkers::durationText(*b - *a)) : QString()),
        l.LANG_0088() + between,
        l.LANG_0090() + between,
        l.LANG_0114() + between,
    };
    setHorizontalHeaderLabels(headings);
    // The heading items exist only once the labels are set, hence the checks before colouring the
    // A and B headings as the markers are drawn.
    if (QTableWidgetItem* h = horizontalHeaderItem(ValueA))
        h->setForeground(QColor(GraphView::MARKER_A_COLOUR));
    if (QTableWidgetItem* h = horizontalHeaderItem(ValueB))
        h->setForeground(QColor(GraphView::MARKER_B_COLOUR));

    // Rows beyond rows.size() are dropped, and every cell of the kept rows is replaced below, so
    // no text from an earlier call remains.
    setRowCount(static_cast<int>(rows.size()));
    const Qt::Alignment right = Qt::AlignRight;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ChannelRow& row = rows[static_cast<std::size_t>(r)];
        const GraphMarkers::ChannelReading& reading = row.reading;
        const GraphMarkers::RunStatistics& s = reading.between;
        // Points between the markers, none of them with a finite value: a
        // dash for each figure.
        const auto stat = [&](double v) {
            // No points between the markers leaves the three statistics cells blank.
            if (s.isEmpty()) return QString();
            return s.values > 0 ? NumberFormat::format(v, row.digitFormat) : QStringLiteral("-");
        };
        setItem(r, Channel, cell(row.title, Qt::AlignLeft));
        setItem(r, ValueA, cell(valueText(reading.valueA, row.digitFormat), right));
        setItem(r, ValueB, cell(valueText(reading.valueB, row.digitFormat), right));
        setItem(r, Delta, cell(valueText(reading.delta, row.digitFormat), right));
        setItem(r, Min, cell(stat(s.min), right));
        setItem(r, Max, cell(stat(s.max), right));
        setItem(r, Mean, cell(stat(s.mean), right));
    }
}

int GraphMarkerPanel::fittingHeight() const {
    // For example 3 rows of 20 pixels under a 24-pixel heading in a 1-pixel frame give 24 + 60 + 2
    // = 86.
    const int rowsHigh = rowCount() * verticalHeader()->defaultSectionSize();
    return horizontalHeader()->sizeHint().height() + rowsHigh + 2 * frameWidth();
}

// A cell without an item, such as one past the rows set, reads as empty.
QString GraphMarkerPanel::text(int row, int column) const {
    const QTableWidgetItem* i = item(row, column);
    return i ? i->text() : QString();
}
