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
#include "core/Twips.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "files/DataFile.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "print/PointListModel.h"
#include "print/PrintProgressBox.h"
#include "print/PrinterComboBox.h"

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

void PlaceLabel(QLabel* label, double left, double top, double height) {
    label->adjustSize();
    label->move(Twips::ToPixelsX(left),
                Twips::ToPixelsY(top) + (Twips::ToPixelsY(height) - label->height()) / 2);
}

QString DateText(double serial) {
    return DateTimeSerial::Format(serial, Langage().LANG_0025());
}

// The size a picture was made at, in millimetres: its own resolution, or the
// screen's when it carries none.
QSizeF PictureSizeMm(const QImage& image) {
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const double dpiX =
        image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : Twips::ScreenDpiX();
    const double dpiY =
        image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : Twips::ScreenDpiY();
    return QSizeF(image.width() / ratio / dpiX * 25.4, image.height() / ratio / dpiY * 25.4);
}

}  // namespace

PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintOutForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    PrintOutSelectFrame = new QGroupBox(this);
    PrintOutSelectFrame->setObjectName(QStringLiteral("PrintOutSelectFrame"));
    for (int k = GraphKind; k <= ListKind; ++k) {
        PrintOutSelectOption[k] = new QRadioButton(PrintOutSelectFrame);
        PrintOutSelectOption[k]->setObjectName(QStringLiteral("PrintOutSelectOption"));
        PrintOutSelectOption[k]->setProperty("Index", k);
        connect(PrintOutSelectOption[k], &QRadioButton::clicked, this,
                [this, k] { PrintOutSelectOption_Click(k); });
        PrintFrame[k] = new QGroupBox(this);
        PrintFrame[k]->setObjectName(QStringLiteral("PrintFrame"));
        PrintFrame[k]->setProperty("Index", k);
    }

    GraohPrintLabel = new QLabel(PrintFrame[GraphKind]);
    GraohPrintLabel->setObjectName(QStringLiteral("GraohPrintLabel"));

    points_ = new PointListModel(this);
    QWidget* listFrame = PrintFrame[ListKind];
    ListStartLabel = new QLabel(listFrame);
    ListStartLabel->setObjectName(QStringLiteral("ListStartLabel"));
    ListEndLabel = new QLabel(listFrame);
    ListEndLabel->setObjectName(QStringLiteral("ListEndLabel"));
    ListAllPageNumLabel = new QLabel(listFrame);
    ListAllPageNumLabel->setObjectName(QStringLiteral("ListAllPageNumLabel"));
    ListStartCombo = new QComboBox(listFrame);
    ListStartCombo->setObjectName(QStringLiteral("ListStartCombo"));
    ListEndCombo = new QComboBox(listFrame);
    ListEndCombo->setObjectName(QStringLiteral("ListEndCombo"));
    for (QComboBox* list : {ListStartCombo, ListEndCombo}) {
        // The entries come from the model as they are shown: nothing may walk
        // all of them, neither to size the box nor to size its drop-down.
        list->setModel(points_);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        list->setMaxVisibleItems(20);
        if (auto* view = qobject_cast<QListView*>(list->view())) {
            view->setUniformItemSizes(true);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    }
    connect(ListStartCombo, &QComboBox::currentIndexChanged, this,
            [this] { ListStartCombo_Click(); });
    connect(ListEndCombo, &QComboBox::currentIndexChanged, this, [this] { ListEndCombo_Click(); });

    PrinterFrame = new QGroupBox(this);
    PrinterFrame->setObjectName(QStringLiteral("PrinterFrame"));
    PrinterCombo = new PrinterComboBox(PrinterFrame);
    PrinterCombo->setObjectName(QStringLiteral("PrinterCombo"));
    connect(PrinterCombo, &PrinterComboBox::DropDown, this, [this] { PrinterCombo_DropDown(); });
    connect(PrinterCombo, &QComboBox::activated, this,
            [this](int index) { PrinterCombo_Click(index); });

    PrintProgressPicture = new PrintProgressBox(this);
    PrintProgressPicture->setObjectName(QStringLiteral("PrintProgressPicture"));

    InfoFrame = new QGroupBox(this);
    InfoFrame->setObjectName(QStringLiteral("InfoFrame"));
    InfoCheck = new QCheckBox(InfoFrame);
    InfoCheck->setObjectName(QStringLiteral("InfoCheck"));
    connect(InfoCheck, &QCheckBox::clicked, this, [this] { InfoCheck_Click(); });
    InfoText = new QPlainTextEdit(InfoFrame);
    InfoText->setObjectName(QStringLiteral("InfoText"));
    InfoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InfoText->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(InfoText, &QPlainTextEdit::textChanged, this, [this] {
        if (kind_ == ListKind) UpdatePageCount();
    });

    OKCommand = new QPushButton(this);
    OKCommand->setObjectName(QStringLiteral("OKCommand"));
    OKCommand->setDefault(true);
    CancelCommand = new QPushButton(this);
    CancelCommand->setObjectName(QStringLiteral("CancelCommand"));
    connect(OKCommand, &QPushButton::clicked, this, [this] { OKCommand_Click(); });
    connect(CancelCommand, &QPushButton::clicked, this, &PrintDialog::reject);

    Load();
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::Load() {
    const Catalogue& l = Langage();
    setWindowTitle(l.LANG_0071());
    PrintOutSelectFrame->setTitle(l.LANG_0072());
    PrintOutSelectOption[GraphKind]->setText(l.LANG_0041());
    PrintOutSelectOption[ListKind]->setText(l.LANG_0066());
    PrintFrame[GraphKind]->setTitle(l.LANG_0041());
    PrintFrame[ListKind]->setTitle(l.LANG_0066());
    GraohPrintLabel->setText(l.LANG_0113());
    ListStartLabel->setText(l.LANG_0077());
    ListEndLabel->setText(l.LANG_0093());
    PrinterFrame->setTitle(l.LANG_0059());
    InfoFrame->setTitle(l.LANG_0049());
    InfoCheck->setText(l.LANG_0120());
    OKCommand->setText(l.LANG_0071());
    CancelCommand->setText(l.LANG_Cancel());

    setFixedSize(Twips::ToPixelsX(FORM_WIDTH), Twips::ToPixelsY(FORM_HEIGHT));
    const QRect kindFrame =
        Twips::ToPixelRect(KIND_FRAME_LEFT, KIND_FRAME_TOP, KIND_FRAME_WIDTH, KIND_FRAME_HEIGHT);
    PrintOutSelectFrame->setGeometry(kindFrame);
    PrintOutSelectOption[GraphKind]->setGeometry(Twips::ToPixelRect(240, 360, 2400, 315));
    PrintOutSelectOption[ListKind]->setGeometry(Twips::ToPixelRect(240, 780, 2400, 315));
    PrintOutSelectFrame->hide();
    for (int k = GraphKind; k <= ListKind; ++k) PrintFrame[k]->setGeometry(kindFrame);

    PlaceLabel(GraohPrintLabel, LIST_LABEL_LEFT, 600, COMBO_HEIGHT);
    ListStartCombo->setGeometry(
        Twips::ToPixelRect(LIST_COMBO_LEFT, 360, LIST_COMBO_WIDTH, COMBO_HEIGHT));
    ListEndCombo->setGeometry(
        Twips::ToPixelRect(LIST_COMBO_LEFT, 780, LIST_COMBO_WIDTH, COMBO_HEIGHT));
    PlaceLabel(ListStartLabel, LIST_LABEL_LEFT, 360, COMBO_HEIGHT);
    PlaceLabel(ListEndLabel, LIST_LABEL_LEFT, 780, COMBO_HEIGHT);
    PlaceLabel(ListAllPageNumLabel, LIST_COMBO_LEFT, 1170, COMBO_HEIGHT);

    PrinterFrame->setGeometry(Twips::ToPixelRect(KIND_FRAME_LEFT, PRINTER_FRAME_TOP,
                                                 KIND_FRAME_WIDTH, PRINTER_FRAME_HEIGHT));
    PrinterCombo->setGeometry(Twips::ToPixelRect(240, 330, KIND_FRAME_WIDTH - 480, COMBO_HEIGHT));
    PrintProgressPicture->setGeometry(
        Twips::ToPixelRect(KIND_FRAME_LEFT, PROGRESS_TOP, KIND_FRAME_WIDTH, PROGRESS_HEIGHT));
    PrintProgressPicture->hide();

    InfoFrame->setGeometry(
        Twips::ToPixelRect(INFO_FRAME_LEFT, 120, INFO_FRAME_WIDTH, INFO_FRAME_HEIGHT));
    InfoCheck->setGeometry(Twips::ToPixelRect(240, 300, INFO_FRAME_WIDTH - 480, 315));
    InfoText->setGeometry(
        Twips::ToPixelRect(240, 720, INFO_FRAME_WIDTH - 480, INFO_FRAME_HEIGHT - 720 - 180));

    const double buttonsLeft = KIND_FRAME_LEFT + (KIND_FRAME_WIDTH - 2 * BUTTON_WIDTH) / 3;
    OKCommand->setGeometry(
        Twips::ToPixelRect(buttonsLeft, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT));
    CancelCommand->setGeometry(Twips::ToPixelRect(2 * buttonsLeft - KIND_FRAME_LEFT + BUTTON_WIDTH,
                                                  BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT));
}

Printer& PrintDialog::printer() const {
    return Platform::printer();
}

// ---- opening ----------------------------------------------------------------

void PrintDialog::RecDataPrintOut(int tab, const QList<QImage>& images,
                                  std::shared_ptr<DataSet> dataSet) {
    Prepare(tab, images, std::move(dataSet));
    exec();
}

void PrintDialog::Prepare(int tab, const QList<QImage>& images, std::shared_ptr<DataSet> dataSet) {
    data_ = dataSet ? std::move(dataSet) : std::make_shared<DataSet>();
    PrintProgressPicture->hide();
    images_ = images;
    setWindowTitle(Langage().LANG_0071() + QStringLiteral("   (") + data_->GetDataFormCaption() +
                   u')');
    PrinterCombo_DropDown();
    InfoCheck->setChecked(true);
    InfoText->setEnabled(true);
    PrintOutSelectOption[GraphKind]->setChecked(true);
    PrintOutSelectOption_Click(GraphKind);
    const int kind = tab == ListKind ? ListKind : GraphKind;
    PrintOutSelectOption[kind]->setChecked(true);
    PrintOutSelectOption_Click(kind);
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    setWindowIcon(owner ? owner->windowIcon() : QApplication::windowIcon());
    PageSet();
}

void PrintDialog::PrintOutSelectOption_Click(int kind) {
    PrintOutSelectFrame->hide();
    kind_ = kind;
    if (kind == GraphKind) {
        PrintFrame[GraphKind]->show();
        PrintFrame[GraphKind]->setEnabled(true);
        PrintFrame[ListKind]->hide();
        PrintFrame[ListKind]->setEnabled(false);
    } else {
        FillRangeLists();
        PrintFrame[ListKind]->show();
        PrintFrame[ListKind]->setEnabled(true);
        PrintFrame[GraphKind]->hide();
    }
    const QPoint place(Twips::ToPixelsX(KIND_FRAME_LEFT), Twips::ToPixelsY(KIND_FRAME_TOP));
    PrintFrame[GraphKind]->move(place);
    PrintFrame[ListKind]->move(place);
    RebuildInfoText();
}

// ---- range lists ------------------------------------------------------------

void PrintDialog::FillRangeLists() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    adjusting_ = true;
    points_->SetData(data_);
    const int count = points_->rowCount();
    ListStartCombo->setCurrentIndex(count > 0 ? 0 : -1);
    ListEndCombo->setCurrentIndex(count > 0 ? std::min(count, INITIAL_RANGE) - 1 : -1);
    adjusting_ = false;
    QGuiApplication::restoreOverrideCursor();
}

