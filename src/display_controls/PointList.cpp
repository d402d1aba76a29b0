#include "display_controls/PointList.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "data/Series.h"
#include "screen/Twips.h"

namespace {

constexpr double NUMBER_WIDTH = 1000;
constexpr double DATE_WIDTH = 2000;
constexpr double VALUE_WIDTH = 1000;
constexpr double REMARKS_WIDTH = 2000;
// The sort mark beside the number header.
constexpr int SORT_MARK_ROOM = 12;

// The sort mark of the number header: 8 × 7 pixels, a triangle with a raised
// grey and white outline, pointing up (ascending) or down (descending).
QPixmap drawSortMark(bool up) {
    QPixmap pm(8, 7);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor light(Qt::white);
    const QColor shade(128, 128, 128);
    if (up) {
        p.setPen(light);
        p.drawLine(3, 0, 0, 6);
        p.setPen(shade);
        p.drawLine(4, 0, 7, 6);
        p.drawLine(0, 6, 7, 6);
    } else {
        p.setPen(light);
        p.drawLine(0, 0, 7, 0);
        p.drawLine(0, 0, 3, 6);
        p.setPen(shade);
        p.drawLine(7, 0, 4, 6);
    }
    return pm;
}

// Appends a cell in UTF-8. A tab or line break inside a title (a name given
// to a converted channel) would split the row, so it becomes a blank.
void appendCell(QByteArray& out, QStringView cell) {
    const qsizetype at = out.size();
    out.resize(at + cell.size());
    char* p = out.data() + at;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const char16_t u = cell[i].unicode();
        if (u >= 0x80) {
            // Rare (remarks, titles): the rest in one go.
            out.resize(at + i);
            QString rest = cell.mid(i).toString();
            rest.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
            out += rest.toUtf8();
            return;
        }
        *p++ = u == u'\t' || u == u'\r' || u == u'\n' ? ' ' : static_cast<char>(u);
    }
}

}  // namespace

// The rows over the data set. Row order is the points' time order; `order_`
// is only built when the time stamps do not already rise with the point
// numbers, so that the usual set costs nothing per row.
class DataListModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset(std::shared_ptr<DataSet> data) {
        beginResetModel();
        data_ = std::move(data);
        rows_ = 0;
        checked_ = 0;
        outOfOrder_ = false;
        descending_ = false;
        sortMarkShown_ = false;
        order_.clear();
        order_.shrink_to_fit();
        channels_.clear();
        formats_.clear();
        titles_.clear();
        if (data_) {
            const Catalogue& l = catalogue();
            timeFormat_ = l.LANG_0025();
            titles_ << l.Lang_REC_NUMBER_NAME() << l.Lang_REC_DATE_NAME();
            for (int c = 1; c <= data_->dataValueCount(); ++c) {
                const std::shared_ptr<Series> channel = data_->dataValue(c);
                channels_.push_back(channel.get());
                formats_.append(channel->digitFormat());
                titles_.append(channel->kind.title());
            }
            titles_.append(l.Lang_REMARKS_NAME());
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() || !data_ ? 0 : static_cast<int>(titles_.size());
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows_) return QVariant();
        const int column = index.column();
        if (role == Qt::TextAlignmentRole) {
            const int channelCount = static_cast<int>(channels_.size());
            const bool value = column >= 2 && column < 2 + channelCount;
            return QVariant::fromValue((value ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole) return QVariant();
        return cellText(pointAt(index.row()), column);
    }

    // The text of point `point` in column `column`, as the view shows it.
    QString cellText(int point, int column) const {
        const int channelCount = static_cast<int>(channels_.size());
        if (column == 0) return QString::number(point);
        if (column == 1)
            return DateTimeSerial::format(data_->recDate->baseValue(point).toDouble(), timeFormat_);
        if (column < 2 + channelCount) {
            const auto c = static_cast<std::size_t>(column - 2);
            return NumberFormat::format(channels_[c]->convertedValue(point).toDouble(),
                                        formats_[static_cast<qsizetype>(c)]);
        }
        return data_->reference(point);
    }

    // The titles and the rows of `ranges` (first … last row pairs, in order)
    // as tab-separated lines in UTF-8. The capacity is reserved from the
    // widest cell each column can have, so that the text is written in one
    // pass without moving; only remarks can run beyond it.
    QByteArray rowsText(const std::vector<std::pair<int, int>>& ranges) const {
        QByteArray text;
        if (!data_ || ranges.empty()) return text;
        qsizetype rows = 0;
        for (const auto& [first, last] : ranges) rows += last - first + 1;
        const int columns = static_cast<int>(titles_.size());
        const int remarks = columns - 1;
        qsizetype line = QByteArray::number(rows_).size() + timeFormat_.size() + 2;
        for (std::size_t c = 0; c < channels_.size(); ++c) {
            const QString& format = formats_[static_cast<qsizetype>(c)];
            const Series& channel = *channels_[c];
            line +=
                1 +
                std::max(
                    NumberFormat::format(channel.convertedMaxValue().toDouble(), format).size(),
                    NumberFormat::format(channel.convertedMinValue().toDouble(), format).size());
        }
        line += 1 + 2;
        QByteArray header;
        for (int column = 0; column < columns; ++column) {
            if (column > 0) header += '\t';
            appendCell(header, titles_[column]);
        }
        header += "\r\n";
        text.reserve(header.size() + rows * line);
        text += header;
        for (const auto& [first, last] : ranges) {
            for (int row = first; row <= last; ++row) {
                const int point = pointAt(row);
                for (int column = 0; column < remarks; ++column) {
                    appendCell(text, cellText(point, column));
                    text += '\t';
                }
                appendCell(text, data_->reference(point));
                text += "\r\n";
            }
        }
        return text;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size())
            return QVariant();
        if (role == Qt::DisplayRole) return titles_[section];
        if (role == Qt::DecorationRole && section == 0 && sortMarkShown_)
            return descending_ ? sortDown_ : sortUp_;
        return QVariant();
    }

