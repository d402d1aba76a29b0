#pragma once

#include <QAbstractListModel>
#include <memory>

class DataSet;

// The points of a data set as list entries, "i - yyyy/mm/dd hh:nn:ss" for
// point i. Entries are made when a view asks for them, so a list over half a
// million points costs nothing to fill. Row r is point r + 1.
class PointListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit PointListModel(QObject* parent = nullptr);

    // Shows the points of `data` (none for null).
    void setDataSet(std::shared_ptr<const DataSet> data);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The entry of point `point`.
    QString entryText(int point) const;

  private:
    std::shared_ptr<const DataSet> data_;
    int rows_ = 0;
};