int PrintDialog::RangeStart() const {
    return ListStartCombo->currentIndex() + 1;
}

int PrintDialog::RangeEnd() const {
    return ListEndCombo->currentIndex() + 1;
}

void PrintDialog::ListStartCombo_Click() {
    if (adjusting_) return;
    if (ListStartCombo->currentIndex() > ListEndCombo->currentIndex()) {
        adjusting_ = true;
        ListEndCombo->setCurrentIndex(ListStartCombo->currentIndex());
        adjusting_ = false;
    }
    RebuildInfoText();
}

void PrintDialog::ListEndCombo_Click() {
    if (adjusting_) return;
    if (ListEndCombo->currentIndex() < ListStartCombo->currentIndex()) {
        adjusting_ = true;
        ListStartCombo->setCurrentIndex(ListEndCombo->currentIndex());
        adjusting_ = false;
    }
    RebuildInfoText();
}

// ---- information text -------------------------------------------------------

void PrintDialog::RebuildInfoText() {
    const Catalogue& l = Langage();
    const LoggerStatus& status = *data_->HardStatus;
    QStringList lines{
        data_->GetDataFormCaption(),
        QString(),
        l.INFOMATION_RECOGNITION_NAME() + u' ' + status.INFOMATION_RECOGNITION_NAME(),
        QString(),
        l.INFOMATION_NAME() + u' ' + status.model.name(),
        l.INFOMATION_VERSION() + u' ' + status.INFOMATION_VERSION(),
    };
    const int start = RangeStart();
    const int end = RangeEnd();
    if (kind_ == ListKind && start >= 1 && end >= start) {
        for (int c = 1; c <= data_->DataValueCount(); ++c) lines += StatisticsLines(c, start, end);
    }
    InfoText->setPlainText(lines.join(u'\n'));
}

