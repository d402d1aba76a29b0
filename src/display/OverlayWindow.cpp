/*
 * Lays the open data sets over one another for one chosen quantity (unit) on a shared time axis,
 * aligned either by clock time or by time elapsed since each set's start. Sets arrive and leave
 * through OpenDataSets signals and go into layout_; fillQuantities and fillLines then rebuild the
 * side controls from it, and fitAndDraw or redraw renders the picture with drawOverlayPicture.
 * Every change to the axes goes through changeRanges, which records the ranges before and after in
 * history_ for zoom back and forward. On the picture, a drag frames a zoom, Ctrl-click places
 * markers and hovering shows a read-out. The filling_ flag mutes the controls' signal handlers
 * while the code itself refills or re-ticks them.
 */
#include "display/OverlayWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "display/AutoRepeat.h"
#include "display/GraphExport.h"
#include "display/GraphMarkerPanel.h"
#include "display/OpenDataSets.h"
#include "graph_axis/GraphInteraction.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "print/PrintDialog.h"

// ---- OverlayPictureBox --------------------------------------------------------

void OverlayPictureBox::setReadings(std::vector<Reading> readings) {
    // Replaces the readings wholesale and schedules a repaint; an empty vector removes them from
    // the picture.
    readings_ = std::move(readings);
    update();
}

