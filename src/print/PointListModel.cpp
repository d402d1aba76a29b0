/*
 * List model of a data set's points, with each entry's text built only when a view asks for it.
 * The row count is read once in setDataSet, inside a model reset so that attached views drop their
 * old rows.
 */
#include "print/PointListModel.h"

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"

PointListModel::PointListModel(QObject* parent) : QAbstractListModel(parent) {}

void PointListModel::setDataSet(std::shared_ptr<const DataSet> data) {
    beginResetModel();
    data_ = std::move(data);
    // A null data set gives zero rows, so data() and entryText() return nothing.
    rows_ = data_ ? data_->size() : 0;
    endResetModel();
}

int PointListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant PointListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return QVariant();
    // EditRole is answered as well, so a combo box gets the same text for its current item.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    return entryText(index.row() + 1);
}

QString PointListModel::entryText(int point) const {
    // Points run from 1 to the row count; anything outside that range gives an empty string.
    if (!data_ || point < 1 || point > rows_) return QString();
    return QString::number(point) + QStringLiteral(" - ") +
           DateTimeSerial::format(data_->recDate->baseValue(point).toDouble(),
                                  catalogue().LANG_0025());
}
