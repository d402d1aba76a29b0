/*
 * A modal dialog that prints either the graph pictures or a table of a chosen range of data
 * points, optionally headed by an information text, on the registry's printer. prepare (reached
 * through recDataPrintOut or picturePrintOut) picks the kind, fills the range lists, rebuilds the
 * text and measures the page with pageSet. Changes to the combos and check boxes rebuild the text
 * and recount the pages. OK runs printDocument, which draws top-down through y_, breaking pages as
 * needed. It pumps the event loop between steps so Cancel can set cancelRequested_, which ends the
 * document at the next check.
 */
#include "print/PrintDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/SummaryReport.h"
#include "files/DataFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "print/PointListModel.h"
#include "print/PrintProgressBox.h"
#include "print/PrinterComboBox.h"
#include "screen/Twips.h"

namespace {

// Dialog geometry in twips.
constexpr double FORM_WIDTH = 10335;
constexpr double FORM_HEIGHT = 3915;
constexpr double KIND_FRAME_LEFT = 120;
constexpr double KIND_FRAME_TOP = 120;
constexpr double KIND_FRAME_WIDTH = 4695;
constexpr double KIND_FRAME_HEIGHT = 1575;
constexpr double PRINTER_FRAME_TOP = 1815;
constexpr double PRINTER_FRAME_HEIGHT = 795;
constexpr double PROGRESS_TOP = 2730;
constexpr double PROGRESS_HEIGHT = 375;
constexpr double BUTTON_TOP = 3285;
constexpr double BUTTON_WIDTH = 1695;
constexpr double BUTTON_HEIGHT = 495;
constexpr double INFO_FRAME_LEFT = 4935;
constexpr double INFO_FRAME_WIDTH = 5280;
constexpr double INFO_FRAME_HEIGHT = 3660;
constexpr double LIST_LABEL_LEFT = 240;
constexpr double LIST_COMBO_LEFT = 960;
constexpr double LIST_COMBO_WIDTH = 3495;
constexpr double COMBO_HEIGHT = 315;

// The UI runs once every this many list entries or table rows.
constexpr int UI_STEP = 100;
// The range list starts with at most this many points selected.
constexpr int INITIAL_RANGE = 100;

// Sizes the label to its text and centres it vertically within a band `height` twips tall starting
// at `top`. It is used to line labels up with combos of the same height.
void placeLabel(QLabel* label, double left, double top, double height) {
    label->adjustSize();
    label->move(Twips::toPixelsX(left),
                Twips::toPixelsY(top) + (Twips::toPixelsY(height) - label->height()) / 2);
}

QString dateText(double serial) {
    return DateTimeSerial::format(serial, catalogue().LANG_0025());
}

// The size a picture was made at, in millimetres: its own resolution, or the
// screen's when it carries none.
QSizeF pictureSizeMm(const QImage& image) {
    // A picture that carries no resolution uses the screen's. Example: 960 pixels at ratio 1 on a
    // 96 dpi screen give 960 / 96 × 25.4 = 254 mm.
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const double dpiX =
        image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : Twips::screenDpiX();
    const double dpiY =
        image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : Twips::screenDpiY();
    return QSizeF(image.width() / ratio / dpiX * 25.4, image.height() / ratio / dpiY * 25.4);
}

}  // namespace

