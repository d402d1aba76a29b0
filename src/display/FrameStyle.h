#pragma once

#include <QGroupBox>

// Frames of the data window and its graph draw their caption on their top
// line, as the places of their contents assume: the contents are placed from
// the frame's top edge, and a caption standing above the line would push the
// line down through them.
inline void setFrameStyle(QGroupBox* frame) {
    frame->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 2px; }"));
}
