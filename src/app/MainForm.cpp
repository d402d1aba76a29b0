/*
 * Builds a frame window around one work area and keeps the latest frame built in a file-level
 * pointer, which only that same frame's destructor clears.
 */
#include "app/MainForm.h"

#include <QMdiArea>

#include "app/ApplicationStatus.h"

namespace {
MainForm* g_instance = nullptr;
}

MainForm::MainForm(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ApplicationStatus::AppTitle());
    setCentralWidget(mdi_);
    g_instance = this;
}

MainForm::~MainForm() {
    if (g_instance == this) g_instance = nullptr;
}

MainForm* MainForm::instance() { return g_instance; }
