#pragma once

#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class DataSet;
class DataWindowInterface;
class ProgressWindow;
class QAction;
class QMdiArea;
class QMenu;
class QMimeData;

// The application's frame window: a multiple-document parent for the logger
// panel and the data windows, with the menus, the window list, the three
// application timers, the busy state with its progress window, and dropped
// data files.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // What became of opening a data file: a data window shows it, the user
    // chose no file, or the file could not be read.
    enum class FileOpen { Opened, NotChosen, Failed };
    // Opens a data file (an empty path asks the user for one) and shows it in
    // a data window.
    using DataFileOpener = std::function<FileOpen(const QString& path)>;
    // Creates a new, hidden data window; the main window places it among its
    // child windows.
    using DataWindowFactory = std::function<DataWindowInterface*()>;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }

    // The connection timer: 100 ms for the whole run, started when the window
    // loads. Start-up connects it to the connection supervision.
    QTimer* hardCheckTimer() const { return hardCheckTimer_; }

    // The logger panel: a child window of the work area or a widget that is
    // placed in one here. It is never closed by the main window.
    void setLoggerPanel(QWidget* panel);
    QMdiSubWindow* loggerPanelWindow() const { return panelWindow_; }

    void setDataFileOpener(DataFileOpener opener) { dataFileOpener_ = std::move(opener); }
    void setDataWindowFactory(DataWindowFactory factory) {
        dataWindowFactory_ = std::move(factory);
    }
    // Stops the running download after its current block, from the progress
    // window's Cancel button. Unset: the progress window offers no Cancel.
    void setDownloadCanceller(std::function<void()> canceller) {
        downloadCanceller_ = std::move(canceller);
    }

    // Busy state: 0 while logger memory is downloaded, 1 while a data file is read.
    void beginBusy(int mode);
    void endBusy();
    void updateProgress();
    bool isBusy() const { return busy_; }
    int busyMode() const { return busyMode_; }

    // Enables or disables the window's menus and work area. Dialogs owned by
    // the main window stay usable, which a disabled QWidget would not allow.
    void setWindowEnabled(bool enabled);
    bool isWindowEnabled() const { return windowEnabled_; }

    // Opens every file the dropped data names, in turn, inside the busy
    // state; failures are not reported.
    void openDroppedFiles(const QMimeData* data);

    // Creates a data window, fills it with `dataSet` and shows it.
    void openDataWindow(std::shared_ptr<DataSet> dataSet);
    // Puts a new data window among the child windows. When it is first shown
    // it goes where it leaves the logger panel free.
    QMdiSubWindow* addDataWindow(QWidget* window);

    // Fills the file menu's recent files from the settings, which the data
    // file functions keep; runs each time the file menu opens.
    void updateRecentFilesMenu();
    // A recent file chosen in the menu: opened as File › Open opens a file;
    // one that no longer exists leaves the list, and the user is told.
    void openRecentFile(const QString& path);

    // The window menu's arrangements.
    void tileWindows();
    void cascadeWindows();

    // One window check: the window list, the window menu and the settings entry.
    void onWindowCheckTimerTimeout();
    // The window list of the last check; item 1 first.
    QList<QMdiSubWindow*> windowList() const;

    ProgressWindow* progressWindow() const { return progressWindow_.get(); }
    QTimer* progressRatioTimer() const { return progressRatioTimer_; }

    static QIcon applicationIcon();

  signals:
    // The window has closed; the application ends.
    void closed();
    // The update command: the logger panel reads the logger's status again.
    void updateRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void load();
    void createMenus();
    void setMenuCaptions();
    void restorePlacement();
    void storePlacement();
    void rebuildWindowMenu(QMdiSubWindow* active);
    void updateSettingsEntry();
    bool isDataWindow(const QMdiSubWindow* sub) const;
    // The active child window when it is a data window and the window takes input.
    DataWindowInterface* activeDataWindow() const;
    // Save, print and close apply to the active data window only.
    void updateDataWindowEntries();
    void bringForward(int slot);
    // The size a child window has when no arrangement has set it: its size
    // now, unless the last arrangement gave it that size.
    QSize usualSize(const QMdiSubWindow* sub) const;
    // Sets a child window's geometry for an arrangement, remembering the
    // usual size it had.
    void arrange(QMdiSubWindow* sub, const QRect& geometry, const QSize& usual);
    void placeNewWindow(QMdiSubWindow* sub);
    int cascadeStep() const;

    void onMenuFileOpenClicked();
    // Opens `path` (empty: asks for one) inside the busy state; a file that
    // could not be read is reported.
    void openFileReportingFailure(const QString& path);
    void onMenuToolAppSettingClicked();
    void onWindowListClicked();
    void onMenuToolVersionDispClicked();
    void onMenuTarvikControlClicked();

    QMdiArea* mdi_;
    QTimer* hardCheckTimer_;
    QTimer* windowCheckTimer_;
    QTimer* progressRatioTimer_;

    QMenu* menuFile_ = nullptr;
    QMenu* menuTool_ = nullptr;
    QMenu* menuWindow_ = nullptr;
    QMenu* menuVersion_ = nullptr;
    QAction* menuFileOpen_ = nullptr;
    QMenu* menuFileRecent_ = nullptr;
    QAction* menuFileRecentClear_ = nullptr;
    QAction* menuFileSave_ = nullptr;
    QAction* menuFilePrint_ = nullptr;
    QAction* menuFileClose_ = nullptr;
    QAction* menuFileSepa_ = nullptr;
    QAction* menuFileEnd_ = nullptr;
    QAction* menuUpdate_ = nullptr;
    QAction* menuAppSetting_ = nullptr;
    QAction* menuTitleLine_ = nullptr;
    QAction* menuCascade_ = nullptr;
    QAction* menuOverlay_ = nullptr;
    QAction* menuNextWindow_ = nullptr;
    QAction* menuPreviousWindow_ = nullptr;
    QAction* menuWindowSepa_ = nullptr;
    QList<QAction*> windowSlots_;
    QAction* menuWindowSelect_ = nullptr;
    QAction* menuVersionDisp_ = nullptr;
    QAction* menuWebPage_ = nullptr;
    QAction* menuTarvikControl_ = nullptr;

    QPointer<QWidget> panel_;
    QPointer<QMdiSubWindow> panelWindow_;

    struct Arrangement {
        QPointer<QMdiSubWindow> window;
        QSize given;  // the size the arrangement set
        QSize usual;  // the size the window had before
    };
    QList<Arrangement> arranged_;
    // Data windows added but not shown yet.
    QList<QPointer<QMdiSubWindow>> unplaced_;

    QList<QPointer<QMdiSubWindow>> windowList_;
    int lastWindowCount = 0;
    QPointer<QMdiSubWindow> lastActiveWindow;

    bool busy_ = false;
    int busyMode_ = 0;
    bool windowEnabled_ = true;
    std::unique_ptr<ProgressWindow> progressWindow_;
    DataWindowInterface* fillingDataWindow_ = nullptr;
    QPointer<QWidget> fillingWidget_;
    // The last data window filled inside the busy state; activated at its end.
    QPointer<QMdiSubWindow> openedWhileBusy_;

    DataFileOpener dataFileOpener_;
    DataWindowFactory dataWindowFactory_;
    std::function<void()> downloadCanceller_;
    // Cancel was pressed in this busy state: the button stays dead.
    bool cancelRequested_ = false;
    ProgressWindow& ensureProgressWindow();
};
