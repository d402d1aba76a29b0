/*
 * Window helpers on Qt widgets. A process-wide pointer names the main window, which
 * centreInMainWindow uses as its reference, so setMainWindow must come first. fitOnScreen measures
 * the frame around a top-level window, picks the screen holding most of it, and passes the
 * geometry to WindowArrangement::fitInto. An application-wide event filter runs fitOnScreen on
 * plain windows and dialogs as they are shown. Small helpers open the maker page, switch pictures
 * and fill interval lists.
 */
#include "windows/WindowHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "link/StatusCopies.h"
#include "platform/Platform.h"
#include "platform/ShellOpen.h"
#include "screen/WindowArrangement.h"

namespace WindowHelpers {

namespace {

// A QPointer in a function-local static becomes null when the main window is destroyed, so later
// centring calls return early.
QPointer<QWidget>& mainWindow() {
    static QPointer<QWidget> main;
    return main;
}

class ScreenFitting : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Only Show events of top-level widgets of type Window or Dialog are fitted; tool windows,
    // popups and other types pass untouched. The event is always passed on, never consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
                fitOnScreen(widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void setMainWindow(QWidget* main) {
    mainWindow() = main;
}

void centreInMainWindow(QWidget* window) {
    const QWidget* main = mainWindow();
    if (!window || !main) return;
    const auto* area = main->findChild<const QMdiArea*>();
    // With an MDI area, its viewport is the client area; otherwise the whole main window is.
    const QWidget* client = area ? area->viewport() : main;
    // For example, a client of 800x600 and a window of 300x200 give (250, 200). A window larger
    // than the client gets negative offsets.
    const QPoint centred((client->width() - window->width()) / 2,
                         (client->height() - window->height()) / 2);
    // A dialog is a window of its own, placed on the screen; a child window
    // is placed in the work area.
    window->move(window->isWindow() ? client->mapToGlobal(centred) : centred);
}

void fitOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen()) return;
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // Frame thickness on each side, taken as the difference between frame and inner geometry. Both
    // rectangles use the same inclusive right and bottom, so the differences are exact.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const QScreen* on = nullptr;
    qint64 shown = 0;
    // The 64-bit product keeps large overlaps from overflowing. On a tie the earlier screen stays,
    // and with no overlap at all the window's own screen is used.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > shown) {
            shown = area;
            on = screen;
        }
    }
    if (!on) on = window->screen();
    if (!on) return;
    const QRect available = on->availableGeometry();
    const QRect fitted = WindowArrangement::fitInto(available, inner, margins);
    if (fitted == inner) return;
    // A window of fixed size keeps it and only moves.
    if (fitted.size() != inner.size()) window->resize(fitted.size());
    // The second fitInto uses the size the window really took after resize, which a minimum or
    // fixed size can keep larger than asked, so the position suits that size.
    const QRect placed =
        WindowArrangement::fitInto(available, QRect(inner.topLeft(), window->size()), margins);
    // move() places the frame's top-left, so the inner top-left from fitInto is shifted back by
    // the left and top margins.
    window->move(placed.topLeft() - QPoint(margins.left(), margins.top()));
}

QObject* fitWindowsOnScreens(QCoreApplication* app) {
    if (!app) return nullptr;
    // Parented to the application so it is deleted with it; deleting it earlier also removes the
    // filter.
    auto* fitting = new ScreenFitting(app);
    app->installEventFilter(fitting);
    return fitting;
}

void openMakerWebPage(QWidget* owner) {
    Platform::shell().open(catalogue().LANG_0018(), owner);
}

void showTarvikImage(QWidget* window) {
    if (!window) return;
    // Each picture is found by object name among all descendants; a missing one is skipped.
    if (QWidget* dovra = window->findChild<QWidget*>(QStringLiteral("DovraImage"))) dovra->hide();
    if (QWidget* tarvik = window->findChild<QWidget*>(QStringLiteral("TarvikImage")))
        tarvik->show();
}

void fillIntervalList(QComboBox* list, IntervalUnit unit) {
    if (!list) return;
    // Cleared first so that repeated calls replace the items instead of appending.
    list->clear();
    list->addItems(ApplicationStatus::intervalListTexts(unit));
}

}  // namespace WindowHelpers