// Creates every child widget first and lets load() set texts and geometry last. The per-kind loop
// assumes GraphKind and ListKind are consecutive indices, with GraphKind the lower.
PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintOutForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    printOutSelectFrame = new QGroupBox(this);
    printOutSelectFrame->setObjectName(QStringLiteral("PrintOutSelectFrame"));
    for (int k = GraphKind; k <= ListKind; ++k) {
        printOutSelectOption[k] = new QRadioButton(printOutSelectFrame);
        printOutSelectOption[k]->setObjectName(QStringLiteral("PrintOutSelectOption"));
        printOutSelectOption[k]->setProperty("Index", k);
        connect(printOutSelectOption[k], &QRadioButton::clicked, this,
                [this, k] { onPrintOutSelectOptionClicked(k); });
        printFrame[k] = new QGroupBox(this);
        printFrame[k]->setObjectName(QStringLiteral("PrintFrame"));
        printFrame[k]->setProperty("Index", k);
    }

    graohPrintLabel = new QLabel(printFrame[GraphKind]);
    graohPrintLabel->setObjectName(QStringLiteral("GraohPrintLabel"));

    // One model serves both range combos, so both list the same points and are reset together by
    // setDataSet.
    points_ = new PointListModel(this);
    QWidget* listFrame = printFrame[ListKind];
    listStartLabel = new QLabel(listFrame);
    listStartLabel->setObjectName(QStringLiteral("ListStartLabel"));
    listEndLabel = new QLabel(listFrame);
    listEndLabel->setObjectName(QStringLiteral("ListEndLabel"));
    listAllPageNumLabel = new QLabel(listFrame);
    listAllPageNumLabel->setObjectName(QStringLiteral("ListAllPageNumLabel"));
    listStartCombo = new QComboBox(listFrame);
    listStartCombo->setObjectName(QStringLiteral("ListStartCombo"));
    listEndCombo = new QComboBox(listFrame);
    listEndCombo->setObjectName(QStringLiteral("ListEndCombo"));
    for (QComboBox* list : {listStartCombo, listEndCombo}) {
        // The entries come from the model as they are shown: nothing may walk
        // all of them, neither to size the box nor to size its drop-down.
        list->setModel(points_);
        // Sizing to a minimum length and a fixed number of visible items keeps the combo from
        // measuring every entry. With uniform item sizes the list measures one row for all.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // combobox-popup: 0 makes the drop-down a scrolling list limited by maxVisibleItems, not a
        // popup as tall as the whole list.
        list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        list->setMaxVisibleItems(20);
        if (auto* view = qobject_cast<QListView*>(list->view())) {
            view->setUniformItemSizes(true);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    }
    // currentIndexChanged also fires when code sets the index; the handlers skip those cases
    // through adjusting_.
    connect(listStartCombo, &QComboBox::currentIndexChanged, this,
            [this] { onListStartComboClicked(); });
    connect(listEndCombo, &QComboBox::currentIndexChanged, this,
            [this] { onListEndComboClicked(); });

    printerFrame = new QGroupBox(this);
    printerFrame->setObjectName(QStringLiteral("PrinterFrame"));
    printerCombo = new PrinterComboBox(printerFrame);
    printerCombo->setObjectName(QStringLiteral("PrinterCombo"));
    // The printer list is refilled each time it drops down. activated fires only on a user's
    // choice, so refilling never changes the printer.
    connect(printerCombo, &PrinterComboBox::dropDown, this, [this] { printerComboDropDown(); });
    connect(printerCombo, &QComboBox::activated, this,
            [this](int index) { onPrinterComboClicked(index); });

    printProgressPicture = new PrintProgressBox(this);
    printProgressPicture->setObjectName(QStringLiteral("PrintProgressPicture"));

    infoFrame = new QGroupBox(this);
    infoFrame->setObjectName(QStringLiteral("InfoFrame"));
    infoCheck = new QCheckBox(infoFrame);
    infoCheck->setObjectName(QStringLiteral("InfoCheck"));
    connect(infoCheck, &QCheckBox::clicked, this, [this] { onInfoCheckClicked(); });
    summaryCheck = new QCheckBox(infoFrame);
    summaryCheck->setObjectName(QStringLiteral("SummaryCheck"));
    connect(summaryCheck, &QCheckBox::clicked, this, [this] { rebuildInfoText(); });
    infoText = new QPlainTextEdit(infoFrame);
    infoText->setObjectName(QStringLiteral("InfoText"));
    infoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    infoText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // In a table, the information lines take rows, so any change to the text, including
    // setPlainText in rebuildInfoText, recounts the pages.
    connect(infoText, &QPlainTextEdit::textChanged, this, [this] {
        if (kind_ == ListKind) updatePageCount();
    });

    okCommand = new QPushButton(this);
    okCommand->setObjectName(QStringLiteral("OKCommand"));
    okCommand->setDefault(true);
    cancelCommand = new QPushButton(this);
    cancelCommand->setObjectName(QStringLiteral("CancelCommand"));
    connect(okCommand, &QPushButton::clicked, this, [this] { onOKCommandClicked(); });
    // Cancel goes through the overridden reject, which calls off a print in progress instead of
    // closing.
    connect(cancelCommand, &QPushButton::clicked, this, &PrintDialog::reject);

    load();
}

PrintDialog::~PrintDialog() = default;

