/*
 * Tests that data files are written and reopened through the main window's File menu, its
 * recent-files list and by dropping files onto it, using a data window's point list as the
 * yardstick. Each test builds a wired MainWindow, queues answers on the fixture's stubbed file
 * dialogs and message boxes, then counts the DataWindow sub-windows and compares their tables with
 * a PointList filled straight from the download. Hostile files are checked under a SIGALRM
 * watchdog, so a read that blocks ends the run instead of hanging it.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

#include "DataFileSupport.h"
#include "app/MainWindow.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "display/DataWindow.h"
#include "display_controls/PointList.h"
#include "files/DataFile.h"
#include "files_ui/DataFileCommands.h"

namespace {

using namespace DataFileSupport;

// Reads every cell of the list's model as display text, row by row, so two point lists compare
// equal exactly when they show the same table.
QList<QStringList> rows(const PointList& list) {
    QList<QStringList> rows;
    const QAbstractItemModel& m = *list.model();
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m.columnCount(); ++c) row.append(m.index(r, c).data().toString());
        rows.append(row);
    }
    return rows;
}

class DataFileWindows : public PlatformTest {};

// Collects only MDI sub-windows whose widget is a DataWindow, in the MDI area's list order; other
// sub-windows are skipped.
QList<DataWindow*> dataWindows(const MainWindow& main) {
    QList<DataWindow*> forms;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (auto* form = qobject_cast<DataWindow*>(sub->widget())) forms << form;
    return forms;
}

// Save a downloaded set, then open the file from the menu and by a drop: the
// two data windows list the points of the download.
TEST_F(DataFileWindows, ASavedDownloadOpensFromTheMenuAndByADrop) {
    QTemporaryDir dir;
    auto main = std::make_unique<MainWindow>();
    Wiring::connectMainWindow(*main);
    // The hard-check timer is stopped so none of its timeouts runs while the test drives the
    // window.
    main->hardCheckTimer()->stop();
    int readingWindows = 0;
    // Counts data windows opened while the window is busy in busy mode 1; the listener object, not
    // main, owns the connection.
    QObject::connect(&ApplicationStatus::events(), &ApplicationEvents::openDataWindow,
                     listeners.get(), [&] {
                         if (main->isBusy() && main->busyMode() == 1) ++readingWindows;
                     });

    // Three points with status 3,3, so the expected table below has three rows.
    const auto download = Download(statusOf(3, 3), {{6400, 1500}, {7000, 2500}, {5000, 500}});
    const QString path = dir.filePath(u"saved.csv"_qs);
    // The queued path answers the save dialog; the same path is queued again below for the open
    // dialog.
    fileDialogs.answers = QStringList{path};
    ASSERT_TRUE(DataFileCommands::saveData(*download, main.get()));

    fileDialogs.answers = QStringList{path};
    main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(path)});
    main->openDroppedFiles(&drop);

    const QList<DataWindow*> windows = dataWindows(*main);
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(readingWindows, 2) << "both filled inside the busy state of a file read";
    PointList original;
    original.setData(download);
    const QList<QStringList> expected = rows(original);
    ASSERT_EQ(expected.size(), 3);
    for (DataWindow* w : windows) {
        EXPECT_EQ(w->windowTitle(), u"ファイルデータ - \"saved.csv\"");
        EXPECT_EQ(rows(*w->pointList()), expected);
    }
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(main->isBusy());

    // A file that cannot be read is reported from the menu, not after a drop.
    fileDialogs.answers = QStringList{dir.filePath(u"missing.csv"_qs)};
    // The one expected message is answered Ok; the drop that follows must add no second message
    // and no window.
    messages.expect(MessageAnswer::Ok);
    main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
    EXPECT_EQ(messages.shown, QStringList{u"ファイル開けませんでした"_qs});
    drop.setUrls({QUrl::fromLocalFile(dir.filePath(u"missing.csv"_qs))});
    main->openDroppedFiles(&drop);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(dataWindows(*main).size(), 2);
    // Destroys the main window before the test body returns.
    main.reset();
}

// A file saved from a data window, here as UTF-8, is the first of the recent
// files; choosing it there opens it in a data window as File › Open does.
TEST_F(DataFileWindows, ASavedFileOpensAgainFromTheRecentFiles) {
    QTemporaryDir dir;
    auto main = std::make_unique<MainWindow>();
    Wiring::connectMainWindow(*main);
    main->hardCheckTimer()->stop();
    const auto download = Download(statusOf(3, 3), {{6400, 1500}, {7000, 2500}, {5000, 500}});
    const QString path = dir.filePath(u"saved.csv"_qs);
    fileDialogs.answers = QStringList{path};
    // Picks the second filter of the save dialog, which the test expects to write UTF-8 with a
    // byte-order mark, checked next.
    fileDialogs.filterAnswers = QList<int>{1};
    ASSERT_TRUE(DataFileCommands::saveData(*download, main.get()));
    ASSERT_TRUE(readBytes(path).startsWith("\xEF\xBB\xBF"));

    // The recent-files submenu is filled when the File menu is about to show, so its actions exist
    // only after this signal.
    emit main->findChild<QMenu*>(u"MENU_MAIN_FILE"_qs)->aboutToShow();
    const QList<QAction*> entries = main->findChild<QMenu*>(u"MENU_FILE_RECENT"_qs)->actions();
    ASSERT_FALSE(entries.isEmpty());
    // The entry text carries an "&1" mnemonic before the file name.
    EXPECT_EQ(entries[0]->text(), u"&1 saved.csv");
    entries[0]->trigger();
    const QList<DataWindow*> windows = dataWindows(*main);
    ASSERT_EQ(windows.size(), 1);
    PointList original;
    original.setData(download);
    EXPECT_EQ(rows(*windows[0]->pointList()), rows(original));
    EXPECT_TRUE(messages.shown.isEmpty());
    main.reset();
}

// No answer is queued, so the one open dialog behaves as cancelled; nothing may be reported,
// opened or left busy or disabled.
TEST_F(DataFileWindows, ACancelledOpenDialogShowsNoError) {
    auto main = std::make_unique<MainWindow>();
    Wiring::connectMainWindow(*main);
    main->hardCheckTimer()->stop();
    main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
    EXPECT_EQ(fileDialogs.calls.size(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(dataWindows(*main).isEmpty());
    EXPECT_FALSE(main->isBusy());
    EXPECT_TRUE(main->isWindowEnabled());
    main.reset();
}

// Ends the whole test program when a read blocks, so that a file that hangs
// the window fails the run instead of hanging it.
class Watchdog {
  public:
    // Arms a one-shot SIGALRM after `seconds`; a second Watchdog would replace this one's alarm.
    explicit Watchdog(unsigned seconds) {
        std::signal(SIGALRM, &Watchdog::bark);
        alarm(seconds);
    }
    // Cancels a pending alarm and restores the default action, so a case that finishes in time
    // leaves no signal behind.
    ~Watchdog() {
        alarm(0);
        std::signal(SIGALRM, SIG_DFL);
    }
    // Copying is refused so that no second destructor cancels or resets the alarm early.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    // Uses only write and _exit, which may be called from a signal handler; `sizeof text - 1`
    // leaves out the terminating NUL.
    static void bark(int) {
        static const char text[] = "\nwatchdog: opening a data file blocked; test failed\n";
        (void)!write(STDERR_FILENO, text, sizeof text - 1);
        _exit(1);
    }
};

// A Unix socket bound to `path`; -1 when none can be made.
int boundSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // The path must be shorter than sun_path so that the zero-initialised address keeps a
    // terminating NUL.
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    // On a failed bind the descriptor is closed here, since the caller gets only -1.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A header of `channels` temperature columns and one point.
QString headerColumns(int channels) {
    // For channels = 2 the result is the header "番号,日時,温度[℃],温度[℃]" and the point "1,2020/01/02
    // 3:04:05,21.5,21.5", each ending in CRLF.
    QString header = u"番号,日時"_qs;
    QString point = u"1,2020/01/02 3:04:05"_qs;
    for (int c = 0; c < channels; ++c) {
        header += u",温度[℃]"_qs;
        point += u",21.5"_qs;
    }
    return header + u"\r\n"_qs + point + u"\r\n"_qs;
}

// Files that must never hurt the application: each is refused at once, with
// the open failure from the menu and silently when dropped, before it blocks
// the window or takes memory for what it claims to hold. A file of as many
// channels as a set may carry still opens.
TEST_F(DataFileWindows, HostileFilesAreRefusedAtOnceWithTheOpenFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString header = u"番号,日時,温度[℃]\r\n1,2020/01/02 3:04:05,21.5\r\n"_qs;
    // Both helpers return an empty path when the file or link cannot be made, which the loop turns
    // into a failed assertion.
    auto text = [&dir](const char* name, const QString& contents) {
        return writeText(dir.filePath(QString::fromLatin1(name)), contents);
    };
    auto link = [&dir](const char* name, const char* target) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        return QFile::link(QString::fromLatin1(target), path) ? path : QString();
    };
    // The socket's descriptor stays open until every case has run, and is closed after the loop.
    int socketFd = -1;
    const struct {
        const char* name;
        std::function<QString()> make;
        int channels;  // of the window that opens; 0: refused
    } cases[] = {
        {"a FIFO",
         [&] {
             const QString path = dir.filePath(u"fifo.csv"_qs);
             return mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
         },
         0},
        {"a link to a FIFO", [&] { return link("fifo-link.csv", "fifo.csv"); }, 0},
        {"a link to /dev/zero", [&] { return link("zero.csv", "/dev/zero"); }, 0},
        {"a link to /dev/urandom", [&] { return link("random.csv", "/dev/urandom"); }, 0},
        {"a socket",
         [&] {
             const QString path = dir.filePath(u"socket.csv"_qs);
             socketFd = boundSocket(path);
             return socketFd < 0 ? QString() : path;
         },
         0},
        {"a folder",
         [&] {
             return QDir(dir.path()).mkdir(u"folder.csv"_qs) ? dir.filePath(u"folder.csv"_qs)
                                                             : QString();
         },
         0},
        {"a line longer than any the writer makes",
         [&] {
             // The digit '7' is one byte in UTF-8, so the line is exactly one byte over the limit.
             return text("long-line.csv",
                         header + QString(DataFile::MAX_LINE_BYTES + 1, u'7') + u"\r\n"_qs);
         },
         0},
        {"10,000 channels", [&] { return text("10000.csv", headerColumns(10000)); }, 0},
        {"1,000 channels", [&] { return text("1000.csv", headerColumns(1000)); }, 0},
        {"one channel more than a set carries",
         [&] { return text("65.csv", headerColumns(DataFile::MAX_CHANNELS + 1)); }, 0},
        {"as many channels as a set carries",
         [&] { return text("64.csv", headerColumns(DataFile::MAX_CHANNELS)); },
         DataFile::MAX_CHANNELS},
    };

    auto main = std::make_unique<MainWindow>();
    Wiring::connectMainWindow(*main);
    main->hardCheckTimer()->stop();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        ASSERT_FALSE(path.isEmpty());
        // Armed for each case after its file is made, so only the open and the drop are timed; the
        // watchdog is destroyed at the end of the iteration.
        const Watchdog watchdog(60);
        messages.shown.clear();
        const qsizetype before = dataWindows(*main).size();

        fileDialogs.answers = QStringList{path};
        // An Ok answer is queued only for refused files, which raise exactly one message, from the
        // menu.
        if (c.channels == 0) messages.expect(MessageAnswer::Ok);
        main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
        EXPECT_EQ(messages.shown,
                  c.channels == 0 ? QStringList{catalogue().LANG_0057()} : QStringList());
        QMimeData drop;
        drop.setUrls({QUrl::fromLocalFile(path)});
        main->openDroppedFiles(&drop);
        EXPECT_EQ(messages.shown.size(), c.channels == 0 ? 1 : 0) << "a drop fails silently";

        const QList<DataWindow*> windows = dataWindows(*main);
        // An accepted file adds two windows, one from the menu and one from the drop.
        ASSERT_EQ(windows.size(), before + (c.channels == 0 ? 0 : 2));
        if (c.channels != 0) {
            // The last window is the dropped one; its value count must match the channel count of
            // the header.
            EXPECT_EQ(windows.last()->baseData()->dataValueCount(), c.channels);
        }
        EXPECT_FALSE(main->isBusy());
    }
    if (socketFd >= 0) close(socketFd);
    main.reset();
}

}  // namespace
