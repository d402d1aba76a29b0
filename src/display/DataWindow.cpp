#include "display/DataWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/NumberFormat.h"
#include "core/Twips.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "display/FrameStyle.h"
#include "display/GraphView.h"
#include "display_controls/PointList.h"
#include "files_ui/DataFileCommands.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "print/PrintDialog.h"

namespace {

const QString SIZE_SECTION = QStringLiteral("DataForm");

// Design places and sizes, in twips.
constexpr double MARGIN = 100;
constexpr double TOGGLE_WIDTH = 2895;
constexpr double TOGGLE_HEIGHT = 180;
constexpr double TAB_HEIGHT = 350;
constexpr double FRAME_WIDTH = 2895;
constexpr double FRAME_HEIGHT = 735;
constexpr double SCALING_WIDTH = 1695;
constexpr double SCALING_HEIGHT = 575;

// A widget placed by its edges in twips.
void Place(QWidget* w, double left, double top, double width, double height) {
    const int x0 = Twips::ToPixelsX(left);
    const int y0 = Twips::ToPixelsY(top);
    const int x1 = Twips::ToPixelsX(left + std::max(width, 0.0));
    const int y1 = Twips::ToPixelsY(top + std::max(height, 0.0));
    w->setGeometry(x0, y0, x1 - x0, y1 - y0);
}

QPushButton* Button(QWidget* parent, const char* name, double left, double top, double width,
                    double height) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    Place(b, left, top, width, height);
    return b;
}

QGroupBox* Frame(QWidget* parent, const char* name) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    SetFrameStyle(f);
    return f;
}

// A stored size in twips: a number greater than 0.
std::optional<double> StoredSize(const QString& key, double fallback) {
    const QString text = Platform::settings().value(ApplicationStatus::AppName(), SIZE_SECTION, key,
                                                    QString::number(fallback));
    const std::optional<double> size = NumberFormat::ParseNumber(text);
    if (!size || !std::isfinite(*size) || *size <= 0) return std::nullopt;
    return size;
}

}  // namespace

// ---- TextPictureBox ---------------------------------------------------------

TextPictureBox::TextPictureBox(QWidget* parent) : QWidget(parent) {}

void TextPictureBox::Cls() {
    printed_.clear();
    update();
}

void TextPictureBox::Print(double x, double y, const QString& text, const QFont& font) {
    printed_.append({text, x, y, font});
    update();
}

double TextPictureBox::TextWidth(const QString& text, const QFont& font) const {
    return Twips::FromPixelsX(qRound(QFontMetricsF(font, this).horizontalAdvance(text)));
}

double TextPictureBox::TextHeight(const QFont& font) const {
    return Twips::FromPixelsY(qRound(QFontMetricsF(font, this).height()));
}

void TextPictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    for (const PrintedText& t : printed_) {
        p.setFont(t.font);
        const QFontMetricsF fm(t.font, this);
        p.drawText(QPointF(Twips::ToPixelsX(t.x), Twips::ToPixelsY(t.y) + fm.ascent()), t.text);
    }
}

// ---- DataWindow: construction -------------------------------------------------