// Sets every caption from the catalogue and places every widget. Both print frames take the same
// rectangle, and only one is shown at a time. The kind selector and the progress box are placed
// but start hidden.
void PrintDialog::load() {
    const Catalogue& l = catalogue();
    setWindowTitle(l.LANG_0071());
    printOutSelectFrame->setTitle(l.LANG_0072());
    printOutSelectOption[GraphKind]->setText(l.LANG_0041());
    printOutSelectOption[ListKind]->setText(l.LANG_0066());
    printFrame[GraphKind]->setTitle(l.LANG_0041());
    printFrame[ListKind]->setTitle(l.LANG_0066());
    graohPrintLabel->setText(l.LANG_0113());
    listStartLabel->setText(l.LANG_0077());
    listEndLabel->setText(l.LANG_0093());
    printerFrame->setTitle(l.LANG_0059());
    infoFrame->setTitle(l.LANG_0049());
    infoCheck->setText(l.LANG_0120());
    summaryCheck->setText(l.LANG_0269());
    okCommand->setText(l.LANG_0071());
    cancelCommand->setText(l.LANG_Cancel());

    setFixedSize(Twips::toPixelsX(FORM_WIDTH), Twips::toPixelsY(FORM_HEIGHT));
    const QRect kindFrame =
        Twips::toPixelRect(KIND_FRAME_LEFT, KIND_FRAME_TOP, KIND_FRAME_WIDTH, KIND_FRAME_HEIGHT);
    printOutSelectFrame->setGeometry(kindFrame);
    printOutSelectOption[GraphKind]->setGeometry(Twips::toPixelRect(240, 360, 2400, 315));
    printOutSelectOption[ListKind]->setGeometry(Twips::toPixelRect(240, 780, 2400, 315));
    printOutSelectFrame->hide();
    for (int k = GraphKind; k <= ListKind; ++k) printFrame[k]->setGeometry(kindFrame);

    placeLabel(graohPrintLabel, LIST_LABEL_LEFT, 600, COMBO_HEIGHT);
    listStartCombo->setGeometry(
        Twips::toPixelRect(LIST_COMBO_LEFT, 360, LIST_COMBO_WIDTH, COMBO_HEIGHT));
    listEndCombo->setGeometry(
        Twips::toPixelRect(LIST_COMBO_LEFT, 780, LIST_COMBO_WIDTH, COMBO_HEIGHT));
    placeLabel(listStartLabel, LIST_LABEL_LEFT, 360, COMBO_HEIGHT);
    placeLabel(listEndLabel, LIST_LABEL_LEFT, 780, COMBO_HEIGHT);
    placeLabel(listAllPageNumLabel, LIST_COMBO_LEFT, 1170, COMBO_HEIGHT);

    printerFrame->setGeometry(Twips::toPixelRect(KIND_FRAME_LEFT, PRINTER_FRAME_TOP,
                                                 KIND_FRAME_WIDTH, PRINTER_FRAME_HEIGHT));
    // The printer combo is inset 240 twips on each side within its frame.
    printerCombo->setGeometry(Twips::toPixelRect(240, 330, KIND_FRAME_WIDTH - 480, COMBO_HEIGHT));
    printProgressPicture->setGeometry(
        Twips::toPixelRect(KIND_FRAME_LEFT, PROGRESS_TOP, KIND_FRAME_WIDTH, PROGRESS_HEIGHT));
    printProgressPicture->hide();

    infoFrame->setGeometry(
        Twips::toPixelRect(INFO_FRAME_LEFT, 120, INFO_FRAME_WIDTH, INFO_FRAME_HEIGHT));
    // The summary's box under the information's, the text below both.
    infoCheck->setGeometry(Twips::toPixelRect(240, 240, INFO_FRAME_WIDTH - 480, 315));
    summaryCheck->setGeometry(Twips::toPixelRect(240, 540, INFO_FRAME_WIDTH - 480, 315));
    infoText->setGeometry(
        Twips::toPixelRect(240, 900, INFO_FRAME_WIDTH - 480, INFO_FRAME_HEIGHT - 900 - 180));

    // The two buttons split the frame's spare width into three equal gaps. With the numbers above:
    // (4695 − 2 × 1695) / 3 = 435, so OK starts at 555 and Cancel at 2 × 555 − 120 + 1695 = 2685.
    // That leaves 435 twips between them and 435 before the frame's right edge at 4815.
    const double buttonsLeft = KIND_FRAME_LEFT + (KIND_FRAME_WIDTH - 2 * BUTTON_WIDTH) / 3;
    okCommand->setGeometry(
        Twips::toPixelRect(buttonsLeft, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT));
    cancelCommand->setGeometry(Twips::toPixelRect(2 * buttonsLeft - KIND_FRAME_LEFT + BUTTON_WIDTH,
                                                  BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT));
}

// Read from the registry on each call, so every method works on whichever printer binding is
// current.
Printer& PrintDialog::printer() const {
    return Platform::printer();
}

// ---- opening ----------------------------------------------------------------

