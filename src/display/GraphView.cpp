/*
 * Shows a data set as one picture per ticked channel, each with a strip of value buttons on its
 * right, above a bar that holds the time buttons, print and export, and a check box for each
 * channel. setData copies the channels' points and builds one value axis per channel plus a shared
 * time axis. construction() then makes the controls and graphLayout() places them and redraws
 * every ticked channel through drawGraphPicture. Button holds, drag frames and wheel turns all
 * change the axes inside changeRanges, which records the ranges before and after in the zoom
 * history. Markers A and B are plain times: markersChanged() redraws their lines on each
 * GraphPictureBox and the readings in the marker panel above the bar. GraphPictureBox only paints
 * its image with the overlays it is given and passes its mouse events on as signals.
 */
#include "display/GraphView.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "display/AutoRepeat.h"
#include "display/FrameStyle.h"
#include "display/GraphExport.h"
#include "display/GraphMarkerPanel.h"
#include "graph_axis/GraphInteraction.h"
#include "graph_axis/GraphMarkers.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "screen/Twips.h"

namespace {

// Design places and sizes, in twips.
constexpr double BUTTON_SIZE = 255;
constexpr double VAL_FRAME_LEFT = 60;
constexpr double VAL_FRAME_WIDTH = 410;
constexpr double VAL_FRAME_HEIGHT = 1455;
constexpr double CHECK_FIRST_LEFT = 120;
constexpr double CHECK_TOP = 240;
constexpr double CHECK_WIDTH = 300;
constexpr double CHECK_HEIGHT = 200;
constexpr double DISP_FRAME_LEFT = 120;
constexpr double DISP_FRAME_TOP = 40;
constexpr double DISP_FRAME_HEIGHT = 520;
// Also the unit of the bar's gaps in graphLayout: the print button sits 0.2 of this width left of
// the control frame, and the export button the same gap left of the print button.
constexpr double PRINT_WIDTH = 540;
constexpr double PRINT_HEIGHT = 450;
constexpr double CONTROL_FRAME_WIDTH = 1455;
constexpr double CONTROL_FRAME_HEIGHT = 480;
constexpr double JUST_WIDTH = 1125;
constexpr double JUST_HEIGHT = 450;
// Fill colour of the thin separator frames that greyLine makes.
const QColor SEPARATOR_GREY(0x80, 0x80, 0x80);

// A widget placed by its edges in twips, so that stacked neighbours meet
// without a gap or an overlap whatever the rounding.
void place(QWidget* w, double left, double top, double width, double height) {
    // Both edges are converted, not the width. So a widget whose left edge is another's left +
    // width starts on the very pixel where that one ends.
    const int x0 = Twips::toPixelsX(left);
    const int y0 = Twips::toPixelsY(top);
    // A negative width or height counts as zero.
    const int x1 = Twips::toPixelsX(left + std::max(width, 0.0));
    const int y1 = Twips::toPixelsY(top + std::max(height, 0.0));
    w->setGeometry(x0, y0, x1 - x0, y1 - y0);
}

// Pixel measures turned back into twips, so layout arithmetic stays in the design unit.
double twipsWide(const QWidget* w) {
    return Twips::fromPixelsX(w->width());
}
double twipsHigh(const QWidget* w) {
    return Twips::fromPixelsY(w->height());
}
double twipsLeft(const QWidget* w) {
    return Twips::fromPixelsX(w->x());
}

// The order is the index into markIcon's five-entry cache.
enum class Mark { Cross, Up, Down, Left, Right };

// The small black marks of the picture buttons: a diagonal cross of 8 × 7
// pixels and triangles of 7 × 4 (up, down) or 4 × 7 (left, right).
QIcon drawMarkIcon(Mark mark) {
    // The cross needs 8 columns because each diagonal is two pixels wide.
    const QSize size = mark == Mark::Cross                      ? QSize(8, 7)
                       : mark == Mark::Up || mark == Mark::Down ? QSize(7, 4)
                                                                : QSize(4, 7);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb black = qRgb(0, 0, 0);
    switch (mark) {
        case Mark::Cross:
            // Row x gets (x, x) and (x + 1, x) for one diagonal and (6 − x, x) and (7 − x, x) for
            // the other. For example, row 0 sets columns 0, 1, 6 and 7, and row 3 sets columns 3
            // and 4 twice, where the two diagonals cross.
            for (int x = 0; x < 7; ++x) {
                image.setPixel(x, x, black);
                image.setPixel(x + 1, x, black);
                image.setPixel(6 - x, x, black);
                image.setPixel(7 - x, x, black);
            }
            break;
        case Mark::Up:
        case Mark::Down:
            // Row r spans columns 3 − r to 3 + r, so it is one pixel at r = 0 and seven at r = 3.
            // Up puts the point at the top row, and Down flips it to y = 3 − r.
            for (int row = 0; row < 4; ++row) {
                const int y = mark == Mark::Up ? row : 3 - row;
                for (int x = 3 - row; x <= 3 + row; ++x) image.setPixel(x, y, black);
            }
            break;
        case Mark::Left:
        case Mark::Right:
            // The same triangle on its side: column c covers rows 3 − c to 3 + c. Left puts the
            // single pixel at x = 0, and Right puts it at x = 3.
            for (int col = 0; col < 4; ++col) {
                const int x = mark == Mark::Left ? col : 3 - col;
                for (int y = 3 - col; y <= 3 + col; ++y) image.setPixel(x, y, black);
            }
            break;
    }
    return QIcon(QPixmap::fromImage(image));
}

// The small buttons say what they do when the pointer rests on them.
const struct {
    const char* button;
    // Called on catalogue() when the tip is set, so the text comes from whatever the catalogue
    // holds at that moment.
    QString (Catalogue::*tip)() const;
} BUTTON_TIPS[] = {
    {"G_Date_Zoom_In_Command", &Catalogue::LANG_0144},
    {"G_Date_Zoom_Out_Command", &Catalogue::LANG_0145},
    {"G_Left_Command", &Catalogue::LANG_0146},
    {"G_Right_Command", &Catalogue::LANG_0147},
    {"G_Close_Command", &Catalogue::LANG_0148},
    {"G_ZOOM_IN_Command", &Catalogue::LANG_0149},
    {"G_ZOOM_OUT_Command", &Catalogue::LANG_0150},
    {"G_UP_Command", &Catalogue::LANG_0151},
    {"G_DOWN_Command", &Catalogue::LANG_0152},
    {"G_Just_Command", &Catalogue::LANG_0153},
};

// Matches on the object name, so the name must be set first. A name missing from BUTTON_TIPS
// leaves the tooltip as it was.
void setButtonTip(QWidget* button) {
    for (const auto& t : BUTTON_TIPS)
        if (button->objectName() == QLatin1String(t.button))
            button->setToolTip((catalogue().*t.tip)());
}

// Without focus, a click on the button leaves keyboard focus where it was, so the zoom-history
// shortcuts keep working after a click on a picture.
QToolButton* smallButton(QWidget* parent, const QString& name, double left, double top) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    place(b, left, top, BUTTON_SIZE, BUTTON_SIZE);
    setButtonTip(b);
    return b;
}

// Same as smallButton, but showing `text` (the "+" and "−" buttons) instead of an icon.
QToolButton* textButton(QWidget* parent, const QString& name, const QString& text, double left,
                        double top) {
    QToolButton* b = smallButton(parent, name, left, top);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setText(text);
    return b;
}

// Each mark is drawn once for the run. Qt keeps the pixmaps an icon paints
// in its pixmap cache under the icon's own key, so an icon drawn anew for
// every graph of every window would fill that cache (10 MB) with copies of
// the same five marks.
const QIcon& markIcon(Mark mark) {
    // One icon per Mark value, filled in lazily.
    static std::array<QIcon, 5> icons;
    // The initialiser runs once for the whole run and registers the routine that empties the array
    // when the application object goes.
    static const bool cleared = [] {
        // Pixmaps must go before the application does.
        qAddPostRoutine([] { icons.fill(QIcon()); });
        return true;
    }();
    // Only there so the guard variable is used.
    static_cast<void>(cleared);
    QIcon& icon = icons[static_cast<std::size_t>(mark)];
    // Drawn on first use; later calls return the same icon.
    if (icon.isNull()) icon = drawMarkIcon(mark);
    return icon;
}

