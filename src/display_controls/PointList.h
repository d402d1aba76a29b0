#pragma once

#include <QWidget>
#include <memory>

class DataSet;
class DataListModel;
class QAbstractItemModel;
class QTableView;

// The list page of a data window: one row per point with its number, time,
// the value of every channel and the point's alarm remarks, in time order or
// reversed. The rows are a view over the data set: a cell is formatted only
// when it is shown, and nothing is held per row.
class PointList : public QWidget {
    Q_OBJECT
  public:
    // The fill lets the user interface run after every this many rows.
    static constexpr int FILL_STEP = 1000;

    explicit PointList(QWidget* parent = nullptr);
    ~PointList() override;

    // Attaches the data set and lists its points, letting the user interface
    // run every FILL_STEP points. Points the set gains later are appended as
    // they come (DataSet::dataAdded).
    void setData(std::shared_ptr<DataSet> data);

    // How far the list has been filled: 0 without a data set, else
    // 100 × rows / points, at most 100 (100 for a set without points). Rows
    // count from the moment the fill has taken their points.
    double dataSettingProgressRatio() const;
    static double progressRatio(int rows, int points);

    // Appends the rows of the points beyond the listed ones.
    void allDataDataAdded();
    // A click on a column header: the number header reverses the order; the
    // others do nothing.
    void dataListViewColumnClick(int column);

    QTableView* dataListView() const { return view_; }
    QAbstractItemModel* model() const;
    // Rows listed so far.
    int rowCount() const;
    bool descending() const;
    // The point shown in row `row` (from 0); 0 outside the rows.
    int pointAt(int row) const;

  private:
    void setColumnWidths();

    QTableView* view_;
    DataListModel* model_;
    std::shared_ptr<DataSet> data_;
    // Counts setData calls, so that a fill stops when a newer one began while
    // it let the user interface run.
    int generation_ = 0;
    bool filling_ = false;
};
