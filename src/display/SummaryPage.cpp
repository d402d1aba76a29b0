/*
 * Turns a data set into the summary table and keeps that table in step with the set. Each refresh
 * passes the set and options() to DataSummary::summarise, and fillTable lays SummaryReport's rows
 * out with one column per channel. Only the upper and lower limit rows can be edited; an edit goes
 * through onCellChanged to setUserLimits, which summarises again. current_ marks the summary as
 * stale when the set, the marker points or the data change. A stale summary is rebuilt at once
 * while the page is visible, and otherwise on showEvent or currentSummary.
 */
#include "display/SummaryPage.h"

#include <QColor>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "data/Series.h"
#include "data/SummaryReport.h"
#include "files/DataFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace {

const QString SETTINGS_SECTION = QStringLiteral("Summary");
const QString DELTA_H_OVER_R_KEY = QStringLiteral("DeltaHOverR");
// The accepted ΔH/R range bounds both the spin box and the stored setting.
constexpr double DELTA_H_OVER_R_MIN = 1000;
constexpr double DELTA_H_OVER_R_MAX = 100000;
constexpr QRgb EDITABLE_TINT = 0xFFFFF8D8;

// The item can be selected but edited only when asked for; the table owns it once setItem is
// called.
QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

}  // namespace

double SummaryPage::storedDeltaHOverR() {
    const QString text = Platform::settings().value(
        ApplicationStatus::appName(), SETTINGS_SECTION, DELTA_H_OVER_R_KEY,
        QString::number(DataSummary::DEFAULT_DELTA_H_OVER_R));
    const std::optional<double> kelvin = NumberFormat::parseNumber(text);
    // Any setting that is missing, unreadable, infinite or outside 1000…100000 falls back to the
    // default, so a stored "500" yields DEFAULT_DELTA_H_OVER_R.
    if (!kelvin || !std::isfinite(*kelvin) || *kelvin < DELTA_H_OVER_R_MIN ||
        *kelvin > DELTA_H_OVER_R_MAX)
        return DataSummary::DEFAULT_DELTA_H_OVER_R;
    return *kelvin;
}

SummaryPage::SummaryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SummaryPage"));
    const Catalogue& l = catalogue();

    hint_ = new QLabel(l.LANG_0271(), this);
    hint_->setObjectName(QStringLiteral("SummaryHint"));
    hint_->setWordWrap(true);

    deltaHOverRLabel_ = new QLabel(l.LANG_0266(), this);
    deltaHOverR_ = new QDoubleSpinBox(this);
    deltaHOverR_->setObjectName(QStringLiteral("DeltaHOverR"));
    deltaHOverR_->setRange(DELTA_H_OVER_R_MIN, DELTA_H_OVER_R_MAX);
    deltaHOverR_->setDecimals(0);
    deltaHOverR_->setSingleStep(100);
    // valueChanged fires only when typing ends, not for each digit, so each keystroke neither
    // saves nor summarises.
    deltaHOverR_->setKeyboardTracking(false);
    // This runs before the connect below, so the initial value neither writes the setting back nor
    // refreshes.
    deltaHOverR_->setValue(storedDeltaHOverR());
    deltaHOverR_->setToolTip(l.LANG_0272());
    deltaHOverRLabel_->setBuddy(deltaHOverR_);
    connect(deltaHOverR_, &QDoubleSpinBox::valueChanged, this, [this](double kelvin) {
        Platform::settings().setValue(ApplicationStatus::appName(), SETTINGS_SECTION,
                                      DELTA_H_OVER_R_KEY, QString::number(kelvin, 'f', 0));
        refresh();
    });

    loggerLimits_ = new QPushButton(l.LANG_0268(), this);
    loggerLimits_->setObjectName(QStringLiteral("LoggerLimitsCommand"));
    // Drops every typed limit, so the next summary is made without any user limits.
    connect(loggerLimits_, &QPushButton::clicked, this, [this] {
        userLimits_.clear();
        refresh();
    });
    save_ = new QPushButton(l.LANG_0267(), this);
    save_->setObjectName(QStringLiteral("SummarySaveCommand"));
    connect(save_, &QPushButton::clicked, this, [this] { saveCsv(); });

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("SummaryTable"));
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(table_, &QTableWidget::cellChanged, this, &SummaryPage::onCellChanged);

    // Single-shot: a burst of added points leads to one refresh. A timeout while hidden leaves
    // current_ false, and showEvent then catches up.
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(REFRESH_MS);
    connect(refreshTimer_, &QTimer::timeout, this, [this] {
        if (isVisible()) refresh();
    });

    auto* bar = new QHBoxLayout;
    bar->addWidget(deltaHOverRLabel_);
    bar->addWidget(deltaHOverR_);
    bar->addSpacing(12);
    bar->addWidget(loggerLimits_);
    bar->addStretch(1);
    bar->addWidget(save_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bar);
    column->addWidget(hint_);
    column->addWidget(table_, 1);
}