QToolButton* markButton(QWidget* parent, const QString& name, Mark mark, double left, double top) {
    QToolButton* b = smallButton(parent, name, left, top);
    const QIcon& icon = markIcon(mark);
    b->setIcon(icon);
    // The icon's first available size, or an empty QSize if it has none, so the mark is shown at
    // its drawn pixel size.
    b->setIconSize(icon.availableSizes().value(0));
    return b;
}

// A filled grey frame covering (x0, y0) to (x1, y1) inclusive. The +1 makes equal ends one pixel
// thick, so 720,150 to 720,400 is a vertical line one pixel wide.
QFrame* greyLine(QWidget* parent, const QString& name, double x0, double y0, double x1, double y1) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, SEPARATOR_GREY);
    line->setPalette(pal);
    const int x = Twips::toPixelsX(x0);
    const int y = Twips::toPixelsY(y0);
    const int w = std::max(Twips::toPixelsX(x1) - x, 0) + 1;
    const int h = std::max(Twips::toPixelsY(y1) - y, 0) + 1;
    line->setGeometry(x, y, w, h);
    return line;
}

// The channel number (from 1) that a control acts on, or 0 for the bar's own controls. eventFilter
// reads it back through indexOf.
void setIndex(QObject* o, int index) {
    o->setProperty("Index", index);
}

}  // namespace

// ---- GraphPictureBox --------------------------------------------------------

GraphPictureBox::GraphPictureBox(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The read-out follows the mouse without a button held.
    setMouseTracking(true);
    // The zoom history's keys work once the pictures have been clicked or
    // wheeled on.
    setFocusPolicy(Qt::WheelFocus);
}

// Marks belong to the previous picture, so they go with it. Marker lines stay until
// placeMarkerLines sets them again.
void GraphPictureBox::setImage(const QImage& image) {
    image_ = image;
    marks_ = GraphPictureMarks();
    update();
}

void GraphPictureBox::setMarks(const GraphPictureMarks& marks) {
    marks_ = marks;
    update();
}

void GraphPictureBox::clearMarks() {
    marks_ = GraphPictureMarks();
    update();
}

void GraphPictureBox::setMarkerLines(std::vector<GraphMarkerLine> lines) {
    markerLines_ = std::move(lines);
    update();
}

// Layers are painted in order, each over the last: black, the picture, marker lines, cursor, drag
// frame, read-out and the dot on top.
void GraphPictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Black shows wherever the image is smaller than the box, or everywhere while there is no
    // image.
    p.fillRect(rect(), Qt::black);
    if (!image_.isNull()) p.drawImage(0, 0, image_);
    const QColor white(255, 255, 255);
    const QColor red(255, 0, 0);
    // Screen colours, not paper's.
    GraphPictureParts::drawMarkerLines(p, markerLines_, font(), false);
    if (marks_.cursor) {
        // Width 0 is a cosmetic pen, one pixel wide whatever the transform.
        p.setPen(QPen(QColor(GraphView::CURSOR_COLOUR), 0, Qt::DashLine));
        p.drawLine(*marks_.cursor);
    }
    if (marks_.frame) {
        // A frame too small to zoom to is drawn red and crossed through; otherwise it is white.
        p.setPen(QPen(marks_.frameTooSmall ? red : white, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        const QRectF& r = *marks_.frame;
        p.drawRect(r);
        if (marks_.frameTooSmall) {
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
        }
    }
    if (!marks_.readOut.isEmpty()) {
        const QFontMetricsF fm(marks_.font, this);
        p.setPen(white);
        p.setFont(marks_.font);
        // The read-out ends at readOutAt.x and its top is at readOutAt.y. drawText places text by
        // its baseline, so the ascent is added.
        p.drawText(QPointF(marks_.readOutAt.x() - fm.horizontalAdvance(marks_.readOut),
                           marks_.readOutAt.y() + fm.ascent()),
                   marks_.readOut);
    }
    if (marks_.dot) {
        // A 3-pixel round-capped pen draws the point as a small round dot.
        p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(*marks_.dot);
    }
}

// Positions are in the box's own pixels. GraphView ties these signals to a channel in
// connectInteraction.
void GraphPictureBox::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->position(), event->button(), event->modifiers());
}

void GraphPictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->position());
}

void GraphPictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->position());
}

void GraphPictureBox::leaveEvent(QEvent*) {
    emit mouseLeft();
}

void GraphPictureBox::wheelEvent(QWheelEvent* event) {
    emit wheelTurned(event->position(), event->angleDelta(), event->modifiers());
    // Accepted, so the turn goes no further up the widget chain.
    event->accept();
}

void GraphPictureBox::contextMenuEvent(QContextMenuEvent* event) {
    emit menuRequested(QPointF(event->pos()), event->globalPos());
    event->accept();
}

// ---- GraphView ------------------------------------------------------

struct GraphView::ChannelControls {
    GraphPictureBox* picture = nullptr;
    QWidget* strip = nullptr;
    QToolButton* close = nullptr;
    QGroupBox* valFrame = nullptr;
    QToolButton* zoomIn = nullptr;
    QToolButton* zoomOut = nullptr;
    QFrame* line = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    QCheckBox* check = nullptr;
    QLabel* label = nullptr;
};