// Paints the base picture first and then the readings on top of it. The readings hang under the
// read-out's time, so without read-out text they have no anchor and nothing extra is drawn.
void OverlayPictureBox::paintEvent(QPaintEvent* event) {
    GraphPictureBox::paintEvent(event);
    if (readings_.empty() || marks().readOut.isEmpty()) return;
    QPainter p(this);
    const QFontMetricsF fm(marks().font, this);
    p.setFont(marks().font);
    // Under the time, right-aligned with it, one line a drawn line, on the
    // background so that the lines behind do not cross the figures.
    double y = marks().readOutAt.y() + fm.height();
    // The widest text sets the width of one background strip that covers every reading line.
    double widest = 0;
    for (const Reading& r : readings_) widest = std::max(widest, fm.horizontalAdvance(r.text));
    // The strip's right edge is readOutAt.x, and it reaches 2 px beyond the widest text on the
    // left. Its height is one font height per reading: for example, 3 readings at 12 px give 36
    // px.
    p.fillRect(QRectF(marks().readOutAt.x() - widest - 2, y, widest + 2,
                      fm.height() * static_cast<double>(readings_.size())),
               QColor(GraphPicturePalette::BACKGROUND));
    for (const Reading& r : readings_) {
        p.setPen(QColor(r.colour));
        // Each text is right-aligned on its own: x is readOutAt.x minus that text's advance, and
        // the baseline sits one ascent below the line's top.
        p.drawText(QPointF(marks().readOutAt.x() - fm.horizontalAdvance(r.text), y + fm.ascent()),
                   r.text);
        y += fm.height();
        // A 5 px pen with a round cap draws a round spot at the reading's point. The dot is set
        // only when the value lies within the shown ranges.
        if (r.dot) {
            p.setPen(QPen(QColor(r.colour), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawPoint(*r.dot);
        }
    }
}

// ---- OverlayLegendBox ---------------------------------------------------------

OverlayLegendBox::OverlayLegendBox(const OverlayLayout& layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {}

// The legend comes from the same paintOverlayLegend routine the exported image uses, reading
// layout_ by reference, so a call to update() is enough after the layout changes.
void OverlayLegendBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintOverlayLegend(p, rect(), font(), layout_, false);
}

// ---- OverlayWindow ------------------------------------------------------------

namespace {

// Fixed width of the side column that holds the quantity, alignment and line controls.
constexpr int LIST_WIDTH = 300;

// Size of a line's icon; the list also uses it as its icon size, so the swatches are not scaled.
constexpr QSize SWATCH_SIZE(32, 10);

// A line's style on black, as the picture draws it; black for a line that
// is not drawn and has none.
QIcon swatch(int style) {
    // A negative style means a line with no drawn style, which is left as plain black.
    QPixmap pm(SWATCH_SIZE);
    pm.fill(Qt::black);
    if (style >= 0) {
        QPainter p(&pm);
        p.setPen(OverlayPalette::pen(style, false));
        // Rows 4 to 6 give a 3 px band from x = 1 to x = 30 in the 32 px swatch.
        for (int y = 4; y <= 6; ++y) p.drawLine(1, y, SWATCH_SIZE.width() - 2, y);
    }
    return QIcon(pm);
}

}  // namespace

// The value axis is added before buildControls and before any set is added, because every drawing
// path reads valueAxis() from values_.
OverlayWindow::OverlayWindow(QWidget* parent)
    : QWidget(parent),
      date_(std::make_unique<TimeAxis>()),
      values_(std::make_unique<ValueAxes>()),
      repeat_(std::make_unique<AutoRepeat>()) {
    setObjectName(QStringLiteral("OverlayForm"));
    // The window is destroyed when closed, and the destructor then drops its connections to the
    // sets.
    setAttribute(Qt::WA_DeleteOnClose);
    values_->addAndSet(nullptr);
    buildControls();
    OpenDataSets& open = OpenDataSets::instance();
    // Sets that are already open are added first, and later ones arrive through setOpened.
    for (const std::shared_ptr<DataSet>& data : open.sets()) addSet(data);
    connect(&open, &OpenDataSets::setOpened, this,
            [this](const std::shared_ptr<DataSet>& data) { addSet(data); });
    connect(&open, &OpenDataSets::setClosed, this,
            [this](const DataSet* data) { removeSet(data); });
    // Converted values, and perhaps a unit of the user's: the set is laid
    // over the others again, from its new values.
    connect(&open, &OpenDataSets::setChanged, this, [this](const std::shared_ptr<DataSet>& data) {
        // Only sets already in the layout are redone. Removing and re-adding one also replaces its
        // dataAdded connection and refills the controls from the new values.
        if (layout_.indexOf(data.get()) < 0) return;
        removeSet(data.get());
        addSet(data);
    });
    // The title is set after the sets are added, so it already names the quantity chosen for them.
    setWindowTitle(caption());
}

// Drops each dataAdded connection made by addSet, so the sets it watched no longer call into this
// window.
OverlayWindow::~OverlayWindow() {
    for (auto& [data, connection] : added_) QObject::disconnect(connection);
}

// Builds the side column (quantity combo, alignment radios, list of lines) and the graph column
// (picture, legend, marker panel, button bar), then wires each control to its handler. Every
// handler that a programmatic refill could trigger checks filling_.
void OverlayWindow::buildControls() {
    const Catalogue& l = catalogue();
    auto* side = new QVBoxLayout;
    auto* quantityLabel = new QLabel(l.LANG_0247(), this);
    quantity_ = new QComboBox(this);
    quantity_->setObjectName(QStringLiteral("OverlayQuantity"));
    side->addWidget(quantityLabel);
    side->addWidget(quantity_);
    auto* align = new QGroupBox(l.LANG_0248(), this);
    auto* alignLayout = new QVBoxLayout(align);
    clock_ = new QRadioButton(l.LANG_0249(), align);
    clock_->setObjectName(QStringLiteral("OverlayByClock"));
    start_ = new QRadioButton(l.LANG_0250(), align);
    start_->setObjectName(QStringLiteral("OverlayByStart"));
    clock_->setChecked(true);
    alignLayout->addWidget(clock_);
    alignLayout->addWidget(start_);
    side->addWidget(align);
    side->addWidget(new QLabel(l.LANG_0251(), this));
    lines_ = new QListWidget(this);
    lines_->setObjectName(QStringLiteral("OverlayLines"));
    lines_->setIconSize(SWATCH_SIZE);
    // A stretch factor of 1 gives the list all spare height in the side column.
    side->addWidget(lines_, 1);

    picture_ = new OverlayPictureBox(this);
    picture_->setObjectName(QStringLiteral("OverlayPicture"));
    picture_->setMinimumSize(200, 150);
    // Filtering the picture's events lets eventFilter redraw at the new size on every resize.
    picture_->installEventFilter(this);
    legend_ = new OverlayLegendBox(layout_, this);
    markerPanel_ = new GraphMarkerPanel(this);
    // The panel stays hidden until a marker is set; markersChanged shows or hides it.
    markerPanel_->hide();
    // Aligned by start, the markers stand at elapsed times, as the axis
    // labels them.
    markerPanel_->setTimeText([this](double t) {
        // timeLabels gives one or two parts. They are joined with a space, or the first part is
        // used alone when the second is empty.
        const auto [first, second] = layout_.timeLabels(t);
        return second.isEmpty() ? first : first + u' ' + second;
    });

    // The bar: the same buttons as a data window's graph, values and time.
    auto* bar = new QHBoxLayout;
    // Each tool button is entered in repeating_ with its Operation and filtered by this window.
    // Presses are therefore handled in eventFilter through repeat_, not through a clicked signal.
    // NoFocus keeps keyboard focus, and with it the shortcuts, where it was.
    auto button = [this, bar](const char* name, const QString& text, Operation operation,
                              const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        repeating_[b] = operation;
        bar->addWidget(b);
        return b;
    };
    button("G_ZOOM_IN_Command", QStringLiteral("+"), Operation::ValZoomIn, l.LANG_0149());
    button("G_ZOOM_OUT_Command", QStringLiteral("-"), Operation::ValZoomOut, l.LANG_0150());
    button("G_UP_Command", QStringLiteral("▲"), Operation::Up, l.LANG_0151());
    button("G_DOWN_Command", QStringLiteral("▼"), Operation::Down, l.LANG_0152());
    // The gap separates the value buttons from the time buttons.
    bar->addSpacing(12);
    button("G_Date_Zoom_In_Command", QStringLiteral("+"), Operation::DateZoomIn, l.LANG_0144());
    button("G_Date_Zoom_Out_Command", QStringLiteral("-"), Operation::DateZoomOut, l.LANG_0145());
    button("G_Left_Command", QStringLiteral("◀"), Operation::Left, l.LANG_0146());
    button("G_Right_Command", QStringLiteral("▶"), Operation::Right, l.LANG_0147());
    // Just is an ordinary push button: one click refits the axes once, with no auto-repeat.
    just_ = new QPushButton(this);
    just_->setObjectName(QStringLiteral("G_Just_Command"));
    just_->setText(l.LANG_0102());
    just_->setToolTip(l.LANG_0153());
    just_->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(just_);
    bar->addStretch(1);
    export_ = new QToolButton(this);
    export_->setObjectName(QStringLiteral("GraphExportCommand"));
    // InstantPopup opens the export menu on press, with no separate default action.
    export_->setPopupMode(QToolButton::InstantPopup);
    export_->setText(l.LANG_0196());
    export_->setToolTip(l.LANG_0208());
    auto* exportMenu = new QMenu(export_);
    // The same export actions also appear in the picture's context menu through addExportActions.
    addExportActions(*exportMenu);
    export_->setMenu(exportMenu);
    bar->addWidget(export_);
    print_ = new QPushButton(l.LANG_0071(), this);
    print_->setObjectName(QStringLiteral("GraphPrintOutCommand"));
    bar->addWidget(print_);

    auto* graph = new QVBoxLayout;
    graph->addWidget(picture_, 1);
    graph->addWidget(legend_);
    graph->addWidget(markerPanel_);
    graph->addLayout(bar);
    auto* all = new QHBoxLayout(this);
    auto* sideBox = new QWidget(this);
    sideBox->setLayout(side);
    sideBox->setFixedWidth(LIST_WIDTH);
    all->addWidget(sideBox);
    all->addLayout(graph, 1);

    connect(just_, &QPushButton::clicked, this, [this] { runOperation(Operation::Just); });
    connect(print_, &QPushButton::clicked, this, &OverlayWindow::onPrintClicked);
    // The index becomes -1 when the combo is cleared or the unit is not found; those indexes and
    // refills are ignored.
    connect(quantity_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_ && index >= 0) setQuantity(quantity_->itemData(index).toString());
    });
    // toggled fires on clock_ both when it gets checked and when it gets unchecked, so this one
    // connection covers both radio buttons.
    connect(clock_, &QRadioButton::toggled, this, [this](bool on) {
        if (!filling_) setAlignment(on ? OverlayAlignment::Clock : OverlayAlignment::Start);
    });
    // itemChanged also fires when setLineTicked changes icons or check states, hence the filling_
    // guard.
    connect(lines_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) setLineTicked(lines_->row(item), item->checkState() == Qt::Checked);
    });

    connect(picture_, &GraphPictureBox::mouseDown, this, &OverlayWindow::onMousePressed);
    connect(picture_, &GraphPictureBox::mouseMove, this, &OverlayWindow::onMouseMoved);
    connect(picture_, &GraphPictureBox::mouseUp, this, &OverlayWindow::onMouseReleased);
    // During a drag the frame must stay when the pointer leaves the picture, so marks and readings
    // are cleared only otherwise.
    connect(picture_, &GraphPictureBox::mouseLeft, this, [this] {
        if (!drag_.active) {
            picture_->clearMarks();
            picture_->setReadings({});
        }
    });
    connect(picture_, &GraphPictureBox::wheelTurned, this, &OverlayWindow::onWheel);
    connect(picture_, &GraphPictureBox::menuRequested, this, &OverlayWindow::showMenu);

    zoomBackAction_ = new QAction(l.LANG_0216(), this);
    zoomBackAction_->setObjectName(QStringLiteral("zoomBackAction"));
    zoomBackAction_->setShortcuts(
        {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::ALT | Qt::Key_Left)});
    zoomForwardAction_ = new QAction(l.LANG_0217(), this);
    zoomForwardAction_->setObjectName(QStringLiteral("zoomForwardAction"));
    zoomForwardAction_->setShortcuts(
        {QKeySequence(Qt::SHIFT | Qt::Key_Backspace), QKeySequence(Qt::ALT | Qt::Key_Right)});
    for (QAction* a : {zoomBackAction_, zoomForwardAction_}) {
        // The shortcuts act only while focus is inside this window. Both actions start disabled,
        // and changeRanges and stepHistory enable them from history_.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setEnabled(false);
        addAction(a);
    }
    connect(zoomBackAction_, &QAction::triggered, this, [this] { zoomBack(); });
    connect(zoomForwardAction_, &QAction::triggered, this, [this] { zoomForward(); });
}

