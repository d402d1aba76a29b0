#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class GraphView;
class QIODevice;
class QMenu;
class QObject;
class QPainter;
class QWidget;

// The graph page as a picture: the ticked channels' pictures stacked in
// channel order over the displayed time range, with their titles, axes,
// statistics and the markers, saved as PNG or SVG or copied to the clipboard.
//
// PNG and the clipboard get the pictures as the screen shows them, white on
// black: what the user sees, instead of a screenshot. SVG gets them black on
// white as printing does, each picture framed as on the printed page: a
// vector drawing goes into documents and onto paper.
namespace GraphExport {

// What the commands export, for a picture that is not a graph page (the
// overlay): the window that owns the dialogs, the file name proposed, the
// SVG's title, the size shown (empty with nothing to export), and the
// drawings for a size.
struct Source {
    QWidget* owner = nullptr;
    std::function<QString()> proposedName;
    std::function<QString()> title;
    std::function<QSize()> shownSize;
    std::function<QImage(QSize)> render;
    std::function<bool(QSize, QIODevice&, const QString&)> svg;
};

// The PNG writer's quality setting: from 80 up zlib packs at its fastest.
inline constexpr int PNG_QUALITY = 80;

// The stacked pictures' size as the window shows them, in pixels; empty with
// no picture shown.
QSize shownSize(const GraphView& graph);

// The pictures drawn anew for `size` pixels: each as wide as `size`, the
// ticked channels sharing its height (the first ones a pixel higher when it
// does not divide; at shownSize each as high as on the screen). The graph's
// own axes and pictures stay as they are. Null without a data set, a point or
// a ticked channel.
QImage renderImage(const GraphView& graph, QSize size);

// The same as an SVG document, titled `title`, to `device`. False when the
// graph has nothing to draw or the device took the document only in part.
bool writeSvg(const GraphView& graph, QSize size, QIODevice& device, const QString& title);

// An SVG document of `size` pixels titled `title` to `device`, drawn by
// `paint` in the document's pixels. False when the device took it only in
// part.
bool writeSvgDocument(QIODevice& device, QSize size, const QString& title,
                      const std::function<void(QPainter&)>& paint);

// The image as PNG to `device`.
bool writePng(const QImage& image, QIODevice& device, QString* error = nullptr);

// Both write beside `path` and move the file into place when it is complete,
// so that a failure never leaves a partial file; false then, with the
// system's reason in `error`.
bool savePng(const QImage& image, const QString& path, QString* error = nullptr);
bool saveSvg(const GraphView& graph, QSize size, const QString& path, QString* error = nullptr);

// The menu's commands. The saves ask for a file name (proposing the data's
// file name and starting in the folder of the last data file), and tell a
// failed write with the path and the reason.
void savePngCommand(GraphView& graph, bool chooseSize);
void saveSvgCommand(GraphView& graph);
void copyCommand(const GraphView& graph);

// Save as PNG, as PNG of a chosen size, as SVG, and copy: for the bar's
// export menu and a picture's context menu.
void addActions(QMenu& menu, GraphView& graph);

// The same commands for any source, asked for when a command runs; `context`
// ends the actions' connections when it goes.
bool saveSvg(const Source& source, QSize size, const QString& path, QString* error = nullptr);
void savePngCommand(const Source& source, bool chooseSize);
void saveSvgCommand(const Source& source);
void copyCommand(const Source& source);
void addActions(QMenu& menu, QObject* context, const std::function<Source()>& source);

}  // namespace GraphExport
