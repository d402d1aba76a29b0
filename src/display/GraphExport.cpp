/*
 * Exports a graph page's ticked channels as a PNG file, an SVG file or a clipboard image. The
 * commands work on a Source of callbacks, so the same save, copy and menu paths serve any page
 * that supplies one; sourceOf builds one for a GraphView. A picture stacks one band per ticked
 * channel from top to bottom, drawn on copies of the page's axes so the screen's axes stay
 * untouched, with the marker lines laid over each plotted band. Files go through QSaveFile, so a
 * failed write is cancelled and does not replace the target, and the user is told the path and the
 * error.
 */
#include "display/GraphExport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <vector>

#include "catalogue/Catalogue.h"
#include "core/DataFileDialogs.h"
#include "data/DataSet.h"
#include "display/GraphPictureDrawing.h"
#include "display/GraphPictureParts.h"
#include "display/GraphView.h"
#include "display/ImageSizeDialog.h"
#include "files/DataFile.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"

namespace GraphExport {
namespace {

// Puts the parts of a message box text on separate lines.
const QString kCrLf = QStringLiteral("\r\n");

// Channels are numbered from 1 to channelCount inclusive; the result is ascending, and empty when
// none is ticked.
std::vector<int> tickedChannels(const GraphView& graph) {
    std::vector<int> ticked;
    for (int c = 1; c <= graph.channelCount(); ++c)
        if (graph.dataDispCheck(c)->isChecked()) ticked.push_back(c);
    return ticked;
}

// Every render and save checks this first: nothing is drawn without data, with an empty target
// size, or with no ticked channel.
bool drawable(const GraphView& graph, QSize size) {
    return graph.baseData() && graph.baseData()->size() > 0 && !size.isEmpty() &&
           !tickedChannels(graph).empty();
}

// The heights of the ticked channels' bands in a picture of `size`: at the
// window's size those of its pictures, which the layout rounds edge by edge;
// otherwise shared, the first ones a pixel higher where it does not divide.
std::vector<int> bandHeights(const GraphView& graph, const std::vector<int>& ticked, QSize size) {
    std::vector<int> heights;
    // At the window's size the export takes the screen's own band heights, so it matches the
    // pictures pixel for pixel even where the layout rounded them unevenly.
    if (size == shownSize(graph)) {
        for (const int c : ticked) heights.push_back(graph.graphPicture(c)->height());
        return heights;
    }
    // Example: a height of 100 over 3 channels gives 100 / 3 = 33 with remainder 1, so the bands
    // are 34, 33 and 33, which add up to 100.
    const int count = static_cast<int>(ticked.size());
    for (int k = 0; k < count; ++k)
        heights.push_back(size.height() / count + (k < size.height() % count ? 1 : 0));
    return heights;
}

// Draws every ticked channel into its band of `size`, top to bottom, on
// copies of the graph's axes: the drawing writes its geometry and statistics
// into the axes it is given.
template <typename DrawBand>
void forEachBand(const GraphView& graph, QSize size, DrawBand draw) {
    const std::vector<int> ticked = tickedChannels(graph);
    const std::vector<int> heights = bandHeights(graph, ticked, size);
    // The time axis is copied once and shared by all bands, so what one band's drawing writes into
    // it is seen by the next; each band gets its own copy of its value axis.
    TimeAxis date = graph.graphDateTimeSub();
    int top = 0;
    for (std::size_t k = 0; k < ticked.size(); ++k) {
        const ValueAxis* shown = graph.graphValueSub().items(ticked[k]);
        // A ticked channel without a value axis is skipped and `top` does not advance, so the
        // later bands move up and the space left at the bottom is not drawn on.
        if (!shown) continue;
        ValueAxis value = *shown;
        // The band is built at the export's width and the band's height, not at its size on
        // screen.
        draw(graph.pictureInput(ticked[k], QSize(size.width(), heights[k])), date, value, top);
        top += heights[k];
    }
}

// The graph's markers across a band just drawn with `date` and `value`, as
// the screen puts them over its picture.
std::vector<GraphMarkerLine> markersOf(const GraphView& graph, const TimeAxis& date,
                                       const ValueAxis& value, QSize band) {
    return GraphView::markerLines(date, value, QSizeF(band), graph.markerTime(GraphView::Marker::A),
                                  graph.markerTime(GraphView::Marker::B));
}

// The resolution a picture on the screen is measured in, so that a vector
// drawing lays its texts out as the pixels do.
int pictureDpi() {
    return QImage(1, 1, QImage::Format_RGB32).logicalDpiX();
}

// Finishes a written file: moves it into place, or leaves no trace of it.
bool finish(QSaveFile& file, bool written, QString* error) {
    // Write failures, a failed flush or any error on the file cancel the write; the commit after
    // cancelWriting then discards the temporary file. The error text is read before cancelling.
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    // The commit that moves the file into place can fail too; its error is passed on the same way.
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

// `error` may be null here and in every writer below; then only the result reports failure.
bool openForWriting(QSaveFile& file, QString* error) {
    if (file.open(QIODevice::WriteOnly)) return true;
    if (error) *error = file.errorString();
    return false;
}

// The suffix is always appended, so "graph" and "png" give "graph.png".
QString defaultSuffixed(const QString& name, const QString& suffix) {
    return name + u'.' + suffix;
}

// Asks for the file to write, proposing `proposed` with `suffix` added to a
// name given without it (asking first whether an existing file of that name
// may go). Empty when cancelled.
QString askFileName(QWidget* owner, const QString& proposed, const QString& suffix,
                    const QString& filterText) {
    const Catalogue& l = catalogue();
    QString path =
        DataFileDialogs::showSaveDialog(owner, l.LANG_0203(), DataFile::dirPath(),
                                        {FileFilter{filterText, QStringLiteral("*.") + suffix}},
                                        defaultSuffixed(proposed, suffix), suffix);
    if (path.isEmpty()) return path;
    // The suffix check ignores case, so "Graph.PNG" is kept as it is; only a name that gets the
    // suffix appended is checked here, and a symbolic link counts as existing even when its target
    // is gone.
    if (!path.endsWith(u'.' + suffix, Qt::CaseInsensitive)) {
        path = defaultSuffixed(path, suffix);
        const QFileInfo target(path);
        if ((target.exists() || target.isSymLink()) &&
            Platform::messages().show(path + kCrLf + l.LANG_0130(), MessageButtons::YesNo, owner) !=
                MessageAnswer::Yes)
            return QString();
    }
    // The directory is remembered only for a name that was accepted.
    DataFile::saveDirPath(path);
    return path;
}

void tellFailure(QWidget* owner, const QString& path, const QString& error) {
    Platform::messages().show(catalogue().LANG_0204() + kCrLf + path + QStringLiteral(": ") + error,
                              MessageButtons::Ok, owner);
}

// A graph page as the commands see it.
Source sourceOf(GraphView& graph) {
    Source source;
    // The top-level window owns the dialogs and messages the commands show.
    source.owner = graph.window();
    // Each callback captures the page by reference, so a Source is usable only while the page
    // exists, and reads the page's state when it is called, not when it is built.
    source.proposedName = [&graph] { return DataFile::defaultFileName(*graph.baseData()); };
    source.title = [&graph] {
        return graph.baseData() ? graph.baseData()->dataWindowCaption() : QString();
    };
    source.shownSize = [&graph] {
        // An empty size means nothing can be drawn, which every command takes as nothing to do.
        return drawable(graph, shownSize(graph)) ? shownSize(graph) : QSize();
    };
    source.render = [&graph](QSize size) { return renderImage(graph, size); };
    source.svg = [&graph](QSize size, QIODevice& device, const QString& title) {
        return writeSvg(graph, size, device, title);
    };
    return source;
}

}  // namespace

// The width is that of the last ticked picture; the heights are added because the bands are
// stacked. Empty when no channel is ticked or either total is zero.
QSize shownSize(const GraphView& graph) {
    int width = 0;
    int height = 0;
    for (const int c : tickedChannels(graph)) {
        width = graph.graphPicture(c)->width();
        height += graph.graphPicture(c)->height();
    }
    return width > 0 && height > 0 ? QSize(width, height) : QSize();
}

QImage renderImage(const GraphView& graph, QSize size) {
    if (!drawable(graph, size)) return QImage();
    QImage image(size, QImage::Format_RGB32);
    // The whole image is filled first, so any part no band draws on shows background.
    image.fill(GraphPicturePalette::BACKGROUND);
    QPainter p(&image);
    forEachBand(
        graph, size, [&](GraphPictureInput input, TimeAxis& date, ValueAxis& value, int top) {
            const QSize band = input.size;
            // Size and font are kept before the input is moved into the drawing.
            const QFont face = input.face;
            const GraphPictureDrawing drawing =
                drawGraphPicture(std::move(input), date, value, graph.seriesCopies());
            p.drawImage(0, top, drawing.image);
            // Markers go only over a band that plotted something.
            if (!drawing.plotted) return;
            p.save();
            // Marker positions are in band coordinates, so the painter is moved to the band's top
            // before drawing them.
            p.translate(0, top);
            GraphPictureParts::drawMarkerLines(p, markersOf(graph, date, value, band), face, false);
            p.restore();
        });
    p.end();
    return image;
}

bool writeSvgDocument(QIODevice& device, QSize size, const QString& title,
                      const std::function<void(QPainter&)>& paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    // The view box equals the size, so one SVG unit is one pixel of the picture.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(pictureDpi());
    svg.setTitle(title);
    svg.setDescription(catalogue().appNameTarvikControl());
    QPainter p;
    if (!p.begin(&svg)) return false;
    paint(p);
    // Success needs the painter to end cleanly and the device to still be open after the generator
    // has written to it.
    return p.end() && device.isOpen();
}

bool writeSvg(const GraphView& graph, QSize size, QIODevice& device, const QString& title) {
    if (!drawable(graph, size)) return false;
    return writeSvgDocument(device, size, title, [&](QPainter& p) {
        const QColor frame(GraphPictureColours::paper().text);
        forEachBand(graph, size,
                    [&](GraphPictureInput input, TimeAxis& date, ValueAxis& value, int top) {
                        p.save();
                        // Unlike renderImage, each band is painted straight into the SVG as
                        // vectors, after moving the painter to the band's top.
                        p.translate(0, top);
                        const QSize band = input.size;
                        const GraphPictureDrawing drawing =
                            paintGraphPicture(p, input, date, value, graph.seriesCopies());
                        if (drawing.plotted)
                            GraphPictureParts::drawMarkerLines(
                                p, markersOf(graph, date, value, band), input.face, true);
                        // Framed as printing frames each picture.
                        p.setPen(QPen(frame, 0));
                        p.setBrush(Qt::NoBrush);
                        // Shrinking by one keeps the right and bottom edges of the frame inside
                        // the band.
                        p.drawRect(QRect(QPoint(0, 0), band).adjusted(0, 0, -1, -1));
                        p.restore();
                    });
    });
}

bool writePng(const QImage& image, QIODevice& device, QString* error) {
    QImageWriter writer(&device, "png");
    // zlib's fastest compression: a graph is mostly flat background, which it
    // packs nearly as tightly as the default does.
    writer.setQuality(PNG_QUALITY);
    // A null image fails here as well, with the writer's error text.
    if (!image.isNull() && writer.write(image)) return true;
    if (error) *error = writer.errorString();
    return false;
}

bool savePng(const QImage& image, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!openForWriting(file, error)) return false;
    QString notWritten;
    if (!writePng(image, file, &notWritten)) {
        // A file error is preferred over the image writer's text, as it names the cause on the
        // device.
        if (error) *error = file.error() != QFileDevice::NoError ? file.errorString() : notWritten;
        file.cancelWriting();
        file.commit();
        return false;
    }
    return finish(file, true, error);
}

bool saveSvg(const GraphView& graph, QSize size, const QString& path, QString* error) {
    // Goes through the same Source the menu commands use, so the title and the drawing match
    // theirs.
    return saveSvg(sourceOf(const_cast<GraphView&>(graph)), size, path, error);
}

bool saveSvg(const Source& source, QSize size, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!openForWriting(file, error)) return false;
    // The drawing's result decides whether the file is committed, so a failed drawing leaves the
    // target untouched.
    return finish(file, source.svg(size, file, source.title()), error);
}