DataWindow::DataWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DataForm"));

    windowPicture_ = new QWidget(this);
    windowPicture_->setObjectName(QStringLiteral("WindowPicture"));
    basePicture_ = new QWidget(windowPicture_);
    basePicture_->setObjectName(QStringLiteral("BasePicture"));

    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName(QStringLiteral("WindowHScroll"));
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("WindowVScroll"));
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            basePicture_->move(Twips::ToPixelsX(-hScroll_->value()),
                               Twips::ToPixelsY(-vScroll_->value()));
        });
    }

    panel_ = new TextPictureBox(basePicture_);
    panel_->setObjectName(QStringLiteral("MianControlPicture"));

    tabStrip_ = new QTabWidget(basePicture_);
    tabStrip_->setObjectName(QStringLiteral("MainTabStrip"));
    connect(tabStrip_, &QTabWidget::currentChanged, this, [this] { MainTabStrip_Click(); });

    graph_ = new GraphView(basePicture_);
    graph_->setObjectName(QStringLiteral("Control_DataGraph1"));
    connect(graph_, &GraphView::PrintClick, this, [this] { PrintOutCommand_Click(); });
    list_ = new PointList(basePicture_);
    list_->setObjectName(QStringLiteral("Control_DataList1"));

    panelToggle_ = new QPushButton(basePicture_);
    panelToggle_->setObjectName(QStringLiteral("MianControlDispSelectCommand"));
    connect(panelToggle_, &QPushButton::clicked, this,
            [this] { MianControlDispSelectCommand_Click(); });

    realFrame_ = Frame(panel_, "RealFrame");
    Place(realFrame_, 0, MARGIN, FRAME_WIDTH, FRAME_HEIGHT);
    realCommand_ = Button(realFrame_, "RealCommand", 120, 240, 1215, 375);
    realAutoCheck_ = new QCheckBox(realFrame_);
    realAutoCheck_->setObjectName(QStringLiteral("RealAutoCheck"));
    realAutoCheck_->setChecked(true);
    Place(realAutoCheck_, 1440, 360, 255, 180);
    realAutoLabel_ = new QLabel(realFrame_);
    realAutoLabel_->setObjectName(QStringLiteral("RealAutoLabel"));
    realAutoLabel_->move(Twips::ToPixelsX(1680), Twips::ToPixelsY(360));
    realTimer_ = new QTimer(realFrame_);
    realTimer_->setObjectName(QStringLiteral("RealTimer"));

    dataSaveFrame_ = Frame(panel_, "DataSaveFrame");
    frameScaling_ = Frame(panel_, "FrameScaling");
    commandScaling_ = Button(frameScaling_, "Command_Scaling", 120, 150, 1455, 350);
    printCommand_ = Button(dataSaveFrame_, "PrintOutCommand", 240, 160, 1095, 495);
    fileSaveCommand_ = Button(dataSaveFrame_, "FileSaveCommand", 1560, 160, 1095, 495);
    connect(printCommand_, &QPushButton::clicked, this, [this] { PrintOutCommand_Click(); });
    connect(fileSaveCommand_, &QPushButton::clicked, this, [this] { FileSaveCommand_Click(); });
    connect(commandScaling_, &QPushButton::clicked, this, [this] { Command_Scaling_Click(); });

    Load();
}

DataWindow::~DataWindow() = default;

void DataWindow::Load() {
    // The tab strip only draws the tabs and their frame; the pages lie on
    // top of it, placed by the layout.
    pages_ = {graph_, list_};
    {
        const QSignalBlocker quiet(tabStrip_);
        while (tabStrip_->count() > 0) {
            QWidget* page = tabStrip_->widget(0);
            tabStrip_->removeTab(0);
            delete page;
        }
        tabStrip_->addTab(new QWidget, Langage().LANG_0040());
        tabStrip_->addTab(new QWidget, Langage().LANG_0070());
        tabStrip_->setCurrentIndex(0);
    }
    MainTabStrip_Click();
    SetCaptions();
}

void DataWindow::SetCaptions() {
    const Catalogue& l = Langage();
    panelToggle_->setText(panelShown_ ? l.LANG_0007() : l.LANG_0009());
    panelToggle_->setToolTip(panelShown_ ? l.LANG_0157() : l.LANG_0158());
    realFrame_->setTitle(l.LANG_0062());
    realCommand_->setText(l.LANG_0093());
    realAutoCheck_->setText(QString());
    realAutoLabel_->setText(l.LANG_0092());
    realAutoLabel_->adjustSize();
    commandScaling_->setText(l.LANG_ConvertData_T());
    dataSaveFrame_->setTitle(QString());
    printCommand_->setText(l.LANG_0071());
    fileSaveCommand_->setText(l.LANG_0115());
}

// ---- attaching a data set ---------------------------------------------------

QWidget* DataWindow::Window() const {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : const_cast<DataWindow*>(this);
}

