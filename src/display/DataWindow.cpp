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
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "display/FrameStyle.h"
#include "display/GraphView.h"
#include "display/OpenDataSets.h"
#include "display/SummaryPage.h"
#include "display_controls/PointList.h"
#include "display_controls/PresentValues.h"
#include "files_ui/DataFileCommands.h"
#include "graph_axis/GraphMarkers.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "print/PrintDialog.h"
#include "screen/Twips.h"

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
void place(QWidget* w, double left, double top, double width, double height) {
    const int x0 = Twips::toPixelsX(left);
    const int y0 = Twips::toPixelsY(top);
    const int x1 = Twips::toPixelsX(left + std::max(width, 0.0));
    const int y1 = Twips::toPixelsY(top + std::max(height, 0.0));
    w->setGeometry(x0, y0, x1 - x0, y1 - y0);
}

QPushButton* button(QWidget* parent, const char* name, double left, double top, double width,
                    double height) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    place(b, left, top, width, height);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* name) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    setFrameStyle(f);
    return f;
}

// The shortest stored side taken back: a window less than an inch across
// shows nothing of its data, so such a size comes from a damaged setting.
constexpr double LEAST_STORED_SIDE = 1440;

// A stored size in twips; `fallback` when it is missing or shorter than the
// least side, unset when the text is no finite number.
std::optional<double> storedSize(const QString& key, double fallback) {
    const QString text = Platform::settings().value(ApplicationStatus::appName(), SIZE_SECTION, key,
                                                    QString::number(fallback));
    const std::optional<double> size = NumberFormat::parseNumber(text);
    if (!size) return std::nullopt;
    return *size >= LEAST_STORED_SIDE ? *size : fallback;
}

}  // namespace

// ---- TextPictureBox ---------------------------------------------------------

TextPictureBox::TextPictureBox(QWidget* parent) : QWidget(parent) {}

void TextPictureBox::cls() {
    printed_.clear();
    update();
}

void TextPictureBox::print(double x, double y, const QString& text, const QFont& font) {
    printed_.append({text, x, y, font});
    update();
}

double TextPictureBox::textWidth(const QString& text, const QFont& font) const {
    return Twips::fromPixelsX(qRound(QFontMetricsF(font, this).horizontalAdvance(text)));
}

double TextPictureBox::textHeight(const QFont& font) const {
    return Twips::fromPixelsY(qRound(QFontMetricsF(font, this).height()));
}

void TextPictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    for (const PrintedText& t : printed_) {
        p.setFont(t.font);
        const QFontMetricsF fm(t.font, this);
        p.drawText(QPointF(Twips::toPixelsX(t.x), Twips::toPixelsY(t.y) + fm.ascent()), t.text);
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
            basePicture_->move(Twips::toPixelsX(-hScroll_->value()),
                               Twips::toPixelsY(-vScroll_->value()));
        });
    }

    panel_ = new TextPictureBox(basePicture_);
    panel_->setObjectName(QStringLiteral("MianControlPicture"));

    tabStrip_ = new QTabWidget(basePicture_);
    tabStrip_->setObjectName(QStringLiteral("MainTabStrip"));
    connect(tabStrip_, &QTabWidget::currentChanged, this, [this] { onMainTabStripClicked(); });

    graph_ = new GraphView(basePicture_);
    graph_->setObjectName(QStringLiteral("Control_DataGraph1"));
    connect(graph_, &GraphView::printClick, this, [this] { onPrintOutCommandClicked(); });
    list_ = new PointList(basePicture_);
    list_->setObjectName(QStringLiteral("Control_DataList1"));
    summary_ = new SummaryPage(basePicture_);
    connect(graph_, &GraphView::markersMoved, this, [this] {
        // The points between the two markers, for the summary's mean kinetic
        // temperature between them.
        const std::optional<double> a = graph_->markerTime(GraphView::Marker::A);
        const std::optional<double> b = graph_->markerTime(GraphView::Marker::B);
        std::optional<std::pair<int, int>> points;
        if (a && b && graph_->seriesCopies().channelCount() > 0) {
            const GraphMarkers::RunStatistics run =
                GraphMarkers::statisticsBetween(graph_->seriesCopies(), 1, *a, *b);
            if (!run.isEmpty()) points = std::make_pair(run.firstPoint, run.lastPoint);
        }
        summary_->setMarkerPoints(points);
    });

    panelToggle_ = new QPushButton(basePicture_);
    panelToggle_->setObjectName(QStringLiteral("MianControlDispSelectCommand"));
    connect(panelToggle_, &QPushButton::clicked, this,
            [this] { onMainControlDispSelectCommandClicked(); });

    realFrame_ = frame(panel_, "RealFrame");
    place(realFrame_, 0, MARGIN, FRAME_WIDTH, FRAME_HEIGHT);
    realCommand_ = button(realFrame_, "RealCommand", 120, 240, 1215, 375);
    realAutoCheck_ = new QCheckBox(realFrame_);
    realAutoCheck_->setObjectName(QStringLiteral("RealAutoCheck"));
    realAutoCheck_->setChecked(true);
    place(realAutoCheck_, 1440, 360, 255, 180);
    realAutoLabel_ = new QLabel(realFrame_);
    realAutoLabel_->setObjectName(QStringLiteral("RealAutoLabel"));
    realAutoLabel_->move(Twips::toPixelsX(1680), Twips::toPixelsY(360));
    realTimer_ = new QTimer(realFrame_);
    realTimer_->setObjectName(QStringLiteral("RealTimer"));
    presentValues_ = new PresentValues(panel_);
    presentValues_->hide();

    dataSaveFrame_ = frame(panel_, "DataSaveFrame");
    frameScaling_ = frame(panel_, "FrameScaling");
    commandScaling_ = button(frameScaling_, "Command_Scaling", 120, 150, 1455, 350);
    printCommand_ = button(dataSaveFrame_, "PrintOutCommand", 240, 160, 1095, 495);
    fileSaveCommand_ = button(dataSaveFrame_, "FileSaveCommand", 1560, 160, 1095, 495);
    connect(printCommand_, &QPushButton::clicked, this, [this] { onPrintOutCommandClicked(); });
    connect(fileSaveCommand_, &QPushButton::clicked, this, [this] { onFileSaveCommandClicked(); });
    connect(commandScaling_, &QPushButton::clicked, this, [this] { onCommandScalingClicked(); });

    load();
}

DataWindow::~DataWindow() {
    if (baseData_) OpenDataSets::instance().closed(baseData_.get());
}

void DataWindow::load() {
    // The tab strip only draws the tabs and their frame; the pages lie on
    // top of it, placed by the layout.
    pages_ = {graph_, list_, summary_};
    {
        const QSignalBlocker quiet(tabStrip_);
        while (tabStrip_->count() > 0) {
            QWidget* page = tabStrip_->widget(0);
            tabStrip_->removeTab(0);
            delete page;
        }
        tabStrip_->addTab(new QWidget, catalogue().LANG_0040());
        tabStrip_->addTab(new QWidget, catalogue().LANG_0070());
        tabStrip_->addTab(new QWidget, catalogue().LANG_0265());
        tabStrip_->setCurrentIndex(0);
    }
    onMainTabStripClicked();
    setCaptions();
}