// Starts with empty axes and no channels. setData supplies the data set and rebuilds everything
// from it.
GraphView::GraphView(QWidget* parent)
    : QWidget(parent),
      graphValueSub_(std::make_unique<ValueAxes>()),
      graphDateTimeSub_(std::make_unique<TimeAxis>()) {
    setObjectName(QStringLiteral("Control_DataGraph"));

    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("G_VScroll"));
    vScroll_->setFocusPolicy(Qt::NoFocus);
    // No range until graphLayout finds that the pictures overflow.
    vScroll_->setRange(0, 0);
    vScroll_->hide();
    // Scrolling only moves the pictures; nothing is redrawn.
    connect(vScroll_, &QScrollBar::valueChanged, this, [this] { placePictures(); });

    bar_ = new QFrame(this);
    bar_->setObjectName(QStringLiteral("GraphControlPicture"));
    bar_->setFrameShape(QFrame::Box);
    bar_->setFrameShadow(QFrame::Plain);
    bar_->setLineWidth(1);
    // The pictures scroll on behind the bar; it hides them rather than
    // letting the lowest show through its check boxes and buttons.
    bar_->setAutoFillBackground(true);

    dataDispFrame_ = new QGroupBox(bar_);
    setFrameStyle(dataDispFrame_);
    dataDispFrame_->setObjectName(QStringLiteral("DataDispFrame"));
    // A provisional width; createChannelChecks widens the frame to fit the checks and labels.
    place(dataDispFrame_, DISP_FRAME_LEFT, DISP_FRAME_TOP, CHECK_FIRST_LEFT + 60,
          DISP_FRAME_HEIGHT);

    printCommand_ = new QPushButton(bar_);
    printCommand_->setObjectName(QStringLiteral("GraphPrintOutCommand"));
    // A provisional place; graphLayout puts the button in its place from the right edge.
    place(printCommand_, 0, 120, PRINT_WIDTH, PRINT_HEIGHT);
    connect(printCommand_, &QPushButton::clicked, this, &GraphView::printClick);

    exportCommand_ = new QToolButton(bar_);
    exportCommand_->setObjectName(QStringLiteral("GraphExportCommand"));
    exportCommand_->setPopupMode(QToolButton::InstantPopup);
    exportCommand_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    exportCommand_->setText(catalogue().LANG_0196());
    exportCommand_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    exportCommand_->setToolTip(catalogue().LANG_0208());
    auto* exportMenu = new QMenu(exportCommand_);
    // The export entries act on this view; fillContextMenu adds the same entries to the pictures'
    // menu.
    GraphExport::addActions(*exportMenu, *this);
    exportCommand_->setMenu(exportMenu);

    controlFrame_ = new QGroupBox(bar_);
    setFrameStyle(controlFrame_);
    controlFrame_->setObjectName(QStringLiteral("GraphControlFrame"));
    // Index 0: the bar's controls act on no single channel.
    setIndex(controlFrame_, 0);
    place(controlFrame_, 0, 0, CONTROL_FRAME_WIDTH, CONTROL_FRAME_HEIGHT);
    dateZoomIn_ = textButton(controlFrame_, QStringLiteral("G_Date_Zoom_In_Command"),
                             QStringLiteral("+"), 80, 150);
    dateZoomOut_ = textButton(controlFrame_, QStringLiteral("G_Date_Zoom_Out_Command"),
                              QStringLiteral("-"), 370, 150);
    // x0 equals x1, so this is a vertical line one pixel wide between the time zoom and shift
    // buttons.
    controlLine_ = greyLine(controlFrame_, QStringLiteral("GraphControlLine"), 720, 150, 720, 400);
    left_ = markButton(controlFrame_, QStringLiteral("G_Left_Command"), Mark::Left, 810, 150);
    right_ = markButton(controlFrame_, QStringLiteral("G_Right_Command"), Mark::Right, 1100, 150);
    for (QObject* o : {static_cast<QObject*>(dateZoomIn_), static_cast<QObject*>(dateZoomOut_),
                       static_cast<QObject*>(controlLine_), static_cast<QObject*>(left_),
                       static_cast<QObject*>(right_)})
        setIndex(o, 0);

    justCommand_ = new QPushButton(bar_);
    justCommand_->setObjectName(QStringLiteral("G_Just_Command"));
    justCommand_->setFocusPolicy(Qt::NoFocus);
    setButtonTip(justCommand_);
    setIndex(justCommand_, 0);
    place(justCommand_, 0, 120, JUST_WIDTH, JUST_HEIGHT);

    // Held zoom and shift buttons repeat their step. The filter lets eventFilter see their presses
    // and releases.
    repeat_ = std::make_unique<AutoRepeat>();
    for (QWidget* b : {static_cast<QWidget*>(dateZoomIn_), static_cast<QWidget*>(dateZoomOut_),
                       static_cast<QWidget*>(left_), static_cast<QWidget*>(right_)})
        b->installEventFilter(this);
    // Just runs once per click; it is not one of the repeating buttons.
    connect(justCommand_, &QPushButton::clicked, this, [this] { runOperation(Operation::Just); });

    // Shown only while a marker is placed; graphLayout sets its visibility.
    markerPanel_ = new GraphMarkerPanel(this);
    markerPanel_->hide();
    zoomBackAction_ = new QAction(catalogue().LANG_0216(), this);
    zoomBackAction_->setObjectName(QStringLiteral("zoomBackAction"));
    // Backspace or Alt+Left goes back through the ranges; Shift+Backspace or Alt+Right goes
    // forward.
    zoomBackAction_->setShortcuts(
        {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::ALT | Qt::Key_Left)});
    zoomForwardAction_ = new QAction(catalogue().LANG_0217(), this);
    zoomForwardAction_->setObjectName(QStringLiteral("zoomForwardAction"));
    zoomForwardAction_->setShortcuts(
        {QKeySequence(Qt::SHIFT | Qt::Key_Backspace), QKeySequence(Qt::ALT | Qt::Key_Right)});
    for (QAction* a : {zoomBackAction_, zoomForwardAction_}) {
        // Active only while focus is in this view or one of its children, which is why the
        // pictures accept wheel and click focus.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connect(zoomBackAction_, &QAction::triggered, this, [this] { zoomBack(); });
    connect(zoomForwardAction_, &QAction::triggered, this, [this] { zoomForward(); });
    // Enabled only as dispChangeEnabled_ and the history allow.
    updateZoomHistoryActions();

    // With no data set yet there are no channel controls; the bar is laid out on its own.
    construction();
}

// The data set may outlive the view, so its signal must stop reaching this object.
GraphView::~GraphView() {
    QObject::disconnect(dataAdded_);
}

// ---- attaching a data set ---------------------------------------------------

void GraphView::setData(std::shared_ptr<DataSet> data) {
    // A drag or a held button belongs to the axes about to be replaced, and
    // so does the way back through their ranges. The markers stay on the
    // same data set (a data conversion keeps its times).
    endMouseWork();
    // Ranges from the old axes cannot be applied to the new ones.
    history_.clear();
    // Only the same data set object passed again keeps its markers.
    if (data != baseData_) {
        markerA_.reset();
        markerB_.reset();
    }
    // Value axis c is made from channel c, so axis and channel numbers stay in step from 1.
    graphValueSub_ = std::make_unique<ValueAxes>();
    // The old set's dataAdded must no longer reach this view before the set changes.
    QObject::disconnect(dataAdded_);
    baseData_ = std::move(data);
    // The copies are the points every picture, read-out and marker reading is taken from.
    copies_ = GraphSeriesCopies();
    if (baseData_) {
        dataAdded_ =
            connect(baseData_.get(), &DataSet::dataAdded, this, [this] { baseDataDataAdded(); });
        copies_.extract(*baseData_);
        for (int c = 1; c <= baseData_->dataValueCount(); ++c)
            graphValueSub_->addAndSet(baseData_->dataValue(c));
    }
    // A downloaded set does not grow: its lines are found once.
    alarms_ = baseData_ ? graphAlarmLines(*baseData_) : std::vector<ChannelAlarmLines>();
    graphDateTimeSub_ = std::make_unique<TimeAxis>();
    if (baseData_) graphDateTimeSub_->setData(baseData_->recDate);
    // After the history is cleared, the back and forward actions follow it.
    updateZoomHistoryActions();
    // Makes or drops controls to match the new channel count, then lays out, which draws.
    construction();
    // Redraws the marker lines and panel for the new data, even when no marker is placed.
    markersChanged();
}

// New points are appended to the copies rather than copied afresh, then every ticked channel is
// drawn again.
void GraphView::baseDataDataAdded() {
    if (!baseData_) return;
    copies_.extractAdded(*baseData_);
    drawAllGraphs();
    // New points between or nearer to the markers read differently.
    if (markerA_ || markerB_) markersChanged();
}

// The steps depend on each other: controls must exist before their checks are placed, and the
// layout comes last because it sizes and draws the pictures.
void GraphView::construction() {
    createChannelControls();
    createChannelChecks();
    applyChannelProperties();
    dataDispFrame_->setTitle(catalogue().LANG_0112());
    printCommand_->setText(catalogue().LANG_0071());
    justCommand_->setText(catalogue().LANG_0102());
    graphLayout();
}

// A negative channel count counts as none.
void GraphView::createChannelControls() {
    const int count = baseData_ ? std::max(baseData_->dataValueCount(), 0) : 0;
    // A data set of fewer channels than before (none does so far) leaves
    // no controls behind.
    while (static_cast<int>(channels_.size()) > count) {
        ChannelControls& c = *channels_.back();
        // The strip owns the channel's buttons and value frame; the check and label belong to
        // dataDispFrame_ and are deleted one by one.
        delete c.picture;
        delete c.strip;
        delete c.check;
        delete c.label;
        channels_.pop_back();
    }
    // Channels that already exist keep their controls; only new numbers, from the current count +
    // 1, get new ones.
    for (int i = static_cast<int>(channels_.size()) + 1; i <= count; ++i) {
        auto c = std::make_unique<ChannelControls>();
        c->picture = new GraphPictureBox(this);
        c->picture->setObjectName(QStringLiteral("GraphPicture"));
        c->strip = new QWidget(this);
        c->strip->setObjectName(QStringLiteral("SepaGraphControlPicture"));
        c->close = markButton(c->strip, QStringLiteral("G_Close_Command"), Mark::Cross, 120, 120);
        c->valFrame = new QGroupBox(c->strip);
        setFrameStyle(c->valFrame);
        c->valFrame->setObjectName(QStringLiteral("ValDispFrame"));
        c->zoomIn = textButton(c->valFrame, QStringLiteral("G_ZOOM_IN_Command"),
                               QStringLiteral("+"), 80, 150);
        c->zoomOut = textButton(c->valFrame, QStringLiteral("G_ZOOM_OUT_Command"),
                                QStringLiteral("-"), 80, 440);
        c->line = greyLine(c->valFrame, QStringLiteral("SepaGraphControlLine"), 45, 750, 330, 750);
        c->up = markButton(c->valFrame, QStringLiteral("G_UP_Command"), Mark::Up, 80, 840);
        c->down = markButton(c->valFrame, QStringLiteral("G_DOWN_Command"), Mark::Down, 80, 1130);
        c->check = new QCheckBox(dataDispFrame_);
        c->check->setObjectName(QStringLiteral("DataDispCheck"));
        c->label = new QLabel(dataDispFrame_);
        c->label->setObjectName(QStringLiteral("DataDispLabel"));
        for (QObject* o : {static_cast<QObject*>(c->picture), static_cast<QObject*>(c->strip),
                           static_cast<QObject*>(c->close), static_cast<QObject*>(c->valFrame),
                           static_cast<QObject*>(c->zoomIn), static_cast<QObject*>(c->zoomOut),
                           static_cast<QObject*>(c->line), static_cast<QObject*>(c->up),
                           static_cast<QObject*>(c->down), static_cast<QObject*>(c->check),
                           static_cast<QObject*>(c->label)})
            setIndex(o, i);
        // Ticking or unticking a channel changes how the height is shared out, so the view is laid
        // out and drawn again.
        connect(c->check, &QCheckBox::toggled, this, [this] { graphLayout(); });
        connectInteraction(*c, i);
        channels_.push_back(std::move(c));
    }
    // One slot per channel, so lastDrawing's bounds check matches channels_. Earlier drawings and
    // spare canvases are dropped here.
    drawings_.assign(channels_.size(), GraphPictureDrawing());
    spares_.assign(channels_.size(), QImage());
}