// Returns the bare title while no unit is chosen, and otherwise the title followed by " - " and
// the quantity's title.
QString OverlayWindow::caption() const {
    const QString unit = layout_.unit();
    if (unit.isEmpty()) return catalogue().LANG_0245();
    return catalogue().LANG_0245() + QStringLiteral(" - ") + layout_.quantityTitle(unit);
}

TimeAxis& OverlayWindow::timeAxis() const {
    return *date_;
}

ValueAxis& OverlayWindow::valueAxis() const {
    // Always item 1 of values_, the axis added in the constructor.
    return *values_->items(1);
}

// ---- the sets -----------------------------------------------------------------

void OverlayWindow::addSet(const std::shared_ptr<DataSet>& data) {
    // A null set, or one the layout already holds, is ignored. This keeps one connection and one
    // layout entry per set.
    if (!data || layout_.indexOf(data.get()) >= 0) return;
    layout_.addSet(data);
    const DataSet* key = data.get();
    // The raw pointer is the key for added_ and is captured by the lambda, so removeSet and the
    // destructor can find and drop the connection.
    added_[key] = connect(data.get(), &DataSet::dataAdded, this, [this, key] { setAdded(key); });
    fillQuantities();
    // The first set with values picks the first quantity. setQuantity then refills the lines and
    // fits and draws by itself, hence the early return.
    if (layout_.unit().isEmpty() && !layout_.quantities().isEmpty()) {
        setQuantity(layout_.quantities().front());
        return;
    }
    fillLines();
    drawFitted();
}