void DataWindow::AllDataSet(std::shared_ptr<DataSet> data) {
    baseData_ = std::move(data);
    setWindowTitle(baseData_ ? baseData_->GetDataFormCaption() : QString());
    QWidget* window = Window();
    const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QIcon icon = main ? main->windowIcon() : QApplication::windowIcon();
    setWindowIcon(icon);
    window->setWindowIcon(icon);

    Load();
    RestoreSize();

    QFont small = panelToggle_->font();
    small.setPointSizeF(6);
    panelToggle_->setFont(small);
    panelToggle_->setFocusPolicy(Qt::NoFocus);
    panelShown_ = true;
    // The design height holds the information text in the fonts it was
    // designed for; where the host's fonts are taller, the panel grows to
    // hold all of it.
    savedPanelHeight_ = PANEL_HEIGHT;
    const QList<TextPictureBox::PrintedText> lines = InfoLines();
    if (!lines.isEmpty()) {
        const TextPictureBox::PrintedText& last = lines.back();
        savedPanelHeight_ = std::max(PANEL_HEIGHT, last.y + panel_->TextHeight(last.font) + MARGIN);
    }
    panelToggle_->setText(Langage().LANG_0007());
    panelToggle_->setToolTip(Langage().LANG_0157());
    layOutContents();

    realFrame_->setVisible(baseData_ && baseData_->RealTimeEnabled());
    // The flag before the data, so that the graph is drawn once.
    graph_->setDispChangeEnableFrag(baseData_ && baseData_->InitDispChangeEnable());
    graph_->SetData(baseData_);
    list_->SetData(baseData_);
    fileSaveCommand_->setEnabled(baseData_ && baseData_->InitFileSave());

    window->show();
    show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea()) {
        // The work area puts a new window beside the others; one that would
        // reach past its edges there, its controls out of sight, comes back
        // inside.
        const QSize area = sub->mdiArea()->viewport()->size();
        sub->move(std::clamp(sub->x(), 0, std::max(area.width() - sub->width(), 0)),
                  std::clamp(sub->y(), 0, std::max(area.height() - sub->height(), 0)));
        sub->raise();
        sub->mdiArea()->setActiveSubWindow(sub);
    }
}

double DataWindow::DataSettingProgressRatio() const {
    return list_->DataSettingProgressRatio();
}

void DataWindow::RestoreSize() {
    // 0.9 of the main window's work area by default; a stored size that is
    // no size leaves the window as it is, one larger than the work area is
    // cut to it.
    QWidget* window = Window();
    const QWidget* area = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea())
        area = sub->mdiArea()->viewport();
    QSize client = area ? area->size() : QSize();
    if (!client.isValid() || client.isEmpty()) {
        const QScreen* screen = window->screen();
        client = screen ? screen->availableSize() : QSize(1024, 768);
    }
    const double clientW = Twips::FromPixelsX(client.width());
    const double clientH = Twips::FromPixelsY(client.height());
    const std::optional<double> w = StoredSize(QStringLiteral("SizeW"), clientW * 0.9);
    const std::optional<double> h = StoredSize(QStringLiteral("SizeH"), clientH * 0.9);
    if (!w || !h) return;
    window->resize(Twips::ToPixelsX(std::min(*w, clientW)),
                   Twips::ToPixelsY(std::min(*h, clientH)));
}

void DataWindow::WindowArranged(const QSize& usual) {
    arrangedSize_ = Window()->size();
    usualSize_ = usual;
}

void DataWindow::SaveSize() {
    const QWidget* window = Window();
    if (window->isMinimized() || window->isMaximized()) return;
    const QSize size = window->size() == arrangedSize_ ? usualSize_ : window->size();
    SettingsStore& s = Platform::settings();
    s.setValue(ApplicationStatus::AppName(), SIZE_SECTION, QStringLiteral("SizeW"),
               QString::number(Twips::FromPixelsX(size.width())));
    s.setValue(ApplicationStatus::AppName(), SIZE_SECTION, QStringLiteral("SizeH"),
               QString::number(Twips::FromPixelsY(size.height())));
}

// ---- layout -----------------------------------------------------------------

void DataWindow::resizeEvent(QResizeEvent*) {
    layOutContents();
}

