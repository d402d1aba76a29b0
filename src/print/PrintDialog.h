#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "data/DataSummary.h"

class DataSet;
class PointListModel;
class PrintProgressBox;
class PrinterComboBox;
class Printer;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Prints a data window's contents on the current printer: the graphs as they
// are displayed, or a ruled table of a range of points, under an editable
// block of data information. Printed geometry is in millimetres.
class PrintDialog : public QDialog {
    Q_OBJECT
  public:
    // Print kinds, which are also the data window's tab numbers.
    enum Kind { GraphKind = 1, ListKind = 2 };

    // Page layout in millimetres.
    static constexpr double FONT_SIZE = 10.5;
    static constexpr int LINE_WIDTH = 1;
    static constexpr double MARGIN_LEFT = 20;
    static constexpr double MARGIN_RIGHT = 20;
    static constexpr double MARGIN_TOP = 20;
    static constexpr double MARGIN_BOTTOM = 20;
    static constexpr double ROW_HEIGHT_FACTOR = 1.3;
    static constexpr double GAP = 5;
    static constexpr double NUMBER_COLUMN = 20;
    static constexpr double DATE_COLUMN = 45;
    static constexpr double VALUE_COLUMN = 27;
    static constexpr double REMARKS_COLUMN = 45;
    // Room between a cell's left rule and its text.
    static constexpr double CELL_INSET = 1;

    explicit PrintDialog(QWidget* parent = nullptr);
    ~PrintDialog() override;

    // The data window's print. `tab` is its selected tab (1 graph, 2 list),
    // which decides the kind of print; `images` holds its channels' graph
    // pictures in channel order, a null image for a channel whose graph is
    // hidden; `dataSet` is its data. Shows the dialog modally and returns when
    // it has printed or was cancelled.
    void recDataPrintOut(int tab, const QList<QImage>& images, std::shared_ptr<DataSet> dataSet);
    // The data set's summary as the window has summed it up (with the limits
    // the user typed and ΔH/R), offered under the data information;
    // `ticked` puts it there from the start. Before recDataPrintOut.
    void setSummary(const DataSummary::Summary& summary, bool ticked);
    // Every step of recDataPrintOut except showing the dialog.
    void prepare(int tab, const QList<QImage>& images, std::shared_ptr<DataSet> dataSet);

    // A picture that is no data window's (the overlay's graph), printed as a
    // graph page under `information`, which the user may edit; the document
    // is named `caption`. Shows the dialog modally, as recDataPrintOut does.
    void picturePrintOut(const QString& caption, const QImage& picture,
                         const QStringList& information);
    // Every step of picturePrintOut except showing the dialog.
    void preparePicture(const QString& caption, const QImage& picture,
                        const QStringList& information);

    // The kind selected: 1 graph, 2 list.
    int printKind() const { return kind_; }
    // The selected range as point numbers; 0 when the data set has none.
    int rangeStart() const;
    int rangeEnd() const;
    // The page count shown for the list kind.
    int pageCount() const { return pages_; }
    // The information text lines as they would be printed now.
    QStringList infoLines() const;

    // Controls. Arrays by kind are indexed 1 (graph) and 2 (list).
    QGroupBox* printOutSelectFrame;
    QRadioButton* printOutSelectOption[3] = {};
    QGroupBox* printFrame[3] = {};
    QLabel* graohPrintLabel;
    QLabel* listStartLabel;
    QComboBox* listStartCombo;
    QLabel* listEndLabel;
    QComboBox* listEndCombo;
    QLabel* listAllPageNumLabel;
    QGroupBox* printerFrame;
    PrinterComboBox* printerCombo;
    PrintProgressBox* printProgressPicture;
    QGroupBox* infoFrame;
    QCheckBox* infoCheck;
    // Adds the summary's lines to the information text.
    QCheckBox* summaryCheck;
    QPlainTextEdit* infoText;
    QPushButton* okCommand;
    QPushButton* cancelCommand;

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Table columns: left edges, widths and the right edge.
    struct Columns {
        QList<double> left;
        QList<double> width;
        double right = 0;
    };

    void load();
    void onPrintOutSelectOptionClicked(int kind);
    void fillRangeLists();
    void onListStartComboClicked();
    void onListEndComboClicked();
    void onInfoCheckClicked();
    void printerComboDropDown();
    void onPrinterComboClicked(int index);
    void onOKCommandClicked();

    void rebuildInfoText();
    QStringList statisticsLines(int channel, int start, int end) const;
    void updatePageCount();
    void pageSet();
    Columns tableColumns() const;

    // Printing steps.
    bool printDocument();
    // A print that could not be done says why, naming the printer or the
    // file; one the user called off says nothing.
    void tellFailure();
    void printInformation();
    void printGraphs();
    void printTable();
    void printRow(const Columns& columns, const QStringList& cells);
    QStringList headerCells() const;
    QStringList pointCells(int point) const;
    void breakPage();
    void printPageNumber();
    void showProgress(int percent);
    // The longest beginning of `text` narrower than `limit`, at least one
    // character.
    QString fitText(const QString& text, double limit) const;

    Printer& printer() const;

    std::shared_ptr<DataSet> data_;
    // The document's name; the information of a picture of no data set.
    QString documentName_;
    std::optional<QStringList> pictureInformation_;
    DataSummary::Summary summary_;
    bool summaryTicked_ = false;
    QList<QImage> images_;
    PointListModel* points_;
    int kind_ = GraphKind;
    int pages_ = 1;
    bool adjusting_ = false;
    bool printing_ = false;
    // Cancel pressed while the document is drawn: it stops at the next
    // picture or list step and goes nowhere.
    bool cancelRequested_ = false;

    // Page layout, set by pageSet.
    double left_ = MARGIN_LEFT;
    double right_ = 0;
    double top_ = MARGIN_TOP;
    double bottom_ = 0;
    double rowHeight_ = 0;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    // Print position.
    double y_ = 0;
};