    int rows() const { return rows_; }
    // Points whose time order has been checked by the fill.
    int checked() const { return checked_; }

    // The fill's work before its points are listed: whether their time
    // stamps rise with the point numbers.
    void check(int upTo) {
        if (!data_) return;
        upTo = std::min(upTo, data_->size());
        const Series& times = *data_->recDate;
        for (int p = checked_ + 1; p <= upTo && !outOfOrder_; ++p) {
            const double time = times.storedNumber(p);
            if (p > 1 && !follows(time, lastTime_))
                outOfOrder_ = true;
            else
                lastTime_ = time;
        }
        checked_ = std::max(checked_, upTo);
    }

    // Lists the checked points at once, in time order. The list is empty
    // before, so the view takes them as a new set of rows.
    void listChecked() {
        if (!data_ || checked_ <= rows_) return;
        if (outOfOrder_) sortAll();
        beginResetModel();
        rows_ = checked_;
        endResetModel();
    }
    bool descending() const { return descending_; }

    int pointAt(int row) const {
        if (row < 0 || row >= rows_) return 0;
        const int ascending = descending_ ? rows_ - 1 - row : row;
        return order_.empty() ? ascending + 1 : order_[static_cast<std::size_t>(ascending)];
    }

    void showSortMark() {
        sortMarkShown_ = true;
        emit headerDataChanged(Qt::Horizontal, 0, 0);
    }

    // Rows for the points up to `target` (at most the set's size). Points in
    // time order are appended after the last row; the first point found out
    // of order sorts them: all of the set's points at once while many are
    // still to come (a fill), else each where its time belongs.
    void appendUpTo(int target) {
        if (!data_) return;
        target = std::min(target, data_->size());
        while (rows_ < target) {
            if (!order_.empty() && rows_ < static_cast<int>(order_.size())) {
                // Points sorted already.
                insertRows(rows_, std::min(target, static_cast<int>(order_.size())));
                continue;
            }
            if (order_.empty()) {
                int end = rows_;
                double last = rows_ > 0 ? lastTime_ : -std::numeric_limits<double>::infinity();
                while (end < target) {
                    const double time = data_->recDate->storedNumber(end + 1);
                    if (!follows(time, last)) break;
                    last = time;
                    ++end;
                }
                if (end > rows_) {
                    lastTime_ = last;
                    insertRows(rows_, end);
                    continue;
                }
                if (data_->size() - rows_ > 1) {
                    sortAll();
                    continue;
                }
                order_.resize(static_cast<std::size_t>(rows_));
                std::iota(order_.begin(), order_.end(), 1);
            }
            // A point earlier than the last row goes where its time belongs,
            // after the rows of the same time.
            const int point = static_cast<int>(order_.size()) + 1;
            const std::int64_t key = keyAt(point);
            const auto at =
                std::upper_bound(order_.begin(), order_.end(), key,
                                 [this](std::int64_t k, int p) { return k < keyAt(p); });
            const int position = static_cast<int>(at - order_.begin());
            const int row = descending_ ? rows_ - position : position;
            beginInsertRows(QModelIndex(), row, row);
            order_.insert(at, point);
            ++rows_;
            endInsertRows();
        }
    }