void DataWindow::layOutContents() {
    if (Window()->isMinimized()) return;
    const double clientW = Twips::FromPixelsX(width());
    const double clientH = Twips::FromPixelsY(height());

    // Below the minimum content size the content scrolls, with both bars
    // whichever side is short.
    const double contentW = std::max(clientW, MIN_CONTENT_WIDTH);
    const double contentH = std::max(clientH, MIN_CONTENT_HEIGHT);
    const bool bars = contentW > clientW || contentH > clientH;
    const double visibleW = bars ? clientW - SCROLL_BAR_WIDTH : clientW;
    const double visibleH = bars ? clientH - SCROLL_BAR_WIDTH : clientH;
    Place(windowPicture_, 0, 0, visibleW, visibleH);
    if (bars) {
        Place(vScroll_, clientW - SCROLL_BAR_WIDTH, 0, SCROLL_BAR_WIDTH, visibleH);
        Place(hScroll_, 0, clientH - SCROLL_BAR_WIDTH, visibleW, SCROLL_BAR_WIDTH);
        const struct {
            QScrollBar* bar;
            double visible;
            double content;
        } axes[] = {{hScroll_, visibleW, contentW}, {vScroll_, visibleH, contentH}};
        for (const auto& a : axes) {
            // The bar's value is how far the content is moved.
            a.bar->setRange(0, std::max(static_cast<int>(std::lround(a.content - a.visible)), 0));
            a.bar->setSingleStep(std::max(static_cast<int>(std::lround(a.visible * 0.1)), 1));
            a.bar->setPageStep(std::max(static_cast<int>(std::lround(a.visible * 0.9)), 1));
            a.bar->show();
            a.bar->raise();
        }
    } else {
        for (QScrollBar* bar : {hScroll_, vScroll_}) {
            bar->hide();
            bar->setValue(0);
            bar->setRange(0, 0);
        }
    }
    Place(basePicture_, -hScroll_->value(), -vScroll_->value(), contentW, contentH);

    const double panelH = panelShown_ ? savedPanelHeight_ : 0;
    Place(panel_, 0, 0, contentW, panelH);
    panel_->setVisible(panelShown_);
    const double frameLeft = contentW - MARGIN - FRAME_WIDTH;
    Place(dataSaveFrame_, frameLeft, panelH - FRAME_HEIGHT, FRAME_WIDTH, FRAME_HEIGHT);
    const std::shared_ptr<Series> first = baseData_ ? baseData_->DataValue(1) : nullptr;
    frameScaling_->setVisible(first && first->SUB_DATA_KIND.ScalingChangeEnabled());
    Place(frameScaling_, contentW - MARGIN - SCALING_WIDTH, panelH - FRAME_HEIGHT - SCALING_HEIGHT,
          SCALING_WIDTH, SCALING_HEIGHT);
    // The real-time controller sizes the frame to its contents; it keeps its
    // width and its right edge.
    const double realWidth = Twips::FromPixelsX(realFrame_->width());
    Place(realFrame_, contentW - MARGIN - realWidth, MARGIN, realWidth, FRAME_HEIGHT);

    const double stripW = contentW - 2 * MARGIN;
    const double stripH = contentH - panelH - MARGIN;
    Place(tabStrip_, MARGIN, panelH, stripW, stripH);
    Place(panelToggle_, (stripW - TOGGLE_WIDTH) / 2, panelH, TOGGLE_WIDTH, TOGGLE_HEIGHT);
    for (QWidget* page : pages_) {
        Place(page, 2 * MARGIN, panelH + TAB_HEIGHT, stripW - 2 * MARGIN, stripH - 450);
        page->raise();
    }
    panelToggle_->raise();

    InfoUpdate();
}

void DataWindow::MianControlDispSelectCommand_Click() {
    panelShown_ = !panelShown_;
    panelToggle_->setText(panelShown_ ? Langage().LANG_0007() : Langage().LANG_0009());
    panelToggle_->setToolTip(panelShown_ ? Langage().LANG_0157() : Langage().LANG_0158());
    layOutContents();
    tabStrip_->setFocus();
}

void DataWindow::MainTabStrip_Click() {
    const int selected = tabStrip_->currentIndex() + 1;
    for (int i = 1; i <= pages_.size(); ++i) pages_[i - 1]->setVisible(i == selected);
}

// ---- information panel ------------------------------------------------------