void GraphView::applyChannelProperties() {
    for (const auto& c : channels_) {
        c->strip->setAutoFillBackground(false);
        place(c->valFrame, VAL_FRAME_LEFT, 0, VAL_FRAME_WIDTH, VAL_FRAME_HEIGHT);
        for (QWidget* w : {static_cast<QWidget*>(c->close), static_cast<QWidget*>(c->valFrame),
                           static_cast<QWidget*>(c->zoomIn), static_cast<QWidget*>(c->zoomOut),
                           static_cast<QWidget*>(c->line), static_cast<QWidget*>(c->up),
                           static_cast<QWidget*>(c->down)})
            w->setVisible(true);
    }
    for (QWidget* w : {static_cast<QWidget*>(dataDispFrame_), static_cast<QWidget*>(printCommand_),
                       static_cast<QWidget*>(controlFrame_), static_cast<QWidget*>(justCommand_)})
        w->setVisible(true);
}

// Checks and labels run left to right from CHECK_FIRST_LEFT, each check CHECK_WIDTH wide and each
// label its natural width. With a 600-twip label, check 1 is at 120, its label at 420 and check 2
// at 1020. The loop reads baseData_, and createChannelControls makes no controls without one.
void GraphView::createChannelChecks() {
    double x = CHECK_FIRST_LEFT;
    for (int i = 1; i <= channelCount(); ++i) {
        ChannelControls& c = *channels_[static_cast<std::size_t>(i - 1)];
        const std::shared_ptr<Series> channel = baseData_->dataValue(i);
        place(c.check, x, CHECK_TOP, CHECK_WIDTH, CHECK_HEIGHT);
        c.check->setText(QString());
        c.check->setVisible(true);
        x += CHECK_WIDTH;
        c.label->setText(channel ? channel->kind.title() + QStringLiteral("   ") : QString());
        c.label->adjustSize();
        c.label->move(Twips::toPixelsX(x), Twips::toPixelsY(CHECK_TOP));
        c.label->setVisible(true);
        c.label->setEnabled(true);
        x += twipsWide(c.label);
        // Setting the starting tick must not set off a layout for every channel; construction lays
        // out once afterwards.
        const QSignalBlocker quiet(c.check);
        c.check->setChecked(channel && channel->kind.initDispFlag());
    }
    // The frame ends 60 twips past the last label.
    place(dataDispFrame_, DISP_FRAME_LEFT, DISP_FRAME_TOP, x + 60, DISP_FRAME_HEIGHT);
}

// ---- properties -------------------------------------------------------------

void GraphView::setDispChangeEnabled(bool enabled) {
    // Setting the same value again does nothing.
    if (enabled == dispChangeEnabled_) return;
    // Taking the axes from the user ends what they were doing with them.
    if (!enabled) endMouseWork();
    dispChangeEnabled_ = enabled;
    updateZoomHistoryActions();
    // The value and time buttons follow the new setting when laid out.
    graphLayout();
}

// Any nonzero value ticks the box. An unknown channel number is ignored.
void GraphView::dataDispCheckValue(int channel, int value) {
    if (QCheckBox* check = dataDispCheck(channel)) check->setChecked(value != 0);
}

void GraphView::setGraphPrintOutCommandEnabled(bool enabled) {
    printCommand_->setEnabled(enabled);
}

// ---- layout -----------------------------------------------------------------

void GraphView::resizeEvent(QResizeEvent*) {
    // A control laid out while hidden gets its resize when it is shown;
    // nothing has changed then.
    if (size() != laidOut_) graphLayout();
}

// In twips, as the scroll bar's range is: its value is how far the pictures are moved up.
double GraphView::scrollOffset() const {
    return -vScroll_->value();
}

// Works in twips. From top to bottom: the pictures in H − B, then the marker table if shown, then
// the bar at the very bottom. Bar controls are placed from the right edge leftwards.
void GraphView::graphLayout() {
    laidOut_ = size();
    // The marker table, while shown, sits on the bar; the pictures share
    // what it leaves.
    const bool table = markerA_ || markerB_;
    const double tableHigh = table ? Twips::fromPixelsY(markerPanel_->fittingHeight()) : 0;
    const double H = twipsHigh(this) - tableHigh;
    const double W = twipsWide(this);
    const double B = BAR_HEIGHT;
    int ticked = 0;
    for (const auto& c : channels_)
        if (c->check->isChecked()) ++ticked;

    // Pictures share the height above the bar, but are never lower than the
    // minimum; then they scroll.
    double h = 0;
    bool scroll = false;
    if (ticked > 0) {
        // Each ticked picture gets an equal share of H − B, but never less than
        // MIN_PICTURE_HEIGHT. For example, with H 6000, B 600 and 3 channels, each gets 1800. Were
        // the minimum 2000, each would get 2000, and 6000 < 600 + 3 × 2000 turns the scroll bar on
        // with a range of 600.
        h = std::max((H - B) / ticked, MIN_PICTURE_HEIGHT);
        scroll = H < B + ticked * MIN_PICTURE_HEIGHT;
    }
    pictureHeight_ = h;
    // The picture gives up the strip's width, and the scroll bar's width too while the bar is
    // shown.
    const double pictureWidth = W - STRIP_WIDTH - (scroll ? SCROLL_WIDTH : 0);

    // The scroll bar's value is how far the first picture is moved up.
    const double visible = std::max(H - B, 0.0);
    place(vScroll_, W - SCROLL_WIDTH, 0, SCROLL_WIDTH, visible);
    vScroll_->setRange(0, scroll ? static_cast<int>(std::lround(B + ticked * h - H)) : 0);
    // A step is a tenth of the visible height and a page nine tenths, each at least 1.
    vScroll_->setSingleStep(std::max(static_cast<int>(std::lround(visible * 0.1)), 1));
    vScroll_->setPageStep(std::max(static_cast<int>(std::lround(visible * 0.9)), 1));
    vScroll_->setVisible(scroll);
    // Otherwise the pictures, placed afterwards, could cover the scroll bar.
    if (scroll) vScroll_->raise();

    // Starts above the top by the scroll value, so scrolling moves every picture up together.
    double y = scrollOffset();
    for (const auto& c : channels_) {
        if (!c->check->isChecked()) {
            c->picture->hide();
            c->strip->hide();
            continue;
        }
        // While only one channel is ticked, its check and close button are disabled, so at least
        // one picture always stays.
        c->check->setEnabled(ticked > 1);
        place(c->picture, 0, y, pictureWidth, h);
        // Pictures and strips go under the bar, the marker panel and the scroll bar, which are
        // raised above them.
        c->picture->lower();
        place(c->strip, pictureWidth, y, STRIP_WIDTH, h);
        c->strip->lower();
        c->close->setEnabled(ticked > 1);
        for (QWidget* b : {static_cast<QWidget*>(c->zoomIn), static_cast<QWidget*>(c->zoomOut),
                           static_cast<QWidget*>(c->up), static_cast<QWidget*>(c->down)})
            b->setEnabled(dispChangeEnabled_);
        // The value frame sits at the bottom of the strip, however high the strip is.
        place(c->valFrame, VAL_FRAME_LEFT, twipsHigh(c->strip) - VAL_FRAME_HEIGHT, VAL_FRAME_WIDTH,
              VAL_FRAME_HEIGHT);
        c->picture->show();
        c->strip->show();
        y += h;
    }

    // The bar sits at the very bottom; the table, while shown, sits directly above it.
    place(bar_, 0, H + tableHigh - B, W, B);
    bar_->raise();
    markerPanel_->setVisible(table);
    if (table) {
        place(markerPanel_, 0, H - B, W, tableHigh);
        markerPanel_->raise();
    }
    for (QWidget* b : {static_cast<QWidget*>(dateZoomIn_), static_cast<QWidget*>(dateZoomOut_),
                       static_cast<QWidget*>(left_), static_cast<QWidget*>(right_)})
        b->setEnabled(dispChangeEnabled_);
    // Right to left: the Just button ends a tenth of its width inside the bar's right edge, then
    // the control frame, the print button and the export button, each with its gap.
    const double inner = Twips::fromPixelsX(bar_->contentsRect().width());
    place(justCommand_, inner - 1.1 * JUST_WIDTH, 120, JUST_WIDTH, JUST_HEIGHT);
    justCommand_->setEnabled(dispChangeEnabled_);
    place(controlFrame_, twipsLeft(justCommand_) - 1.1 * CONTROL_FRAME_WIDTH, 0,
          CONTROL_FRAME_WIDTH, CONTROL_FRAME_HEIGHT);
    controlFrame_->setEnabled(dispChangeEnabled_);
    place(printCommand_, twipsLeft(controlFrame_) - 1.2 * PRINT_WIDTH, 120, PRINT_WIDTH,
          PRINT_HEIGHT);
    // As wide as its text and menu arrow need, the print button's gap apart;
    // where that would cover the channel boxes, its icon alone.
    const auto exportWidth = [this](Qt::ToolButtonStyle style) {
        exportCommand_->setToolButtonStyle(style);
        return std::max(BUTTON_SIZE, Twips::fromPixelsX(exportCommand_->sizeHint().width()));
    };
    const double exportRight = twipsLeft(printCommand_) - 0.2 * PRINT_WIDTH;
    double exportWide = exportWidth(Qt::ToolButtonTextOnly);
    // If the text-and-arrow width would reach past the right edge of the channel boxes, the button
    // falls back to its icon.
    if (exportRight - exportWide < twipsLeft(dataDispFrame_) + twipsWide(dataDispFrame_))
        exportWide = exportWidth(Qt::ToolButtonIconOnly);
    place(exportCommand_, exportRight - exportWide, 120, exportWide, PRINT_HEIGHT);
    // Export needs points to draw and at least one ticked picture.
    exportCommand_->setEnabled(baseData_ && baseData_->size() > 0 && ticked > 0);

    // Picture sizes may have changed, so every ticked channel is drawn again.
    drawAllGraphs();
}