void PrintDialog::recDataPrintOut(int tab, const QList<QImage>& images,
                                  std::shared_ptr<DataSet> dataSet) {
    // exec blocks until the dialog is closed by OK, Cancel or the window's close button.
    prepare(tab, images, std::move(dataSet));
    exec();
}

void PrintDialog::picturePrintOut(const QString& caption, const QImage& picture,
                                  const QStringList& information) {
    preparePicture(caption, picture, information);
    exec();
}

// pictureInformation_ is set before prepare, so prepare hides the summary box and rebuildInfoText
// shows these lines. The null data set makes prepare use an empty one. The caption and document
// name are set after prepare because prepare sets them from that empty data set.
void PrintDialog::preparePicture(const QString& caption, const QImage& picture,
                                 const QStringList& information) {
    pictureInformation_ = information;
    summaryTicked_ = false;
    prepare(GraphKind, {picture}, nullptr);
    setWindowTitle(catalogue().LANG_0071() + QStringLiteral("   (") + caption + u')');
    documentName_ = caption;
    summaryCheck->hide();
}

void PrintDialog::prepare(int tab, const QList<QImage>& images, std::shared_ptr<DataSet> dataSet) {
    // A null data set is replaced by an empty one, so the code below and later handlers can always
    // dereference data_.
    data_ = dataSet ? std::move(dataSet) : std::make_shared<DataSet>();
    documentName_ = DataFile::defaultFileName(*data_);
    summaryCheck->setVisible(!pictureInformation_);
    printProgressPicture->hide();
    images_ = images;
    setWindowTitle(catalogue().LANG_0071() + QStringLiteral("   (") + data_->dataWindowCaption() +
                   u')');
    printerComboDropDown();
    infoCheck->setChecked(true);
    infoText->setEnabled(true);
    summaryCheck->setChecked(summaryTicked_);
    summaryCheck->setEnabled(true);
    printOutSelectOption[GraphKind]->setChecked(true);
    // The graph kind is applied first and then the requested one, so the frames always end in the
    // requested kind's state. Any tab other than ListKind means the graph.
    onPrintOutSelectOptionClicked(GraphKind);
    const int kind = tab == ListKind ? ListKind : GraphKind;
    printOutSelectOption[kind]->setChecked(true);
    onPrintOutSelectOptionClicked(kind);
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    setWindowIcon(owner ? owner->windowIcon() : QApplication::windowIcon());
    // Last, because the orientation and the page count depend on kind_ and on the range just
    // filled.
    pageSet();
}

// Choosing the table refills the range lists, so it always starts again at the first points. Both
// frames are moved to the same place so that whichever is shown sits in the same spot. The text is
// rebuilt last because the statistics depend on kind_ and the range.
void PrintDialog::onPrintOutSelectOptionClicked(int kind) {
    printOutSelectFrame->hide();
    kind_ = kind;
    if (kind == GraphKind) {
        printFrame[GraphKind]->show();
        printFrame[GraphKind]->setEnabled(true);
        printFrame[ListKind]->hide();
        printFrame[ListKind]->setEnabled(false);
    } else {
        fillRangeLists();
        printFrame[ListKind]->show();
        printFrame[ListKind]->setEnabled(true);
        printFrame[GraphKind]->hide();
    }
    const QPoint place(Twips::toPixelsX(KIND_FRAME_LEFT), Twips::toPixelsY(KIND_FRAME_TOP));
    printFrame[GraphKind]->move(place);
    printFrame[ListKind]->move(place);
    rebuildInfoText();
}

// ---- range lists ------------------------------------------------------------

void PrintDialog::fillRangeLists() {
    // adjusting_ keeps the index changes below from running the range handlers. The first
    // min(count, 100) points are selected: 40 points give 1–40, 5000 give 1–100, and none leaves
    // both combos without a selection.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    adjusting_ = true;
    points_->setDataSet(data_);
    const int count = points_->rowCount();
    listStartCombo->setCurrentIndex(count > 0 ? 0 : -1);
    listEndCombo->setCurrentIndex(count > 0 ? std::min(count, INITIAL_RANGE) - 1 : -1);
    adjusting_ = false;
    QGuiApplication::restoreOverrideCursor();
}

// A combo with no selection gives 0, which callers treat as no range by checking start ≥ 1.
int PrintDialog::rangeStart() const {
    return listStartCombo->currentIndex() + 1;
}

int PrintDialog::rangeEnd() const {
    return listEndCombo->currentIndex() + 1;
}

