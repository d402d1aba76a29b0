#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMetaObject>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/GraphPictureDrawing.h"
#include "display/GraphPictureParts.h"
#include "graph_axis/GraphAlarmLines.h"
#include "graph_axis/GraphSeriesCopies.h"
#include "graph_axis/GraphZoomHistory.h"

class AutoRepeat;
class GraphMarkerPanel;
class DataSet;
class ValueAxes;
class TimeAxis;
class QCheckBox;
class QFrame;
class QGroupBox;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

// What the mouse puts over a channel picture's last complete drawing, in
// pixels of the picture: the cursor read-out (its text, the cursor line
// through the plot at the point's time, and a red dot on the point when its
// value is in view) or the frame of a drag (white, or red with its diagonals
// while the drag is too small to zoom to).
struct GraphPictureMarks {
    QString readOut;
    // The read-out's top right corner.
    QPointF readOutAt;
    std::optional<QLineF> cursor;
    std::optional<QPointF> dot;
    std::optional<QRectF> frame;
    bool frameTooSmall = false;
    QFont font;
};

// A picture that keeps its last drawing and shows it whenever it is painted,
// with the markers and the marks of the mouse over it. It tells the graph of
// every press, move and release of the mouse on it, of the wheel, of the
// mouse leaving it and of a context menu asked for on it.
class GraphPictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit GraphPictureBox(QWidget* parent = nullptr);
    // A new complete drawing, without marks.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    void setMarks(const GraphPictureMarks& marks);
    // Back to the last complete drawing.
    void clearMarks();
    const GraphPictureMarks& marks() const { return marks_; }
    // The markers stay over every drawing until they are set again.
    void setMarkerLines(std::vector<GraphMarkerLine> lines);
    const std::vector<GraphMarkerLine>& markerLines() const { return markerLines_; }

  signals:
    void mouseDown(QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMove(QPointF pixel);
    void mouseUp(QPointF pixel);
    void mouseLeft();
    // angleDelta in eighths of a degree, 120 a notch of a common wheel.
    void wheelTurned(QPointF pixel, QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    void menuRequested(QPointF pixel, QPoint globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QImage image_;
    GraphPictureMarks marks_;
    std::vector<GraphMarkerLine> markerLines_;
};

// The graph page of a data window: every value channel of a data set in a
// picture of its own, stacked in channel order against one time axis. Beside
// each picture a strip holds the channel's close, zoom and shift buttons; a
// bar along the bottom holds the channel check boxes, the print button, the
// time axis buttons and the whole-range button. Geometry is in twips.
class GraphView : public QWidget {
    Q_OBJECT
  public:
    static constexpr double BAR_HEIGHT = 645;
    static constexpr double STRIP_WIDTH = 570;
    static constexpr double SCROLL_WIDTH = 250;
    // Pictures are never lower than this; below it the pictures scroll.
    static constexpr double MIN_PICTURE_HEIGHT = 2000;
    // Colours of the two markers and of the cursor line: apart from the
    // data line (cyan), the read-out's dot (red) and the grid.
    static constexpr QRgb MARKER_A_COLOUR = 0xFFFFA000;
    static constexpr QRgb MARKER_B_COLOUR = 0xFFFF50FF;
    static constexpr QRgb CURSOR_COLOUR = 0xFFC0C0C0;
    // One notch of the wheel zooms by this factor; a touchpad's smaller
    // turns by the matching share of it.
    static constexpr double WHEEL_ZOOM_PER_NOTCH = 1.25;
    // Wheel turns of one axis closer together than this are one step of the
    // zoom history.
    static constexpr int WHEEL_GESTURE_MS = WheelRun::GESTURE_MS;

    explicit GraphView(QWidget* parent = nullptr);
    ~GraphView() override;

    // The value axes, one per channel, and the common time axis. setData
    // replaces both.
    ValueAxes& graphValueSub() const { return *graphValueSub_; }
    TimeAxis& graphDateTimeSub() const { return *graphDateTimeSub_; }

    // Attaches a data set: the axes are made new and fitted, the channel
    // controls are created (or given their properties again), then the
    // layout and every shown channel are drawn.
    void setData(std::shared_ptr<DataSet> data);
    const std::shared_ptr<DataSet>& baseData() const { return baseData_; }

    // Whether the user may change the axes; the value and time buttons are
    // enabled accordingly.
    bool dispChangeEnabled() const { return dispChangeEnabled_; }
    void setDispChangeEnabled(bool enabled);
    // Ticks (1) or unticks (0) a channel's check box.
    void dataDispCheckValue(int channel, int value);
    void setGraphPrintOutCommandEnabled(bool enabled);

    // Lays the pictures, strips, scroll bar and bar out and draws every
    // shown channel (the resize handler).
    void graphLayout();
    void drawChannelGraph(int channel);
    // Draws every ticked channel and empties the picture of every other.
    void drawAllGraphs();

    // Controls; channel numbers from 1. Null outside 1 … channelCount.
    int channelCount() const { return static_cast<int>(channels_.size()); }
    GraphPictureBox* graphPicture(int channel) const;
    QWidget* sepaGraphControlPicture(int channel) const;
    QToolButton* gCloseCommand(int channel) const;
    QGroupBox* valDispFrame(int channel) const;
    QToolButton* gZoomInCommand(int channel) const;
    QToolButton* gZoomOutCommand(int channel) const;
    QToolButton* gUpCommand(int channel) const;
    QToolButton* gDownCommand(int channel) const;
    QCheckBox* dataDispCheck(int channel) const;
    QLabel* dataDispLabel(int channel) const;
    QScrollBar* gVScroll() const { return vScroll_; }
    QFrame* graphControlPicture() const { return bar_; }
    QGroupBox* dataDispFrame() const { return dataDispFrame_; }
    QPushButton* graphPrintOutCommand() const { return printCommand_; }
    // The export button on the bar, left of the print button; its menu saves
    // or copies the shown graphs as an image.
    QToolButton* exportCommand() const { return exportCommand_; }
    QGroupBox* graphControlFrame() const { return controlFrame_; }
    QToolButton* gDateZoomInCommand() const { return dateZoomIn_; }
    QToolButton* gDateZoomOutCommand() const { return dateZoomOut_; }
    QToolButton* gLeftCommand() const { return left_; }
    QToolButton* gRightCommand() const { return right_; }
    QPushButton* gJustCommand() const { return justCommand_; }

    // The pictures' height of the last layout, in twips; 0 with nothing shown.
    double pictureHeight() const { return pictureHeight_; }
    // The offset of the first picture: 0, or negative while scrolled.
    double scrollOffset() const;
    // What the last drawing of a channel put on its picture.
    const GraphPictureDrawing* lastDrawing(int channel) const;
    // A channel's last drawing with the markers over it, as the screen shows
    // it, for a printout; null for a channel that is not shown.
    QImage printedPicture(int channel) const;
    const GraphSeriesCopies& seriesCopies() const { return copies_; }
    // What a drawing of a channel picture of `size` pixels is given: the
    // channel's title, number format and alarm lines, the control's font.
    GraphPictureInput pictureInput(int channel, QSize size) const;
    // The context menu of a channel's picture (right button) at a pixel of
    // it, built afresh each time it opens: export, markers, zoom history.
    void fillContextMenu(QMenu& menu, int channel, QPointF pixel);
    // How many channel pictures have been drawn since the control was made.
    int drawingCount() const { return drawingCount_; }

    // What the buttons run on the axes. A value operation acts on one
    // channel, a time operation and the whole range on every channel.
    enum class Operation {
        Just,
        ValZoomIn,
        ValZoomOut,
        Up,
        Down,
        DateZoomIn,
        DateZoomOut,
        Left,
        Right,
    };
    // Changes the axes and redraws; an operation asked for while the same
    // one is still running is dropped.
    void runOperation(Operation operation, int channel = 0);
    // The repeat of a held zoom or shift button: the timer that wakes it and
    // the handler that runs a step when one is due.
    QTimer* repeatTimer() const;
    void onRepeatTimerTimeout();
    bool repeatPressed() const;
    // A drag to zoom is in progress (on picture dragChannel()).
    bool dragging() const { return mouse_.mode == MOUSE_DRAGGING; }
    int dragChannel() const { return mouse_.channel; }
    // The point the cursor read-out shows for picture x coordinate `x`; 0
    // when none.
    int nearestPoint(double x) const;

    // The markers A and B, times on the time axis; nothing while not placed.
    enum class Marker { A, B };
    std::optional<double> markerTime(Marker marker) const;
    void setMarkerTime(Marker marker, std::optional<double> time);
    // Places a marker on the point the read-out shows for a pixel of a
    // channel's picture; false when it shows none there.
    bool placeMarker(Marker marker, int channel, QPointF pixel);
    void clearMarkers();
    // The table of the readings at the markers; shown while a marker is
    // placed.
    GraphMarkerPanel* markerPanel() const { return markerPanel_; }
    // The context menu's entries for the markers at a pixel of a channel's
    // picture, and for the zoom history; whoever builds the menu adds them.
    void addMarkerActions(QMenu& menu, int channel, QPointF pixel);
    // The marker entries of any graph's menu: place A or B at `time` (off
    // without one) and take both away (off while none is `placed`), run
    // through `place` and `clear` for as long as `context` lives.
    static void addMarkerEntries(QMenu& menu, QObject* context, std::optional<double> time,
                                 bool placed,
                                 const std::function<void(Marker, std::optional<double>)>& place,
                                 const std::function<void()>& clear);
    // The markers' lines across a picture of `size` pixels drawn with `date`
    // and `value`; none for a marker not placed or off the shown time.
    static std::vector<GraphMarkerLine> markerLines(const TimeAxis& date, const ValueAxis& value,
                                                    QSizeF size, std::optional<double> a,
                                                    std::optional<double> b);
    void addZoomHistoryActions(QMenu& menu);

    // The zoom history: every change of the ranges by the buttons, a drag,
    // the wheel or the whole range is a step back.
    bool zoomBack();
    bool zoomForward();
    const GraphZoomHistory& zoomHistory() const { return history_; }
    QAction* zoomBackAction() const { return zoomBackAction_; }
    QAction* zoomForwardAction() const { return zoomForwardAction_; }

  signals:
    // The print button was clicked.
    void printClick();
    // A marker was placed, moved or taken away.
    void markersMoved();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct ChannelControls;

    void construction();
    void createChannelControls();
    void applyChannelProperties();
    void createChannelChecks();
    void placePictures();
    void baseDataDataAdded();

    // The mouse on the pictures: idle, or dragging a frame from Start (in
    // picture coordinates of Channel's picture).
    static constexpr int MOUSE_IDLE = 0;
    static constexpr int MOUSE_DRAGGING = 1;
    struct MouseState {
        int mode = MOUSE_IDLE;
        QPointF start;
        QPointF end;
        int channel = 0;
    };
    void connectInteraction(ChannelControls& controls, int channel);
    void pressRepeatButton(QWidget* button, Operation operation, int channel);
    // An operation as a step of `gesture` in the zoom history, and its
    // change of the axes with the redraw.
    void runOperationIn(int gesture, Operation operation, int channel);
    void applyOperation(Operation operation, int channel);
    void onGraphPictureMousePressed(int channel, QPointF pixel, Qt::MouseButton button,
                                    Qt::KeyboardModifiers modifiers);
    void onGraphPictureMouseMoved(int channel, QPointF pixel);
    void onGraphPictureMouseReleased(int channel, QPointF pixel);
    void onGraphPictureMouseLeft();
    void onGraphPictureWheel(int channel, QPointF pixel, QPoint angleDelta,
                             Qt::KeyboardModifiers modifiers);
    void showPictureMenu(int channel, QPointF pixel, QPoint globalPos);
    // The markers' lines on a channel's picture, for its present geometry.
    void placeMarkerLines(int channel);
    // Lines on every picture and the readings in the table.
    void markersChanged();
    // Runs `change` on the axes as one step of `gesture` in the zoom history
    // (a new gesture when 0).
    void changeRanges(int gesture, const std::function<void()>& change);
    int newGesture() { return ++lastGesture_; }
    void updateZoomHistoryActions();
    // Goes one step back or forward in the zoom history and redraws; false
    // when there is none or the axes may not change now.
    bool stepZoomHistory(std::optional<GraphRanges> (GraphZoomHistory::*step)(const GraphRanges&));
    void onDataDispLabelClicked(int channel);
    // Picture coordinates of a pixel of a channel's picture; nothing while
    // the picture has no drawing to map it.
    std::optional<QPointF> picturePosition(int channel, QPointF pixel) const;
    void showDragFrame(int channel, QPointF end);
    void showReadOut(int point);
    void hideReadOut();
    // Ends a drag and a held button, leaving the axes as they are.
    void endMouseWork();

    MouseState mouse_;
    // The drag zooms the time axis only (Shift held when it began).
    bool dragTimeOnly_ = false;
    std::optional<double> markerA_;
    std::optional<double> markerB_;
    GraphMarkerPanel* markerPanel_ = nullptr;
    GraphZoomHistory history_;
    int lastGesture_ = 0;
    // The last run of wheel turns (the axis it zoomed: 0 time, else the
    // channel).
    WheelRun wheel_;
    QAction* zoomBackAction_ = nullptr;
    QAction* zoomForwardAction_ = nullptr;
    std::array<bool, 9> busy_{};
    std::unique_ptr<AutoRepeat> repeat_;
    int drawingCount_ = 0;

    std::unique_ptr<ValueAxes> graphValueSub_;
    std::unique_ptr<TimeAxis> graphDateTimeSub_;
    std::shared_ptr<DataSet> baseData_;
    QMetaObject::Connection dataAdded_;
    GraphSeriesCopies copies_;
    // Per channel; limits only on a downloaded data set.
    std::vector<ChannelAlarmLines> alarms_;
    bool dispChangeEnabled_ = false;
    double pictureHeight_ = 0;

    std::vector<std::unique_ptr<ChannelControls>> channels_;
    std::vector<GraphPictureDrawing> drawings_;
    // Per channel: the picture drawn the time before last, to draw on next.
    std::vector<QImage> spares_;
    // The size the last layout was made for.
    QSize laidOut_;
    QScrollBar* vScroll_;
    QFrame* bar_;
    QGroupBox* dataDispFrame_;
    QPushButton* printCommand_;
    QToolButton* exportCommand_;
    QGroupBox* controlFrame_;
    QToolButton* dateZoomIn_;
    QToolButton* dateZoomOut_;
    QFrame* controlLine_;
    QToolButton* left_;
    QToolButton* right_;
    QPushButton* justCommand_;
};
