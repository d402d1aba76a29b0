#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

#include "windows/DataWindowInterface.h"

class DataSet;
class GraphView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabWidget;
class PointList;
class PresentValues;
class SummaryPage;
class QTimer;

// A drawing surface that keeps the texts printed on it and prints them again
// whenever it is painted. Positions are twips from its top left corner; a
// text is placed by the top left of its line.
class TextPictureBox : public QWidget {
    Q_OBJECT
  public:
    struct PrintedText {
        QString text;
        double x = 0;
        double y = 0;
        QFont font;
    };

    explicit TextPictureBox(QWidget* parent = nullptr);
    void cls();
    void print(double x, double y, const QString& text, const QFont& font);
    // Width and line height of a text in `font`, in twips.
    double textWidth(const QString& text, const QFont& font) const;
    double textHeight(const QFont& font) const;
    const QList<PrintedText>& printed() const { return printed_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<PrintedText> printed_;
};

// A data window: one data set, with an information panel at the top (the
// set's identity and extent, the real-time controls, the data conversion,
// print and save buttons) and a tab strip below it with the graph page and
// the list page and the summary page. The panel can be collapsed. Below a minimum content size the
// whole content scrolls inside the window. Geometry is in twips.
class DataWindow : public QWidget, public DataWindowInterface {
    Q_OBJECT
  public:
    // The content never gets smaller than this; below it, it scrolls.
    static constexpr double MIN_CONTENT_WIDTH = 8550;
    static constexpr double MIN_CONTENT_HEIGHT = 8550.0 * 3 / 4;
    static constexpr double SCROLL_BAR_WIDTH = 250;
    static constexpr double PANEL_HEIGHT = 2175;

    explicit DataWindow(QWidget* parent = nullptr);
    ~DataWindow() override;

    // DataWindowInterface
    QWidget* widget() override { return this; }
    void allDataSet(std::shared_ptr<DataSet> data) override;
    double dataSettingProgressRatio() const override;
    void saveData() override;
    void printData() override;

    const std::shared_ptr<DataSet>& baseData() const { return baseData_; }
    void infoUpdate();
    void layOutContents();
    // Offers to save a data set that is not saved; closes the window at
    // once when it holds no point. False when the user asked for the save
    // and the data was not saved (the save failed or was called off), or,
    // where the question is `cancellable` (a close that may be called off),
    // answered Cancel.
    bool fileSaveCheck(bool cancellable = false);
    bool readyToQuit() override;
    void setQuitAnswered(bool answered) override { quitAnswered_ = answered; }
    void windowArranged(const QSize& usual) override;
    void setGraphPrintOutCommandEnabled(bool enabled);

    // Controls.
    QScrollBar* windowHScroll() const { return hScroll_; }
    QScrollBar* windowVScroll() const { return vScroll_; }
    QWidget* windowPicture() const { return windowPicture_; }
    QWidget* basePicture() const { return basePicture_; }
    TextPictureBox* mainControlPicture() const { return panel_; }
    QPushButton* mainControlDispSelectCommand() const { return panelToggle_; }
    QTabWidget* mainTabStrip() const { return tabStrip_; }
    GraphView* graphView() const { return graph_; }
    PointList* pointList() const { return list_; }
    // The third page: what each channel's points come to.
    SummaryPage* summaryPage() const { return summary_; }
    QGroupBox* realFrame() const { return realFrame_; }
    QPushButton* realCommand() const { return realCommand_; }
    QCheckBox* realAutoCheck() const { return realAutoCheck_; }
    QLabel* realAutoLabel() const { return realAutoLabel_; }
    QTimer* realTimer() const { return realTimer_; }
    // The newest values of a real-time set, between the information text
    // and the frames on the right; hidden for other sets.
    PresentValues* presentValues() const { return presentValues_; }
    QGroupBox* frameScaling() const { return frameScaling_; }
    QPushButton* commandScaling() const { return commandScaling_; }
    QGroupBox* dataSaveFrame() const { return dataSaveFrame_; }
    QPushButton* printOutCommand() const { return printCommand_; }
    QPushButton* fileSaveCommand() const { return fileSaveCommand_; }

    // The information panel's height when shown, taken when the data set
    // is attached.
    double savedPanelHeight() const { return savedPanelHeight_; }

    // Panel toggle: collapses a shown panel, shows a collapsed one.
    void onMainControlDispSelectCommandClicked();

  signals:
    // Raised first thing when the window is about to close.
    void formQueryUnload();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void load();
    void setCaptions();
    void restoreSize();
    void saveSize();
    QWidget* subWindow() const;
    // Shows the window, restored and active, in front of the others.
    void bringToFront();
    // The information text as infoUpdate prints it.
    QList<TextPictureBox::PrintedText> infoLines() const;
    // True when the file was written.
    bool onFileSaveCommandClicked();
    void onCommandScalingClicked();
    void onPrintOutCommandClicked();
    void onMainTabStripClicked();

    std::shared_ptr<DataSet> baseData_;
    double savedPanelHeight_ = PANEL_HEIGHT;
    bool panelShown_ = true;
    QList<QWidget*> pages_;
    bool closing_ = false;
    bool quitAnswered_ = false;
    // The size the last arrangement gave the window, and the one it had
    // before: kept while the window still has the first.
    QSize arrangedSize_;
    QSize usualSize_;

    QScrollBar* hScroll_;
    QScrollBar* vScroll_;
    QWidget* windowPicture_;
    QWidget* basePicture_;
    TextPictureBox* panel_;
    QPushButton* panelToggle_;
    QTabWidget* tabStrip_;
    GraphView* graph_;
    PointList* list_;
    SummaryPage* summary_;
    QGroupBox* realFrame_;
    QPushButton* realCommand_;
    QCheckBox* realAutoCheck_;
    QLabel* realAutoLabel_;
    QTimer* realTimer_;
    PresentValues* presentValues_;
    QGroupBox* frameScaling_;
    QPushButton* commandScaling_;
    QGroupBox* dataSaveFrame_;
    QPushButton* printCommand_;
    QPushButton* fileSaveCommand_;
};