QList<TextPictureBox::PrintedText> DataWindow::InfoLines() const {
    QList<TextPictureBox::PrintedText> lines;
    if (!baseData_ || !baseData_->HardStatus) return lines;
    const DataSet& data = *baseData_;
    const LoggerStatus& status = *data.HardStatus;
    const Catalogue& l = Langage();

    // The header is placed by the kind's name even where a file's caption
    // stands in its place, so a long caption runs on to the right.
    QFont header = font();
    header.setPointSizeF(12);
    header.setBold(true);
    const QString name = data.GetDataFormName();
    const QString headerText = data.DataFormType() == 2 ? data.GetDataFormCaption() : name;
    lines.append({headerText, 2000 - panel_->TextWidth(name, header) / 2, 100, header});

    QFont rowFont = font();
    rowFont.setPointSizeF(10);
    rowFont.setBold(false);
    const double rowHeight = panel_->TextHeight(rowFont);
    const struct {
        QString label;
        QString value;
        double gap;
    } rows[] = {
        {l.INFOMATION_RECOGNITION_NAME(), status.INFOMATION_RECOGNITION_NAME(), 100},
        {l.INFOMATION_REC_HEAD_DATE(), data.INFOMATION_REC_HEAD_DATE(), 100},
        {l.INFOMATION_REC_END_DATE(), data.INFOMATION_REC_END_DATE(), 0},
        {l.INFOMATION_REC_INTERVAL(), status.INFOMATION_REC_INTERVAL(), 0},
        {l.INFOMATION_REC_POINT(), data.INFOMATION_REC_POINT(), 0},
        {l.INFOMATION_NAME(), status.model.name(), 100},
        {l.INFOMATION_VERSION(), status.INFOMATION_VERSION(), 0},
    };
    double y = 100 + panel_->TextHeight(header);
    for (const auto& row : rows) {
        y += row.gap;
        lines.append({row.label, 1900 - panel_->TextWidth(row.label, rowFont), y, rowFont});
        lines.append({row.value, 2100, y, rowFont});
        y += rowHeight;
    }
    return lines;
}

void DataWindow::InfoUpdate() {
    panel_->Cls();
    for (const TextPictureBox::PrintedText& line : InfoLines())
        panel_->Print(line.x, line.y, line.text, line.font);
}

// ---- print and save ---------------------------------------------------------

void DataWindow::setGraphPrintOutCommandEnabled(bool enabled) {
    graph_->setGraphPrintOutCommandEnabled(enabled);
    printCommand_->setEnabled(enabled);
}

void DataWindow::PrintOutCommand_Click() {
    if (!baseData_) return;
    // The pictures as last drawn, one per channel; an empty one for a channel
    // that is not shown.
    QList<QImage> images;
    const ValueAxes& axes = graph_->GraphValueSub();
    for (int i = 1; i <= baseData_->DataValueCount(); ++i) {
        const ValueAxis* axis = axes.Items(i);
        images.append(axis ? axis->SUB_DATA_GRAPH_IMAGE : QImage());
    }
    const int tab = tabStrip_->currentIndex() == 1 ? 2 : 1;
    PrintDialog dialog(Window());
    dialog.RecDataPrintOut(tab, images, baseData_);
}

// The menu's commands go through the buttons, so they are refused exactly
// when the buttons are.
void DataWindow::SaveData() {
    fileSaveCommand_->click();
}

void DataWindow::PrintData() {
    printCommand_->click();
}

bool DataWindow::FileSaveCommand_Click() {
    return baseData_ && DataFileCommands::SaveData(*baseData_, this);
}

void DataWindow::Command_Scaling_Click() {
    if (!baseData_ || !DataFileCommands::ConvertData(*baseData_, this)) return;
    // Both rebuilt with the new conversion.
    list_->SetData(baseData_);
    graph_->SetData(baseData_);
}

bool DataWindow::FileSaveCheck(bool cancellable) {
    if (!baseData_ || baseData_->size() < 1) {
        if (!closing_) Window()->close();
        return true;
    }
    if (baseData_->FileSaveFlag) return true;
    const QString question =
        QStringLiteral(" '") + windowTitle() + QStringLiteral("' ") + Langage().LANG_0051();
    const MessageAnswer answer = Platform::messages().show(
        question, cancellable ? MessageButtons::YesNoCancel : MessageButtons::YesNo, this);
    if (answer == MessageAnswer::Cancel) return false;
    if (answer != MessageAnswer::Yes) return true;
    return FileSaveCommand_Click();
}

bool DataWindow::ReadyToQuit() {
    // An empty window has nothing to lose, and is left for the close.
    if (!baseData_ || baseData_->size() < 1) return true;
    return FileSaveCheck(true);
}

void DataWindow::closeEvent(QCloseEvent* event) {
    closing_ = true;
    emit FormQueryUnload();
    SaveSize();
    // The user who asked for the data to be saved keeps it until it is: a
    // save that failed or was called off leaves the window open with it.
    if (!quitAnswered_ && !FileSaveCheck(true)) {
        closing_ = false;
        event->ignore();
        return;
    }
    if (baseData_) baseData_->FileSaveFlag = true;
    event->accept();
}