// history_ holding a step back means the user has changed the ranges, so they are kept and only
// the picture is redrawn.
void OverlayWindow::drawFitted() {
    // Ranges the user has not changed follow the sets; changed ones stay.
    if (history_.canGoBack())
        redraw();
    else
        fitAndDraw();
}

// The dataAdded connection is dropped even when the layout does not hold the set; the rest runs
// only if the layout actually removed it.
void OverlayWindow::removeSet(const DataSet* data) {
    const auto at = added_.find(data);
    if (at != added_.end()) {
        QObject::disconnect(at->second);
        added_.erase(at);
    }
    if (!layout_.removeSet(data)) return;
    fillQuantities();
    // When the current unit has gone with the set, the first remaining quantity is chosen.
    // value(0) yields an empty unit when none remain.
    if (!layout_.quantities().contains(layout_.unit())) {
        setQuantity(layout_.quantities().value(0));
        return;
    }
    fillLines();
    drawFitted();
    // The marker panel is re-read because the removed set's lines are gone.
    markersChanged();
}

// Adds the set, then switches to a unit of it unless one of its values already has the current
// unit. Value columns run from 1 to dataValueCount, and a missing column counts as an empty unit.
// For example, with units °C and % and the current unit %, the loop meets % and returns. With the
// current unit bar, it ends with unit = °C and switches to that.
void OverlayWindow::showSet(const std::shared_ptr<DataSet>& data) {
    addSet(data);
    if (!data) return;
    QString unit;
    for (int c = 1; c <= data->dataValueCount(); ++c) {
        const QString u = data->dataValue(c) ? data->dataValue(c)->kind.unit() : QString();
        if (u == layout_.unit()) return;
        if (unit.isEmpty()) unit = u;
    }
    if (!unit.isEmpty()) setQuantity(unit);
}

// Takes in the set's new data and redraws without refitting, so the user's ranges stay. The lines
// are refilled only when the set had no copies before, since its first data may bring new lines.
void OverlayWindow::setAdded(const DataSet* data) {
    const int index = layout_.indexOf(data);
    if (index < 0) return;
    const bool wasEmpty = layout_.set(index).copies().size() == 0;
    layout_.set(index).extractAdded();
    if (wasEmpty) fillLines();
    redraw();
    // The marker readings are re-read only when a marker exists, because new data may change them.
    if (markerA_ || markerB_) markersChanged();
}

void OverlayWindow::fillQuantities() {
    filling_ = true;
    quantity_->clear();
    for (const QString& unit : layout_.quantities())
        quantity_->addItem(layout_.quantityTitle(unit), unit);
    // findData gives -1 when the current unit is not listed, which leaves no entry selected.
    quantity_->setCurrentIndex(quantity_->findData(layout_.unit()));
    filling_ = false;
}