QStringList PrintDialog::StatisticsLines(int channel, int start, int end) const {
    const Catalogue& l = Langage();
    const auto series = data_->DataValue(channel);
    if (!series) return {};
    int maxPoint = start;
    int minPoint = start;
    double maxValue = series->ConvertedValue(start).toDouble();
    double minValue = maxValue;
    double sum = 0;
    for (int i = start; i <= end; ++i) {
        const double v = series->ConvertedValue(i).toDouble();
        // Strict comparisons: of equal extremes the first one counts.
        if (v > maxValue) {
            maxValue = v;
            maxPoint = i;
        }
        if (v < minValue) {
            minValue = v;
            minPoint = i;
        }
        sum += v;
    }
    const QString format = series->DigitFormat();
    const auto value = [&](double v) { return NumberFormat::Format(v, format); };
    const auto time = [&](int point) {
        return DateText(data_->RecDate->BaseValue(point).toDouble());
    };
    return {
        QString(),
        series->SUB_DATA_KIND.Title_(),
        l.LANG_0001() + u' ' + value(maxValue) + QStringLiteral(" - ") + time(maxPoint) + u' ',
        l.LANG_0002() + u' ' + value(minValue) + QStringLiteral(" - ") + time(minPoint) + u' ',
        l.LANG_0003() + u' ' + value(sum / (end - start + 1)),
    };
}

