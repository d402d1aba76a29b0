#pragma once

class QComboBox;
class QCoreApplication;
class QObject;
class QWidget;
enum class IntervalUnit;

// Small window helpers shared by several windows.
namespace WindowHelpers {

// The window `centreInMainWindow` centres in; start-up names the main window.
void setMainWindow(QWidget* main);

// Centres `window` in the main window's client area.
void centreInMainWindow(QWidget* window);

// Fits a window into the available area of the screen that shows most of
// it: no larger than that area, as far as the window can shrink, and moved in
// by as little as it takes.
void fitOnScreen(QWidget* window);

// From here on every window and dialog is fitted on its screen as it is
// shown, so that none opens beyond a small screen's edge. Deleting the object
// returned ends it.
QObject* fitWindowsOnScreens(QCoreApplication* app);

// Asks the desktop shell to open the maker's web page.
void openMakerWebPage(QWidget* owner);

// On a window with both family pictures, shows the Tarvik one.
void showTarvikImage(QWidget* window);

// Fills a record interval list for `unit` 0 (seconds) or 1 (minutes); any
// other unit leaves it empty.
void fillIntervalList(QComboBox* list, IntervalUnit unit);

}  // namespace WindowHelpers