// The list rows match layout_.lines() index for index. The itemChanged handler and setLineTicked
// use the row number as the line number and rely on this.
void OverlayWindow::fillLines() {
    filling_ = true;
    lines_->clear();
    for (int k = 0; k < static_cast<int>(layout_.lines().size()); ++k) {
        const OverlayLine& line = layout_.lines()[static_cast<std::size_t>(k)];
        auto* item =
            new QListWidgetItem(swatch(line.colour), overlayLegendText(layout_, k), lines_);
        item->setToolTip(item->text());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The placeholder row appears only when there are no sets at all, not when sets exist without
    // a line in this unit.
    if (layout_.lines().empty() && layout_.setCount() == 0)
        new QListWidgetItem(catalogue().LANG_0252(), lines_);
    filling_ = false;
    const int rows = static_cast<int>(layout_.drawnLines().size());
    // The legend is sized to the drawn (ticked) lines, not to every line in the list.
    legend_->setFixedHeight(overlayLegendHeight(font(), rows));
    legend_->update();
    // The title follows the unit, which may have just changed.
    setWindowTitle(caption());
}

// Switching the unit makes the old ranges meaningless, so the history is cleared and the axes are
// fitted to the new quantity before the markers are re-read.
void OverlayWindow::setQuantity(const QString& unit) {
    layout_.setUnit(unit);
    fillQuantities();
    fillLines();
    history_.clear();
    fitAndDraw();
    markersChanged();
}

void OverlayWindow::setAlignment(OverlayAlignment alignment) {
    // Returning early when nothing changes keeps the history and markers intact when the radio
    // button is set again.
    if (alignment == layout_.alignment()) return;
    filling_ = true;
    (alignment == OverlayAlignment::Clock ? clock_ : start_)->setChecked(true);
    filling_ = false;
    layout_.setAlignment(alignment);
    // The times of the axis mean something else now.
    history_.clear();
    // Marker times belong to the old meaning of the axis and are dropped.
    markerA_.reset();
    markerB_.reset();
    fitAndDraw();
    markersChanged();
}

// Sets the list item's check state itself as well, for callers that do not come from the list.
// Because ticking can change the styles of other lines, every icon is redrawn. drawFitted keeps a
// zoom the user has made.
void OverlayWindow::setLineTicked(int line, bool ticked) {
    layout_.setTicked(line, ticked);
    filling_ = true;
    if (QListWidgetItem* item = lines_->item(line))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    // A line ticked takes a style no other drawn line has.
    for (int k = 0; k < static_cast<int>(layout_.lines().size()); ++k)
        if (QListWidgetItem* item = lines_->item(k))
            item->setIcon(swatch(layout_.lines()[static_cast<std::size_t>(k)].colour));
    filling_ = false;
    legend_->setFixedHeight(
        overlayLegendHeight(font(), static_cast<int>(layout_.drawnLines().size())));
    legend_->update();
    drawFitted();
    markersChanged();
}

// ---- drawing ------------------------------------------------------------------

void OverlayWindow::fitAndDraw() {
    // Fits both axes to the ticked data of the current unit before drawing.
    layout_.fit(*date_, valueAxis());
    redraw();
}

// The hover readings belong to the old image and are cleared first. The image from two drawings
// ago is handed in as spare_ for reuse, and the image being replaced becomes the next spare.
// Marker lines are placed last because they depend on drawing_.plotted.
void OverlayWindow::redraw() {
    picture_->setReadings({});
    OverlayPictureDrawing drawing =
        drawOverlayPicture(picture_->size(), font(), layout_.quantityTitle(layout_.unit()), *date_,
                           valueAxis(), layout_, std::move(spare_));
    ++drawingCount_;
    picture_->setImage(drawing.image);
    spare_ = std::move(drawing_.image);
    drawing_ = std::move(drawing);
    placeMarkerLines();
}

QSize OverlayWindow::shownSize() const {
    // An empty size means there is nothing to export or print.
    if (layout_.drawnLines().empty() || picture_->size().isEmpty()) return QSize();
    return QSize(picture_->width(), picture_->height() + legend_->height());
}

// Draws on copies of the axes, so whatever the drawing does to them stays off the window's own.
// The legend gets at most half the height: at 800×400 with a wanted legend height of 260, it gets
// 200 and the graph 200.
QImage OverlayWindow::renderImage(QSize size) const {
    const int rows = static_cast<int>(layout_.drawnLines().size());
    if (rows == 0 || size.isEmpty()) return QImage();
    const int legendHeight = std::min(overlayLegendHeight(font(), rows), size.height() / 2);
    TimeAxis date = *date_;
    ValueAxis value = valueAxis();
    const QSize graph(size.width(), size.height() - legendHeight);
    const OverlayPictureDrawing drawing = drawOverlayPicture(
        graph, font(), layout_.quantityTitle(layout_.unit()), date, value, layout_);
    QImage image(size, QImage::Format_RGB32);
    image.fill(GraphPicturePalette::BACKGROUND);
    QPainter p(&image);
    p.drawImage(0, 0, drawing.image);
    // Marker lines are drawn only when the drawing has a plot area to map their times onto.
    if (drawing.plotted)
        GraphPictureParts::drawMarkerLines(
            p, GraphView::markerLines(date, value, QSizeF(graph), markerA_, markerB_), font(),
            false);
    paintOverlayLegend(p, QRect(0, graph.height(), size.width(), legendHeight), font(), layout_,
                       false);
    p.end();
    return image;
}

// Lays out the page as renderImage does, but paints vectors into the SVG and adds a 1 px frame in
// the paper text colour. Returns false without writing when there is nothing to draw.
bool OverlayWindow::writeSvg(QSize size, QIODevice& device, const QString& title) const {
    const int rows = static_cast<int>(layout_.drawnLines().size());
    if (rows == 0 || size.isEmpty()) return false;
    return GraphExport::writeSvgDocument(device, size, title, [&](QPainter& p) {
        const int legendHeight = std::min(overlayLegendHeight(font(), rows), size.height() / 2);
        TimeAxis date = *date_;
        ValueAxis value = valueAxis();
        const QSize graph(size.width(), size.height() - legendHeight);
        const OverlayPictureDrawing drawing = paintOverlayPicture(
            p, graph, font(), layout_.quantityTitle(layout_.unit()), date, value, layout_);
        if (drawing.plotted)
            GraphPictureParts::drawMarkerLines(
                p, GraphView::markerLines(date, value, QSizeF(graph), markerA_, markerB_), font(),
                true);
        paintOverlayLegend(p, QRect(0, graph.height(), size.width(), legendHeight), font(), layout_,
                           true);
        p.setPen(QPen(QColor(GraphPictureColours::paper().text), 0));
        p.setBrush(Qt::NoBrush);
        // Shrinking the rectangle by one keeps the frame's right and bottom edges inside the page.
        p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    });
}

void OverlayWindow::addExportActions(QMenu& menu) {
    // The lambdas capture this, so the title, size and content are read when an export runs, not
    // when the menu is built.
    GraphExport::addActions(menu, this, [this] {
        GraphExport::Source source;
        source.owner = window();
        source.proposedName = [this] { return caption(); };
        source.title = [this] { return caption(); };
        source.shownSize = [this] { return shownSize(); };
        source.render = [this](QSize size) { return renderImage(size); };
        source.svg = [this](QSize size, QIODevice& device, const QString& title) {
            return writeSvg(size, device, title);
        };
        return source;
    });
}

// Returns the caption, a blank line, the quantity, the alignment, and then one legend line per
// drawn line.
QStringList OverlayWindow::printInformation() const {
    const Catalogue& l = catalogue();
    QStringList lines{
        caption(), QString(), l.LANG_0254().arg(layout_.quantityTitle(layout_.unit())),
        l.LANG_0255().arg(layout_.alignment() == OverlayAlignment::Clock ? l.LANG_0249()
                                                                         : l.LANG_0250())};
    for (const int k : layout_.drawnLines()) lines.append(overlayLegendText(layout_, k));
    return lines;
}

void OverlayWindow::onPrintClicked() {
    if (layout_.drawnLines().empty()) return;
    // Prints at the size shown on screen, legend included.
    const QImage image = renderImage(shownSize());
    if (image.isNull()) return;
    PrintDialog dialog(window());
    dialog.picturePrintOut(caption(), image, printInformation());
}

// ---- the axes -----------------------------------------------------------------

bool OverlayWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The picture's room changes with the window and with the legend and the
    // marker table under it: a drawing of another size would be cut off or
    // leave a strip.
    if (watched == picture_ && type == QEvent::Resize) {
        redraw();
        return false;
    }
    const auto at = repeating_.find(watched);
    // Only left-button presses, double-clicks and releases on the repeating buttons are taken
    // here. A double-click counts as a press, so a quick second click acts again.
    if (at == repeating_.end() ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonRelease) {
        repeat_->release();
    } else {
        // Every step that repeat_ runs during one hold passes the same gesture number to
        // history_.changed.
        const int gesture = newGesture();
        const Operation operation = at->second;
        repeat_->press(static_cast<QWidget*>(watched), [this, gesture, operation] {
            changeRanges(gesture, [this, operation] { applyOperation(operation); });
        });
    }
    // Returning false lets the button still see the event, so it shows its pressed state.
    return false;
}

