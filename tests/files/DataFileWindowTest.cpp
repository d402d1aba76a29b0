#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <vector>

#include "DataFileSupport.h"
#include "app/ApplicationEvents.h"
#include "app/ApplicationStatus.h"
#include "app/MainForm.h"
#include "app/Wiring.h"
#include "display/Control_DataList.h"
#include "display/DataForm.h"
#include "files/DataFileCommands.h"

namespace {

using namespace DataFileSupport;

QList<QStringList> Rows(const Control_DataList& list) {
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

QList<DataForm*> DataWindows(const MainForm& main) {
    QList<DataForm*> forms;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (auto* form = qobject_cast<DataForm*>(sub->widget())) forms << form;
    return forms;
}

// Save a downloaded set, then open the file from the menu and by a drop: the
// two data windows list the points of the download.
TEST_F(DataFileWindows, ASavedDownloadOpensFromTheMenuAndByADrop) {
    QTemporaryDir dir;
    auto main = std::make_unique<MainForm>();
    Wiring::ConnectMainWindow(*main);
    main->HardCheckTimer()->stop();
    int readingWindows = 0;
    QObject::connect(&ApplicationStatus::Events(), &ApplicationEvents::OpenDataWindow,
                     listeners.get(), [&] {
                         if (main->IsBusy() && main->BusyMode() == 1) ++readingWindows;
                     });

    const auto download = Download(Status(3, 3), {{6400, 1500}, {7000, 2500}, {5000, 500}});
    const QString path = dir.filePath(u"saved.csv"_qs);
    fileDialogs.answers = QStringList{path};
    ASSERT_TRUE(DataFileCommands::SaveData(*download, main.get()));

    fileDialogs.answers = QStringList{path};
    main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(path)});
    main->OpenDroppedFiles(&drop);

    const QList<DataForm*> windows = DataWindows(*main);
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(readingWindows, 2) << "both filled inside the busy state of a file read";
    Control_DataList original;
    original.SetData(download);
    const QList<QStringList> expected = Rows(original);
    ASSERT_EQ(expected.size(), 3);
    for (DataForm* w : windows) {
        EXPECT_EQ(w->windowTitle(), u"ファイルデータ - \"saved.csv\"");
        EXPECT_EQ(Rows(*w->Control_DataList1()), expected);
    }
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(main->IsBusy());

    // A file that cannot be read is reported from the menu, not after a drop.
    fileDialogs.answers = QStringList{dir.filePath(u"missing.csv"_qs)};
    messages.expect(MessageAnswer::Ok);
    main->findChild<QAction*>(u"MENU_FILE_OPEN"_qs)->trigger();
    EXPECT_EQ(messages.shown, QStringList{u"ファイル開けませんでした"_qs});
    drop.setUrls({QUrl::fromLocalFile(dir.filePath(u"missing.csv"_qs))});
    main->OpenDroppedFiles(&drop);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(DataWindows(*main).size(), 2);
    main.reset();
}

}  // namespace