// Used when scrolling: moves the ticked pictures and strips to their new heights, using
// pictureHeight_ from the last layout, and draws nothing.
void GraphView::placePictures() {
    double y = scrollOffset();
    for (const auto& c : channels_) {
        if (!c->check->isChecked()) continue;
        c->picture->move(c->picture->x(), Twips::toPixelsY(y));
        c->strip->move(c->strip->x(), Twips::toPixelsY(y));
        y += pictureHeight_;
    }
}

// ---- drawing ----------------------------------------------------------------

void GraphView::drawChannelGraph(int channel) {
    // With no points to show, the box keeps whatever image it had.
    if (!baseData_ || baseData_->size() < 1) return;
    ValueAxis* axis = graphValueSub_->items(channel);
    GraphPictureBox* picture = graphPicture(channel);
    if (!axis || !picture) return;
    GraphPictureInput input = pictureInput(channel, picture->size());
    // Three images take turns for each channel: the one shown, held by the box and the axis; the
    // previous one, held in drawings_; and a spare. The spare is handed over as the canvas, and
    // blankPicture draws on it only if nothing else still holds it.
    const auto at = static_cast<std::size_t>(channel - 1);
    input.canvas = std::move(spares_[at]);
    GraphPictureDrawing drawing =
        drawGraphPicture(std::move(input), *graphDateTimeSub_, *axis, copies_);
    // Counts every picture drawn.
    ++drawingCount_;
    picture->setImage(drawing.image);
    axis->channelImage = drawing.image;
    // The last picture, let go of by the picture box and the axis, is drawn
    // on next time.
    spares_[at] = std::move(drawings_[at].image);
    drawings_[at] = std::move(drawing);
    // Marker lines depend on the new image's size and plotted flag, so they are placed after the
    // drawing.
    placeMarkerLines(channel);
}

// An unticked channel's axis loses its image, so printedPicture gives nothing for it.
void GraphView::drawAllGraphs() {
    for (int i = 1; i <= channelCount(); ++i) {
        if (dataDispCheck(i)->isChecked()) {
            drawChannelGraph(i);
        } else if (ValueAxis* axis = graphValueSub_->items(i)) {
            axis->channelImage = QImage();
        }
    }
}

// A channel with no series gets no title and the "0.00" number format. The alarm pointer points
// into alarms_ and stays valid only until setData replaces that list.
GraphPictureInput GraphView::pictureInput(int channel, QSize size) const {
    const std::shared_ptr<Series> series = baseData_ ? baseData_->dataValue(channel) : nullptr;
    GraphPictureInput input;
    input.size = size;
    input.face = font();
    input.channel = channel;
    input.title = series ? series->kind.title() : QString();
    input.digitFormat = series ? series->digitFormat() : QStringLiteral("0.00");
    if (channel >= 1 && channel <= static_cast<int>(alarms_.size()))
        input.alarms = &alarms_[static_cast<std::size_t>(channel - 1)];
    return input;
}

// Empty when the channel has no drawn image. Without marker lines the stored image is returned as
// it is; with them, the lines go on a copy so the stored image stays clean of them. Screen colours
// are used.
QImage GraphView::printedPicture(int channel) const {
    const ValueAxis* axis = graphValueSub_->items(channel);
    const GraphPictureBox* picture = graphPicture(channel);
    if (!axis || axis->channelImage.isNull()) return QImage();
    if (!picture || picture->markerLines().empty()) return axis->channelImage;
    QImage image = axis->channelImage.copy();
    QPainter p(&image);
    GraphPictureParts::drawMarkerLines(p, picture->markerLines(), font(), false);
    p.end();
    return image;
}

// Channels count from 1; out of range gives null.
const GraphPictureDrawing* GraphView::lastDrawing(int channel) const {
    if (channel < 1 || channel > static_cast<int>(drawings_.size())) return nullptr;
    return &drawings_[static_cast<std::size_t>(channel - 1)];
}

// ---- controls ---------------------------------------------------------------

#define CHANNEL_CONTROL(Type, name, member)                              \
    Type* GraphView::name(int channel) const {                           \
        if (channel < 1 || channel > channelCount()) return nullptr;     \
        return channels_[static_cast<std::size_t>(channel - 1)]->member; \
    }

// Each accessor takes a channel from 1 to channelCount() and returns null outside that range.
CHANNEL_CONTROL(GraphPictureBox, graphPicture, picture)
CHANNEL_CONTROL(QWidget, sepaGraphControlPicture, strip)
CHANNEL_CONTROL(QToolButton, gCloseCommand, close)
CHANNEL_CONTROL(QGroupBox, valDispFrame, valFrame)
CHANNEL_CONTROL(QToolButton, gZoomInCommand, zoomIn)
CHANNEL_CONTROL(QToolButton, gZoomOutCommand, zoomOut)
CHANNEL_CONTROL(QToolButton, gUpCommand, up)
CHANNEL_CONTROL(QToolButton, gDownCommand, down)
CHANNEL_CONTROL(QCheckBox, dataDispCheck, check)
CHANNEL_CONTROL(QLabel, dataDispLabel, label)

#undef CHANNEL_CONTROL

// ---- interaction ------------------------------------------------------------

namespace {

// The operation of a zoom or shift button, known by its name.
std::optional<GraphView::Operation> repeatOperation(const QString& name) {
    using Op = GraphView::Operation;
    // Only the repeating buttons are listed; Just and the close buttons are handled elsewhere.
    static const std::pair<const char*, Op> table[] = {
        {"G_ZOOM_IN_Command", Op::ValZoomIn},
        {"G_ZOOM_OUT_Command", Op::ValZoomOut},
        {"G_UP_Command", Op::Up},
        {"G_DOWN_Command", Op::Down},
        {"G_Date_Zoom_In_Command", Op::DateZoomIn},
        {"G_Date_Zoom_Out_Command", Op::DateZoomOut},
        {"G_Left_Command", Op::Left},
        {"G_Right_Command", Op::Right},
    };
    for (const auto& [button, operation] : table)
        if (name == QLatin1String(button)) return operation;
    return std::nullopt;
}

// 0 when the object has no Index property.
int indexOf(const QObject* o) {
    return o->property("Index").toInt();
}

}  // namespace