void OverlayWindow::runOperation(Operation operation) {
    changeRanges(newGesture(), [this, operation] { applyOperation(operation); });
}

// Just always counts as a change; each other operation reports from its axis whether anything
// moved. Nothing is redrawn when it did not.
void OverlayWindow::applyOperation(Operation operation) {
    TimeAxis& date = *date_;
    ValueAxis& value = valueAxis();
    bool changed = false;
    switch (operation) {
        case Operation::Just:
            layout_.fit(date, value);
            changed = true;
            break;
        case Operation::ValZoomIn:
            changed = value.dispValZoomIn();
            break;
        case Operation::ValZoomOut:
            changed = value.dispValZoomOut();
            break;
        case Operation::Up:
            changed = value.dispValUp();
            break;
        case Operation::Down:
            changed = value.dispValDown();
            break;
        case Operation::DateZoomIn:
            changed = date.dispDateZoomIn();
            break;
        case Operation::DateZoomOut:
            changed = date.dispDateZoomOut();
            break;
        case Operation::Left:
            changed = date.dispDateLeft();
            break;
        case Operation::Right:
            changed = date.dispDateRight();
            break;
    }
    if (changed) redraw();
}

// Snapshots the ranges of both axes before and after the change, records the pair under the
// gesture, and re-enables the zoom actions from the history.
void OverlayWindow::changeRanges(int gesture, const std::function<void()>& change) {
    const GraphRanges before = GraphRanges::of(*date_, *values_);
    change();
    history_.changed(before, GraphRanges::of(*date_, *values_), gesture);
    zoomBackAction_->setEnabled(history_.canGoBack());
    zoomForwardAction_->setEnabled(history_.canGoForward());
}

bool OverlayWindow::zoomBack() {
    return stepHistory(&GraphZoomHistory::back);
}

bool OverlayWindow::zoomForward() {
    return stepHistory(&GraphZoomHistory::forward);
}

bool OverlayWindow::stepHistory(
    std::optional<GraphRanges> (GraphZoomHistory::*step)(const GraphRanges&)) {
    // A step is refused during a drag, whose start point is in the current ranges.
    if (drag_.active) return false;
    // The step receives the current ranges so that it can return to them later.
    const std::optional<GraphRanges> r = (history_.*step)(GraphRanges::of(*date_, *values_));
    if (!r) return false;
    r->applyTo(*date_, *values_);
    redraw();
    zoomBackAction_->setEnabled(history_.canGoBack());
    zoomForwardAction_->setEnabled(history_.canGoForward());
    return true;
}

// ---- the mouse ----------------------------------------------------------------

