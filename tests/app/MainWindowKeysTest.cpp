/*
 * Drives the main window with key presses and checks the standard menu shortcuts. The fixture
 * builds a shown, active main window with the panel and one real data window, and each key goes to
 * the widget that has focus, as a user's key would. Save goes through the fake file dialog.
 * Switching windows changes the MDI area's current sub-window and whether the data-window commands
 * are enabled. Close and quit go through the fake message box, which offers unsaved data for
 * saving. Menu states follow the window check, so the fixture runs that check once directly
 * instead of waiting for its timer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "MainWindowTestSupport.h"
#include "catalogue/Catalogue.h"
#include "display/DataWindow.h"
#include "display/DisplayTestData.h"

namespace {

// Menu entries are found by object name, so a renamed action makes the lookup return null and the
// test's ASSERT_NE stop it.
QAction* entry(const MainWindow& f, const char* name) {
    return f.findChild<QAction*>(QString::fromLatin1(name));
}

class MainWindowKeysTest : public MainWindowTest {
  protected:
    // A shown, active main window with the panel and one real data window
    // (50 points, not saved), the data window active.
    DataWindow& showFormWithDataWindow() {
        MainWindow& f = makeForm();
        // Without a factory, openDataWindow creates nothing (see
        // OpenDataWindowWithoutAFactoryDoesNothing), so the real DataWindow factory is installed
        // first.
        f.setDataWindowFactory([] { return new DataWindow; });
        f.show();
        addPanel();
        f.openDataWindow(DisplayTestData::threeChannels(50));
        // The newly opened sub-window is the current one, so its widget is the data window just
        // created.
        auto* form = qobject_cast<DataWindow*>(f.mdiArea()->currentSubWindow()->widget());
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        // Runs the window check now so Save and Close are enabled for the active data window
        // before the first key is pressed.
        f.onWindowCheckTimerTimeout();
        return *form;
    }

    // A key pressed in the main window, where the focus is.
    void press(QKeyCombination key) {
        // A key goes to the focused widget when there is one, otherwise to the main window the
        // fixture holds, so shortcuts resolve as they would for a user.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
};

TEST_F(MainWindowKeysTest, MenuEntriesShowTheStandardKeys) {
    MainWindow& f = makeForm();
    const Catalogue& l = catalogue();
    const struct {
        const char* name;
        QString caption;
        QList<QKeySequence> keys;
    } table[] = {
        {"MENU_FILE_OPEN", l.LANG_0048(), {QKeySequence(u"Ctrl+O"_qs)}},
        {"MENU_FILE_SAVE", l.LANG_0138(), {QKeySequence(u"Ctrl+S"_qs)}},
        {"MENU_FILE_PRINT", l.LANG_0139(), {QKeySequence(u"Ctrl+P"_qs)}},
        {"MENU_FILE_CLOSE",
         l.LANG_0140(),
         {QKeySequence(u"Ctrl+W"_qs), QKeySequence(u"Ctrl+F4"_qs)}},
        {"MENU_FILE_END", l.LANG_0094(), {QKeySequence(u"Ctrl+Q"_qs)}},
        {"MENU_TOOL_UPDATE", l.LANG_0141(), {QKeySequence(u"F5"_qs)}},
        {"MENU_TOOL_WINDOW_NEXT", l.LANG_0142(), {QKeySequence(u"Ctrl+Tab"_qs)}},
        {"MENU_TOOL_WINDOW_PREVIOUS", l.LANG_0143(), {QKeySequence(u"Ctrl+Shift+Tab"_qs)}},
    };
    // Each action must exist, carry its catalogue caption and have exactly the listed shortcuts in
    // order, so Close must have both Ctrl+W and Ctrl+F4.
    for (const auto& e : table) {
        const QAction* a = entry(f, e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), e.caption) << e.name;
        EXPECT_EQ(a->shortcuts(), e.keys) << e.name;
        // An entry of a menu, where the key is shown beside it.
        EXPECT_TRUE(qobject_cast<QMenu*>(a->parent()) || a->associatedObjects().size() > 0)
            << e.name;
    }
}

TEST_F(MainWindowKeysTest, CtrlSSavesTheActiveDataWindowThroughTheFileDialog) {
    DataWindow& window = showFormWithDataWindow();
    ASSERT_TRUE(entry(*form, "MENU_FILE_SAVE")->isEnabled());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"keys.csv"_qs);
    // The queued answer is the path the fake save dialog returns, so the file written can be
    // checked on disk afterwards.
    fileDialogs.answers = QStringList{path};
    press(Qt::CTRL | Qt::Key_S);
    ASSERT_EQ(fileDialogs.calls.size(), 1);
    EXPECT_TRUE(fileDialogs.calls[0].save);
    EXPECT_TRUE(QFileInfo(path).isFile());
    // After a successful save the data set counts as saved, which is what later stops closing from
    // offering it for saving.
    EXPECT_TRUE(window.baseData()->fileSaveFlag);
}

TEST_F(MainWindowKeysTest, KeysMoveBetweenWindowsUpdateAndClose) {
    DataWindow& window = showFormWithDataWindow();
    QMdiSubWindow* panel = form->loggerPanelWindow();
    auto* data = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    ASSERT_EQ(form->mdiArea()->currentSubWindow(), data);

    press(Qt::CTRL | Qt::Key_Tab);
    EXPECT_EQ(form->mdiArea()->currentSubWindow(), panel);
    // Save, print and close apply to a data window only.
    EXPECT_FALSE(entry(*form, "MENU_FILE_SAVE")->isEnabled());
    EXPECT_FALSE(entry(*form, "MENU_FILE_CLOSE")->isEnabled());
    // Shift+Tab reaches Qt as Key_Backtab with the Shift modifier, so this is the key event that
    // the Ctrl+Shift+Tab shortcut receives.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_EQ(form->mdiArea()->currentSubWindow(), data);

    QSignalSpy update(form.get(), &MainWindow::updateRequested);
    press(QKeyCombination(Qt::Key_F5));
    EXPECT_EQ(update.size(), 1);

    // The unsaved data set is offered for saving first; declined, the window closes.
    messages.answers = {MessageAnswer::No};
    // The sub-window may be deleted when it closes; the guarded pointer then becomes null, so the
    // check below holds whether it was deleted or only hidden.
    const QPointer<QMdiSubWindow> closing = data;
    press(Qt::CTRL | Qt::Key_W);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(!closing || !closing->isVisible());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(MainWindowKeysTest, CtrlOOpensAFileAndCtrlF4ClosesTheWindow) {
    showFormWithDataWindow();
    int asked = 0;
    form->setDataFileOpener([&asked](const QString& path) {
        // Ctrl+O gives the opener an empty path, so the opener chooses the file itself; returning
        // NotChosen stands for a cancelled choice, which shows no message.
        EXPECT_TRUE(path.isEmpty());
        ++asked;
        return MainWindow::FileOpen::NotChosen;
    });
    press(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(asked, 1);

    // Busy, the keys do nothing.
    form->beginBusy(1);
    press(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(asked, 1);
    form->endBusy();

    QMdiSubWindow* data = form->mdiArea()->currentSubWindow();
    messages.answers = {MessageAnswer::No};
    const QPointer<QMdiSubWindow> closing = data;
    press(Qt::CTRL | Qt::Key_F4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!closing || !closing->isVisible());
}

}  // namespace

namespace {

// Quitting with several unsaved windows asks about each one: the question
// names the window's data (its logger's name and start) and that window is
// the active one, in front, while it is asked.
TEST_F(MainWindowKeysTest, QuittingAsksAboutEachUnsavedWindowWithThatWindowInFront) {
    DataWindow& first = showFormWithDataWindow();
    MainWindow& f = *form;
    f.openDataWindow(DisplayTestData::threeChannels(20));
    f.openDataWindow(DisplayTestData::threeChannels(10));
    QList<DataWindow*> windows;
    // Collects the data windows in creation order and skips the panel, so index i matches the
    // order the windows were opened in.
    for (QMdiSubWindow* sub : f.mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* w = qobject_cast<DataWindow*>(sub->widget())) windows.append(w);
    ASSERT_EQ(windows.size(), 3);
    ASSERT_EQ(windows.first(), &first);
    // The last one opened is in front when the user quits.
    ASSERT_EQ(f.mdiArea()->activeSubWindow()->widget(), windows.last());

    QStringList expected;
    for (DataWindow* w : windows) {
        ASSERT_FALSE(w->windowTitle().isEmpty());
        // Each question is the catalogue text with the window's title filled in, and the expected
        // list runs in creation order, not the order in front.
        expected.append(catalogue().LANG_0401().arg(w->windowTitle()));
    }
    QList<QWidget*> inFront;
    // Records the active sub-window each time a question is shown and answers No, so every window
    // is declined and the quit goes on.
    messages.fallback = [&](const QString&, MessageButtons) {
        QMdiSubWindow* active = f.mdiArea()->activeSubWindow();
        inFront.append(active ? active->widget() : nullptr);
        return MessageAnswer::No;
    };
    // Declining every question still lets the quit go ahead, so close returns true after the three
    // questions.
    EXPECT_TRUE(f.close());
    EXPECT_EQ(messages.shown, expected);
    ASSERT_EQ(inFront.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(inFront[i], windows[i]) << i;
}

}  // namespace
