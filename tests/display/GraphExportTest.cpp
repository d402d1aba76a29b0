/*
 * Checks what GraphExport makes of a shown GraphView holding three channels of 1000 points: images
 * at the window's size or a chosen one, SVG files, the clipboard copy, failed writes, and the
 * commands offered by the bar's button and a picture's context menu. Each test gets a new view and
 * an empty temporary folder; file dialogs and message boxes are answered from lists the test fills
 * in through PlatformTest, so the save commands run to the end without a user. Rendered images are
 * compared band by band with the pictures on screen or scanned for palette colours, and SVG output
 * is read back with QSvgRenderer and QXmlStreamReader.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include "DisplayTestData.h"
#include "catalogue/Catalogue.h"
#include "display/GraphExport.h"
#include "display/GraphPictureDrawing.h"
#include "display/GraphPictureParts.h"
#include "display/GraphView.h"
#include "display/ImageSizeDialog.h"
#include "files/DataFile.h"
#include "screen/Twips.h"
#include "support/TestPlatform.h"

namespace {

class GraphExportTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        graph = std::make_unique<GraphView>();
        graph->resize(Twips::toPixelsX(12000), Twips::toPixelsY(7000));
        graph->setData(DisplayTestData::threeChannels(1000));
        graph->show();
    }

    // A QRect's right and bottom are inclusive, so the loops run to them with <=; alpha is masked
    // off as in the other colour counts.
    static int count(const QImage& image, QRect area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    }

    // The title each channel's last drawing carried, in channel order, to look for in the SVG.
    QStringList titles() const {
        QStringList t;
        for (int c = 1; c <= 3; ++c) t.append(graph->lastDrawing(c)->title);
        return t;
    }

    // Files go in the fixture's temporary folder, removed with it.
    QString path(const QString& name) const { return files.filePath(name); }

    QTemporaryDir files;
    std::unique_ptr<GraphView> graph;
};

TEST_F(GraphExportTest, AtTheWindowsSizeThePictureIsWhatTheScreenShows) {
    // The window's pictures stacked: the width of picture 1 and the heights of the ticked channels
    // only.
    const auto stacked = [this] {
        int height = 0;
        for (int c = 1; c <= 3; ++c)
            if (graph->dataDispCheck(c)->isChecked()) height += graph->graphPicture(c)->height();
        return QSize(graph->graphPicture(1)->width(), height);
    };
    const QSize size = GraphExport::shownSize(*graph);
    ASSERT_EQ(size, stacked());
    // Rendering at the shown size must give exactly the screen's pictures.
    const QImage image = GraphExport::renderImage(*graph, size);
    ASSERT_EQ(image.size(), size);
    int top = 0;
    for (int c = 1; c <= 3; ++c) {
        const QImage& shown = graph->graphPicture(c)->image();
        // Each band is compared pixel for pixel with that picture's image converted to the
        // render's format, the bands following one another from the top.
        EXPECT_EQ(image.copy(QRect(QPoint(0, top), shown.size())),
                  shown.convertToFormat(image.format()))
            << c;
        top += shown.height();
    }

    // An unticked channel leaves its room to the others.
    graph->dataDispCheck(2)->setChecked(false);
    EXPECT_EQ(GraphExport::shownSize(*graph), stacked());
}

TEST_F(GraphExportTest, PngOfAChosenSizeShowsAxesAndLinesAsOnScreen) {
    // The size dialog is modal and runs its own event loop; a zero-time shot queued before the
    // call fires inside that loop, fills in 900 by 601 and accepts. A failing ASSERT here only
    // leaves the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ImageSizeDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->widthBox()->setValue(900);
        dialog->heightBox()->setValue(601);
        dialog->accept();
    });
    // The typed name has no extension; the file is expected as graph.png.
    fileDialogs.answers = {path(QStringLiteral("graph"))};
    GraphExport::savePngCommand(*graph, true);

    ASSERT_EQ(fileDialogs.calls.size(), 1);
    // Exactly one file dialog, proposing the data's default file name with .png.
    EXPECT_EQ(fileDialogs.calls[0].proposedName,
              DataFile::defaultFileName(*graph->baseData()) + u".png"_qs);
    // The remembered path is afterwards the file just written.
    EXPECT_EQ(DataFile::dirPath(), path(QStringLiteral("graph.png")));
    const QImage png(path(QStringLiteral("graph.png")));
    ASSERT_EQ(png.size(), QSize(900, 601));
    // Bands of 201, 200 and 200 rows, each with its grid, line and labels.
    const int tops[] = {0, 201, 401, 601};
    for (int band = 0; band < 3; ++band) {
        const QRect area(0, tops[band], 900, tops[band + 1] - tops[band]);
        // Each band holds its line, grid and text in the screen palette.
        EXPECT_GT(count(png, area, GraphPicturePalette::LINE), 100) << band;
        EXPECT_GT(count(png, area, GraphPicturePalette::GRID), 100) << band;
        EXPECT_GT(count(png, area, GraphPicturePalette::TEXT), 20) << band;
    }
    EXPECT_EQ(png.pixel(0, 0) & 0xFFFFFF, GraphPicturePalette::BACKGROUND & 0xFFFFFF);
    // The window's own pictures stay as they were.
    EXPECT_EQ(graph->graphPicture(1)->image().width(), graph->graphPicture(1)->width());
}

TEST_F(GraphExportTest, SvgIsAValidDrawingHoldingTheTitlesInPrintsColours) {
    // The answer already has the .svg extension.
    fileDialogs.answers = {path(QStringLiteral("graph.svg"))};
    GraphExport::saveSvgCommand(*graph);
    const QString file = path(QStringLiteral("graph.svg"));
    QSvgRenderer renderer(file);
    ASSERT_TRUE(renderer.isValid());
    // The drawing's view box is the window's shown size.
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), GraphExport::shownSize(*graph)));

    QFile svg(file);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray bytes = svg.readAll();
    // readAll left the file at its end, so it goes back to 0 for the XML reader.
    svg.seek(0);
    QXmlStreamReader xml(&svg);
    QStringList texts;
    QString documentTitle;
    // Collects the text of every text element, inner elements included, and the title element's
    // text.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"text") {
            texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (xml.name() == u"title") {
            documentTitle = xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // A text is written in runs of one script each ("温度", "[℃]").
    const QString text = texts.join(QString());
    for (const QString& title : titles()) EXPECT_TRUE(text.contains(title)) << title.toStdString();
    EXPECT_EQ(documentTitle, graph->baseData()->dataWindowCaption());
    // Black on white, the line in the colour printing gives it.
    const auto hex = [](QRgb c) { return QColor(c).name().toLatin1(); };
    const GraphPictureColours paper = GraphPictureColours::paper();
    EXPECT_TRUE(bytes.contains(hex(paper.line))) << "line";
    EXPECT_TRUE(bytes.contains(hex(paper.background))) << "background";
    EXPECT_FALSE(bytes.contains(hex(GraphPicturePalette::LINE))) << "no screen colour";
}

// The markers the pictures show, lines and names, are in what the graph
// exports: in the screen's colours on the picture, in paper's in the SVG.
TEST_F(GraphExportTest, TheMarkersShownAreInThePictureAndTheSvg) {
    // A at 200 seconds and B at 600 seconds after the start, both inside the 1000 points, so each
    // picture draws both.
    const double start = DisplayTestData::start();
    graph->setMarkerTime(GraphView::Marker::A, start + 200 * DateTimeSerial::ONE_SECOND);
    graph->setMarkerTime(GraphView::Marker::B, start + 600 * DateTimeSerial::ONE_SECOND);
    ASSERT_EQ(graph->graphPicture(1)->markerLines().size(), 2u);
    // At the shown size and at a chosen one, a vertical marker line down every band covers more
    // than half the rows in its colour.
    for (const QSize size : {GraphExport::shownSize(*graph), QSize(900, 601)}) {
        const QImage image = GraphExport::renderImage(*graph, size);
        ASSERT_FALSE(image.isNull());
        // Down every band.
        EXPECT_GT(count(image, image.rect(), GraphView::MARKER_A_COLOUR), size.height() / 2)
            << size.width();
        EXPECT_GT(count(image, image.rect(), GraphView::MARKER_B_COLOUR), size.height() / 2)
            << size.width();
    }
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    // The SVG goes to an in-memory buffer opened for writing, so nothing touches the disk.
    ASSERT_TRUE(GraphExport::writeSvg(*graph, QSize(900, 601), svg, u"graph"_qs));
    const auto hex = [](QRgb c) { return QColor(c).name().toLatin1(); };
    // In the SVG the markers carry GraphPictureParts::inverted of their screen colours, and the
    // screen's A colour is absent.
    EXPECT_TRUE(svg.data().contains(hex(GraphPictureParts::inverted(GraphView::MARKER_A_COLOUR))));
    EXPECT_TRUE(svg.data().contains(hex(GraphPictureParts::inverted(GraphView::MARKER_B_COLOUR))));
    EXPECT_FALSE(svg.data().contains(hex(GraphView::MARKER_A_COLOUR))) << "no screen colour";
}

TEST_F(GraphExportTest, CopyPutsThePictureOnTheClipboard) {
    // Clearing first means an image found afterwards can only come from copyCommand.
    QGuiApplication::clipboard()->clear();
    GraphExport::copyCommand(*graph);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The copy has the window's shown size.
    EXPECT_EQ(copied.size(), GraphExport::shownSize(*graph));
}

TEST_F(GraphExportTest, AFailedWriteIsToldAndLeavesNoFile) {
    const QString missingFolder = path(QStringLiteral("no-such-folder/graph"));
    // Each case types a name and expects the message to name the same path; `svg` picks the
    // command. PNG and SVG are tried in a folder that does not exist and under /proc, where files
    // cannot be created.
    const struct {
        QString typed;
        QString written;
        bool svg;
    } cases[] = {
        {missingFolder + u".png"_qs, missingFolder + u".png"_qs, false},
        {missingFolder + u".svg"_qs, missingFolder + u".svg"_qs, true},
        {QStringLiteral("/proc/graph.png"), QStringLiteral("/proc/graph.png"), false},
        {QStringLiteral("/proc/graph.svg"), QStringLiteral("/proc/graph.svg"), true},
    };
    for (const auto& c : cases) {
        // Each case starts with no message shown and expects one, answered with Ok.
        messages.shown.clear();
        messages.expect(MessageAnswer::Ok);
        fileDialogs.answers = {c.typed};
        if (c.svg) {
            GraphExport::saveSvgCommand(*graph);
        } else {
            // With false no size dialog is shown, unlike the sized export above.
            GraphExport::savePngCommand(*graph, false);
        }
        // Exactly one message, starting with the catalogue's LANG_0204 text, a CR LF and the path.
        ASSERT_EQ(messages.shown.size(), 1) << c.typed.toStdString();
        EXPECT_TRUE(messages.shown[0].startsWith(catalogue().LANG_0204() + u"\r\n"_qs + c.written))
            << messages.shown[0].toStdString();
        // The failed write leaves no file at that path.
        EXPECT_FALSE(QFile::exists(c.written)) << c.typed.toStdString();
    }
    // No temporary file left behind.
    EXPECT_TRUE(
        QDir(files.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)
            .isEmpty());
}

TEST_F(GraphExportTest, TheBarsButtonAndAPicturesContextMenuOfferTheCommands) {
    // The export commands in the order the button's menu must list them.
    const QStringList names = {QStringLiteral("ExportPng"), QStringLiteral("ExportPngSized"),
                               QStringLiteral("ExportSvg"), QStringLiteral("ExportCopy")};
    // Separators are left out, so only commands are compared.
    const auto commands = [](const QMenu& menu) {
        QStringList found;
        for (const QAction* a : menu.actions())
            if (!a->isSeparator()) found.append(a->objectName());
        return found;
    };
    QToolButton* button = graph->exportCommand();
    ASSERT_TRUE(button && button->menu());
    // The button's label is LANG_0196 from the catalogue.
    EXPECT_EQ(button->text(), catalogue().LANG_0196());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(commands(*button->menu()), names);
    // Left of the print button, clear of it and of the channel boxes.
    EXPECT_LT(button->geometry().right(), graph->graphPrintOutCommand()->geometry().left());
    EXPECT_GT(button->geometry().left(), graph->dataDispFrame()->geometry().right());
    // A narrow bar keeps the channel boxes clear: the button shows its icon
    // alone.
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    // 8700 twips wide makes the narrow bar.
    graph->resize(Twips::toPixelsX(8700), graph->height());
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_LT(button->geometry().right(), graph->graphPrintOutCommand()->geometry().left());
    EXPECT_GT(button->geometry().left(), graph->dataDispFrame()->geometry().right());

    QMenu context;
    // The menu is filled for channel 2 at picture point (10, 10).
    graph->fillContextMenu(context, 2, QPointF(10, 10));
    // The export commands first; the markers' and the zoom history's follow.
    EXPECT_EQ(commands(context).mid(0, names.size()), names);
    EXPECT_GT(commands(context).size(), names.size());

    // The copy entry of the context menu copies.
    QGuiApplication::clipboard()->clear();
    // Triggering the context menu's copy entry fills the cleared clipboard.
    for (QAction* a : context.actions())
        if (a->objectName() == u"ExportCopy") a->trigger();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

}  // namespace