std::optional<QPointF> OverlayWindow::picturePosition(QPointF pixel) const {
    // Gives no position until a plot has been drawn. Mapping uses the image's size, which redraw
    // keeps equal to the picture's size.
    if (!drawing_.plotted || picture_->image().isNull()) return std::nullopt;
    return GraphInteraction::pixelToPicture(*date_, valueAxis(), QSizeF(picture_->image().size()),
                                            pixel);
}

void OverlayWindow::onMousePressed(QPointF pixel, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers) {
    // The right button is left to the context menu.
    if (button == Qt::RightButton) return;
    const std::optional<QPointF> at = picturePosition(pixel);
    if (!at) return;
    // Ctrl-click sets marker A, and Ctrl+Shift-click sets marker B, at the time under the pointer
    // clamped to the plot.
    if (modifiers & Qt::ControlModifier) {
        if (!drag_.active)
            setMarkerTime(
                modifiers & Qt::ShiftModifier ? Marker::B : Marker::A,
                date_->xToTime(GraphInteraction::clampToPlot(*date_, valueAxis(), *at).x()));
        return;
    }
    if (drag_.active) return;
    drag_.active = true;
    // Shift starts a drag that changes only the time range.
    drag_.timeOnly = (modifiers & Qt::ShiftModifier) != 0;
    drag_.start = GraphInteraction::clampToPlot(*date_, valueAxis(), *at);
}

void OverlayWindow::onMouseMoved(QPointF pixel) {
    const std::optional<QPointF> at = picturePosition(pixel);
    if (!at) return;
    const QPointF end = GraphInteraction::clampToPlot(*date_, valueAxis(), *at);
    // Without a drag, moving only updates the hover read-out at the pointer's time.
    if (!drag_.active) {
        showReadOut(date_->xToTime(end.x()));
        return;
    }
    const QSizeF size(picture_->image().size());
    const ValueAxis& value = valueAxis();
    const std::optional<QPointF> from =
        GraphInteraction::pictureToPixel(*date_, value, size, drag_.start);
    const std::optional<QPointF> to = GraphInteraction::pictureToPixel(*date_, value, size, end);
    if (!from || !to) return;
    GraphPictureMarks marks;
    if (drag_.timeOnly) {
        // A time-only frame spans the full shown value height between the two x positions.
        marks.frame = QRectF(QPointF(from->x(), value.valueToRow(value.shownTop, size.height())),
                             QPointF(to->x(), value.valueToRow(value.shownBottom, size.height())))
                          .normalized();
        // frameTooSmall flags a frame that would not zoom on release.
        marks.frameTooSmall = !GraphInteraction::timeDragBigEnough(drag_.start, end);
    } else {
        marks.frame = QRectF(*from, *to).normalized();
        marks.frameTooSmall = !GraphInteraction::dragBigEnough(drag_.start, end);
    }
    // The readings are cleared so they do not cover the frame.
    picture_->setReadings({});
    picture_->setMarks(marks);
}

void OverlayWindow::onMouseReleased(QPointF pixel) {
    if (!drag_.active) return;
    // The drag ends on any release. The ranges change only when the pointer is on the plot and the
    // frame is big enough; otherwise the frame is cleared.
    drag_.active = false;
    const std::optional<QPointF> at = picturePosition(pixel);
    if (at) {
        const QPointF end = GraphInteraction::clampToPlot(*date_, valueAxis(), *at);
        const QPointF start = drag_.start;
        if (drag_.timeOnly ? GraphInteraction::timeDragBigEnough(start, end)
                           : GraphInteraction::dragBigEnough(start, end)) {
            const bool timeOnly = drag_.timeOnly;
            // The values are copied into the lambda, since drag_ may change before changeRanges
            // has finished.
            changeRanges(newGesture(), [this, start, end, timeOnly] {
                if (timeOnly)
                    date_->dispTimeAreaSet(start.x(), end.x());
                else
                    date_->dispAreaSet(valueAxis(), start.x(), start.y(), end.x(), end.y());
                redraw();
            });
            return;
        }
    }
    picture_->clearMarks();
}

void OverlayWindow::onWheel(QPointF pixel, QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    if (drag_.active) return;
    const std::optional<QPointF> at = picturePosition(pixel);
    if (!at) return;
    // The vertical delta is used, and the horizontal one only when it is zero. 120 units are one
    // wheel notch.
    const int delta = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    if (delta == 0) return;
    // For example, two notches (delta 240) give WHEEL_ZOOM_PER_NOTCH squared, and turning the
    // other way gives its inverse.
    const double factor = std::pow(GraphView::WHEEL_ZOOM_PER_NOTCH, delta / 120.0);
    const bool values = (modifiers & Qt::ControlModifier) != 0;
    // Ctrl selects the value axis (id 1), and otherwise the time axis (id 0). gestureOf returns
    // this turn's gesture number and takes a new one from newGesture when it decides to.
    const int gesture = wheel_.gestureOf(values ? 1 : 0, Platform::clock().tickCount(),
                                         lastGesture_, [this] { return newGesture(); });
    changeRanges(gesture, [&] {
        // Values zoom about the pointer's y, and time about the pointer's time.
        const bool changed = values ? valueAxis().zoomAbout(at->y(), factor)
                                    : date_->zoomAbout(date_->xToTime(at->x()), factor);
        if (changed) redraw();
    });
    // Refreshes the read-out for the new ranges under the same pointer.
    onMouseMoved(pixel);
}