void DataWindow::setCaptions() {
    const Catalogue& l = catalogue();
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

QWidget* DataWindow::subWindow() const {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : const_cast<DataWindow*>(this);
}

void DataWindow::allDataSet(std::shared_ptr<DataSet> data) {
    baseData_ = std::move(data);
    setWindowTitle(baseData_ ? baseData_->dataWindowCaption() : QString());
    QWidget* window = subWindow();
    const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QIcon icon = main ? main->windowIcon() : QApplication::windowIcon();
    setWindowIcon(icon);
    window->setWindowIcon(icon);

    load();
    restoreSize();

    QFont small = panelToggle_->font();
    small.setPointSizeF(6);
    panelToggle_->setFont(small);
    panelToggle_->setFocusPolicy(Qt::NoFocus);
    panelShown_ = true;
    // The design height holds the information text in the fonts it was
    // designed for; where the host's fonts are taller, the panel grows to
    // hold all of it.
    savedPanelHeight_ = PANEL_HEIGHT;
    const QList<TextPictureBox::PrintedText> lines = infoLines();
    if (!lines.isEmpty()) {
        const TextPictureBox::PrintedText& last = lines.back();
        savedPanelHeight_ = std::max(PANEL_HEIGHT, last.y + panel_->textHeight(last.font) + MARGIN);
    }
    panelToggle_->setText(catalogue().LANG_0007());
    panelToggle_->setToolTip(catalogue().LANG_0157());
    layOutContents();

    realFrame_->setVisible(baseData_ && baseData_->realTimeEnabled());
    presentValues_->setData(baseData_ && baseData_->realTimeEnabled() ? baseData_ : nullptr);
    presentValues_->setVisible(baseData_ && baseData_->realTimeEnabled());
    // The flag before the data, so that the graph is drawn once.
    graph_->setDispChangeEnabled(baseData_ && baseData_->initDispChangeEnable());
    graph_->setData(baseData_);
    list_->setData(baseData_);
    summary_->setData(baseData_);
    fileSaveCommand_->setEnabled(baseData_ && baseData_->initFileSave());
    if (baseData_) OpenDataSets::instance().opened(baseData_);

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

double DataWindow::dataSettingProgressRatio() const {
    return list_->dataSettingProgressRatio();
}

void DataWindow::restoreSize() {
    // 0.9 of the main window's work area by default, also for a side stored
    // too short to use; a stored text that is no number leaves the window as
    // it is, a size larger than the work area is cut to it.
    QWidget* window = subWindow();
    const QWidget* area = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea())
        area = sub->mdiArea()->viewport();
    QSize client = area ? area->size() : QSize();
    if (!client.isValid() || client.isEmpty()) {
        const QScreen* screen = window->screen();
        client = screen ? screen->availableSize() : QSize(1024, 768);
    }
    const double clientW = Twips::fromPixelsX(client.width());
    const double clientH = Twips::fromPixelsY(client.height());
    const std::optional<double> w = storedSize(QStringLiteral("SizeW"), clientW * 0.9);
    const std::optional<double> h = storedSize(QStringLiteral("SizeH"), clientH * 0.9);
    if (!w || !h) return;
    window->resize(Twips::toPixelsX(std::min(*w, clientW)),
                   Twips::toPixelsY(std::min(*h, clientH)));
}

void DataWindow::windowArranged(const QSize& usual) {
    arrangedSize_ = subWindow()->size();
    usualSize_ = usual;
}

void DataWindow::saveSize() {
    const QWidget* window = subWindow();
    if (window->isMinimized() || window->isMaximized()) return;
    const QSize size = window->size() == arrangedSize_ ? usualSize_ : window->size();
    SettingsStore& s = Platform::settings();
    s.setValue(ApplicationStatus::appName(), SIZE_SECTION, QStringLiteral("SizeW"),
               QString::number(Twips::fromPixelsX(size.width())));
    s.setValue(ApplicationStatus::appName(), SIZE_SECTION, QStringLiteral("SizeH"),
               QString::number(Twips::fromPixelsY(size.height())));
}

// ---- layout -----------------------------------------------------------------

void DataWindow::resizeEvent(QResizeEvent*) {
    layOutContents();
}

void DataWindow::layOutContents() {
    if (subWindow()->isMinimized()) return;
    const double clientW = Twips::fromPixelsX(width());
    const double clientH = Twips::fromPixelsY(height());

    // Below the minimum content size the content scrolls, with both bars
    // whichever side is short.
    const double contentW = std::max(clientW, MIN_CONTENT_WIDTH);
    const double contentH = std::max(clientH, MIN_CONTENT_HEIGHT);
    const bool bars = contentW > clientW || contentH > clientH;
    const double visibleW = bars ? clientW - SCROLL_BAR_WIDTH : clientW;
    const double visibleH = bars ? clientH - SCROLL_BAR_WIDTH : clientH;
    place(windowPicture_, 0, 0, visibleW, visibleH);
    if (bars) {
        place(vScroll_, clientW - SCROLL_BAR_WIDTH, 0, SCROLL_BAR_WIDTH, visibleH);
        place(hScroll_, 0, clientH - SCROLL_BAR_WIDTH, visibleW, SCROLL_BAR_WIDTH);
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
    place(basePicture_, -hScroll_->value(), -vScroll_->value(), contentW, contentH);

    const double panelH = panelShown_ ? savedPanelHeight_ : 0;
    place(panel_, 0, 0, contentW, panelH);
    panel_->setVisible(panelShown_);
    const double frameLeft = contentW - MARGIN - FRAME_WIDTH;
    place(dataSaveFrame_, frameLeft, panelH - FRAME_HEIGHT, FRAME_WIDTH, FRAME_HEIGHT);
    const std::shared_ptr<Series> first = baseData_ ? baseData_->dataValue(1) : nullptr;
    frameScaling_->setVisible(first && first->kind.scalingChangeEnabled());
    place(frameScaling_, contentW - MARGIN - SCALING_WIDTH, panelH - FRAME_HEIGHT - SCALING_HEIGHT,
          SCALING_WIDTH, SCALING_HEIGHT);
    // The real-time controller sizes the frame to its contents; it keeps its
    // width and its right edge.
    const double realWidth = Twips::fromPixelsX(realFrame_->width());
    place(realFrame_, contentW - MARGIN - realWidth, MARGIN, realWidth, FRAME_HEIGHT);
    double infoRight = 0;
    for (const TextPictureBox::PrintedText& line : infoLines())
        infoRight = std::max(infoRight, line.x + panel_->textWidth(line.text, line.font));
    const double valuesLeft = infoRight + 3 * MARGIN;
    place(presentValues_, valuesLeft, MARGIN,
          contentW - 3 * MARGIN - std::max(realWidth, FRAME_WIDTH) - valuesLeft,
          panelH - 2 * MARGIN);

    const double stripW = contentW - 2 * MARGIN;
    const double stripH = contentH - panelH - MARGIN;
    place(tabStrip_, MARGIN, panelH, stripW, stripH);
    place(panelToggle_, (stripW - TOGGLE_WIDTH) / 2, panelH, TOGGLE_WIDTH, TOGGLE_HEIGHT);
    for (QWidget* page : pages_) {
        place(page, 2 * MARGIN, panelH + TAB_HEIGHT, stripW - 2 * MARGIN, stripH - 450);
        page->raise();
    }
    panelToggle_->raise();

    infoUpdate();
}

void DataWindow::onMainControlDispSelectCommandClicked() {
    panelShown_ = !panelShown_;
    panelToggle_->setText(panelShown_ ? catalogue().LANG_0007() : catalogue().LANG_0009());
    panelToggle_->setToolTip(panelShown_ ? catalogue().LANG_0157() : catalogue().LANG_0158());
    layOutContents();
    tabStrip_->setFocus();
}

void DataWindow::onMainTabStripClicked() {
    const int selected = tabStrip_->currentIndex() + 1;
    for (int i = 1; i <= pages_.size(); ++i) pages_[i - 1]->setVisible(i == selected);
}

// ---- information panel ------------------------------------------------------

QList<TextPictureBox::PrintedText> DataWindow::infoLines() const {
    QList<TextPictureBox::PrintedText> lines;
    if (!baseData_ || !baseData_->hardStatus) return lines;
    const DataSet& data = *baseData_;
    const LoggerStatus& status = *data.hardStatus;
    const Catalogue& l = catalogue();

    // The header is placed by the kind's name even where a file's caption
    // stands in its place, so a long caption runs on to the right.
    QFont header = font();
    header.setPointSizeF(12);
    header.setBold(true);
    const QString name = data.dataWindowName();
    const QString headerText = data.dataWindowType() == 2 ? data.dataWindowCaption() : name;
    lines.append({headerText, 2000 - panel_->textWidth(name, header) / 2, 100, header});

    QFont rowFont = font();
    rowFont.setPointSizeF(10);
    rowFont.setBold(false);
    const double rowHeight = panel_->textHeight(rowFont);
    const struct {
        QString label;
        QString value;
        double gap;
    } rows[] = {
        {l.INFOMATION_RECOGNITION_NAME(), status.loggerNameText(), 100},
        {l.INFOMATION_REC_HEAD_DATE(), data.firstTimeText(), 100},
        {l.INFOMATION_REC_END_DATE(), data.lastTimeText(), 0},
        {l.INFOMATION_REC_INTERVAL(), status.intervalText(), 0},
        {l.INFOMATION_REC_POINT(), data.recordedPointsText(), 0},
        {l.INFOMATION_NAME(), status.model.name(), 100},
        {l.INFOMATION_VERSION(), status.versionText(), 0},
    };
    double y = 100 + panel_->textHeight(header);
    for (const auto& row : rows) {
        y += row.gap;
        lines.append({row.label, 1900 - panel_->textWidth(row.label, rowFont), y, rowFont});
        lines.append({row.value, 2100, y, rowFont});
        y += rowHeight;
    }
    return lines;
}

void DataWindow::infoUpdate() {
    panel_->cls();
    for (const TextPictureBox::PrintedText& line : infoLines())
        panel_->print(line.x, line.y, line.text, line.font);
}

// ---- print and save ---------------------------------------------------------

void DataWindow::setGraphPrintOutCommandEnabled(bool enabled) {
    graph_->setGraphPrintOutCommandEnabled(enabled);
    printCommand_->setEnabled(enabled);
}

void DataWindow::onPrintOutCommandClicked() {
    if (!baseData_) return;
    // The pictures as last drawn with the markers over them, one per
    // channel; an empty one for a channel that is not shown.
    QList<QImage> images;
    for (int i = 1; i <= baseData_->dataValueCount(); ++i) images.append(graph_->printedPicture(i));
    // The list page prints the list; the graph and the summary pages print
    // the graphs, the summary page with the summary ticked.
    const int tab = tabStrip_->currentIndex() == 1 ? 2 : 1;
    PrintDialog dialog(subWindow());
    dialog.setSummary(summary_->currentSummary(), tabStrip_->currentIndex() == 2);
    dialog.recDataPrintOut(tab, images, baseData_);
}

// The menu's commands go through the buttons, so they are refused exactly
// when the buttons are.
void DataWindow::saveData() {
    fileSaveCommand_->click();
}

void DataWindow::printData() {
    printCommand_->click();
}

bool DataWindow::onFileSaveCommandClicked() {
    return baseData_ && DataFileCommands::saveData(*baseData_, this);
}

void DataWindow::onCommandScalingClicked() {
    if (!baseData_ || !DataFileCommands::convertData(*baseData_, this)) return;
    // All rebuilt with the new conversion, here and wherever the set is shown.
    list_->setData(baseData_);
    graph_->setData(baseData_);
    summary_->refresh();
    OpenDataSets::instance().changed(baseData_);
}

bool DataWindow::fileSaveCheck(bool cancellable) {
    if (!baseData_ || baseData_->size() < 1) {
        if (!closing_) subWindow()->close();
        return true;
    }
    if (baseData_->fileSaveFlag) return true;
    // Quitting asks about each unsaved window in turn: the one asked about is
    // in front, so the user sees what the question is about.
    bringToFront();
    const QString question = catalogue().LANG_0401().arg(windowTitle());
    const MessageAnswer answer = Platform::messages().show(
        question, cancellable ? MessageButtons::YesNoCancel : MessageButtons::YesNo, this);
    if (answer == MessageAnswer::Cancel) return false;
    if (answer != MessageAnswer::Yes) return true;
    return onFileSaveCommandClicked();
}

void DataWindow::bringToFront() {
    QWidget* window = subWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea()) {
        if (sub->isMinimized()) sub->showNormal();
        sub->mdiArea()->setActiveSubWindow(sub);
    }
    window->raise();
    window->activateWindow();
}

bool DataWindow::readyToQuit() {
    // An empty window has nothing to lose, and is left for the close.
    if (!baseData_ || baseData_->size() < 1) return true;
    return fileSaveCheck(true);
}

void DataWindow::closeEvent(QCloseEvent* event) {
    closing_ = true;
    emit formQueryUnload();
    saveSize();
    // The user who asked for the data to be saved keeps it until it is: a
    // save that failed or was called off leaves the window open with it.
    if (!quitAnswered_ && !fileSaveCheck(true)) {
        closing_ = false;
        event->ignore();
        return;
    }
    if (baseData_) baseData_->fileSaveFlag = true;
    if (baseData_) OpenDataSets::instance().closed(baseData_.get());
    event->accept();
}
