#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QMimeData>
#include <QUrl>
#include <vector>

#include "DataFileSupport.h"
#include "app/DataFormInterface.h"
#include "app/MainForm.h"
#include "app/Wiring.h"
#include "display/Control_DataList.h"
#include "files/DataFileCommands.h"

namespace {

using namespace DataFileSupport;

// A data window reduced to its list page.
class ListWindow : public DataFormInterface {
  public:
    explicit ListWindow(MainForm& main) : main_(main), widget_(new QWidget) {
        widget_->setObjectName(u"DataForm"_qs);
        list = new Control_DataList(widget_);
    }
    QWidget* widget() override { return widget_; }
    void AllDataSet(std::shared_ptr<Class_AllData> data) override {
        filledWhileReading = main_.IsBusy() && main_.BusyMode() == 1;
        widget_->setWindowTitle(data->GetDataFormCaption());
        list->SetData(data);
        widget_->show();
    }
    double DataSettingProgressRatio() const override { return list->DataSettingProgressRatio(); }

    Control_DataList* list;
    bool filledWhileReading = false;

  private:
    MainForm& main_;
    QWidget* widget_;
};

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

// Save a downloaded set, then open the file from the menu and by a drop: the
// two windows list the points of the download.
TEST_F(DataFileWindows, ASavedDownloadOpensFromTheMenuAndByADrop) {
    QTemporaryDir dir;
    std::vector<std::unique_ptr<ListWindow>> windows;
    auto main = std::make_unique<MainForm>();
    main->HardCheckTimer()->stop();
    Wiring::ConnectMainWindow(*main);
    main->HardCheckTimer()->stop();
    main->setDataWindowFactory([&] {
        windows.push_back(std::make_unique<ListWindow>(*main));
        return windows.back().get();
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

    ASSERT_EQ(windows.size(), 2u);
    Control_DataList original;
    original.SetData(download);
    const QList<QStringList> expected = Rows(original);
    ASSERT_EQ(expected.size(), 3);
    for (const auto& w : windows) {
        EXPECT_TRUE(w->filledWhileReading);
        EXPECT_EQ(w->widget()->windowTitle(), u"ファイルデータ - \"saved.csv\"");
        EXPECT_EQ(Rows(*w->list), expected);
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
    EXPECT_EQ(windows.size(), 2u);
    main.reset();
}

}  // namespace