// Keeps start ≤ end by moving the end combo up to the start. adjusting_ stops the end handler from
// running again and rebuilding the text twice.
void PrintDialog::onListStartComboClicked() {
    if (adjusting_) return;
    if (listStartCombo->currentIndex() > listEndCombo->currentIndex()) {
        adjusting_ = true;
        listEndCombo->setCurrentIndex(listStartCombo->currentIndex());
        adjusting_ = false;
    }
    rebuildInfoText();
}

// The mirror of the start handler: an end before the start pulls the start down to it.
void PrintDialog::onListEndComboClicked() {
    if (adjusting_) return;
    if (listEndCombo->currentIndex() < listStartCombo->currentIndex()) {
        adjusting_ = true;
        listStartCombo->setCurrentIndex(listEndCombo->currentIndex());
        adjusting_ = false;
    }
    rebuildInfoText();
}

// ---- information text -------------------------------------------------------

void PrintDialog::rebuildInfoText() {
    // Picture information replaces the whole text. Otherwise the text is the caption, the logger's
    // name, model and version, the statistics of each channel over the range (table only), and the
    // summary when its box is ticked and it has points.
    if (pictureInformation_) {
        infoText->setPlainText(pictureInformation_->join(u'\n'));
        return;
    }
    const Catalogue& l = catalogue();
    const LoggerStatus& status = *data_->hardStatus;
    QStringList lines{
        data_->dataWindowCaption(),
        QString(),
        l.INFOMATION_RECOGNITION_NAME() + u' ' + status.loggerNameText(),
        QString(),
        l.INFOMATION_NAME() + u' ' + status.model.name(),
        l.INFOMATION_VERSION() + u' ' + status.versionText(),
    };
    const int start = rangeStart();
    const int end = rangeEnd();
    if (kind_ == ListKind && start >= 1 && end >= start) {
        for (int c = 1; c <= data_->dataValueCount(); ++c) lines += statisticsLines(c, start, end);
    }
    if (summaryCheck->isChecked() && summary_.points > 0) {
        lines.append(QString());
        lines += SummaryReport::printLines(summary_);
    }
    infoText->setPlainText(lines.join(u'\n'));
}

// Channels are numbered from 1. A channel with no series adds nothing. Otherwise it adds a blank
// line, the title, then the maximum and minimum with the time of their point, and the mean.
QStringList PrintDialog::statisticsLines(int channel, int start, int end) const {
    const Catalogue& l = catalogue();
    const auto series = data_->dataValue(channel);
    if (!series) return {};
    // Of the points with a finite value: a missing point, not-a-number and
    // an infinity are no measurement.
    int maxPoint = 0;
    int minPoint = 0;
    double maxValue = 0;
    double minValue = 0;
    double sum = 0;
    int count = 0;
    for (int i = start; i <= end; ++i) {
        const double v = series->convertedValue(i).toDouble();
        if (!std::isfinite(v)) continue;
        // Strict comparisons: of equal extremes the first one counts.
        if (count == 0 || v > maxValue) {
            maxValue = v;
            maxPoint = i;
        }
        if (count == 0 || v < minValue) {
            minValue = v;
            minPoint = i;
        }
        sum += v;
        ++count;
    }
    double mean = count > 0 ? sum / count : 0;
    // Example: two values of 1e308 make the sum infinite. Adding each share instead gives 0.5e308
    // + 0.5e308 = 1e308.
    if (!std::isfinite(mean)) {
        // A sum beyond the largest double: each value's share instead.
        mean = 0;
        for (int i = start; i <= end; ++i) {
            const double v = series->convertedValue(i).toDouble();
            if (std::isfinite(v)) mean += v / count;
        }
    }
    if (count == 0) {
        // None of the points has a value: a dash for each figure.
        const QString dash = QStringLiteral(" -");
        return {QString(), series->kind.title(), l.LANG_0001() + dash, l.LANG_0002() + dash,
                l.LANG_0003() + dash};
    }
    const QString format = series->digitFormat();
    const auto value = [&](double v) { return NumberFormat::format(v, format); };
    const auto time = [&](int point) {
        return dateText(data_->recDate->baseValue(point).toDouble());
    };
    return {
        QString(),
        series->kind.title(),
        l.LANG_0001() + u' ' + value(maxValue) + QStringLiteral(" - ") + time(maxPoint) + u' ',
        l.LANG_0002() + u' ' + value(minValue) + QStringLiteral(" - ") + time(minPoint) + u' ',
        l.LANG_0003() + u' ' + value(mean),
    };
}

// An empty text gives no lines, not one empty line. Blank lines inside the text are kept, so they
// count as rows and print as spacing.
QStringList PrintDialog::infoLines() const {
    const QString text = infoText->toPlainText();
    if (text.isEmpty()) return {};
    return text.split(u'\n');
}

