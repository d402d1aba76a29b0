#pragma once

#include <QFont>
#include <QImage>
#include <QMetaObject>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "display/GraphPictureDrawing.h"
#include "graph_axis/GraphSeriesCopies.h"

class AutoRepeat;
class DataSet;
class ValueAxes;
class TimeAxis;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

// What the mouse puts over a channel picture's last complete drawing, in
// pixels of the picture: the cursor read-out (its text, and a red dot on the
// point when its value is in view) or the frame of a drag (white, or red with
// its diagonals while the drag is too small to zoom to).
struct GraphPictureMarks {
    QString ReadOut;
    // The read-out's top right corner.
    QPointF ReadOutAt;
    std::optional<QPointF> Dot;
    std::optional<QRectF> Frame;
    bool FrameTooSmall = false;
    QFont Font;
};

// A picture that keeps its last drawing and shows it whenever it is painted,
// with the marks of the mouse over it. It tells the graph of every press,
// move and release of the mouse on it, with any button.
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

  signals:
    void MouseDown(QPointF pixel);
    void MouseMove(QPointF pixel);
    void MouseUp(QPointF pixel);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage image_;
    GraphPictureMarks marks_;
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

    explicit GraphView(QWidget* parent = nullptr);
    ~GraphView() override;

    // The value axes, one per channel, and the common time axis. SetData
    // replaces both.
    ValueAxes& GraphValueSub() const { return *graphValueSub_; }
    TimeAxis& GraphDateTimeSub() const { return *graphDateTimeSub_; }

    // Attaches a data set: the axes are made new and fitted, the channel
    // controls are created (or given their properties again), then the
    // layout and every shown channel are drawn.
    void SetData(std::shared_ptr<DataSet> data);
    const std::shared_ptr<DataSet>& BaseData() const { return baseData_; }

    // Whether the user may change the axes; the value and time buttons are
    // enabled accordingly.
    bool DispChangeEnableFrag() const { return dispChangeEnableFrag_; }
    void setDispChangeEnableFrag(bool enabled);
    // Ticks (1) or unticks (0) a channel's check box.
    void DataDispCheckValue(int channel, int value);
    void setGraphPrintOutCommandEnabled(bool enabled);

    // Lays the pictures, strips, scroll bar and bar out and draws every
    // shown channel (the resize handler).
    void GraphLayout();
    void DrawChannelGraph(int channel);
    // Draws every ticked channel and empties the picture of every other.
    void DrawAllGraphs();

    // Controls; channel numbers from 1. Null outside 1 … ChannelCount.
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    GraphPictureBox* GraphPicture(int channel) const;
    QWidget* SepaGraphControlPicture(int channel) const;
    QToolButton* G_Close_Command(int channel) const;
    QGroupBox* ValDispFrame(int channel) const;
    QToolButton* G_ZOOM_IN_Command(int channel) const;
    QToolButton* G_ZOOM_OUT_Command(int channel) const;
    QToolButton* G_UP_Command(int channel) const;
    QToolButton* G_DOWN_Command(int channel) const;
    QCheckBox* DataDispCheck(int channel) const;
    QLabel* DataDispLabel(int channel) const;
    QScrollBar* G_VScroll() const { return vScroll_; }
    QFrame* GraphControlPicture() const { return bar_; }
    QGroupBox* DataDispFrame() const { return dataDispFrame_; }
    QPushButton* GraphPrintOutCommand() const { return printCommand_; }
    QGroupBox* GraphControlFrame() const { return controlFrame_; }
    QToolButton* G_Date_Zoom_In_Command() const { return dateZoomIn_; }
    QToolButton* G_Date_Zoom_Out_Command() const { return dateZoomOut_; }
    QToolButton* G_Left_Command() const { return left_; }
    QToolButton* G_Right_Command() const { return right_; }
    QPushButton* G_Just_Command() const { return justCommand_; }

    // The pictures' height of the last layout, in twips; 0 with nothing shown.
    double PictureHeight() const { return pictureHeight_; }
    // The offset of the first picture: 0, or negative while scrolled.
    double ScrollOffset() const;
    // What the last drawing of a channel put on its picture.
    const GraphPictureDrawing* LastDrawing(int channel) const;
    const GraphSeriesCopies& SeriesCopies() const { return copies_; }
    // How many channel pictures have been drawn since the control was made.
    int DrawingCount() const { return drawingCount_; }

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
    void RunOperation(Operation operation, int channel = 0);
    // The repeat of a held zoom or shift button: the timer that wakes it and
    // the handler that runs a step when one is due.
    QTimer* RepeatTimer() const;
    void RepeatTimer_Timer();
    bool RepeatPressed() const;
    // A drag to zoom is in progress (on picture DragChannel()).
    bool Dragging() const { return mouse_.Mode == MOUSE_DRAGGING; }
    int DragChannel() const { return mouse_.Channel; }
    // The point the cursor read-out shows for picture x coordinate `x`; 0
    // when none.
    int NearestPoint(double x) const;

  signals:
    // The print button was clicked.
    void PrintClick();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct ChannelControls;

    void Construction();
    void CreateChannelControls();
    void ApplyChannelProperties();
    void CreateChannelChecks();
    void PlacePictures();
    void BaseData_DataAdded();

    // The mouse on the pictures: idle, or dragging a frame from Start (in
    // picture coordinates of Channel's picture).
    static constexpr int MOUSE_IDLE = 0;
    static constexpr int MOUSE_DRAGGING = 1;
    struct MouseState {
        int Mode = MOUSE_IDLE;
        QPointF Start;
        QPointF End;
        int Channel = 0;
    };
    void ConnectInteraction(ChannelControls& controls, int channel);
    void PressRepeatButton(QWidget* button, Operation operation, int channel);
    void GraphPicture_MouseDown(int channel, QPointF pixel);
    void GraphPicture_MouseMove(int channel, QPointF pixel);
    void GraphPicture_MouseUp(int channel, QPointF pixel);
    void DataDispLabel_Click(int channel);
    // Picture coordinates of a pixel of a channel's picture; nothing while
    // the picture has no drawing to map it.
    std::optional<QPointF> PicturePosition(int channel, QPointF pixel) const;
    void ShowDragFrame(int channel, QPointF end);
    void ShowReadOut(int point);
    // Ends a drag and a held button, leaving the axes as they are.
    void EndMouseWork();

    MouseState mouse_;
    std::array<bool, 9> busy_{};
    std::unique_ptr<AutoRepeat> repeat_;
    int drawingCount_ = 0;

    std::unique_ptr<ValueAxes> graphValueSub_;
    std::unique_ptr<TimeAxis> graphDateTimeSub_;
    std::shared_ptr<DataSet> baseData_;
    QMetaObject::Connection dataAdded_;
    GraphSeriesCopies copies_;
    bool dispChangeEnableFrag_ = false;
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
    QGroupBox* controlFrame_;
    QToolButton* dateZoomIn_;
    QToolButton* dateZoomOut_;
    QFrame* controlLine_;
    QToolButton* left_;
    QToolButton* right_;
    QPushButton* justCommand_;
};