void savePngCommand(const Source& source, bool chooseSize) {
    // The shown size is both the default export size and the starting value of the size dialog.
    QSize size = source.shownSize();
    if (size.isEmpty()) return;
    if (chooseSize) {
        ImageSizeDialog dialog(size, source.owner);
        // Cancelling the size dialog ends the command before a file name is asked for.
        if (dialog.exec() != QDialog::Accepted) return;
        size = dialog.chosenSize();
    }
    const QString path = askFileName(source.owner, source.proposedName(), QStringLiteral("png"),
                                     catalogue().LANG_0201());
    if (path.isEmpty()) return;
    QString error;
    // A render that yields a null image fails inside savePng and is reported like any write
    // failure.
    if (!savePng(source.render(size), path, &error)) tellFailure(source.owner, path, error);
}

void saveSvgCommand(const Source& source) {
    // SVG is always written at the shown size; only PNG offers a size choice.
    const QSize size = source.shownSize();
    if (size.isEmpty()) return;
    const QString path = askFileName(source.owner, source.proposedName(), QStringLiteral("svg"),
                                     catalogue().LANG_0202());
    if (path.isEmpty()) return;
    QString error;
    if (!saveSvg(source, size, path, &error)) tellFailure(source.owner, path, error);
}

void copyCommand(const Source& source) {
    const QSize size = source.shownSize();
    if (size.isEmpty()) return;
    const QImage image = source.render(size);
    // The clipboard is left as it was when rendering gives nothing.
    if (!image.isNull()) QGuiApplication::clipboard()->setImage(image);
}

