#pragma once

#include <QSize>
#include <QString>
#include <memory>

class DataSet;
class QWidget;

// What the main window needs of a data window: its widget, while it is being
// filled its caption and how far the filling has come, its save and print
// commands, and its answer to a quit.
class DataWindowInterface {
  public:
    virtual ~DataWindowInterface() = default;
    // The window itself (object name "DataForm").
    virtual QWidget* widget() = 0;
    // Fills the window with the data set and shows it; processes window
    // events while it fills.
    virtual void allDataSet(std::shared_ptr<DataSet> dataSet) = 0;
    // How far the list has been filled, 0 ... 100.
    virtual double dataSettingProgressRatio() const = 0;
    // The window's own save and print commands, for the main window's menu;
    // a command the window does not offer at the moment does nothing.
    virtual void saveData() {}
    virtual void printData() {}
    // Before the application quits: offers to save data that is not saved,
    // with Cancel. False when the user cancelled, or asked for the save and
    // it was not done; the window then stays as it is.
    virtual bool readyToQuit() = 0;
    // The question was answered for the quit: closing asks no more. Cleared
    // when the quit is called off.
    virtual void setQuitAnswered(bool answered) = 0;
    // The main window has just sized the window for an arrangement (tile,
    // cascade, a place beside the logger panel); until the user resizes it,
    // `usual` is the size it keeps for later windows.
    virtual void windowArranged(const QSize& /*usual*/) {}
};
