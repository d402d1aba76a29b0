#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPointF>
#include <QRgb>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "display/GraphView.h"
#include "display/OverlayPicture.h"
#include "graph_axis/GraphZoomHistory.h"
#include "graph_axis/OverlayLayout.h"

class AutoRepeat;
class DataSet;
class GraphMarkerPanel;
class QComboBox;
class QIODevice;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class TimeAxis;
class ValueAxes;
class ValueAxis;

// The overlay's picture: a graph picture that also reads every drawn line
// at the cursor, each in its colour with a dot on its point.
class OverlayPictureBox : public GraphPictureBox {
    Q_OBJECT
  public:
    struct Reading {
        QString text;
        QRgb colour = 0;
        std::optional<QPointF> dot;
    };
    using GraphPictureBox::GraphPictureBox;
    void setReadings(std::vector<Reading> readings);
    const std::vector<Reading>& readings() const { return readings_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<Reading> readings_;
};

// The legend under the overlay's picture.
class OverlayLegendBox : public QWidget {
    Q_OBJECT
  public:
    OverlayLegendBox(const OverlayLayout& layout, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const OverlayLayout& layout_;
};

// "Overlay": several data sets' channels of one quantity on one graph, each
// in its colour, aligned by clock or each from its own start. The sets are
// those the data windows show (OpenDataSets); a window that closes takes its
// set away, and a real-time set grows on the graph as it is measured. The
// graph zooms, shifts, drags, wheels, reads out and places markers as a data
// window's graph does, and is exported and printed as one picture with its
// legend.
class OverlayWindow : public QWidget {
    Q_OBJECT
  public:
    using Operation = GraphView::Operation;
    using Marker = GraphView::Marker;

    explicit OverlayWindow(QWidget* parent = nullptr);
    ~OverlayWindow() override;

    // Lays a set over the others (and ticks its channels of the quantity);
    // one already there stays as it is.
    void addSet(const std::shared_ptr<DataSet>& data);
    void removeSet(const DataSet* data);
    // Makes the set's quantity the one drawn, when it has a channel of it
    // and the present quantity has none there.
    void showSet(const std::shared_ptr<DataSet>& data);

    const OverlayLayout& overlay() const { return layout_; }
    void setQuantity(const QString& unit);
    void setAlignment(OverlayAlignment alignment);
    void setLineTicked(int line, bool ticked);

    TimeAxis& timeAxis() const;
    ValueAxis& valueAxis() const;
    // Fits both axes to what is drawn and draws.
    void fitAndDraw();
    void redraw();
    const OverlayPictureDrawing& lastDrawing() const { return drawing_; }
    int drawingCount() const { return drawingCount_; }

    OverlayPictureBox* picture() const { return picture_; }
    OverlayLegendBox* legend() const { return legend_; }
    QComboBox* quantityCombo() const { return quantity_; }
    QRadioButton* clockOption() const { return clock_; }
    QRadioButton* startOption() const { return start_; }
    QListWidget* lineList() const { return lines_; }
    QToolButton* exportCommand() const { return export_; }
    QPushButton* printCommand() const { return print_; }
    GraphMarkerPanel* markerPanel() const { return markerPanel_; }

    void runOperation(Operation operation);
    bool zoomBack();
    bool zoomForward();
    const GraphZoomHistory& zoomHistory() const { return history_; }

    std::optional<double> markerTime(Marker marker) const;
    void setMarkerTime(Marker marker, std::optional<double> time);

    // The picture with the markers over it and the legend under it, drawn
    // anew for `size` pixels in all; null with nothing drawn.
    QImage renderImage(QSize size) const;
    // The same in paper's colours as an SVG document.
    bool writeSvg(QSize size, QIODevice& device, const QString& title) const;
    // The picture as shown with its legend.
    QSize shownSize() const;
    // What the print puts above the picture: the quantity, the alignment
    // and the legend.
    QStringList printInformation() const;
    // The overlay's title: "Overlay – quantity".
    QString caption() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void fillQuantities();
    void fillLines();
    // Fits and draws while the user has not changed the ranges, else draws.
    void drawFitted();
    void setAdded(const DataSet* data);
    void applyOperation(Operation operation);
    void changeRanges(int gesture, const std::function<void()>& change);
    bool stepHistory(std::optional<GraphRanges> (GraphZoomHistory::*step)(const GraphRanges&));
    std::optional<QPointF> picturePosition(QPointF pixel) const;
    void onMousePressed(QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onMouseMoved(QPointF pixel);
    void onMouseReleased(QPointF pixel);
    void onWheel(QPointF pixel, QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    void showMenu(QPointF pixel, QPoint globalPos);
    void showReadOut(double t);
    void markersChanged();
    void placeMarkerLines();
    void addExportActions(QMenu& menu);
    void onPrintClicked();
    int newGesture() { return ++lastGesture_; }

    OverlayLayout layout_;
    std::unique_ptr<TimeAxis> date_;
    std::unique_ptr<ValueAxes> values_;
    std::map<const DataSet*, QMetaObject::Connection> added_;
    OverlayPictureDrawing drawing_;
    QImage spare_;
    int drawingCount_ = 0;
    bool filling_ = false;

    struct Drag {
        bool active = false;
        bool timeOnly = false;
        QPointF start;
    } drag_;
    std::optional<double> markerA_;
    std::optional<double> markerB_;
    GraphZoomHistory history_;
    int lastGesture_ = 0;
    WheelRun wheel_;
    std::unique_ptr<AutoRepeat> repeat_;
    std::map<QObject*, Operation> repeating_;

    QComboBox* quantity_;
    QRadioButton* clock_;
    QRadioButton* start_;
    QListWidget* lines_;
    OverlayPictureBox* picture_;
    OverlayLegendBox* legend_;
    GraphMarkerPanel* markerPanel_;
    QToolButton* export_;
    QPushButton* print_;
    QPushButton* just_;
    QAction* zoomBackAction_;
    QAction* zoomForwardAction_;
};