// Only stored here. The tick takes effect at the next prepare, and the figures at the next
// rebuildInfoText.
void PrintDialog::setSummary(const DataSummary::Summary& summary, bool ticked) {
    summary_ = summary;
    summaryTicked_ = ticked;
}

// When unticked, the information is neither counted in the pages nor printed, and the summary box
// is greyed with it.
void PrintDialog::onInfoCheckClicked() {
    infoText->setEnabled(infoCheck->isChecked());
    summaryCheck->setEnabled(infoCheck->isChecked());
    if (kind_ == ListKind) updatePageCount();
}

// ---- page ------------------------------------------------------------------

void PrintDialog::updatePageCount() {
    const int start = rangeStart();
    const int end = rangeEnd();
    const int points = start >= 1 && end >= start ? end - start + 1 : 0;
    const int rows = points + (infoCheck->isChecked() ? static_cast<int>(infoLines().size()) : 0);
    int perPage = 1;
    if (rowHeight_ > 0) {
        perPage = static_cast<int>(std::floor((bottom_ - top_ - rowHeight_) / rowHeight_));
    }
    pages_ = 1 + rows / std::max(perPage, 1);
    const Catalogue& l = catalogue();
    listAllPageNumLabel->setText(l.LANG_0117() + u' ' + QString::number(pages_) + u' ' +
                                 l.LANG_0060());
    listAllPageNumLabel->adjustSize();
}

// Column order matches headerCells and pointCells: number, date, one per channel, then remarks.
// Each left edge is the sum of the widths before it, starting at left_, and right is the table's
// last edge.
PrintDialog::Columns PrintDialog::tableColumns() const {
    Columns c;
    QList<double> widths{NUMBER_COLUMN, DATE_COLUMN};
    for (int i = 1; i <= data_->dataValueCount(); ++i) widths.append(VALUE_COLUMN);
    widths.append(REMARKS_COLUMN);
    double x = left_;
    for (double w : widths) {
        c.left.append(x);
        c.width.append(w);
        x += w;
    }
    c.right = x;
    return c;
}

// Orientation is decided first, since the page size read below depends on it. The table is tested
// against the room between the margins of a portrait page, and the font is set before a row is
// measured. A row is ROW_HEIGHT_FACTOR times the height of "A", and y_ goes back to the top.
void PrintDialog::pageSet() {
    Printer& p = printer();
    // A table wider than a portrait page between its margins is printed
    // across a landscape page.
    p.setLandscape(false);
    if (kind_ == ListKind) {
        const double tableWidth = tableColumns().right - MARGIN_LEFT;
        if (MARGIN_LEFT + tableWidth > p.pageWidth() - MARGIN_RIGHT) p.setLandscape(true);
    }
    p.setFontSize(FONT_SIZE);
    p.setLineWidth(LINE_WIDTH);
    pageWidth_ = p.pageWidth();
    pageHeight_ = p.pageHeight();
    left_ = MARGIN_LEFT;
    right_ = pageWidth_ - MARGIN_RIGHT;
    top_ = MARGIN_TOP;
    bottom_ = pageHeight_ - MARGIN_BOTTOM;
    rowHeight_ = ROW_HEIGHT_FACTOR * p.textHeight(QStringLiteral("A"));
    y_ = top_;
    if (kind_ == ListKind) updatePageCount();
}

// ---- printer list -----------------------------------------------------------

void PrintDialog::printerComboDropDown() {
    Printer& p = printer();
    // Signals are blocked so clearing and refilling the list does not count as a choice. findText
    // gives −1 when the current printer is not listed, which leaves no entry selected.
    const QSignalBlocker block(printerCombo);
    printerCombo->clear();
    printerCombo->addItems(p.printerNames());
    printerCombo->setCurrentIndex(printerCombo->findText(p.currentPrinterName()));
}

// A new printer may have another page size, so the page is measured again.
void PrintDialog::onPrinterComboClicked(int index) {
    if (index < 0) return;
    printer().setCurrentPrinter(printerCombo->itemText(index));
    pageSet();
}

// ---- closing ----------------------------------------------------------------

