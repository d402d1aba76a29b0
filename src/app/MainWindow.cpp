/*
 * Runs the application's main window: a work area holding the logger panel and data windows, a
 * menu bar whose captions come from the catalogue, and three timers on one period. A recurring
 * window check rebuilds the numbered window entries and enables the entries that fit the active
 * window. File opens, whether from the menu, the recent list or a drop, run between beginBusy and
 * endBusy, which disable the menu bar and work area and drive a progress window from a timer.
 * openDataWindow fills new data windows, and endBusy then activates the last one filled. A new
 * window is placed when it is first shown, and tiling and cascading remember each window's usual
 * size.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <algorithm>

#include "app/ProgressWindow.h"
#include "app/SettingsDialog.h"
#include "app/VersionDialog.h"
#include "app/WindowListDialog.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/LoggerStatus.h"
#include "files/RecentFiles.h"
#include "link/StatusCopies.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "screen/Twips.h"
#include "screen/WindowArrangement.h"
#include "screen/WindowPlacement.h"
#include "windows/DataWindowInterface.h"
#include "windows/WindowHelpers.h"

namespace {

// The period of all three timers; the window-check and progress handlers also restart their own
// timer each time they run.
constexpr int TIMER_INTERVAL_MS = 100;
// The number of numbered window entries in the Window menu; with more windows than this, the
// window list entry appears instead.
constexpr int WINDOW_SLOTS = 10;
// The settings section under which the frame's size and position are loaded and stored.
const QString PLACEMENT_SECTION = QStringLiteral("MainForm");
// The object name, on either the sub-window or its contents, that marks a data window for
// isDataWindow.
const QString DATA_FORM_NAME = QStringLiteral("DataForm");

// Prefers the sub-window's own title and falls back to its contents' title. For example, an
// untitled frame around a widget titled "Run 3" gives "Run 3". A null window gives an empty
// string.
QString captionOf(const QMdiSubWindow* sub) {
    if (!sub) return QString();
    if (!sub->windowTitle().isEmpty() || !sub->widget()) return sub->windowTitle();
    return sub->widget()->windowTitle();
}

// A data window narrower or lower than this is no use beside the logger
// panel; it goes elsewhere.
constexpr QSize USABLE_DATA_WINDOW(400, 300);

// A window counts as fixed when either its frame or its contents has equal minimum and maximum
// sizes; tileWindows passes this on to the tiling with each window's size.
bool isFixedSize(const QMdiSubWindow* sub) {
    const QWidget* inner = sub->widget();
    return sub->minimumSize() == sub->maximumSize() ||
           (inner && inner->minimumSize() == inner->maximumSize());
}

// The keys of the menu entries, shown in the menus beside them.
const struct {
    // Each name must belong to an action that createMenus has already made, because the lookup
    // result is used without a check.
    const char* entry;
    QList<QKeySequence> keys;
} MENU_SHORTCUTS[] = {
    {"MENU_FILE_OPEN", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
    {"MENU_FILE_SAVE", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
    {"MENU_FILE_PRINT", {QKeySequence(Qt::CTRL | Qt::Key_P)}},
    {"MENU_FILE_CLOSE", {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)}},
    {"MENU_FILE_END", {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
    {"MENU_TOOL_UPDATE", {QKeySequence(Qt::Key_F5)}},
    {"MENU_TOOL_WINDOW_NEXT", {QKeySequence(Qt::CTRL | Qt::Key_Tab)}},
    {"MENU_TOOL_WINDOW_PREVIOUS", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)}},
};

}  // namespace

// The timers are children of this window and so stop with it. Only the window-check and progress
// timers get handlers here.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      mdi_(new QMdiArea(this)),
      hardCheckTimer_(new QTimer(this)),
      windowCheckTimer_(new QTimer(this)),
      progressRatioTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("MainForm"));
    setCentralWidget(mdi_);
    setAcceptDrops(true);
    setWindowIcon(applicationIcon());
    hardCheckTimer_->setObjectName(QStringLiteral("HardCheckTimer"));
    windowCheckTimer_->setObjectName(QStringLiteral("WindowCheckTimer"));
    progressRatioTimer_->setObjectName(QStringLiteral("ProgressRatioTimer"));
    connect(windowCheckTimer_, &QTimer::timeout, this, &MainWindow::onWindowCheckTimerTimeout);
    connect(progressRatioTimer_, &QTimer::timeout, this, &MainWindow::updateProgress);

    // The menus must exist before load, because load captions them and shows the web-page entry.
    createMenus();
    load();
}

// Without this, subWindowActivated would still reach updateDataWindowEntries, which reads the menu
// actions of a window that is being torn down.
MainWindow::~MainWindow() {
    // The work area activates its remaining windows while the base class
    // closes them, after this object has stopped being a main window.
    disconnect(mdi_, nullptr, this, nullptr);
}

// Paints the icon in code: a blue rounded square, 32 by 32 pixels, with a bold white letter
// centred on it.
QIcon MainWindow::applicationIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 90, 170));
    p.setPen(Qt::NoPen);
    // The square is inset by one pixel on each side, so the antialiased edge stays inside the
    // pixmap.
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("T"));
    return QIcon(pm);
}

// ---- load and menus ------------------------------------------------------

void MainWindow::load() {
    // Prepares the window for its first showing. Calling onWindowCheckTimerTimeout directly fills
    // the window menu before the first tick and also starts windowCheckTimer_, since that handler
    // starts its own timer.
    setWindowTitle(ApplicationStatus::appTitle());
    restorePlacement();
    menuWebPage_->setVisible(true);
    setMenuCaptions();
    updateRecentFilesMenu();
    onWindowCheckTimerTimeout();
    hardCheckTimer_->start(TIMER_INTERVAL_MS);
}

// Actions are created with object names and empty text; setMenuCaptions fills in the text
// afterwards. The names are what MENU_SHORTCUTS and findChild look up.
void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    auto action = [this](QMenu* menu, const char* name) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // A "-" caption marks a separator; Qt draws a separator's text, so it gets none.
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    menuFile_ = bar->addMenu(QString());
    menuFile_->setObjectName(QStringLiteral("MENU_MAIN_FILE"));
    menuFileOpen_ = action(menuFile_, "MENU_FILE_OPEN");
    menuFileRecent_ = menuFile_->addMenu(QString());
    menuFileRecent_->setObjectName(QStringLiteral("MENU_FILE_RECENT"));
    // The entries name the file; the whole path shows as the entry's tip.
    menuFileRecent_->setToolTipsVisible(true);
    // The Clear entry belongs to the window rather than the submenu, so that it survives when
    // updateRecentFilesMenu removes and deletes the other entries and adds it back.
    menuFileRecentClear_ = new QAction(this);
    menuFileRecentClear_->setObjectName(QStringLiteral("MENU_FILE_RECENT_CLEAR"));
    menuFileSave_ = action(menuFile_, "MENU_FILE_SAVE");
    menuFilePrint_ = action(menuFile_, "MENU_FILE_PRINT");
    menuFileClose_ = action(menuFile_, "MENU_FILE_CLOSE");
    menuFileSepa_ = separator(menuFile_, "MENU_FILE_SEPA");
    menuFileEnd_ = action(menuFile_, "MENU_FILE_END");

    menuTool_ = bar->addMenu(QString());
    menuTool_->setObjectName(QStringLiteral("MENU_MAIN_TOOL"));
    menuUpdate_ = action(menuTool_, "MENU_TOOL_UPDATE");
    menuAppSetting_ = action(menuTool_, "MENU_TOOL_APP_SETTING");

    menuWindow_ = bar->addMenu(QString());
    menuWindow_->setObjectName(QStringLiteral("MENU_MAIN_WINDOW"));
    menuTitleLine_ = action(menuWindow_, "MENU_TOOL_WINDOW_TITLE_LINE");
    menuCascade_ = action(menuWindow_, "MENU_TOOL_WINDOW_CASCADE");
    menuOverlay_ = action(menuWindow_, "MENU_TOOL_WINDOW_OVERLAY");
    menuNextWindow_ = action(menuWindow_, "MENU_TOOL_WINDOW_NEXT");
    menuPreviousWindow_ = action(menuWindow_, "MENU_TOOL_WINDOW_PREVIOUS");
    menuWindowSepa_ = separator(menuWindow_, "MENU_TOOL_WINDOW_SEPA");
    // The separator stays hidden until rebuildWindowMenu finds at least one window to list.
    menuWindowSepa_->setVisible(false);
    // The slots are made once, numbered 1 to 10 in their Index property, and kept hidden.
    // rebuildWindowMenu gives them text and shows them. Each slot calls bringForward with its own
    // number, and all of them share one object name.
    for (int i = 1; i <= WINDOW_SLOTS; ++i) {
        QAction* slot = action(menuWindow_, "MENU_TOOL_WINDOW_OpenDataForm");
        slot->setProperty("Index", i);
        slot->setCheckable(true);
        slot->setVisible(false);
        connect(slot, &QAction::triggered, this, [this, i] { bringForward(i); });
        windowSlots_.append(slot);
    }
    menuWindowSelect_ = action(menuWindow_, "MENU_TOOL_WINDOW_WindowSelectForm");
    menuWindowSelect_->setVisible(false);

    menuVersion_ = bar->addMenu(QString());
    menuVersion_->setObjectName(QStringLiteral("MENU_MAIN_VERSION"));
    menuVersionDisp_ = action(menuVersion_, "MENU_TOOL_VERSION_DISP");
    menuWebPage_ = action(menuVersion_, "MENU_TOOL_VERSION_KTW_WEB_PAGE");

    // A command placed directly on the menu bar, with no menu under it.
    menuTarvikControl_ = bar->addAction(QString());
    menuTarvikControl_->setObjectName(QStringLiteral("MuneTarvikControl"));

    for (const auto& shortcut : MENU_SHORTCUTS)
        findChild<QAction*>(QString::fromLatin1(shortcut.entry))->setShortcuts(shortcut.keys);

    connect(menuFileOpen_, &QAction::triggered, this, &MainWindow::onMenuFileOpenClicked);
    // The recent list is rebuilt each time the File menu opens, so the entries reflect the list as
    // it stands at that moment.
    connect(menuFile_, &QMenu::aboutToShow, this, &MainWindow::updateRecentFilesMenu);
    connect(menuFileRecentClear_, &QAction::triggered, this, [this] {
        RecentFiles::clear();
        updateRecentFilesMenu();
    });
    connect(menuFileSave_, &QAction::triggered, this, [this] {
        if (DataWindowInterface* form = activeDataWindow()) form->saveData();
    });
    connect(menuFilePrint_, &QAction::triggered, this, [this] {
        if (DataWindowInterface* form = activeDataWindow()) form->printData();
    });
    // Closing acts only on a data window, so the logger panel is never closed from this entry. The
    // windowEnabled_ check stops the shortcut from working while the window is busy.
    connect(menuFileClose_, &QAction::triggered, this, [this] {
        QMdiSubWindow* sub = mdi_->currentSubWindow();
        if (windowEnabled_ && isDataWindow(sub)) sub->close();
    });
    connect(menuUpdate_, &QAction::triggered, this, [this] {
        if (windowEnabled_) emit updateRequested();
    });
    connect(menuNextWindow_, &QAction::triggered, mdi_, &QMdiArea::activateNextSubWindow);
    connect(menuPreviousWindow_, &QAction::triggered, mdi_, &QMdiArea::activatePreviousSubWindow);
    // This keeps Save, Print and Close in step with the active window as soon as it changes,
    // rather than on the next timer tick.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::updateDataWindowEntries);
    // Quitting goes through close(), so closeEvent's busy check and its questions to the data
    // windows apply.
    connect(menuFileEnd_, &QAction::triggered, this, &QWidget::close);
    connect(menuAppSetting_, &QAction::triggered, this, &MainWindow::onMenuToolAppSettingClicked);
    // Qt's own tiling is a grid; this entry puts the windows side by side.
    connect(menuTitleLine_, &QAction::triggered, this, &MainWindow::tileWindows);
    connect(menuCascade_, &QAction::triggered, this, &MainWindow::cascadeWindows);
    connect(menuOverlay_, &QAction::triggered, this, [this] {
        if (windowEnabled_) emit ApplicationStatus::events().openOverlay(nullptr);
    });
    connect(menuWindowSelect_, &QAction::triggered, this, &MainWindow::onWindowListClicked);
    connect(menuVersionDisp_, &QAction::triggered, this, &MainWindow::onMenuToolVersionDispClicked);
    connect(menuWebPage_, &QAction::triggered, this,
            [this] { WindowHelpers::openMakerWebPage(this); });
    connect(menuTarvikControl_, &QAction::triggered, this, &MainWindow::onMenuTarvikControlClicked);
}

// Sets the text of every named menu and entry from the catalogue; the window slots and separators
// are left alone. It can be called again to change the captions.
void MainWindow::setMenuCaptions() {
    const Catalogue& l = catalogue();
    menuFile_->setTitle(l.LANG_0054());
    menuFileOpen_->setText(l.LANG_0048());
    menuFileRecent_->setTitle(l.LANG_0177());
    menuFileRecentClear_->setText(l.LANG_0178());
    menuFileSave_->setText(l.LANG_0138());
    menuFilePrint_->setText(l.LANG_0139());
    menuFileClose_->setText(l.LANG_0140());
    menuUpdate_->setText(l.LANG_0141());
    menuNextWindow_->setText(l.LANG_0142());
    menuPreviousWindow_->setText(l.LANG_0143());
    menuFileEnd_->setText(l.LANG_0094());
    menuTool_->setTitle(l.LANG_0047());
    menuAppSetting_->setText(l.LANG_0100());
    menuWindow_->setTitle(l.LANG_0036());
    menuTitleLine_->setText(l.LANG_0097());
    menuCascade_->setText(l.LANG_0095());
    menuOverlay_->setText(l.LANG_0245());
    menuWindowSelect_->setText(l.LANG_0037());
    menuVersion_->setTitle(l.LANG_0053());
    menuVersionDisp_->setText(l.LANG_0033());
    menuWebPage_->setText(l.LANG_0023());
    menuTarvikControl_->setText(l.LANG_0021());
}

// ---- placement -----------------------------------------------------------

void MainWindow::restorePlacement() {
    // Without a primary screen, the sizes fall back to 800 by 600 pixels at the origin.
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize s = primary ? primary->size() : QSize(800, 600);
    // A window left on a second screen may stay there.
    const QRect d = primary ? primary->virtualGeometry() : QRect(QPoint(0, 0), s);
    // The stored placement is read in twips, given the primary screen's size and the virtual
    // desktop rectangle, both converted from pixels.
    const WindowPlacement p = WindowPlacement::load(
        PLACEMENT_SECTION, Twips::fromPixelsX(s.width()), Twips::fromPixelsY(s.height()),
        {Twips::fromPixelsX(d.x()), Twips::fromPixelsY(d.y()), Twips::fromPixelsX(d.width()),
         Twips::fromPixelsY(d.height())});
    resize(Twips::toPixelsX(p.width), Twips::toPixelsY(p.height));
    move(Twips::toPixelsX(p.left), Twips::toPixelsY(p.top));
    // A size or place kept from a larger screen is fitted into the screen the
    // window opens on.
    WindowHelpers::fitOnScreen(this);
}

// A minimised or maximised frame stores nothing, so the placement saved earlier stays as it was.
void MainWindow::storePlacement() {
    if (isMinimized() || isMaximized()) return;
    WindowPlacement p;
    p.width = Twips::fromPixelsX(width());
    p.height = Twips::fromPixelsY(height());
    p.top = Twips::fromPixelsY(y());
    p.left = Twips::fromPixelsX(x());
    p.save(PLACEMENT_SECTION);
}

// ---- logger panel and window list ----------------------------------------

void MainWindow::setLoggerPanel(QWidget* panel) {
    // Accepts a sub-window, a widget already inside a sub-window, or a bare widget. A widget whose
    // frame belongs to another work area is wrapped in a new sub-window of this one. Passing null
    // clears both the panel and its frame.
    panel_ = panel;
    panelWindow_ = nullptr;
    if (!panel) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(panel);
    if (!sub) sub = qobject_cast<QMdiSubWindow*>(panel->parentWidget());
    if (!sub || sub->mdiArea() != mdi_) sub = mdi_->addSubWindow(panel);
    panelWindow_ = sub;
}

// ---- arranging child windows -----------------------------------------------

QMdiSubWindow* MainWindow::addDataWindow(QWidget* window) {
    // A window that is not yet visible is queued and watched, so it is placed once, when it is
    // first shown. A window that is already visible is not placed.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub || sub->mdiArea() != mdi_) sub = mdi_->addSubWindow(window);
    if (!sub->isVisible()) {
        unplaced_.append(sub);
        sub->installEventFilter(this);
    }
    return sub;
}

// The removeAll count makes placement happen only on the first Show of a queued window. The event
// is always passed on to the base class, so the Show itself goes ahead.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        if (sub && unplaced_.removeAll(sub) > 0) {
            sub->removeEventFilter(this);
            placeNewWindow(sub);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The cascade offset is one title-bar height plus four pixels; a 22-pixel title bar gives a step
// of 26 pixels.
int MainWindow::cascadeStep() const {
    return mdi_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mdi_) + 4;
}

// The logger panel's rectangle is kept clear only when the panel is visible and is not the window
// being placed. The other visible windows' top-left corners are passed as the positions already
// taken. The window's current size is recorded as its usual size.
void MainWindow::placeNewWindow(QMdiSubWindow* sub) {
    QRect keepClear;
    if (panelWindow_ && panelWindow_ != sub && panelWindow_->isVisible())
        keepClear = panelWindow_->geometry();
    QList<QPoint> taken;
    for (const QMdiSubWindow* other : mdi_->subWindowList())
        if (other != sub && other != panelWindow_ && other->isVisible()) taken.append(other->pos());
    const QSize usual = sub->size();
    arrange(sub,
            WindowArrangement::placeNewWindow(mdi_->viewport()->rect(), keepClear, usual,
                                              USABLE_DATA_WINDOW, taken, cascadeStep()),
            usual);
}

// While a window still has exactly the size an arrangement gave it, this returns the size it had
// before that arrangement. For example, a window of 600 by 400 tiled to 300 by 700 reports 600 by
// 400. If the user then drags it to 320 by 700, it reports 320 by 700.
QSize MainWindow::usualSize(const QMdiSubWindow* sub) const {
    for (const Arrangement& a : arranged_)
        if (a.window == sub && sub->size() == a.given) return a.usual;
    return sub->size();
}

void MainWindow::arrange(QMdiSubWindow* sub, const QRect& geometry, const QSize& usual) {
    sub->setGeometry(geometry);
    // This keeps one record per window and drops the records whose window no longer exists.
    arranged_.removeIf([sub](const Arrangement& a) { return !a.window || a.window == sub; });
    // The size recorded is the one the window actually took, which can differ from the requested
    // geometry when the window's size limits clamp it.
    arranged_.append({sub, sub->size(), usual});
    // The data window keeps its usual size for later windows, not the one an
    // arrangement gave it.
    if (auto* form = dynamic_cast<DataWindowInterface*>(sub->widget())) form->windowArranged(usual);
}

// The windows side by side, each full height, across the work area: the
// logger panel at its own size leftmost, then the others from front to back.
// Minimised windows keep their row at the bottom, which the others leave free.
void MainWindow::tileWindows() {
    // Reversing the stacking order lists the windows from front to back. Each minimised window
    // lowers the bottom of the work area to just above its top edge; for example, a bottom of 599
    // with a minimised window at 570 becomes 569.
    QRect work = mdi_->viewport()->rect();
    QList<QMdiSubWindow*> windows;
    const QList<QMdiSubWindow*> backToFront = mdi_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = backToFront.crbegin(); it != backToFront.crend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (!sub->isVisible()) continue;
        if (sub->isMinimized())
            work.setBottom(std::min(work.bottom(), sub->geometry().top() - 1));
        else
            windows.append(sub);
    }
    QList<QSize> usual;
    QList<WindowArrangement::TiledWindow> tiles;
    for (QMdiSubWindow* sub : windows) {
        // A maximised window is restored first, so that its normal size is the one measured.
        if (sub->isMaximized()) sub->showNormal();
        usual.append(usualSize(sub));
        tiles.append({sub->size(), isFixedSize(sub)});
    }
    const QList<QRect> places = WindowArrangement::tile(work, tiles, USABLE_DATA_WINDOW);
    // Windows beyond the rectangles the tiling returns keep their current place.
    for (qsizetype i = 0; i < places.size(); ++i) arrange(windows[i], places[i], usual[i]);
}

// Every window at its usual size, one over the other from the back, each a
// title bar further down and right.
void MainWindow::cascadeWindows() {
    // The stacking order runs from back to front, so raising each window in turn keeps the window
    // that was at the front on top.
    QList<QMdiSubWindow*> windows;
    QList<QSize> usual;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->isVisible() || sub->isMinimized()) continue;
        if (sub->isMaximized()) sub->showNormal();
        windows.append(sub);
        usual.append(usualSize(sub));
    }
    const QList<QRect> places =
        WindowArrangement::cascade(mdi_->viewport()->rect(), usual, cascadeStep());
    for (qsizetype i = 0; i < places.size(); ++i) {
        arrange(windows[i], places[i], usual[i]);
        windows[i]->raise();
    }
}

// The logger panel is never a data window, even if it carries the data-form name.
bool MainWindow::isDataWindow(const QMdiSubWindow* sub) const {
    if (!sub || sub == panelWindow_) return false;
    return sub->objectName() == DATA_FORM_NAME ||
           (sub->widget() && sub->widget()->objectName() == DATA_FORM_NAME);
}

// Returns the windows found by the last window check, in the same order, leaving out any that have
// since been destroyed.
QList<QMdiSubWindow*> MainWindow::windowList() const {
    QList<QMdiSubWindow*> out;
    for (const QPointer<QMdiSubWindow>& w : windowList_)
        if (w) out.append(w);
    return out;
}

// Rebuilds windowList_ on every tick: the logger panel first if it is shown, then the data windows
// in creation order. The active window is then moved to the front.
void MainWindow::onWindowCheckTimerTimeout() {
    windowCheckTimer_->start(TIMER_INTERVAL_MS);

    windowList_.clear();
    if (panelWindow_ && panelWindow_->isVisibleTo(this)) windowList_.append(panelWindow_);
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (isDataWindow(sub)) windowList_.append(sub);

    QMdiSubWindow* active = mdi_->currentSubWindow();
    if (!windowList_.isEmpty()) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < windowList_.size(); ++i)
            if (windowList_[i] == active) at = i;
        // If the active window is not in the list, the last entry moves to the front instead. For
        // example, [panel, A, B] with A active becomes [A, panel, B]; with no listed window active
        // it becomes [B, panel, A].
        windowList_.move(at >= 0 ? at : windowList_.size() - 1, 0);
    }

    // The menu is rebuilt only when the window count or the active window changes. The timer is
    // paused during the rebuild, so the next tick is counted from the end of the rebuild.
    if (windowList_.size() != lastWindowCount || active != lastActiveWindow) {
        windowCheckTimer_->stop();
        rebuildWindowMenu(active);
        lastWindowCount = static_cast<int>(windowList_.size());
        lastActiveWindow = active;
        windowCheckTimer_->start(TIMER_INTERVAL_MS);
    }

    // These two run on every tick, because the logger model and the active window can change
    // without any menu event.
    updateSettingsEntry();
    updateDataWindowEntries();
}

// Returns the active data window only when its contents implement the data-window interface; in
// every other case it returns null.
DataWindowInterface* MainWindow::activeDataWindow() const {
    // The keys reach the menu's commands while the work area is disabled too.
    if (!windowEnabled_) return nullptr;
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    return isDataWindow(sub) ? dynamic_cast<DataWindowInterface*>(sub->widget()) : nullptr;
}

// An entry's state is changed only when it differs from the wanted state, so the frequent calls
// from the timer do not touch entries that are already right.
void MainWindow::updateDataWindowEntries() {
    const bool enabled = isDataWindow(mdi_->currentSubWindow());
    for (QAction* entry : {menuFileSave_, menuFilePrint_, menuFileClose_})
        if (entry->isEnabled() != enabled) entry->setEnabled(enabled);
    // A child window's own menu claims Ctrl+W and Ctrl+F4 for itself, which
    // would make the keys ambiguous and so do nothing; the menu's entry keeps them.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        const QMenu* own = sub->systemMenu();
        if (!own) continue;
        for (QAction* a : own->actions())
            if (!a->shortcuts().isEmpty() &&
                std::any_of(a->shortcuts().cbegin(), a->shortcuts().cend(),
                            [this](const QKeySequence& k) {
                                return menuFileClose_->shortcuts().contains(k);
                            }))
                a->setShortcuts({});
    }
}

// Slot i shows entry i of windowList_, numbered from 1, and only the active window's slot is
// checked. Ampersands are doubled so they show as characters rather than as shortcut marks. With
// 12 windows, all 10 slots are shown along with the window list entry.
void MainWindow::rebuildWindowMenu(QMdiSubWindow* active) {
    const qsizetype count = windowList_.size();
    menuWindowSepa_->setVisible(count >= 1);
    menuWindowSelect_->setVisible(count > WINDOW_SLOTS);
    for (int i = 1; i <= WINDOW_SLOTS; ++i) {
        QAction* slot = windowSlots_[i - 1];
        if (i <= count) {
            QMdiSubWindow* item = windowList_[i - 1];
            QString caption = captionOf(item);
            caption.replace(u'&', QStringLiteral("&&"));
            slot->setText(QString::number(i) + u' ' + caption);
            slot->setChecked(item && item == active);
            slot->setVisible(true);
        } else {
            slot->setVisible(false);
        }
    }
}

// The entry is disabled while realTimeStatus is 1, or when the current model does not allow the
// setting.
void MainWindow::updateSettingsEntry() {
    // Only loggers that measure temperature have anything to set here.
    const bool enabled = ApplicationStatus::realTimeStatus() != 1 &&
                         ApplicationStatus::currentStatus().model.appSettingEnabled();
    if (menuAppSetting_->isEnabled() != enabled) menuAppSetting_->setEnabled(enabled);
}

// The slot number is 1-based; a number out of range, or a window that has been destroyed, is
// ignored. A minimised window is only restored, while any other window is activated and raised.
void MainWindow::bringForward(int slot) {
    if (slot < 1 || slot > windowList_.size()) return;
    QMdiSubWindow* sub = windowList_[slot - 1];
    if (!sub) return;
    if (sub->isMinimized()) {
        sub->showNormal();
    } else {
        mdi_->setActiveSubWindow(sub);
        sub->raise();
    }
}

// ---- busy state ----------------------------------------------------------

void MainWindow::setWindowEnabled(bool enabled) {
    // windowEnabled_ is what the shortcut-driven commands check, since shortcuts still reach them
    // while the menu bar is disabled.
    windowEnabled_ = enabled;
    menuBar()->setEnabled(enabled);
    mdi_->setEnabled(enabled);
}

// Mode 0 is the one that offers cancelling, and only when a download canceller is set; the files
// opened from the menu and by drops use mode 1. The progress is updated at once, so the progress
// window shows without waiting a tick.
void MainWindow::beginBusy(int mode) {
    setWindowEnabled(false);
    busy_ = true;
    busyMode_ = mode;
    cancelRequested_ = false;
    ensureProgressWindow().setCancellable(mode == 0 && downloadCanceller_);
    progressRatioTimer_->start(TIMER_INTERVAL_MS);
    updateProgress();
}

// The timer stops before the progress window is unloaded. The window is raised and activated
// again, because it was disabled while busy.
void MainWindow::endBusy() {
    progressRatioTimer_->stop();
    if (progressWindow_) progressWindow_->unload();
    busy_ = false;
    setWindowEnabled(true);
    raise();
    activateWindow();
    // A data window filled meanwhile asked to be activated while the work
    // area was disabled, which did not take, and the area enabled again
    // hands the activation back to the window that had it before.
    const QPointer<QMdiSubWindow> opened = openedWhileBusy_;
    openedWhileBusy_ = nullptr;
    if (opened && opened->isVisible()) {
        mdi_->setActiveSubWindow(opened);
        opened->raise();
        // Running the check right away updates the window menu for the newly active window instead
        // of on the next tick.
        onWindowCheckTimerTimeout();
    }
}

// In mode 0 the bar runs in two halves: the download covers 0 to 50 and the filling covers 50 to
// 100. For example, an input ratio of 40 shows 20, and a filling ratio of 60 shows 80. In other
// modes the filling ratio is shown as it is, and nothing is updated until a window is filling.
void MainWindow::updateProgress() {
    // The timer's last tick may come after the busy state has ended; the
    // progress window must not come back over what follows.
    if (!busy_) return;
    progressRatioTimer_->start(TIMER_INTERVAL_MS);
    const bool filling = fillingWidget_ && fillingDataWindow_;
    QString message;
    double rate = 0;
    if (filling)
        message = catalogue().LANG_0050() + QStringLiteral("\r\n") + fillingWidget_->windowTitle();
    if (busyMode_ == 0) {
        if (filling) {
            rate = 50 + fillingDataWindow_->dataSettingProgressRatio() / 2;
        } else {
            message = catalogue().LANG_0046();
            rate = ApplicationStatus::inputProgressRatio() / 2;
        }
    } else {
        if (!filling) return;
        rate = fillingDataWindow_->dataSettingProgressRatio();
    }
    // Once the data window fills, the download is over and cannot be stopped.
    ensureProgressWindow().setCancelEnabled(!filling && !cancelRequested_);
    // ensureProgressWindow in the line above has created the window if it was needed, so
    // progressWindow_ is set here.
    progressWindow_->dispProgressRatio(rate, message, ApplicationStatus::appName());
}

// The progress window is created on first use and kept for later busy spans. A cancel sets
// cancelRequested_, which disables the button on the next update, and calls the canceller only
// while busy in mode 0.
ProgressWindow& MainWindow::ensureProgressWindow() {
    if (!progressWindow_) {
        progressWindow_ = std::make_unique<ProgressWindow>(this);
        connect(progressWindow_.get(), &ProgressWindow::cancelRequested, this, [this] {
            cancelRequested_ = true;
            if (busy_ && busyMode_ == 0 && downloadCanceller_) downloadCanceller_();
        });
    }
    return *progressWindow_;
}

// Pending events are handled first. If there is no factory, or it returns no form or widget,
// nothing opens.
void MainWindow::openDataWindow(std::shared_ptr<DataSet> dataSet) {
    QCoreApplication::processEvents();
    if (!dataWindowFactory_) return;
    DataWindowInterface* form = dataWindowFactory_();
    if (!form || !form->widget()) return;
    QWidget* widget = form->widget();
    addDataWindow(widget);

    // Any progress update that runs during allDataSet shows this window. The previous values are
    // restored afterwards, so a fill started inside another fill hands the display back to the
    // outer one.
    DataWindowInterface* const previous = fillingDataWindow_;
    const QPointer<QWidget> previousWidget = fillingWidget_;
    fillingDataWindow_ = form;
    fillingWidget_ = widget;
    form->allDataSet(std::move(dataSet));
    fillingDataWindow_ = previous;
    fillingWidget_ = previousWidget;
    // This is recorded only while busy, for endBusy to activate; the last window filled in a busy
    // span is the one that wins.
    if (busy_ && widget) openedWhileBusy_ = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
}

// ---- menu commands -------------------------------------------------------

void MainWindow::onMenuFileOpenClicked() {
    openFileReportingFailure(QString());
}

// An open is refused while another is running or while the window is disabled. When no opener is
// set, the attempt counts as a failure and the message is shown.
void MainWindow::openFileReportingFailure(const QString& path) {
    if (busy_ || !windowEnabled_) return;
    beginBusy(1);
    // A dialog the user cancelled is no failure to report.
    const FileOpen result = dataFileOpener_ ? dataFileOpener_(path) : FileOpen::Failed;
    if (result == FileOpen::Failed)
        Platform::messages().show(catalogue().LANG_0057(), MessageButtons::Ok, this);
    endBusy();
}

// Each entry is labelled "&1 name" and so on, so its number acts as a shortcut key. For example,
// /a/data.csv and /b/data.csv show as full paths, while /c/other.csv shows as other.csv. The
// submenu is disabled when the list is empty.
void MainWindow::updateRecentFilesMenu() {
    const QStringList files = RecentFiles::list();
    // The entry chosen may be the one whose signal runs this: entries go
    // once control is back in the event loop.
    for (QAction* old : menuFileRecent_->actions()) {
        menuFileRecent_->removeAction(old);
        if (old != menuFileRecentClear_) old->deleteLater();
    }
    // Files of one name in different folders are told apart by their paths.
    QStringList names;
    for (const QString& file : files) names.append(QFileInfo(file).fileName());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        QString shown = names.count(names[i]) > 1 ? file : names[i];
        shown.replace(u'&', QStringLiteral("&&"));
        auto* a = new QAction(u'&' + QString::number(i + 1) + u' ' + shown, menuFileRecent_);
        menuFileRecent_->addAction(a);
        a->setObjectName(QStringLiteral("MENU_FILE_RECENT_FILE"));
        a->setToolTip(file);
        a->setData(file);
        connect(a, &QAction::triggered, this, [this, file] { openRecentFile(file); });
    }
    auto* separator = new QAction(menuFileRecent_);
    separator->setSeparator(true);
    menuFileRecent_->addAction(separator);
    // The Clear entry always goes last, below a separator.
    menuFileRecent_->addAction(menuFileRecentClear_);
    menuFileRecent_->menuAction()->setEnabled(!files.isEmpty());
}

// A path that no longer exists is taken off the list and reported instead of being opened.
void MainWindow::openRecentFile(const QString& path) {
    if (busy_ || !windowEnabled_) return;
    if (!QFileInfo::exists(path)) {
        RecentFiles::remove(path);
        updateRecentFilesMenu();
        Platform::messages().show(catalogue().LANG_0179() + QStringLiteral("\r\n") + path,
                                  MessageButtons::Ok, this);
        return;
    }
    openFileReportingFailure(path);
}

void MainWindow::onMenuToolAppSettingClicked() {
    SettingsDialog dialog(this);
    dialog.exec();
}

// The dialog receives the windows from the last window check, with the active one first.
void MainWindow::onWindowListClicked() {
    QList<QWidget*> windows;
    for (QMdiSubWindow* w : windowList()) windows.append(w);
    WindowListDialog dialog(this);
    dialog.windowListUpdate(windows);
}

void MainWindow::onMenuToolVersionDispClicked() {
    VersionDialog dialog(this);
    dialog.exec();
}

// The logger panel and its frame are shown even if they had been hidden, then activated and
// raised.
void MainWindow::onMenuTarvikControlClicked() {
    if (!panelWindow_) return;
    if (panel_) panel_->show();
    panelWindow_->show();
    mdi_->setActiveSubWindow(panelWindow_);
    panelWindow_->raise();
}

// ---- closing and dropped files -------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    // A download or file read in progress is never cut off halfway.
    if (busy_) {
        event->ignore();
        return;
    }
    // The children are held as guarded pointers, because closing one window may destroy others.
    // The logger panel is neither asked nor closed here. First every data window is asked whether
    // it is ready to quit, then each child is closed. A refusal at either stage clears the answers
    // and keeps the frame open. The placement is stored only after every child has closed.
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (sub != panelWindow_) children.append(sub);
    // Every data window is asked before any closes: Cancel at one leaves
    // them all open with their data, the saves already answered for done.
    const auto formOf = [](const QPointer<QMdiSubWindow>& sub) {
        return sub ? dynamic_cast<DataWindowInterface*>(sub->widget()) : nullptr;
    };
    const auto callOff = [&] {
        for (const QPointer<QMdiSubWindow>& sub : children)
            if (DataWindowInterface* form = formOf(sub)) form->setQuitAnswered(false);
        event->ignore();
    };
    for (const QPointer<QMdiSubWindow>& sub : children) {
        DataWindowInterface* form = formOf(sub);
        if (!form) continue;
        if (!form->readyToQuit()) {
            callOff();
            return;
        }
        form->setQuitAnswered(true);
    }
    for (const QPointer<QMdiSubWindow>& sub : children) {
        if (sub && !sub->close()) {
            callOff();
            return;
        }
    }
    storePlacement();
    event->accept();
    emit closed();
}

// Drags carrying URLs are accepted only while the window is not busy.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!busy_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (busy_ || !event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    openDroppedFiles(event->mimeData());
}

// Only local files are taken. All the dropped files open within one busy span, and unlike an open
// from the menu, no failure is reported.
void MainWindow::openDroppedFiles(const QMimeData* data) {
    if (busy_ || !data) return;
    QStringList files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.append(url.toLocalFile());
    if (files.isEmpty()) return;
    beginBusy(1);
    for (const QString& file : files)
        if (dataFileOpener_) dataFileOpener_(file);
    endBusy();
}