    void reverse() {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& i : before) after.append(index(rows_ - 1 - i.row(), i.column()));
        descending_ = !descending_;
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        emit headerDataChanged(Qt::Horizontal, 0, 0);
    }

  private:
    // The order of the time texts: the time to the second. Time stamps are
    // read as stored: they are not rounded.
    static std::int64_t keyOf(double serial) { return std::llround(serial * 86400.0); }
    std::int64_t keyAt(int point) const { return keyOf(data_->recDate->storedNumber(point)); }
    // Whether a time stands at or after `last` in that order.
    static bool follows(double time, double last) {
        return time >= last || keyOf(time) >= keyOf(last);
    }

    // Every point of the set in time order, points of the same time in their
    // own order; the rows listed so far show the first of them.
    void sortAll() {
        const int n = data_->size();
        std::vector<std::int64_t> keys(static_cast<std::size_t>(n) + 1);
        for (int p = 1; p <= n; ++p) keys[static_cast<std::size_t>(p)] = keyAt(p);
        const bool listed = rows_ > 0;
        if (listed) beginResetModel();
        order_.resize(static_cast<std::size_t>(n));
        std::iota(order_.begin(), order_.end(), 1);
        std::stable_sort(order_.begin(), order_.end(), [&keys](int a, int b) {
            return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
        });
        if (listed) endResetModel();
    }

    // Rows first … end − 1 in time order, after the last row listed (at the top
    // when reversed).
    void insertRows(int first, int end) {
        const int count = end - first;
        if (descending_)
            beginInsertRows(QModelIndex(), 0, count - 1);
        else
            beginInsertRows(QModelIndex(), first, end - 1);
        rows_ = end;
        endInsertRows();
    }

    // Drawn once: a header asks for its picture at every paint.
    const QPixmap sortUp_ = drawSortMark(true);
    const QPixmap sortDown_ = drawSortMark(false);
    std::shared_ptr<DataSet> data_;
    std::vector<const Series*> channels_;
    QStringList formats_;
    QStringList titles_;
    QString timeFormat_;
    std::vector<int> order_;
    double lastTime_ = 0;
    int rows_ = 0;
    int checked_ = 0;
    bool outOfOrder_ = false;
    bool descending_ = false;
    bool sortMarkShown_ = false;
};

PointList::PointList(QWidget* parent)
    : QWidget(parent),
      view_(new QTableView(this)),
      model_(new DataListModel(this)),
      copyAction_(new QAction(catalogue().LANG_0186(), this)),
      selectAllAction_(new QAction(catalogue().LANG_0187(), this)) {
    setObjectName(QStringLiteral("Control_DataList"));
    view_->setObjectName(QStringLiteral("DataListView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setShowGrid(true);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    view_->setSortingEnabled(false);
    // Every row has the height of one line of text.
    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    QHeaderView* columns = view_->horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setStretchLastSection(false);
    connect(columns, &QHeaderView::sectionClicked, this, &PointList::dataListViewColumnClick);
    // A new set of rows lays the columns out anew.
    connect(model_, &QAbstractItemModel::modelReset, this, &PointList::setColumnWidths);
    // The selection stays visible when the list loses the focus.
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    view_->setPalette(palette);

    // The keys are taken by the list itself (eventFilter) before any window's
    // shortcut; the actions carry them only to show them in the menu.
    copyAction_->setShortcut(QKeySequence::Copy);
    selectAllAction_->setShortcut(QKeySequence::SelectAll);
    for (QAction* action : {copyAction_, selectAllAction_})
        action->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction_, &QAction::triggered, this, &PointList::copySelection);
    connect(selectAllAction_, &QAction::triggered, this, &PointList::selectAllRows);
    view_->installEventFilter(this);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &PointList::showContextMenu);
}

PointList::~PointList() = default;

void PointList::setColumnWidths() {
    if (!data_) return;
    // The widths were chosen for narrower fonts than a Linux desktop's: a
    // column is widened where its header or a full time stamp would be cut.
    const QFontMetrics cells(view_->font());
    const QFontMetrics headers(view_->horizontalHeader()->font());
    const int padding = 2 * view_->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    const auto width = [&](int column, double twips, const QString& sample = QString()) {
        const QString header =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const int needed = std::max(headers.horizontalAdvance(header) + padding + SORT_MARK_ROOM,
                                    cells.horizontalAdvance(sample) + padding);
        view_->setColumnWidth(column, std::max(Twips::toPixelsX(twips), needed));
    };
    const int channels = data_->dataValueCount();
    width(0, NUMBER_WIDTH);
    width(1, DATE_WIDTH, QStringLiteral("0000/00/00 00:00:00"));
    for (int c = 1; c <= channels; ++c) width(1 + c, VALUE_WIDTH);
    width(2 + channels, REMARKS_WIDTH);
}

