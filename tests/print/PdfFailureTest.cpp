#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include "PrintTestSupport.h"
#include "catalogue/Catalogue.h"
#include "platform/Platform.h"
#include "platform_print/QtPrinter.h"

namespace {

using namespace PrintTestSupport;

// Printing through the host binding's PDF entry into places where the file
// cannot be written.
class PdfFailureTest : public PdfHostTest {
  protected:
    void TearDown() override {
        PdfHostTest::TearDown();
        if (mounted) ::umount2(QFile::encodeName(out.filePath(u"disk"_qs)).constData(), MNT_DETACH);
    }

    // Prints the graphs of `data` through the dialog into `path`.
    void printGraphs(const QString& path, const QList<QImage>& images, int points = 20) {
        form = std::make_unique<PrintDialog>();
        form->prepare(PrintDialog::GraphKind, images,
                      makeSet(points, {11}, [](int, int point) { return point; }));
        fileDialogs.answers = {path};
        form->okCommand->click();
        EXPECT_FALSE(form->isVisible());
    }

    // A small tmpfs in the output folder: a disk that fills up. False where
    // mounting is not allowed.
    bool mountSmallDisk(const char* size) {
        const QString at = out.filePath(u"disk"_qs);
        if (!QDir().mkpath(at)) return false;
        mounted = ::mount("tarvik-test", QFile::encodeName(at).constData(), "tmpfs", 0, size) == 0;
        return mounted;
    }

    // A picture that does not compress: every dot another colour.
    static QImage noise(int width, int height, quint32 seed) {
        QImage image(width, height, QImage::Format_RGB32);
        QRandomGenerator random(seed);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }

    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The message of a print that could not be done: our text, then the file
    // and the system's reason.
    void expectToldAbout(const QString& path) {
        ASSERT_EQ(messages.shown.size(), 1);
        const QString head = catalogue().LANG_0133() + u"\r\n"_qs + path + u": "_qs;
        EXPECT_TRUE(messages.shown[0].startsWith(head)) << messages.shown[0].toStdString();
        EXPECT_GT(messages.shown[0].size(), head.size()) << "the reason follows the path";
    }

    bool mounted = false;
};

TEST_F(PdfFailureTest, APlaceThatCannotTakeThePdfIsNamedWithTheReason) {
    const QString folderInItsPlace = out.filePath(u"taken.pdf"_qs);
    ASSERT_TRUE(QDir().mkpath(folderInItsPlace));
    const QString readOnly = out.filePath(u"read-only"_qs);
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    const struct {
        QString path;
        bool skippedAsRoot;  // root writes into a read-only folder
    } cases[] = {
        {folderInItsPlace, false},
        {out.filePath(u"no-such-folder/graph.pdf"_qs), false},
        {readOnly + u"/graph.pdf"_qs, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (c.skippedAsRoot && ::geteuid() == 0) continue;
        messages.shown.clear();
        messages.expect(MessageAnswer::Ok);
        printGraphs(c.path, {graphPicture(200, 100)});
        expectToldAbout(c.path);
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(QFileInfo(folderInItsPlace).isDir());
    EXPECT_TRUE(QDir(folderInItsPlace).isEmpty());
    EXPECT_TRUE(QDir(readOnly).isEmpty());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList()) << "nothing left beside";
}

// A PDF called off while it is written is dropped: the file of that name
// stays as it was, nothing is left beside it and nothing is said.
TEST_F(PdfFailureTest, CancelWhileWritingLeavesTheOldPdfWholeAndNothingBeside) {
    const QString pdf = out.filePath(u"graph.pdf"_qs);
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 the old document\n");
    }
    const QByteArray before = bytes(pdf);
    form = std::make_unique<PrintDialog>();
    form->prepare(PrintDialog::GraphKind,
                  {noise(400, 300, 1), noise(400, 300, 2), noise(400, 300, 3)},
                  makeSet(20, {11}, [](int, int point) { return point; }));
    form->show();
    fileDialogs.answers = {pdf};
    // Pressed while the pictures are drawn, when the dialog lets the user in.
    QTimer::singleShot(0, form.get(), [&] { form->cancelCommand->click(); });
    form->okCommand->click();

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(host->lastFailure().kind, Printer::Failure::Kind::Cancelled);
    EXPECT_EQ(bytes(pdf), before) << "the old file is neither truncated nor replaced";
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{u"graph.pdf"_qs})
        << "no half-written file beside it";

    // The next document is written as usual.
    printGraphs(pdf, {graphPicture(200, 100)});
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(bytes(pdf).trimmed().endsWith("%%EOF"));
}

TEST_F(PdfFailureTest, AFullDiskLeavesTheOldPdfWholeAndSaysSo) {
    if (!mountSmallDisk("size=128k")) GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString pdf = out.filePath(u"disk/graph.pdf"_qs);
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 the old document\n");
    }
    const QByteArray before = bytes(pdf);

    // Three pictures of noise need far more than the disk holds.
    messages.expect(MessageAnswer::Ok);
    printGraphs(pdf, {noise(400, 300, 1), noise(400, 300, 2), noise(400, 300, 3)});
    expectToldAbout(pdf);
    EXPECT_EQ(bytes(pdf), before) << "the old file is neither truncated nor replaced";
    EXPECT_EQ(QDir(out.filePath(u"disk"_qs)).entryList(QDir::Files), QStringList{u"graph.pdf"_qs})
        << "no half-written file beside it";

    // What fits replaces it whole.
    messages.shown.clear();
    printGraphs(pdf, {graphPicture(200, 100)});
    EXPECT_TRUE(messages.shown.isEmpty());
    const QByteArray written = bytes(pdf);
    EXPECT_TRUE(written.startsWith("%PDF"));
    EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(QDir(out.filePath(u"disk"_qs)).entryList(QDir::Files), QStringList{u"graph.pdf"_qs});
}

}  // namespace
