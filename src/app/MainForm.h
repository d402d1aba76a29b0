#pragma once

#include <QMainWindow>

class QMdiArea;

// The application's frame window: a multiple-document parent for the logger
// panel and the data windows.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    QMdiArea* mdiArea() const { return mdi_; }

    // The one main window of the run, or none before start-up has shown it.
    static MainForm* instance();

private:
    QMdiArea* mdi_;
};
