#pragma once

class QComboBox;
class QWidget;

// Small window helpers shared by several windows.
namespace WindowHelpers {

// The window `CentreInMainWindow` centres in; start-up names the main window.
void SetMainWindow(QWidget* main);

// Centres `window` in the main window's client area.
void CentreInMainWindow(QWidget* window);

// Asks the desktop shell to open the maker's web page.
void OpenMakerWebPage(QWidget* owner);

// On a window with both family pictures, shows the Tarvik one.
void ShowTarvikImage(QWidget* window);

// Fills a record interval list for `unit` 0 (seconds) or 1 (minutes); any
// other unit leaves it empty.
void FillIntervalList(QComboBox* list, int unit);

}  // namespace WindowHelpers
