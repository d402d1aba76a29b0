#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "data/DataSummary.h"

class DataSet;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// The summary page of a data window: a table of what each channel's points
// come to (extent, extremes, mean and spread, the time beyond its limits and
// the longest excursion, the mean kinetic temperature), with the limits typed
// into the table itself and ΔH/R beside it. A set that grows is summed up
// again now and then while the page is in view, never per point.
class SummaryPage : public QWidget {
    Q_OBJECT
  public:
    // How long a growing set waits before it is summed up again.
    static constexpr int REFRESH_MS = 500;

    explicit SummaryPage(QWidget* parent = nullptr);
    ~SummaryPage() override;

    void setData(std::shared_ptr<DataSet> data);
    // The points between the graph's markers, for the mean kinetic
    // temperature between them; nothing while both are not placed.
    void setMarkerPoints(std::optional<std::pair<int, int>> points);

    // What the table was made from: the user's limits and ΔH/R.
    DataSummary::Options options() const;
    const DataSummary::Summary& summary() const { return summary_; }
    // The same, summed up first where the data changed since (a page that
    // was never shown, a set that grew).
    const DataSummary::Summary& currentSummary();
    // A channel's limits as the user typed them; the logger's again with
    // nothing.
    void setUserLimits(int channel, std::optional<DataSummary::Limits> limits);
    void setDeltaHOverR(double kelvin);

    // Sums the data up again and fills the table.
    void refresh();
    // Asks for the CSV file name and writes the summary there; false when
    // nothing was written.
    bool saveCsv();

    QTableWidget* table() const { return table_; }
    QDoubleSpinBox* deltaHOverRField() const { return deltaHOverR_; }
    QPushButton* saveCommand() const { return save_; }
    QPushButton* loggerLimitsCommand() const { return loggerLimits_; }
    // The table's rows the user types the limits into; −1 while there is none.
    int upperLimitRow() const { return upperRow_; }
    int lowerLimitRow() const { return lowerRow_; }

    // The ΔH/R setting, kept for every data set.
    static double storedDeltaHOverR();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fillTable();
    void onCellChanged(int row, int column);
    void onDataAdded();

    std::shared_ptr<DataSet> data_;
    QMetaObject::Connection dataAdded_;
    std::map<int, DataSummary::Limits> userLimits_;
    std::optional<std::pair<int, int>> markerPoints_;
    DataSummary::Summary summary_;
    // Summed up since the data last changed.
    bool current_ = false;
    bool filling_ = false;
    int upperRow_ = -1;
    int lowerRow_ = -1;

    QLabel* hint_;
    QLabel* deltaHOverRLabel_;
    QDoubleSpinBox* deltaHOverR_;
    QPushButton* loggerLimits_;
    QPushButton* save_;
    QTableWidget* table_;
    QTimer* refreshTimer_;
};