// The channel number is captured by value, so each picture's signals reach the handlers with its
// own channel. The label gets the event filter so a click on it can toggle its box.
void GraphView::connectInteraction(ChannelControls& c, int channel) {
    for (QWidget* b : {static_cast<QWidget*>(c.zoomIn), static_cast<QWidget*>(c.zoomOut),
                       static_cast<QWidget*>(c.up), static_cast<QWidget*>(c.down),
                       static_cast<QWidget*>(c.label)})
        b->installEventFilter(this);
    // Unticking fires toggled, which lays the view out again without this picture.
    connect(c.close, &QToolButton::clicked, this, [this, channel] {
        if (QCheckBox* check = dataDispCheck(channel)) check->setChecked(false);
    });
    connect(
        c.picture, &GraphPictureBox::mouseDown, this,
        [this, channel](QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
            onGraphPictureMousePressed(channel, pixel, button, modifiers);
        });
    connect(c.picture, &GraphPictureBox::mouseMove, this,
            [this, channel](QPointF pixel) { onGraphPictureMouseMoved(channel, pixel); });
    connect(c.picture, &GraphPictureBox::mouseUp, this,
            [this, channel](QPointF pixel) { onGraphPictureMouseReleased(channel, pixel); });
    connect(c.picture, &GraphPictureBox::mouseLeft, this, [this] { onGraphPictureMouseLeft(); });
    connect(c.picture, &GraphPictureBox::wheelTurned, this,
            [this, channel](QPointF pixel, QPoint delta, Qt::KeyboardModifiers modifiers) {
                onGraphPictureWheel(channel, pixel, delta, modifiers);
            });
    connect(c.picture, &GraphPictureBox::menuRequested, this,
            [this, channel](QPointF pixel, QPoint globalPos) {
                showPictureMenu(channel, pixel, globalPos);
            });
}

// Only left-button press, double-click and release on the filtered widgets are handled here. Every
// path returns false, so the widget still gets the event.
bool GraphView::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (!w || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
               type != QEvent::MouseButtonRelease)) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    // A disabled control hears nothing; its filter would.
    if (w->objectName() == QLatin1String("DataDispLabel")) {
        if (type == QEvent::MouseButtonRelease && w->isEnabled() &&
            w->rect().contains(mouse->position().toPoint()))
            onDataDispLabelClicked(indexOf(w));
        return false;
    }
    const std::optional<Operation> operation = repeatOperation(w->objectName());
    if (!operation) return false;
    // The release ends the repeat even if the button was disabled while it was held.
    if (type == QEvent::MouseButtonRelease) {
        repeat_->release();
    } else if (w->isEnabled()) {
        pressRepeatButton(w, *operation, indexOf(w));
    }
    // The button still shows itself pressed and released.
    return false;
}

// The gesture number is taken once, so every repeated step of one hold joins the same history
// entry.
void GraphView::pressRepeatButton(QWidget* button, Operation operation, int channel) {
    // Every step of one hold is one step of the zoom history.
    const int gesture = newGesture();
    repeat_->press(button, [this, gesture, operation, channel] {
        runOperationIn(gesture, operation, channel);
    });
}

QTimer* GraphView::repeatTimer() const {
    return repeat_->repeatTimer();
}

void GraphView::onRepeatTimerTimeout() {
    repeat_->onRepeatTimerTimeout();
}

bool GraphView::repeatPressed() const {
    return repeat_->pressed();
}

void GraphView::runOperation(Operation operation, int channel) {
    runOperationIn(newGesture(), operation, channel);
}

// While an operation of one kind is running, a second call of the same kind returns without
// effect. The flag is cleared once the change and its history entry are done.
void GraphView::runOperationIn(int gesture, Operation operation, int channel) {
    bool& busy = busy_[static_cast<std::size_t>(operation)];
    if (busy) return;
    busy = true;
    changeRanges(gesture, [this, operation, channel] { applyOperation(operation, channel); });
    busy = false;
}

// Just and the time operations redraw every ticked channel; value operations redraw only
// `channel`. The shifts redraw only when the axis reports that it moved.
void GraphView::applyOperation(Operation operation, int channel) {
    TimeAxis& date = *graphDateTimeSub_;
    ValueAxis* axis = graphValueSub_->items(channel);
    switch (operation) {
        case Operation::Just:
            date.dispLeftRightJust();
            graphValueSub_->dispTopBottomJust();
            drawAllGraphs();
            break;
        case Operation::ValZoomIn:
            if (axis) {
                axis->dispValZoomIn();
                drawChannelGraph(channel);
            }
            break;
        case Operation::ValZoomOut:
            if (axis) {
                axis->dispValZoomOut();
                drawChannelGraph(channel);
            }
            break;
        case Operation::Up:
            if (axis && axis->dispValUp()) drawChannelGraph(channel);
            break;
        case Operation::Down:
            if (axis && axis->dispValDown()) drawChannelGraph(channel);
            break;
        case Operation::DateZoomIn:
            date.dispDateZoomIn();
            drawAllGraphs();
            break;
        case Operation::DateZoomOut:
            date.dispDateZoomOut();
            drawAllGraphs();
            break;
        case Operation::Left:
            if (date.dispDateLeft()) drawAllGraphs();
            break;
        case Operation::Right:
            if (date.dispDateRight()) drawAllGraphs();
            break;
    }
}

// Does nothing while the box is disabled, as it is when its channel is the only one ticked.
void GraphView::onDataDispLabelClicked(int channel) {
    QCheckBox* check = dataDispCheck(channel);
    if (check && check->isEnabled()) check->setChecked(!check->isChecked());
}

// The position on the axes, or nothing unless the channel's last drawing was plotted. It is
// measured against the image's size, not the box's.
std::optional<QPointF> GraphView::picturePosition(int channel, QPointF pixel) const {
    const GraphPictureBox* picture = graphPicture(channel);
    const ValueAxis* axis = graphValueSub_->items(channel);
    const GraphPictureDrawing* drawing = lastDrawing(channel);
    if (!picture || !axis || !drawing || !drawing->plotted || picture->image().isNull())
        return std::nullopt;
    return GraphInteraction::pixelToPicture(*graphDateTimeSub_, *axis,
                                            QSizeF(picture->image().size()), pixel);
}

// 0 when there is no data set. Callers treat anything below 1 as no point.
int GraphView::nearestPoint(double x) const {
    if (!baseData_) return 0;
    return GraphInteraction::nearestPoint(copies_, *graphDateTimeSub_, x);
}

void GraphView::onGraphPictureMousePressed(int channel, QPointF pixel, Qt::MouseButton button,
                                           Qt::KeyboardModifiers modifiers) {
    // The right button asks for the context menu.
    if (button == Qt::RightButton) return;
    // Ctrl+click places marker A, Ctrl+Shift+click marker B: the markers
    // leave the axes alone, so they may be placed whenever.
    if (modifiers & Qt::ControlModifier) {
        // Markers are not placed during a drag; they ignore dispChangeEnabled_.
        if (mouse_.mode == MOUSE_IDLE)
            placeMarker(modifiers & Qt::ShiftModifier ? Marker::B : Marker::A, channel, pixel);
        return;
    }
    if (!dispChangeEnabled_ || mouse_.mode != MOUSE_IDLE) return;
    const std::optional<QPointF> at = picturePosition(channel, pixel);
    if (!at) return;
    // picturePosition succeeded, so the channel's axis exists. The start is clamped to the plot so
    // the frame begins inside it.
    mouse_.start =
        GraphInteraction::clampToPlot(*graphDateTimeSub_, *graphValueSub_->items(channel), *at);
    mouse_.channel = channel;
    mouse_.mode = MOUSE_DRAGGING;
    // With Shift the frame zooms the time axis alone.
    dragTimeOnly_ = (modifiers & Qt::ShiftModifier) != 0;
}