QAbstractItemModel* PointList::model() const {
    return model_;
}
int PointList::rowCount() const {
    return model_->rows();
}
bool PointList::descending() const {
    return model_->descending();
}
int PointList::pointAt(int row) const {
    return model_->pointAt(row);
}

double PointList::progressRatio(int rows, int points) {
    if (points <= 0) return 100;
    return std::min(100.0, 100.0 * rows / points);
}

double PointList::dataSettingProgressRatio() const {
    if (!data_) return 0;
    return progressRatio(std::max(model_->rows(), model_->checked()), data_->size());
}

void PointList::setData(std::shared_ptr<DataSet> data) {
    const int generation = ++generation_;
    if (data_) disconnect(data_.get(), nullptr, this, nullptr);
    data_ = std::move(data);
    filling_ = false;
    model_->reset(data_);
    if (!data_) return;
    connect(data_.get(), &DataSet::dataAdded, this, &PointList::allDataDataAdded);

    // The fill checks the points' time order FILL_STEP points at a time and
    // lets the user interface run in between (the progress window reads how
    // far it got); then the view takes all rows at once.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const QPointer<PointList> self(this);
    filling_ = true;
    while (model_->checked() < data_->size()) {
        model_->check((model_->checked() / FILL_STEP + 1) * FILL_STEP);
        if (model_->checked() % FILL_STEP != 0) continue;
        QCoreApplication::processEvents();
        // The window may have closed, or given the list another set, meanwhile.
        if (!self || generation_ != generation) {
            QGuiApplication::restoreOverrideCursor();
            return;
        }
    }
    filling_ = false;
    model_->listChecked();
    model_->showSortMark();
    QGuiApplication::restoreOverrideCursor();
}

void PointList::allDataDataAdded() {
    // During the fill, the fill takes the new points too.
    if (data_ && !filling_) model_->appendUpTo(data_->size());
}

void PointList::dataListViewColumnClick(int column) {
    if (column != 0 || !data_) return;
    // The selection model would keep a reversed range row by row: it is
    // mirrored here as ranges instead.
    const std::vector<std::pair<int, int>> selected = selectedRowRanges();
    QItemSelectionModel* selection = view_->selectionModel();
    const QModelIndex current = selection->currentIndex();
    selection->clearSelection();
    model_->reverse();
    const int last = model_->rows() - 1;
    const int lastColumn = model_->columnCount() - 1;
    QItemSelection mirrored;
    for (const auto& [first, end] : selected)
        mirrored.select(model_->index(last - end, 0), model_->index(last - first, lastColumn));
    selection->select(mirrored, QItemSelectionModel::Select);
    // The current row moved with its point; it is set without selecting.
    if (current.isValid())
        selection->setCurrentIndex(model_->index(last - current.row(), current.column()),
                                   QItemSelectionModel::NoUpdate);
}

std::vector<std::pair<int, int>> PointList::selectedRowRanges() const {
    std::vector<std::pair<int, int>> ranges;
    const QItemSelection selection = view_->selectionModel()->selection();
    ranges.reserve(static_cast<std::size_t>(selection.size()));
    for (const QItemSelectionRange& range : selection)
        if (range.isValid()) ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    // Ranges a Ctrl+click or Shift+click laid over others become one.
    std::vector<std::pair<int, int>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

QByteArray PointList::selectionText() const {
    return model_->rowsText(selectedRowRanges());
}

void PointList::copySelection() {
    QByteArray text = selectionText();
    if (text.isEmpty()) return;
    // Plain text, already UTF-8: the clipboard hands these bytes to whoever
    // pastes, without a copy in UTF-16 beside them.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain"), text);
    text.clear();
    QGuiApplication::clipboard()->setMimeData(mime);
}

void PointList::selectAllRows() {
    // One range over all rows, however many.
    view_->selectAll();
}

bool PointList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* action = key->matches(QKeySequence::Copy)        ? copyAction_
                          : key->matches(QKeySequence::SelectAll) ? selectAllAction_
                                                                  : nullptr;
        if (action) {
            // Claimed as the list's own key, so that no shortcut of the
            // window takes it.
            event->accept();
            if (event->type() == QEvent::KeyPress) action->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PointList::showContextMenu(const QPoint& at) {
    if (!data_) return;
    copyAction_->setEnabled(view_->selectionModel()->hasSelection());
    selectAllAction_->setEnabled(model_->rows() > 0);
    QMenu menu(this);
    menu.addAction(copyAction_);
    menu.addSeparator();
    menu.addAction(selectAllAction_);
    menu.exec(view_->viewport()->mapToGlobal(at));
    copyAction_->setEnabled(true);
    selectAllAction_->setEnabled(true);
}
