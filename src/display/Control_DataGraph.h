#pragma once

#include <QImage>
#include <QMetaObject>
#include <QWidget>
#include <memory>
#include <vector>

#include "display/GraphPictureDrawing.h"
#include "display/GraphSeriesCopies.h"

class Class_AllData;
class Class_AllGraphValue;
class Class_SUB_DATE;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

// A picture that keeps its last drawing and shows it whenever it is painted.
class GraphPictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit GraphPictureBox(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

// The graph page of a data window: every value channel of a data set in a
// picture of its own, stacked in channel order against one time axis. Beside
// each picture a strip holds the channel's close, zoom and shift buttons; a
// bar along the bottom holds the channel check boxes, the print button, the
// time axis buttons and the whole-range button. Geometry is in twips.
class Control_DataGraph : public QWidget {
    Q_OBJECT
  public:
    static constexpr double BAR_HEIGHT = 645;
    static constexpr double STRIP_WIDTH = 570;
    static constexpr double SCROLL_WIDTH = 250;
    // Pictures are never lower than this; below it the pictures scroll.
    static constexpr double MIN_PICTURE_HEIGHT = 2000;

    explicit Control_DataGraph(QWidget* parent = nullptr);
    ~Control_DataGraph() override;

    // The value axes, one per channel, and the common time axis. SetData
    // replaces both.
    Class_AllGraphValue& GraphValueSub() const { return *graphValueSub_; }
    Class_SUB_DATE& GraphDateTimeSub() const { return *graphDateTimeSub_; }

    // Attaches a data set: the axes are made new and fitted, the channel
    // controls are created (or given their properties again), then the
    // layout and every shown channel are drawn.
    void SetData(std::shared_ptr<Class_AllData> data);
    const std::shared_ptr<Class_AllData>& BaseData() const { return baseData_; }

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

  signals:
    // The print button was clicked.
    void PrintClick();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct ChannelControls;

    void Construction();
    void CreateChannelControls();
    void ApplyChannelProperties();
    void CreateChannelChecks();
    void PlacePictures();
    void BaseData_DataAdded();

    std::unique_ptr<Class_AllGraphValue> graphValueSub_;
    std::unique_ptr<Class_SUB_DATE> graphDateTimeSub_;
    std::shared_ptr<Class_AllData> baseData_;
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