// During a drag only the dragging channel's moves count, and they redraw the frame. Otherwise the
// read-out follows the nearest point.
void GraphView::onGraphPictureMouseMoved(int channel, QPointF pixel) {
    const std::optional<QPointF> at = picturePosition(channel, pixel);
    if (mouse_.mode == MOUSE_DRAGGING) {
        if (channel != mouse_.channel || !at) return;
        showDragFrame(channel, GraphInteraction::clampToPlot(*graphDateTimeSub_,
                                                             *graphValueSub_->items(channel), *at));
        return;
    }
    if (!at) return;
    const int point = nearestPoint(at->x());
    if (point >= 1) showReadOut(point);
}

void GraphView::onGraphPictureMouseReleased(int channel, QPointF pixel) {
    // Releases on other channels, or without a drag, change nothing.
    if (mouse_.mode != MOUSE_DRAGGING || channel != mouse_.channel) return;
    mouse_.mode = MOUSE_IDLE;
    ValueAxis* axis = graphValueSub_->items(channel);
    const std::optional<QPointF> at = picturePosition(channel, pixel);
    if (axis && at) {
        const QPointF end = GraphInteraction::clampToPlot(*graphDateTimeSub_, *axis, *at);
        const QPointF start = mouse_.start;
        // Shift drags zoom time only and need only enough width; other drags set both axes and
        // need enough size both ways.
        if (dragTimeOnly_ && GraphInteraction::timeDragBigEnough(start, end)) {
            mouse_.end = end;
            changeRanges(newGesture(), [this, start, end] {
                graphDateTimeSub_->dispTimeAreaSet(start.x(), end.x());
                drawAllGraphs();
            });
            return;
        }
        if (!dragTimeOnly_ && GraphInteraction::dragBigEnough(start, end)) {
            mouse_.end = end;
            changeRanges(newGesture(), [this, axis, start, end] {
                graphDateTimeSub_->dispAreaSet(*axis, start.x(), start.y(), end.x(), end.y());
                drawAllGraphs();
            });
            return;
        }
    }
    // A frame too small, or a release where no position can be read, only removes the frame.
    if (GraphPictureBox* picture = graphPicture(channel)) picture->clearMarks();
}

void GraphView::onGraphPictureMouseLeft() {
    // A drag holds the mouse until it ends; the cursor goes with the mouse.
    if (mouse_.mode == MOUSE_IDLE) hideReadOut();
}

void GraphView::onGraphPictureWheel(int channel, QPointF pixel, QPoint angleDelta,
                                    Qt::KeyboardModifiers modifiers) {
    if (!dispChangeEnabled_ || mouse_.mode != MOUSE_IDLE) return;
    ValueAxis* axis = graphValueSub_->items(channel);
    const std::optional<QPointF> at = picturePosition(channel, pixel);
    if (!axis || !at) return;
    // Some systems turn the wheel sideways while a modifier is held.
    const int delta = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    if (delta == 0) return;
    // 120 is one notch, so the factor is WHEEL_ZOOM_PER_NOTCH to the number of notches. 240 gives
    // its square, and −120 its reciprocal.
    const double factor = std::pow(WHEEL_ZOOM_PER_NOTCH, delta / 120.0);
    const bool values = (modifiers & Qt::ControlModifier) != 0;

    // Turns aimed at one target, a channel's values or the time axis as 0, are grouped by wheel_
    // using the tick count. It either returns the last gesture or makes a new one through
    // newGesture.
    const int gesture = wheel_.gestureOf(values ? channel : 0, Platform::clock().tickCount(),
                                         lastGesture_, [this] { return newGesture(); });
    // Capturing by reference is fine: changeRanges calls the change before returning.
    changeRanges(gesture, [&] {
        if (values) {
            if (axis->zoomAbout(at->y(), factor)) drawChannelGraph(channel);
        } else if (graphDateTimeSub_->zoomAbout(graphDateTimeSub_->xToTime(at->x()), factor)) {
            drawAllGraphs();
        }
    });
    // The drawing took the cursor away; the mouse is still there.
    onGraphPictureMouseMoved(channel, pixel);
}

// Any axis change made through here becomes one history step, or joins the step of `gesture`. The
// back and forward actions are updated afterwards.
void GraphView::changeRanges(int gesture, const std::function<void()>& change) {
    const GraphRanges before = GraphRanges::of(*graphDateTimeSub_, *graphValueSub_);
    change();
    history_.changed(before, GraphRanges::of(*graphDateTimeSub_, *graphValueSub_), gesture);
    updateZoomHistoryActions();
}

bool GraphView::zoomBack() {
    return stepZoomHistory(&GraphZoomHistory::back);
}

bool GraphView::zoomForward() {
    return stepZoomHistory(&GraphZoomHistory::forward);
}

// `step` gets the current ranges and returns those to apply, or nothing at the end of the history.
// Like the other axis changes, it is refused during a drag or while display changes are off.
bool GraphView::stepZoomHistory(
    std::optional<GraphRanges> (GraphZoomHistory::*step)(const GraphRanges&)) {
    if (!dispChangeEnabled_ || mouse_.mode != MOUSE_IDLE) return false;
    const std::optional<GraphRanges> r =
        (history_.*step)(GraphRanges::of(*graphDateTimeSub_, *graphValueSub_));
    if (!r) return false;
    r->applyTo(*graphDateTimeSub_, *graphValueSub_);
    drawAllGraphs();
    updateZoomHistoryActions();
    return true;
}

void GraphView::updateZoomHistoryActions() {
    zoomBackAction_->setEnabled(dispChangeEnabled_ && history_.canGoBack());
    zoomForwardAction_->setEnabled(dispChangeEnabled_ && history_.canGoForward());
}

void GraphView::showPictureMenu(int channel, QPointF pixel, QPoint globalPos) {
    // No menu during a drag, or while there are no points.
    if (mouse_.mode != MOUSE_IDLE) return;
    if (!baseData_ || baseData_->size() < 1) return;
    QMenu menu(this);
    fillContextMenu(menu, channel, pixel);
    menu.exec(globalPos);
}

// The menu offers markers only where the click has a nearest point.
void GraphView::addMarkerActions(QMenu& menu, int channel, QPointF pixel) {
    // The time is taken now: the picture may be drawn anew while the menu
    // is open.
    std::optional<double> time;
    if (const std::optional<QPointF> at = picturePosition(channel, pixel)) {
        const int point = nearestPoint(at->x());
        if (point >= 1) time = copies_.time(point);
    }
    addMarkerEntries(
        menu, this, time, markerA_ || markerB_,
        [this](Marker marker, std::optional<double> at) { setMarkerTime(marker, at); },
        [this] { clearMarkers(); });
}

// The text after the tab shows in the menu's shortcut column. Each action keeps its own copy of
// `time`, so it places the marker where the menu was opened. Placing is disabled without a time,
// and clearing is disabled while no marker is placed.
void GraphView::addMarkerEntries(QMenu& menu, QObject* context, std::optional<double> time,
                                 bool placed,
                                 const std::function<void(Marker, std::optional<double>)>& place,
                                 const std::function<void()>& clear) {
    const Catalogue& l = catalogue();
    const struct {
        Marker marker;
        QString text;
        const char* name;
    } places[] = {
        {Marker::A, l.LANG_0211() + u'\t' + l.LANG_0214(), "placeMarkerA"},
        {Marker::B, l.LANG_0212() + u'\t' + l.LANG_0215(), "placeMarkerB"},
    };
    for (const auto& p : places) {
        QAction* a = menu.addAction(p.text);
        a->setObjectName(QLatin1String(p.name));
        a->setEnabled(time.has_value());
        connect(a, &QAction::triggered, context,
                [place, marker = p.marker, time] { place(marker, time); });
    }
    QAction* all = menu.addAction(l.LANG_0213());
    all->setObjectName(QStringLiteral("clearMarkers"));
    all->setEnabled(placed);
    connect(all, &QAction::triggered, context, clear);
}

// These are the same actions as the keyboard shortcuts, so the menu shows them enabled only when
// the shortcuts work.
void GraphView::addZoomHistoryActions(QMenu& menu) {
    menu.addAction(zoomBackAction_);
    menu.addAction(zoomForwardAction_);
}

std::optional<double> GraphView::markerTime(Marker marker) const {
    return marker == Marker::A ? markerA_ : markerB_;
}

void GraphView::setMarkerTime(Marker marker, std::optional<double> time) {
    (marker == Marker::A ? markerA_ : markerB_) = time;
    markersChanged();
}

