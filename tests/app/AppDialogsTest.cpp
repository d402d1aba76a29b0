/*
 * Tests of the application's dialogs on the MainWindowTest fixture, which starts with nothing
 * stored and offers settings, queued message answers, recorded file dialog calls and onModalDialog
 * callbacks. They cover the settings dialog for temperature unit and language, the version dialog,
 * the window list dialog, and the progress window's drawing and twip layout. The file dialogs are
 * tested both through the fixture's recorded calls and through real QFileDialog instances driven
 * from callbacks. Expected texts come from the catalogue, so the tests hold for the language the
 * fixture runs in.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "MainWindowTestSupport.h"
#include "app/ProgressWindow.h"
#include "app/RatePictureBox.h"
#include "app/SettingsDialog.h"
#include "app/VersionDialog.h"
#include "app/WindowListDialog.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/DataFileDialogs.h"
#include "platform_widgets/QtFileDialogs.h"
#include "screen/Twips.h"

namespace {

using AppDialogsTest = MainWindowTest;

// ---- temperature unit dialog ------------------------------------------------

TEST_F(AppDialogsTest, StoredFahrenheitIsSelectedAndCancelKeepsIt) {
    // Fahrenheit (mode 1) is stored before the dialog is built, so the dialog must read it when
    // constructed.
    ApplicationStatus::saveTempMode(1);
    SettingsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), catalogue().LANG_0099());
    EXPECT_TRUE(dialog.tempModeOption[1]->isChecked());
    EXPECT_FALSE(dialog.tempModeOption[0]->isChecked());
    // Clicking Celsius changes only the dialog's choice; the store keeps 1 until OK.
    dialog.tempModeOption[0]->click();
    EXPECT_EQ(dialog.chosenTempMode(), 0);
    dialog.cancelCommand->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ApplicationStatus::readTempMode(), 1);
}

TEST_F(AppDialogsTest, OkStoresTheChosenUnit) {
    SettingsDialog dialog;
    EXPECT_TRUE(dialog.tempModeOption[0]->isChecked()) << "nothing stored reads as Celsius";
    dialog.tempModeOption[1]->click();
    // OK must write the chosen mode 1 to the settings store.
    dialog.okCommand->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ApplicationStatus::readTempMode(), 1);
}

TEST_F(AppDialogsTest, AUnitThatCannotBeSavedIsToldAndHoldsForTheRun) {
    // A folder where the settings file should be: nothing can be written.
    ASSERT_TRUE(QDir().mkpath(settings->fileFor(ApplicationStatus::appName())));
    SettingsDialog dialog;
    dialog.tempModeOption[1]->click();
    // Queues the answer for the one message box the failed write is expected to show.
    messages.expect(MessageAnswer::Ok);
    dialog.okCommand->click();
    EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0129()});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Although the write failed, the unit reads back as 1 for the rest of the run.
    EXPECT_EQ(ApplicationStatus::readTempMode(), 1);
}

TEST_F(AppDialogsTest, TheLanguageChosenIsStoredAndToldInItselfForTheNextStart) {
    SettingsDialog dialog;
    EXPECT_TRUE(dialog.languageOption[0]->isChecked()) << "the desktop's unless chosen";
    EXPECT_EQ(dialog.languageFrame->title(), catalogue().LANG_0173());
    EXPECT_EQ(dialog.languageOption[2]->text(), u"English");
    // Index 0 is the desktop's language, 1 Japanese and 2 English, as the later checks show.
    dialog.languageOption[2]->click();
    messages.expect(MessageAnswer::Ok);
    dialog.okCommand->click();
    EXPECT_EQ(ApplicationStatus::readLanguageChoice(), 2);
    EXPECT_EQ(ApplicationStatus::interfaceLanguage(), Language::English);
    // The notice comes from the English catalogue, the language just chosen, not from the running
    // one.
    EXPECT_EQ(messages.shown, QStringList{catalogue(Language::English).LANG_0175()});
    EXPECT_EQ(&catalogue(), &catalogue(Language::Japanese)) << "this run keeps its language";

    // A fresh dialog must show the stored choice 2.
    SettingsDialog again;
    EXPECT_TRUE(again.languageOption[2]->isChecked());
    again.languageOption[1]->click();
    messages.expect(MessageAnswer::Ok);
    again.okCommand->click();
    // Switching back to Japanese also shows a notice, the second one.
    EXPECT_EQ(ApplicationStatus::interfaceLanguage(), Language::Japanese);
    // Only the unit changed: nothing to tell.
    SettingsDialog unit;
    unit.tempModeOption[1]->click();
    unit.okCommand->click();
    // Still two messages: the unit-only change added none.
    EXPECT_EQ(messages.shown.size(), 2);
}

TEST_F(AppDialogsTest, UnitRowsAreLaidOutBesideTheirOptions) {
    SettingsDialog dialog;
    const Catalogue& l = catalogue();
    EXPECT_EQ(dialog.tempModeLabel[0]->text(), l.LANG_0098());
    EXPECT_EQ(dialog.tempModeLabel[1]->text(), l.LANG_0075());
    EXPECT_EQ(dialog.tempSettingFrame->title(), l.LANG_0074());
    EXPECT_EQ(dialog.okCommand->text(), l.LANG_0099());
    EXPECT_EQ(dialog.cancelCommand->text(), l.LANG_Cancel());
    // For both rows, the label starts 50 twips after the option's last pixel (right() is
    // inclusive, hence +1) and is centred on it within a pixel. The unit picture shares the
    // label's top and starts 100 twips after the label.
    for (int i = 0; i < 2; ++i) {
        const QRect option = dialog.tempModeOption[i]->geometry();
        const QRect label = dialog.tempModeLabel[i]->geometry();
        const QRect picture = dialog.tempModeUnitPicture[i]->geometry();
        EXPECT_EQ(label.left(), option.right() + 1 + Twips::toPixelsX(50));
        EXPECT_LE(std::abs(label.center().y() - option.center().y()), 1);
        EXPECT_EQ(picture.top(), label.top());
        EXPECT_EQ(picture.left(), label.right() + 1 + Twips::toPixelsX(100));
    }
}

// ---- version window ---------------------------------------------------------

TEST_F(AppDialogsTest, VersionWindowShowsTarvikTheVersionAndTheLicence) {
    VersionDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), catalogue().LANG_0052());
    // The label ends with a space and the release version and also equals the app title, so the
    // title itself must end that way.
    EXPECT_TRUE(dialog.appVerLabel->text().endsWith(u' ' + ApplicationStatus::releaseVersion()));
    EXPECT_EQ(dialog.licenceLabel->text(), catalogue().LANG_0400());
    EXPECT_TRUE(catalogue(Language::English).LANG_0400().contains(u"GNU General Public License"));
    EXPECT_EQ(dialog.appVerLabel->text(), ApplicationStatus::appTitle());
    EXPECT_EQ(dialog.companyNameLabel->text(), ApplicationStatus::companyName());
    // isVisibleTo is measured against the dialog, so it holds without showing the dialog.
    EXPECT_TRUE(dialog.tarvikImage->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.dovraImage->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.okCommand->text(), u"OK");
}

// ---- window selection -------------------------------------------------------

TEST_F(AppDialogsTest, WindowSelectionWithNothingSelectedBringsNothingForward) {
    // The fixture shows the form and two MDI subwindows; b, shown last, is the current one.
    auto [f, a, b] = showFormWithTwoDataWindows();
    WindowListDialog dialog;
    // The list order follows setWindows, and the first row starts current.
    dialog.setWindows({a, b});
    EXPECT_EQ(dialog.windowTitle(), catalogue().LANG_0035());
    EXPECT_EQ(dialog.windowList->count(), 2);
    EXPECT_EQ(dialog.windowList->currentRow(), 0);
    // With no row selected, OK must leave b current.
    dialog.windowList->clearSelection();
    dialog.okCommand->click();
    EXPECT_EQ(f.mdiArea()->currentSubWindow(), b);
}

TEST_F(AppDialogsTest, WindowSelectionDoubleClickActs) {
    auto [f, a, b] = showFormWithTwoDataWindows();
    WindowListDialog dialog;
    // The order is b then a, so row 1 is a.
    dialog.setWindows({b, a});
    dialog.windowList->setCurrentRow(1);
    // Emits the list's double-click signal for row 1. The dialog must accept and bring a forward
    // without OK.
    emit dialog.windowList->itemDoubleClicked(dialog.windowList->item(1));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.mdiArea()->currentSubWindow(), a);
}

// ---- progress window --------------------------------------------------------

int countColour(const QImage& image, const QColor& colour) {
    // Counts exact colour matches over every pixel of the image.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

TEST_F(AppDialogsTest, RateBelowOnePercentDrawsTextButNoBar) {
    ProgressWindow progress;
    // The rate is on the 0 to 100 scale, so this is 0.6 percent.
    progress.dispProgressRatio(0.6, u"ダウンロード中"_qs, u"Tarvik Control"_qs);
    RatePictureBox* picture = progress.ratePicture;
    EXPECT_TRUE(picture->barRect().isEmpty());
    EXPECT_EQ(picture->rateText(), u"1%") << "the text rounds half away from zero";
    const QImage image = picture->grab().toImage();
    EXPECT_EQ(countColour(image, RatePictureBox::barColour()), 0);
    const QColor face = picture->palette().color(QPalette::Button);
    // Any pixel not in the button face colour counts as drawn text.
    EXPECT_GT(image.width() * image.height() - countColour(image, face), 0) << "text drawn";
    progress.unload();
}

TEST_F(AppDialogsTest, BarCoversTheRateFromTheLeft) {
    ProgressWindow progress;
    progress.dispProgressRatio(50, u"x"_qs, u"t"_qs);
    RatePictureBox* picture = progress.ratePicture;
    EXPECT_EQ(picture->rateText(), u"50%");
    const QImage image = picture->grab().toImage();
    const int y = 1;
    // At 50 percent the bar colour shows at one eighth of the width and the button face at seven
    // eighths.
    EXPECT_EQ(image.pixelColor(picture->width() / 8, y), RatePictureBox::barColour());
    EXPECT_EQ(image.pixelColor(picture->width() * 7 / 8, y),
              picture->palette().color(QPalette::Button));
    // The bar width rounds halves up: a picture 201 pixels wide gives (201 + 1) / 2 = 101.
    EXPECT_EQ(picture->barRect(), QRect(0, 0, (picture->width() + 1) / 2, picture->height()));
    progress.unload();
}

TEST_F(AppDialogsTest, ProgressWindowLayoutInTwips) {
    ProgressWindow progress;
    // firstDisplayDone turns true with the first dispProgressRatio and false again after unload.
    EXPECT_FALSE(progress.firstDisplayDone());
    progress.dispProgressRatio(10, u"データ展開中\r\nABCD"_qs, u"Tarvik Control"_qs);
    EXPECT_TRUE(progress.firstDisplayDone());
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(progress.isModal());
    // 6500 by 1400 twips, each axis converted on its own.
    EXPECT_EQ(progress.size(), QSize(Twips::toPixelsX(6500), Twips::toPixelsY(1400)));
    const QRect bar = progress.ratePicture->geometry();
    // The bar is 95 percent of the window width, truncated to whole pixels.
    EXPECT_EQ(bar.width(), static_cast<int>(progress.width() * 0.95));
    EXPECT_EQ(bar.height(), Twips::toPixelsY(300));
    EXPECT_EQ(bar.top(), Twips::toPixelsY(600));
    // The left and right gaps differ by at most one pixel.
    EXPECT_LE(std::abs(bar.left() - (progress.width() - bar.right() - 1)), 1) << "centred";
    EXPECT_EQ(progress.messageLabel->x(), bar.x());
    EXPECT_EQ(progress.messageLabel->width(), bar.width());
    // The CR LF pair in the message is shown as a single LF.
    EXPECT_EQ(progress.messageLabel->text(), u"データ展開中\nABCD");
    EXPECT_EQ(progress.windowTitle(), u"Tarvik Control");
    // close() returns false while the window is shown; only unload hides it.
    EXPECT_FALSE(progress.close()) << "the user cannot close it";
    progress.unload();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(progress.firstDisplayDone());
}

// ---- file dialogs -----------------------------------------------------------

TEST_F(AppDialogsTest, SaveDialogDoubleRecordsTheProposedNameAndCancelIsEmpty) {
    const QList<FileFilter> csv{{catalogue().LANG_0016(), u"*.csv"_qs}};
    // With no answer queued, the recorded dialog returns empty text, and the call's arguments are
    // kept for the checks below.
    EXPECT_EQ(DataFileDialogs::showSaveDialog(nullptr, u"ファイルを保存する"_qs, u"/data"_qs, csv,
                                              u"ABCD 20261212.csv"_qs),
              u"");
    ASSERT_EQ(fileDialogs.calls.size(), 1);
    EXPECT_TRUE(fileDialogs.calls[0].save);
    EXPECT_EQ(fileDialogs.calls[0].proposedName, u"ABCD 20261212.csv");
    EXPECT_EQ(fileDialogs.calls[0].initialFolder, u"/data");
    EXPECT_EQ(fileDialogs.calls[0].filters[0].pattern, u"*.csv");
}

TEST_F(AppDialogsTest, ResultEndsAtTheFirstNul) {
    // The answer carries a NUL followed by more text; only the part before the first NUL is
    // returned.
    fileDialogs.answers = {QStringLiteral("/data/a.csv") + QChar(u'\0') + QStringLiteral("junk")};
    EXPECT_EQ(DataFileDialogs::showOpenDialog(nullptr, u"t"_qs, QString(), {}), u"/data/a.csv");
}

TEST(QtFileDialogsTest, FilterTextsShowTheirPatternOnce) {
    // A filter text that already holds its pattern in brackets is kept as it is. Otherwise the
    // semicolon-separated patterns are appended in brackets, separated by spaces.
    EXPECT_EQ(QtFileDialogs::nameFilters({{u"csvﾌｧｲﾙ(*.csv)"_qs, u"*.csv"_qs}}),
              QStringList{u"csvﾌｧｲﾙ(*.csv)"_qs});
    EXPECT_EQ(QtFileDialogs::nameFilters({{u"Data"_qs, u"*.csv;*.txt"_qs}}),
              QStringList{u"Data (*.csv *.txt)"_qs});
}

TEST(QtFileDialogsTest, StartFolderOfAStoredFilePathIsItsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An existing folder is its own start folder, and a path inside it gives the folder even
    // though last.csv is never created. A path whose folder does not exist gives empty text.
    EXPECT_EQ(QtFileDialogs::startFolder(dir.path()), dir.path());
    EXPECT_EQ(QtFileDialogs::startFolder(dir.filePath(u"last.csv"_qs)), dir.path());
    EXPECT_EQ(QtFileDialogs::startFolder(u"/no/such/folder/x.csv"_qs), u"");
}

TEST_F(AppDialogsTest, RealSaveDialogShowsTheProposedNameAndCancelReturnsEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString nameField;
    bool confirmsReplace = false;
    bool defaultSuffixEmpty = false;
    // The callback runs on the next modal dialog, the real QFileDialog here, inspects it and
    // rejects it so that saveFile returns.
    onModalDialog([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(fd, nullptr);
        if (auto* edit = fd->findChild<QLineEdit*>(u"fileNameEdit"_qs)) nameField = edit->text();
        // The dialog must ask before overwriting, and with no suffix passed it has no default
        // suffix.
        confirmsReplace = !fd->testOption(QFileDialog::DontConfirmOverwrite);
        defaultSuffixEmpty = fd->defaultSuffix().isEmpty();
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(fd->nameFilters(), QStringList{catalogue().LANG_0016()});
        fd->reject();
    });
    QtFileDialogs host;
    const QString chosen = host.saveFile(nullptr, u"ファイルを保存する"_qs, dir.path(),
                                         {{catalogue().LANG_0016(), u"*.csv"_qs}}, u"ABCD.csv"_qs);
    EXPECT_EQ(chosen, u"");
    EXPECT_EQ(nameField, u"ABCD.csv");
    EXPECT_TRUE(confirmsReplace);
    EXPECT_TRUE(defaultSuffixEmpty);
}

// The name typed without an extension gets the suffix before the dialog asks
// about replacing, so the question is about the file that is written.
TEST_F(AppDialogsTest, RealSaveDialogAsksAboutReplacingTheNameWithItsSuffix) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty name.csv makes the typed name collide once the suffix is added.
    QFile existing(dir.filePath(u"name.csv"_qs));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QtFileDialogs host;
    // Runs once answering No and once answering Yes to the replace question.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        QString question;
        QString suffix;
        onModalDialog([&](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(fd, nullptr);
            suffix = fd->defaultSuffix();
            auto* edit = fd->findChild<QLineEdit*>(u"fileNameEdit"_qs);
            ASSERT_NE(edit, nullptr);
            edit->setText(u"name"_qs);
            // Registered inside the file dialog's callback so that it catches the message box the
            // accept opens.
            onModalDialog([&](QDialog* box) {
                auto* m = qobject_cast<QMessageBox*>(box);
                ASSERT_NE(m, nullptr);
                question = m->text();
                m->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            d->accept();  // QFileDialog's own accept, through QDialog
        });
        const QString chosen =
            host.saveFile(nullptr, u"ファイルを保存する"_qs, dir.path(),
                          {{catalogue().LANG_0016(), u"*.csv"_qs}}, u"proposed.csv"_qs, u"csv"_qs);
        EXPECT_EQ(suffix, u"csv");
        EXPECT_TRUE(question.contains(u"name.csv")) << question.toStdString();
        // After No the file dialog gives no result, so the text is empty; after Yes the full path
        // with the suffix comes back.
        EXPECT_EQ(chosen, replace ? dir.filePath(u"name.csv"_qs) : QString());
    }
}

// Two types of one pattern: the one asked for is shown first, and the one
// the user leaves selected comes back by its position.
TEST_F(AppDialogsTest, RealSaveDialogShowsAndReturnsTheChosenType) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Catalogue& l = catalogue();
    const QList<FileFilter> types = {{l.LANG_0016(), u"*.csv"_qs}, {l.LANG_0176(), u"*.csv"_qs}};
    QtFileDialogs host;
    for (const int picked : {0, 1}) {
        SCOPED_TRACE(picked);
        QString shown;
        onModalDialog([&](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(fd, nullptr);
            EXPECT_EQ(fd->nameFilters(), (QStringList{l.LANG_0016(), l.LANG_0176()}));
            shown = fd->selectedNameFilter();
            // Both filters share the pattern *.csv, so only their position tells them apart.
            fd->selectNameFilter(fd->nameFilters().at(picked));
            auto* edit = fd->findChild<QLineEdit*>(u"fileNameEdit"_qs);
            ASSERT_NE(edit, nullptr);
            edit->setText(u"typed"_qs);
            d->accept();
        });
        // A type of 1 asks the dialog to preselect the second filter; on return it holds the index
        // of the filter left selected.
        int type = 1;
        const QString chosen = host.saveFile(nullptr, u"ファイルを保存する"_qs, dir.path(), types,
                                             u"proposed.csv"_qs, u"csv"_qs, &type);
        EXPECT_EQ(shown, l.LANG_0176());
        // The typed name gets the csv suffix.
        EXPECT_EQ(chosen, dir.filePath(u"typed.csv"_qs));
        EXPECT_EQ(type, picked);
    }
}

TEST_F(AppDialogsTest, RealOpenDialogWantsAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Starts as AnyFile so that the check proves the dialog set ExistingFile.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    // Starts at "?" so that the check also fails when no name field is found.
    QString nameField = u"?"_qs;
    onModalDialog([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(fd, nullptr);
        mode = fd->fileMode();
        if (auto* edit = fd->findChild<QLineEdit*>(u"fileNameEdit"_qs)) nameField = edit->text();
        EXPECT_EQ(fd->windowTitle(), u"ファイルを開く");
        fd->reject();
    });
    QtFileDialogs host;
    // No filters are given, and cancelling gives empty text.
    EXPECT_EQ(host.openFile(nullptr, u"ファイルを開く"_qs, dir.path(), {}), u"");
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(nameField, u"");
}

}  // namespace
