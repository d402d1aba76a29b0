#pragma once

#include <QByteArray>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class DataSet;
class DataListModel;
class QAbstractItemModel;
class QAction;
class QTableView;

// The list page of a data window: one row per point with its number, time,
// the value of every channel and the point's alarm remarks, in time order or
// reversed. The rows are a view over the data set: a cell is formatted only
// when it is shown, and nothing is held per row.
//
// Any rows can be selected (click, Shift and Ctrl with the mouse or the
// arrows, Ctrl+A) and copied (Ctrl+C or the context menu) as tab-separated
// text under the column titles, which spreadsheets paste as cells. The
// selection is kept as ranges, so all 500,000 rows cost no more than one.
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

    // The selected rows as first … last row pairs, in the order listed,
    // neither overlapping nor touching.
    std::vector<std::pair<int, int>> selectedRowRanges() const;
    // The column titles and the selected rows, cells as shown, separated by
    // tabs, every line ended by CR LF (what spreadsheets write themselves), in
    // UTF-8; empty when no row is selected.
    QByteArray selectionText() const;
    // Puts selectionText() on the clipboard as plain text; nothing without a
    // selection.
    void copySelection();
    void selectAllRows();

    // The context menu's commands (Ctrl+C and Ctrl+A reach them too).
    QAction* copyAction() const { return copyAction_; }
    QAction* selectAllAction() const { return selectAllAction_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setColumnWidths();
    void showContextMenu(const QPoint& at);

    QTableView* view_;
    DataListModel* model_;
    QAction* copyAction_;
    QAction* selectAllAction_;
    std::shared_ptr<DataSet> data_;
    // Counts setData calls, so that a fill stops when a newer one began while
    // it let the user interface run.
    int generation_ = 0;
    bool filling_ = false;
};