void savePngCommand(GraphView& graph, bool chooseSize) {
    savePngCommand(sourceOf(graph), chooseSize);
}

void saveSvgCommand(GraphView& graph) {
    saveSvgCommand(sourceOf(graph));
}

void copyCommand(const GraphView& graph) {
    copyCommand(sourceOf(const_cast<GraphView&>(graph)));
}

void addActions(QMenu& menu, GraphView& graph) {
    // The page is the connections' context, so the actions stop acting once the page is destroyed.
    addActions(menu, &graph, [&graph] { return sourceOf(graph); });
}

// Each action calls `source` only when triggered, so it uses the state at that moment; the object
// names let the actions be looked up by name.
void addActions(QMenu& menu, QObject* context, const std::function<Source()>& source) {
    const Catalogue& l = catalogue();
    QAction* png = menu.addAction(l.LANG_0197());
    png->setObjectName(QStringLiteral("ExportPng"));
    QObject::connect(png, &QAction::triggered, context,
                     [source] { savePngCommand(source(), false); });
    QAction* sized = menu.addAction(l.LANG_0198());
    sized->setObjectName(QStringLiteral("ExportPngSized"));
    QObject::connect(sized, &QAction::triggered, context,
                     [source] { savePngCommand(source(), true); });
    QAction* svg = menu.addAction(l.LANG_0199());
    svg->setObjectName(QStringLiteral("ExportSvg"));
    QObject::connect(svg, &QAction::triggered, context, [source] { saveSvgCommand(source()); });
    menu.addSeparator();
    QAction* copy = menu.addAction(l.LANG_0200());
    copy->setObjectName(QStringLiteral("ExportCopy"));
    // The copy action's shortcut is not shown in the context menu.
    copy->setShortcutVisibleInContextMenu(false);
    QObject::connect(copy, &QAction::triggered, context, [source] { copyCommand(source()); });
}

}  // namespace GraphExport