SummaryPage::~SummaryPage() = default;

void SummaryPage::setData(std::shared_ptr<DataSet> data) {
    // The old set's signal must stop marking this page stale.
    disconnect(dataAdded_);
    data_ = std::move(data);
    // Typed limits and marker points belong to the old set's channels and points.
    userLimits_.clear();
    markerPoints_.reset();
    if (data_) {
        dataAdded_ = connect(data_.get(), &DataSet::dataAdded, this, [this] { onDataAdded(); });
    }
    current_ = false;
    if (isVisible()) refresh();
}

void SummaryPage::setMarkerPoints(std::optional<std::pair<int, int>> points) {
    // The same points again would only repeat the summing.
    if (points == markerPoints_) return;
    markerPoints_ = points;
    current_ = false;
    if (isVisible()) refresh();
}

DataSummary::Options SummaryPage::options() const {
    DataSummary::Options o;
    o.limits = userLimits_;
    // Read from the spin box, so the summary uses the value it shows.
    o.deltaHOverR = deltaHOverR_->value();
    o.markerPoints = markerPoints_;
    return o;
}

const DataSummary::Summary& SummaryPage::currentSummary() {
    if (!current_) refresh();
    return summary_;
}

// With no limits, the channel's entry is erased and it loses its typed limits. The refresh happens
// even while hidden.
void SummaryPage::setUserLimits(int channel, std::optional<DataSummary::Limits> limits) {
    if (limits)
        userLimits_[channel] = *limits;
    else
        userLimits_.erase(channel);
    refresh();
}

void SummaryPage::setDeltaHOverR(double kelvin) {
    // Goes through the spin box, which clamps the value to its range; a real change then saves and
    // refreshes through valueChanged.
    deltaHOverR_->setValue(kelvin);
}

void SummaryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!current_) refresh();
}

void SummaryPage::onDataAdded() {
    current_ = false;
    // A measurement adds a point every few seconds at most; summing half a
    // million points takes a few milliseconds, but not on every point of a
    // fast one.
    if (!refreshTimer_->isActive()) refreshTimer_->start();
}

void SummaryPage::refresh() {
    // This refresh covers any refresh that was waiting.
    refreshTimer_->stop();
    summary_ = data_ ? DataSummary::summarise(*data_, options()) : DataSummary::Summary();
    current_ = true;
    fillTable();
}

