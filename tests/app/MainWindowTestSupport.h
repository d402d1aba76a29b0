#pragma once

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/MainWindow.h"
#include "core/ApplicationStatus.h"
#include "platform/Platform.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestPlatform.h"

// Main window tests: the platform doubles, and a main window whose connection
// timer is held so no USB scan runs even once the window is wired.
class MainWindowTest : public PlatformTest {
  protected:
    void TearDown() override {
        form.reset();
        PlatformTest::TearDown();
    }

    MainWindow& makeForm() {
        form = std::make_unique<MainWindow>();
        form->findChild<QTimer*>(QStringLiteral("HardCheckTimer"))->stop();
        return *form;
    }

    // A stand-in data window: a child window named "DataForm" with a caption.
    QMdiSubWindow* addDataWindow(const QString& caption, QWidget* content = nullptr) {
        QWidget* w = content ? content : new QWidget;
        w->setObjectName(QStringLiteral("DataForm"));
        w->setWindowTitle(caption);
        QMdiSubWindow* sub = form->mdiArea()->addSubWindow(w);
        sub->show();
        return sub;
    }

    // A shown main window with data windows "A" and "B", B active.
    struct TwoDataWindows {
        MainWindow& form;
        QMdiSubWindow* a;
        QMdiSubWindow* b;
    };
    TwoDataWindows showFormWithTwoDataWindows() {
        MainWindow& f = makeForm();
        f.show();
        QMdiSubWindow* a = addDataWindow(u"A"_qs);
        QMdiSubWindow* b = addDataWindow(u"B"_qs);
        f.mdiArea()->setActiveSubWindow(b);
        return {f, a, b};
    }

    QMdiSubWindow* addPanel() {
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("TarvikBaseForm"));
        panel->setWindowTitle(QStringLiteral("Tarvik操作ﾊﾟﾈﾙ"));
        form->setLoggerPanel(panel);
        form->loggerPanelWindow()->show();
        return form->loggerPanelWindow();
    }

    // Runs `answer` on the modal dialog that the next call opens. A dialog
    // that does not appear fails the test instead of hanging it.
    static void onModalDialog(std::function<void(QDialog*)> answer, int triesLeft = 50) {
        QTimer::singleShot(10, [answer, triesLeft] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog) {
                answer(dialog);
                if (dialog->isVisible()) dialog->reject();
            } else if (triesLeft > 0) {
                onModalDialog(answer, triesLeft - 1);
            } else {
                ADD_FAILURE() << "no modal dialog appeared";
            }
        });
    }

    std::unique_ptr<MainWindow> form;
};