// Shows the time at t in an 8-point font at the right end of the shown time range, one line high.
// A vertical cursor crosses the plot at t, with one reading per drawn line below it. Under start
// alignment, the time is a duration since ELAPSED_BASE; otherwise it is a formatted date and time.
void OverlayWindow::showReadOut(double t) {
    const TimeAxis& date = *date_;
    const ValueAxis& value = valueAxis();
    const QSizeF size(picture_->image().size());
    QFont font = this->font();
    font.setPointSizeF(8);
    GraphPictureMarks marks;
    marks.font = font;
    marks.readOut = layout_.alignment() == OverlayAlignment::Start
                        ? catalogue().LANG_0253() + u' ' +
                              GraphMarkers::durationText(t - OverlayLayout::ELAPSED_BASE)
                        : DateTimeSerial::format(t, catalogue().LANG_0025());
    marks.readOutAt = QPointF(date.timeToColumn(date.shownEnd, size.width()),
                              QFontMetricsF(font, &picture_->image()).height());
    const double x = date.timeToColumn(t, size.width());
    marks.cursor = QLineF(x, value.valueToRow(value.shownTop, size.height()), x,
                          value.valueToRow(value.shownBottom, size.height()));
    std::vector<OverlayPictureBox::Reading> readings;
    for (const int k : layout_.drawnLines()) {
        const OverlayReading r = layout_.readAt(k, t);
        // A point below 1 means the line has no value at t, so it gets no reading row.
        if (r.point < 1) continue;
        OverlayPictureBox::Reading reading;
        reading.colour =
            OverlayPalette::screen(layout_.lines()[static_cast<std::size_t>(k)].colour);
        reading.text = layout_.lineTitle(k) + QStringLiteral("  ") +
                       NumberFormat::format(r.value, layout_.lineDigitFormat(k));
        // The dot is drawn only when both the value and its axis time fall inside the shown
        // ranges.
        if (r.value >= value.shownBottom && r.value <= value.shownTop &&
            r.axisTime >= date.shownStart && r.axisTime <= date.shownEnd)
            reading.dot = GraphInteraction::pictureToPixel(
                date, value, size, QPointF(date.timeToX(r.axisTime), r.value));
        readings.push_back(std::move(reading));
    }
    picture_->setMarks(marks);
    picture_->setReadings(std::move(readings));
}

void OverlayWindow::showMenu(QPointF pixel, QPoint globalPos) {
    // No menu is shown during a drag or with nothing drawn.
    if (drag_.active || layout_.drawnLines().empty()) return;
    QMenu menu(this);
    addExportActions(menu);
    menu.addSeparator();
    std::optional<double> time;
    // A marker time is offered only when the pointer is on the plot; it is clamped to the plot.
    if (const std::optional<QPointF> at = picturePosition(pixel))
        time = date_->xToTime(GraphInteraction::clampToPlot(*date_, valueAxis(), *at).x());
    GraphView::addMarkerEntries(
        menu, this, time, markerA_ || markerB_,
        [this](Marker marker, std::optional<double> at) { setMarkerTime(marker, at); },
        [this] {
            markerA_.reset();
            markerB_.reset();
            markersChanged();
        });
    menu.addSeparator();
    menu.addAction(zoomBackAction_);
    menu.addAction(zoomForwardAction_);
    menu.exec(globalPos);
}

// ---- markers ------------------------------------------------------------------

std::optional<double> OverlayWindow::markerTime(Marker marker) const {
    return marker == Marker::A ? markerA_ : markerB_;
}

void OverlayWindow::setMarkerTime(Marker marker, std::optional<double> time) {
    (marker == Marker::A ? markerA_ : markerB_) = time;
    markersChanged();
}

void OverlayWindow::placeMarkerLines() {
    std::vector<GraphMarkerLine> lines;
    // With no plot, the marker lines are emptied rather than left at old positions.
    if (drawing_.plotted && !picture_->image().isNull())
        lines = GraphView::markerLines(*date_, valueAxis(), QSizeF(picture_->image().size()),
                                       markerA_, markerB_);
    picture_->setMarkerLines(std::move(lines));
}

// Rebuilds the picture's marker lines and one panel row per drawn line, titled with the line and
// its set's source. The panel is shown only while a marker is set, and its height is then fitted
// to its rows.
void OverlayWindow::markersChanged() {
    placeMarkerLines();
    std::vector<GraphMarkerPanel::ChannelRow> rows;
    for (const int k : layout_.drawnLines()) {
        const OverlaySet& set = layout_.set(layout_.lines()[static_cast<std::size_t>(k)].set);
        rows.push_back({layout_.lineTitle(k) + u' ' + set.source(), layout_.lineDigitFormat(k),
                        layout_.readMarkers(k, markerA_, markerB_)});
    }
    markerPanel_->setReadings(markerA_, markerB_, rows);
    const bool shown = markerA_ || markerB_;
    markerPanel_->setVisible(shown);
    if (shown) markerPanel_->setFixedHeight(markerPanel_->fittingHeight());
}