void SummaryPage::fillTable() {
    // setItem raises cellChanged; filling_ makes onCellChanged ignore those signals.
    filling_ = true;
    table_->clear();
    upperRow_ = lowerRow_ = -1;
    // Without a set the table has no rows and no columns.
    if (!data_) {
        table_->setRowCount(0);
        table_->setColumnCount(0);
        filling_ = false;
        return;
    }
    const Catalogue& l = catalogue();
    // The mean kinetic temperature between the markers is one of the
    // summary's rows, as its CSV and its print have it.
    const SummaryReport::Table report =
        SummaryReport::table(summary_, SummaryReport::Durations::Text);
    const std::vector<QStringList>& rows = report.rows;
    upperRow_ = report.upperLimitRow;
    lowerRow_ = report.lowerLimitRow;
    const int channels = static_cast<int>(summary_.channels.size());

    QStringList rowTitles;
    // Each row's first field is its title and goes to the vertical header.
    for (const QStringList& row : rows) rowTitles.append(row.value(0));
    table_->setColumnCount(channels);
    table_->setRowCount(static_cast<int>(rows.size()));
    // The report's column c + 1 becomes table column c, because its first column holds the row
    // titles.
    table_->setHorizontalHeaderLabels(report.columnTitles.mid(1));
    table_->setVerticalHeaderLabels(rowTitles);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& row = rows[static_cast<std::size_t>(r)];
        const bool editable = r == upperRow_ || r == lowerRow_;
        for (int c = 0; c < channels; ++c) {
            QTableWidgetItem* item = cell(row.value(c + 1), editable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (editable) {
                // The cells to type into stand out from the figures.
                item->setBackground(QColor(EDITABLE_TINT));
                item->setToolTip(l.LANG_0271());
            }
            table_->setItem(r, c, item);
        }
    }
    filling_ = false;
}

void SummaryPage::onCellChanged(int row, int column) {
    // Edits are taken only from the two limit rows, and not while the table is being filled.
    if (filling_ || (row != upperRow_ && row != lowerRow_)) return;
    if (column < 0 || column >= static_cast<int>(summary_.channels.size())) return;
    const DataSummary::Channel& channel = summary_.channels[static_cast<std::size_t>(column)];
    const QString text = table_->item(row, column)->text().trimmed();
    std::optional<double> value;
    // An emptied cell leaves value empty, which removes that side of the limit.
    if (!text.isEmpty()) {
        value = NumberFormat::parseNumber(text);
        if (!value || !std::isfinite(*value)) {
            // Not a number: the cell shows the limit it had.
            QTimer::singleShot(0, this, [this] { fillTable(); });
            return;
        }
    }
    // Starts from the channel's present limits, so an edit to the upper limit keeps the lower one.
    DataSummary::Limits limits = channel.limits;
    (row == upperRow_ ? limits.upper : limits.lower) = value;
    // Deferred: the table is rebuilt, which must not happen inside its own
    // signal for the item being edited.
    QTimer::singleShot(0, this, [this, c = channel.channel, limits] { setUserLimits(c, limits); });
}

bool SummaryPage::saveCsv() {
    if (!data_) return false;
    // Summarises again first if the data changed, so the file matches the current data.
    const DataSummary::Summary& summary = currentSummary();
    // Shift_JIS is the default; the dialog may change it through the pointer.
    DataFile::Encoding encoding = DataFile::Encoding::ShiftJis;
    const QString path = DataFile::askSaveFileName(
        DataFile::defaultFileName(*data_) + catalogue().LANG_0273(), this, &encoding);
    // An empty path means the dialog was cancelled and nothing is written.
    if (path.isEmpty()) return false;
    DataFile::SaveReport report;
    if (!DataFile::saveTextLines(path, SummaryReport::csvLines(*data_, summary), &report,
                                 encoding)) {
        Platform::messages().show(catalogue().LANG_0058() + QStringLiteral("\r\n") + path +
                                      QStringLiteral(": ") + report.error,
                                  MessageButtons::Ok, this);
        return false;
    }
    // As a data file's save tells it: once, with every character that
    // became "?" in Shift_JIS.
    if (!report.replaced.isEmpty())
        Platform::messages().show(
            catalogue().LANG_0137() + QStringLiteral("\r\n\r\n") + report.replaced,
            MessageButtons::Ok, this);
    // True even when some characters were replaced.
    return true;
}