QStringList PrintDialog::InfoLines() const {
    const QString text = InfoText->toPlainText();
    if (text.isEmpty()) return {};
    return text.split(u'\n');
}

void PrintDialog::InfoCheck_Click() {
    InfoText->setEnabled(InfoCheck->isChecked());
    if (kind_ == ListKind) UpdatePageCount();
}

// ---- page ------------------------------------------------------------------

void PrintDialog::UpdatePageCount() {
    const int start = RangeStart();
    const int end = RangeEnd();
    const int points = start >= 1 && end >= start ? end - start + 1 : 0;
    const int rows = points + (InfoCheck->isChecked() ? static_cast<int>(InfoLines().size()) : 0);
    int perPage = 1;
    if (rowHeight_ > 0) {
        perPage = static_cast<int>(std::floor((bottom_ - top_ - rowHeight_) / rowHeight_));
    }
    pages_ = 1 + rows / std::max(perPage, 1);
    const Catalogue& l = Langage();
    ListAllPageNumLabel->setText(l.LANG_0117() + u' ' + QString::number(pages_) + u' ' +
                                 l.LANG_0060());
    ListAllPageNumLabel->adjustSize();
}

PrintDialog::Columns PrintDialog::TableColumns() const {
    Columns c;
    QList<double> widths{NUMBER_COLUMN, DATE_COLUMN};
    for (int i = 1; i <= data_->DataValueCount(); ++i) widths.append(VALUE_COLUMN);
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

void PrintDialog::PageSet() {
    Printer& p = printer();
    // A table wider than a portrait page between its margins is printed
    // across a landscape page.
    p.setLandscape(false);
    if (kind_ == ListKind) {
        const double tableWidth = TableColumns().right - MARGIN_LEFT;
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
    if (kind_ == ListKind) UpdatePageCount();
}

// ---- printer list -----------------------------------------------------------

void PrintDialog::PrinterCombo_DropDown() {
    Printer& p = printer();
    const QSignalBlocker block(PrinterCombo);
    PrinterCombo->clear();
    PrinterCombo->addItems(p.printerNames());
    PrinterCombo->setCurrentIndex(PrinterCombo->findText(p.currentPrinterName()));
}

void PrintDialog::PrinterCombo_Click(int index) {
    if (index < 0) return;
    printer().setCurrentPrinter(PrinterCombo->itemText(index));
    PageSet();
}

// ---- closing ----------------------------------------------------------------

void PrintDialog::reject() {
    // The document is being drawn: it is called off, and the dialog closes
    // once the drawing has stopped.
    if (printing_) {
        cancelRequested_ = true;
        CancelCommand->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void PrintDialog::closeEvent(QCloseEvent* event) {
    if (printing_) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

// ---- printing ---------------------------------------------------------------

void PrintDialog::OKCommand_Click() {
    if (printing_) return;
    printing_ = true;
    const bool printed = PrintDocument();
    printing_ = false;
    if (!printed) TellFailure();
    done(printed ? Accepted : Rejected);
}

void PrintDialog::TellFailure() {
    using Kind = Printer::Failure::Kind;
    const Printer::Failure failure = printer().lastFailure();
    if (failure.kind == Kind::None || failure.kind == Kind::Cancelled) return;
    const Catalogue& l = Langage();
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

bool PrintDialog::PrintDocument() {
    Printer& p = printer();
    if (!p.beginDocument(DataFile::DefaultFileName(*data_))) return false;
    if (!p.printText(QStringLiteral(" "))) {
        p.endDocument();
        return false;
    }
    cancelRequested_ = false;
    CancelCommand->setEnabled(true);
    // Cancel stays: it calls the printing off.
    const QList<QWidget*> controls{PrintFrame[GraphKind], PrintFrame[ListKind], PrinterFrame,
                                   InfoFrame, OKCommand};
    for (QWidget* control : controls) control->setEnabled(false);
    PrintProgressPicture->show();
    ShowProgress(0);

    PageSet();
    if (InfoCheck->isChecked()) PrintInformation();
    y_ += GAP;
    if (kind_ == GraphKind)
        PrintGraphs();
    else
        PrintTable();
    if (cancelRequested_) {
        p.abortDocument();
        return false;
    }
    return p.endDocument();
}

void PrintDialog::PrintInformation() {
    Printer& p = printer();
    for (const QString& line : InfoLines()) {
        // A long text goes on over the next page rather than off this one.
        if (y_ > top_ && y_ + p.textHeight(line) > bottom_) BreakPage();
        p.setPosition(left_, y_);
        p.printText(line);
        y_ = p.positionY();
    }
}

void PrintDialog::PrintGraphs() {
    Printer& p = printer();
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
        QSizeF size = PictureSizeMm(image);
        const double scale =
            std::min({1.0, (right_ - left_) / size.width(), (bottom_ - top_) / size.height()});
        size *= scale;
        if (y_ > top_ && y_ + size.height() > bottom_) BreakPage();
        p.drawInvertedPicture(image, left_, y_, size.width(), size.height());
        p.drawRectangle(left_, y_, size.width(), size.height());
        y_ += size.height() + GAP;
        ++done;
        ShowProgress(static_cast<int>(std::floor(100.0 * done / total + 0.5)));
    }
    if (p.pageNumber() > 1) PrintPageNumber();
}

void PrintDialog::PrintTable() {
    Printer& p = printer();
    const Columns columns = TableColumns();
    const QStringList header = HeaderCells();
    p.drawLine(columns.left.first(), y_, columns.right, y_);
    PrintRow(columns, header);
    const int start = RangeStart();
    const int end = RangeEnd();
    for (int i = start; i >= 1 && i <= end; ++i) {
        if ((i - start) % UI_STEP == 0) {
            QCoreApplication::processEvents();
            if (cancelRequested_) return;
        }
        if (y_ + rowHeight_ >= bottom_) {
            BreakPage();
            p.drawLine(columns.left.first(), y_, columns.right, y_);
            PrintRow(columns, header);
        }
        PrintRow(columns, PointCells(i));
    }
    if (p.pageNumber() > 1) PrintPageNumber();
}

QStringList PrintDialog::HeaderCells() const {
    const Catalogue& l = Langage();
    QStringList cells{l.Lang_REC_NUMBER_NAME(), l.Lang_REC_DATE_NAME()};
    for (int c = 1; c <= data_->DataValueCount(); ++c) {
        const auto series = data_->DataValue(c);
        cells.append(series ? series->SUB_DATA_KIND.Title_() : QString());
    }
    cells.append(l.Lang_REMARKS_NAME());
    return cells;
}

QStringList PrintDialog::PointCells(int point) const {
    QStringList cells{QString::number(point),
                      DateText(data_->RecDate->BaseValue(point).toDouble())};
    for (int c = 1; c <= data_->DataValueCount(); ++c) {
        const auto series = data_->DataValue(c);
        cells.append(series ? NumberFormat::Format(series->ConvertedValue(point).toDouble(),
                                                   series->DigitFormat())
                            : QString());
    }
    cells.append(data_->Reference(point));
    return cells;
}

void PrintDialog::PrintRow(const Columns& columns, const QStringList& cells) {
    Printer& p = printer();
    for (int k = 0; k < columns.left.size() && k < cells.size(); ++k) {
        p.setPosition(columns.left[k] + CELL_INSET, y_);
        p.printText(FitText(cells[k], columns.width[k] - CELL_INSET));
    }
    const double bottom = y_ + rowHeight_;
    for (double x : columns.left) p.drawLine(x, y_, x, bottom);
    p.drawLine(columns.right, y_, columns.right, bottom);
    y_ = bottom;
    p.drawLine(columns.left.first(), y_, columns.right, y_);
}

QString PrintDialog::FitText(const QString& text, double limit) const {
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

void PrintDialog::BreakPage() {
    PrintPageNumber();
    printer().newPage();
    y_ = top_;
}

void PrintDialog::PrintPageNumber() {
    Printer& p = printer();
    const int page = p.pageNumber();
    const QString number = QString::number(page);
    const double x = (pageWidth_ - p.textWidth(number)) / 2;
    const double y = bottom_ + ((pageHeight_ - bottom_) - p.textHeight(number)) / 2;
    p.setPosition(x, y);
    p.printText(number);
    if (kind_ == ListKind)
        ShowProgress(static_cast<int>(std::floor(100.0 * page / std::max(pages_, 1) + 0.5)));
}

void PrintDialog::ShowProgress(int percent) {
    PrintProgressPicture->Draw(percent);
    PrintProgressPicture->repaint();
}