// The marker takes the time of the nearest data point, not the time under the pointer. Returns
// false when there is no position or no point.
bool GraphView::placeMarker(Marker marker, int channel, QPointF pixel) {
    const std::optional<QPointF> at = picturePosition(channel, pixel);
    if (!at) return false;
    const int point = nearestPoint(at->x());
    if (point < 1) return false;
    setMarkerTime(marker, copies_.time(point));
    return true;
}

void GraphView::clearMarkers() {
    markerA_.reset();
    markerB_.reset();
    markersChanged();
}

void GraphView::placeMarkerLines(int channel) {
    GraphPictureBox* picture = graphPicture(channel);
    const ValueAxis* axis = graphValueSub_->items(channel);
    const GraphPictureDrawing* drawing = lastDrawing(channel);
    if (!picture) return;
    std::vector<GraphMarkerLine> lines;
    if (axis && drawing && drawing->plotted && !picture->image().isNull())
        lines = markerLines(*graphDateTimeSub_, *axis, QSizeF(picture->image().size()), markerA_,
                            markerB_);
    picture->setMarkerLines(std::move(lines));
}

// Each shown marker is a vertical line from the top to the bottom of the shown value range, at its
// time's column.
std::vector<GraphMarkerLine> GraphView::markerLines(const TimeAxis& date, const ValueAxis& value,
                                                    QSizeF size, std::optional<double> a,
                                                    std::optional<double> b) {
    const double top = value.valueToRow(value.shownTop, size.height());
    const double bottom = value.valueToRow(value.shownBottom, size.height());
    const struct {
        std::optional<double> time;
        const char* label;
        QRgb colour;
    } markers[] = {{a, "A", MARKER_A_COLOUR}, {b, "B", MARKER_B_COLOUR}};
    std::vector<GraphMarkerLine> lines;
    for (const auto& m : markers) {
        // Off the shown time the marker is out of sight, not at an edge.
        if (!m.time || *m.time < date.shownStart || *m.time > date.shownEnd) continue;
        const double x = date.timeToColumn(*m.time, size.width());
        lines.push_back({QLineF(x, top, x, bottom), QLatin1String(m.label), m.colour});
    }
    return lines;
}

// Redraws every channel's marker lines and rebuilds one reading row per channel of the data set,
// then tells listeners through markersMoved.
void GraphView::markersChanged() {
    for (int c = 1; c <= channelCount(); ++c) placeMarkerLines(c);
    std::vector<GraphMarkerPanel::ChannelRow> rows;
    if (baseData_) {
        for (int c = 1; c <= baseData_->dataValueCount(); ++c) {
            const std::shared_ptr<Series> series = baseData_->dataValue(c);
            rows.push_back({series ? series->kind.title() : QString(),
                            series ? series->digitFormat() : QStringLiteral("0.00"),
                            GraphMarkers::readChannel(copies_, c, markerA_, markerB_)});
        }
    }
    // Taken before setReadings, to compare with the panel's new state.
    const bool wasShown = !markerPanel_->isHidden();
    const int wasHigh = markerPanel_->fittingHeight();
    markerPanel_->setReadings(markerA_, markerB_, rows);
    const bool shown = markerA_ || markerB_;
    // The table takes room from the pictures: they are laid out again when
    // it comes, goes or changes its height.
    if (shown != wasShown || (shown && markerPanel_->fittingHeight() != wasHigh)) graphLayout();
    emit markersMoved();
}

// Converts the drag's start and current end from axis values to pixels. If either has no pixel
// position, the frame is taken away.
void GraphView::showDragFrame(int channel, QPointF end) {
    GraphPictureBox* picture = graphPicture(channel);
    const ValueAxis* axis = graphValueSub_->items(channel);
    if (!picture || !axis) return;
    const QSizeF size(picture->image().size());
    const std::optional<QPointF> from =
        GraphInteraction::pictureToPixel(*graphDateTimeSub_, *axis, size, mouse_.start);
    const std::optional<QPointF> to =
        GraphInteraction::pictureToPixel(*graphDateTimeSub_, *axis, size, end);
    if (!from || !to) {
        picture->clearMarks();
        return;
    }
    GraphPictureMarks marks;
    if (dragTimeOnly_) {
        // The frame runs through the plot's height: only time is zoomed.
        const double top = axis->valueToRow(axis->shownTop, size.height());
        const double bottom = axis->valueToRow(axis->shownBottom, size.height());
        marks.frame = QRectF(QPointF(from->x(), top), QPointF(to->x(), bottom)).normalized();
        marks.frameTooSmall = !GraphInteraction::timeDragBigEnough(mouse_.start, end);
    } else {
        marks.frame = QRectF(*from, *to).normalized();
        marks.frameTooSmall = !GraphInteraction::dragBigEnough(mouse_.start, end);
    }
    picture->setMarks(marks);
}

// Shows the same point on every drawn channel: its time and value right-aligned at the end of the
// shown time, one 8-point text line below the top, with a cursor line and a dot where the plot
// shows them.
void GraphView::showReadOut(int point) {
    const TimeAxis& date = *graphDateTimeSub_;
    const double t = copies_.time(point);
    const QString when = DateTimeSerial::format(t, catalogue().LANG_0025()) + QStringLiteral("   ");
    QFont font = this->font();
    font.setPointSizeF(8);
    for (int c = 1; c <= channelCount(); ++c) {
        GraphPictureBox* picture = graphPicture(c);
        const ValueAxis* axis = graphValueSub_->items(c);
        const GraphPictureDrawing* drawing = lastDrawing(c);
        // Skipped: channels without a plotted drawing, and channel numbers past what the copies
        // hold.
        if (!picture || !axis || !drawing || !drawing->plotted || picture->image().isNull() ||
            c > copies_.channelCount())
            continue;
        const std::shared_ptr<Series> series = baseData_->dataValue(c);
        const double value = copies_.values(c)[point];
        const QSizeF size(picture->image().size());
        GraphPictureMarks marks;
        marks.font = font;
        marks.readOut = when + NumberFormat::format(
                                   value, series ? series->digitFormat() : QStringLiteral("0.00"));
        marks.readOutAt = QPointF(date.timeToColumn(date.shownEnd, size.width()),
                                  QFontMetricsF(font, &picture->image()).height());
        // The cursor line through the plot at the point's time, where the
        // plot shows that time.
        if (t >= date.shownStart && t <= date.shownEnd) {
            const double x = date.timeToColumn(t, size.width());
            marks.cursor = QLineF(x, axis->valueToRow(axis->shownTop, size.height()), x,
                                  axis->valueToRow(axis->shownBottom, size.height()));
        }
        // The dot only where the plot shows the point: not in the margins.
        if (value >= axis->shownBottom && value <= axis->shownTop && t >= date.shownStart &&
            t <= date.shownEnd) {
            marks.dot = GraphInteraction::pictureToPixel(date, *axis, size,
                                                         QPointF(date.timeToX(t), value));
        }
        picture->setMarks(marks);
    }
}

// Removes the read-out, cursor, dot and any drag frame from every picture.
void GraphView::hideReadOut() {
    for (int c = 1; c <= channelCount(); ++c)
        if (GraphPictureBox* picture = graphPicture(c)) picture->clearMarks();
}

// Called before the axes are replaced or taken from the user. It stops a held button and drops a
// drag with its frame.
void GraphView::endMouseWork() {
    repeat_->release();
    dragTimeOnly_ = false;
    if (mouse_.mode == MOUSE_DRAGGING) {
        mouse_.mode = MOUSE_IDLE;
        if (GraphPictureBox* picture = graphPicture(mouse_.channel)) picture->clearMarks();
    }
}

// ---- context menu -----------------------------------------------------------

void GraphView::fillContextMenu(QMenu& menu, int channel, QPointF pixel) {
    GraphExport::addActions(menu, *this);
    menu.addSeparator();
    addMarkerActions(menu, channel, pixel);
    menu.addSeparator();
    addZoomHistoryActions(menu);
    // The data laid over other open data sets' in the overlay window.
    menu.addSeparator();
    QAction* overlay = menu.addAction(catalogue().LANG_0246());
    overlay->setObjectName(QStringLiteral("openOverlay"));
    connect(overlay, &QAction::triggered, this,
            [data = baseData_] { emit ApplicationStatus::events().openOverlay(data); });
}