void PrintDialog::reject() {
    // The document is being drawn: it is called off, and the dialog closes
    // once the drawing has stopped.
    if (printing_) {
        cancelRequested_ = true;
        // Greyed so that repeated presses do nothing more; the dialog is closed by
        // onOKCommandClicked once printDocument returns.
        cancelCommand->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void PrintDialog::closeEvent(QCloseEvent* event) {
    // Closing the window during a print acts as Cancel, and the dialog stays open until the
    // drawing stops.
    if (printing_) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

// ---- printing ---------------------------------------------------------------

void PrintDialog::onOKCommandClicked() {
    // printing_ blocks a second click: the event loop runs during printing and could deliver one.
    // done ends exec with Accepted only when the document was printed.
    if (printing_) return;
    printing_ = true;
    const bool printed = printDocument();
    printing_ = false;
    if (!printed) tellFailure();
    done(printed ? Accepted : Rejected);
}

// The same message as PicturePrint::tellFailure, owned by this dialog. It says nothing when there
// was no failure or when the print was called off.
void PrintDialog::tellFailure() {
    using Kind = Printer::Failure::Kind;
    const Printer::Failure failure = printer().lastFailure();
    if (failure.kind == Kind::None || failure.kind == Kind::Cancelled) return;
    const Catalogue& l = catalogue();
    QString reason = failure.reason;
    if (failure.kind == Kind::PrinterMissing)
        reason = l.LANG_0134();
    else if (failure.kind == Kind::PrinterRefused && reason.isEmpty())
        reason = l.LANG_0135();
    QString line = failure.target;
    if (!line.isEmpty() && !reason.isEmpty()) line += QStringLiteral(": ");
    line += reason;
    Platform::messages().show(l.LANG_0133() + QStringLiteral("\r\n") + line, MessageButtons::Ok,
                              this);
}

// The first text is a test: if the printer does not take it, the document is ended and false is
// returned. Then every control but Cancel is greyed. pageSet runs again to reset y_ and the
// measures before anything is drawn. A Cancel seen at the end aborts the document, so it returns
// false.
bool PrintDialog::printDocument() {
    Printer& p = printer();
    if (!p.beginDocument(documentName_)) return false;
    if (!p.printText(QStringLiteral(" "))) {
        p.endDocument();
        return false;
    }
    cancelRequested_ = false;
    cancelCommand->setEnabled(true);
    // Cancel stays: it calls the printing off.
    const QList<QWidget*> controls{printFrame[GraphKind], printFrame[ListKind], printerFrame,
                                   infoFrame, okCommand};
    for (QWidget* control : controls) control->setEnabled(false);
    printProgressPicture->show();
    showProgress(0);

    pageSet();
    if (infoCheck->isChecked()) printInformation();
    // GAP separates the information from the graphs or the table, or starts the page that far down
    // when there is no information.
    y_ += GAP;
    if (kind_ == GraphKind)
        printGraphs();
    else
        printTable();
    if (cancelRequested_) {
        p.abortDocument();
        return false;
    }
    return p.endDocument();
}

void PrintDialog::printInformation() {
    Printer& p = printer();
    for (const QString& line : infoLines()) {
        // A long text goes on over the next page rather than off this one.
        if (y_ > top_ && y_ + p.textHeight(line) > bottom_) breakPage();
        p.setPosition(left_, y_);
        p.printText(line);
        y_ = p.positionY();
    }
}

void PrintDialog::printGraphs() {
    Printer& p = printer();
    // Only non-null pictures count, so the loop below reaches 100%. Example: three pictures give
    // 33, 67 and 100.
    const int total = static_cast<int>(std::count_if(images_.cbegin(), images_.cend(),
                                                     [](const QImage& i) { return !i.isNull(); }));
    int done = 0;
    for (const QImage& image : images_) {
        if (image.isNull()) continue;
        QCoreApplication::processEvents();
        if (cancelRequested_) return;
        // A picture keeps its own size where it fits; a larger one shrinks
        // to the page, and one that does not fit below the last goes on the
        // next page.
        QSizeF size = pictureSizeMm(image);
        const double scale =
            std::min({1.0, (right_ - left_) / size.width(), (bottom_ - top_) / size.height()});
        size *= scale;
        if (y_ > top_ && y_ + size.height() > bottom_) breakPage();
        p.drawInvertedPicture(image, left_, y_, size.width(), size.height());
        p.drawRectangle(left_, y_, size.width(), size.height());
        y_ += size.height() + GAP;
        ++done;
        showProgress(static_cast<int>(std::floor(100.0 * done / total + 0.5)));
    }
    // A one-page print carries no number. Earlier pages already got theirs in breakPage.
    if (p.pageNumber() > 1) printPageNumber();
}

void PrintDialog::printTable() {
    Printer& p = printer();
    const Columns columns = tableColumns();
    const QStringList header = headerCells();
    // The header row opens the table and is repeated at the top of each new page.
    p.drawLine(columns.left.first(), y_, columns.right, y_);
    printRow(columns, header);
    const int start = rangeStart();
    const int end = rangeEnd();
    // With no range, the start is 0 and the loop does not run. The event loop runs at the start,
    // then every 100 rows, where Cancel is checked.
    for (int i = start; i >= 1 && i <= end; ++i) {
        if ((i - start) % UI_STEP == 0) {
            QCoreApplication::processEvents();
            if (cancelRequested_) return;
        }
        // Breaks when the next row would reach the bottom margin, so no row crosses it.
        if (y_ + rowHeight_ >= bottom_) {
            breakPage();
            p.drawLine(columns.left.first(), y_, columns.right, y_);
            printRow(columns, header);
        }
        printRow(columns, pointCells(i));
    }
    if (p.pageNumber() > 1) printPageNumber();
}

QStringList PrintDialog::headerCells() const {
    const Catalogue& l = catalogue();
    QStringList cells{l.Lang_REC_NUMBER_NAME(), l.Lang_REC_DATE_NAME()};
    for (int c = 1; c <= data_->dataValueCount(); ++c) {
        const auto series = data_->dataValue(c);
        // A channel with no series gets an empty header and empty cells, so the columns stay
        // aligned.
        cells.append(series ? series->kind.title() : QString());
    }
    cells.append(l.Lang_REMARKS_NAME());
    return cells;
}

QStringList PrintDialog::pointCells(int point) const {
    QStringList cells{QString::number(point),
                      dateText(data_->recDate->baseValue(point).toDouble())};
    for (int c = 1; c <= data_->dataValueCount(); ++c) {
        const auto series = data_->dataValue(c);
        cells.append(series ? NumberFormat::format(series->convertedValue(point).toDouble(),
                                                   series->digitFormat())
                            : QString());
    }
    cells.append(data_->reference(point));
    return cells;
}

// Cells beyond the columns, or columns beyond the cells, are skipped. Each text is cut to its
// column less the inset. The row's vertical lines, its bottom line and the y_ advance use
// rowHeight_, whatever height the text takes.
void PrintDialog::printRow(const Columns& columns, const QStringList& cells) {
    Printer& p = printer();
    for (int k = 0; k < columns.left.size() && k < cells.size(); ++k) {
        p.setPosition(columns.left[k] + CELL_INSET, y_);
        p.printText(fitText(cells[k], columns.width[k] - CELL_INSET));
    }
    const double bottom = y_ + rowHeight_;
    for (double x : columns.left) p.drawLine(x, y_, x, bottom);
    p.drawLine(columns.right, y_, columns.right, bottom);
    y_ = bottom;
    p.drawLine(columns.left.first(), y_, columns.right, y_);
}

// A text of one character, or one narrower than the limit, comes back whole. Otherwise a binary
// search finds the longest beginning that fits. Example: with room for 5 of "ABCDEFGH", it tests 4
// (fits), 6 (too wide), 5 (fits) and returns "ABCDE". One character is always kept, even if too
// wide.
QString PrintDialog::fitText(const QString& text, double limit) const {
    const Printer& p = printer();
    if (text.size() <= 1 || p.textWidth(text) < limit) return text;
    // Longest beginning narrower than the limit; widths grow with length.
    qsizetype fits = 1;
    qsizetype tooWide = text.size();
    while (tooWide - fits > 1) {
        const qsizetype middle = (fits + tooWide) / 2;
        if (p.textWidth(text.left(middle)) < limit)
            fits = middle;
        else
            tooWide = middle;
    }
    // Never half of a character made of two code units.
    if (fits > 1 && text.at(fits - 1).isHighSurrogate()) --fits;
    return text.left(fits);
}

// The number goes on the page being left, before newPage.
void PrintDialog::breakPage() {
    printPageNumber();
    printer().newPage();
    y_ = top_;
}

void PrintDialog::printPageNumber() {
    Printer& p = printer();
    const int page = p.pageNumber();
    const QString number = QString::number(page);
    // Centred across the page width and, vertically, in the bottom margin.
    const double x = (pageWidth_ - p.textWidth(number)) / 2;
    const double y = bottom_ + ((pageHeight_ - bottom_) - p.textHeight(number)) / 2;
    p.setPosition(x, y);
    p.printText(number);
    if (kind_ == ListKind)
        showProgress(static_cast<int>(std::floor(100.0 * page / std::max(pages_, 1) + 0.5)));
}

void PrintDialog::showProgress(int percent) {
    printProgressPicture->draw(percent);
    // repaint draws at once; the event loop runs only between steps, so an update would wait until
    // then.
    printProgressPicture->repaint();
}
