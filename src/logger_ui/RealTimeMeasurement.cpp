#include "logger_ui/RealTimeMeasurement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "display/DataWindow.h"
#include "display/GraphView.h"
#include "display_controls/PresentValues.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "screen/Twips.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinutesPerDay = 1440.0;
// The time axis never spans less than ten minutes.
constexpr double kShortestSpan = 10.0 / kMinutesPerDay;
// Space between the follow label's right edge and the frame's.
constexpr double kFrameRightMargin = 100;
// A point within a millisecond of the axis' right edge stands on it: the edge
// and the stamps are sums of different roundings of the same times.
constexpr double kOnTheEdge = 0.001 / kSecondsPerDay;

double Value(const DataSet& data, int channel, int point) {
    return data.dataValue(channel)->convertedValue(point).toDouble();
}

}  // namespace

RealTimeMeasurement::RealTimeMeasurement(QObject* parent)
    : QObject(parent), ownTimer_(new QTimer(this)) {
    connect(ownTimer_, &QTimer::timeout, this, [this] { onRealTimerTimeout(); });
}

RealTimeMeasurement::~RealTimeMeasurement() {
    clearControls();
}

DataWindow* RealTimeMeasurement::measurementWindow() const {
    return window_;
}

void RealTimeMeasurement::resetState() {
    clearControls();
    ownTimer_->stop();
    windowOpened_ = false;
    schedule_ = RealTimeSchedule();
    displaySpan_ = 0;
    displayStart_.reset();
    displayEnd_.reset();
    minIndex_.clear();
    maxIndex_.clear();
}

// ---- schedule -----------------------------------------------------------------

void RealTimeMeasurement::realStart(const QString& intervalText) {
    if (status_ == 1) return;
    int value = 0;
    IntervalUnit unit = IntervalUnit::Seconds;
    if (!RealTimeSchedule::parseInterval(intervalText, value, unit)) return;

    status_ = 1;
    emit ApplicationStatus::events().updateTarvikInformation();
    resetState();
    schedule_.start(value, unit);
    displaySpan_ = std::max(10 * schedule_.interval(), kShortestSpan);
    // No window yet: it opens with the first answer.
    sendPoll();
}

void RealTimeMeasurement::sendPoll() {
    schedule_.takePoll();
    JobRunner::runJob(Job::RealTime);
}

QTimer* RealTimeMeasurement::pollTimer() {
    if (window_) return window_->realTimer();
    return windowOpened_ ? nullptr : ownTimer_;
}

void RealTimeMeasurement::onRealTimerTimeout() {
    // The timer stands still while a poll is out.
    QTimer* timer = pollTimer();
    if (status_ != 1 || !timer || !timer->isActive()) return;
    if (!schedule_.due()) return;
    timer->stop();
    sendPoll();
}

// ---- points -------------------------------------------------------------------

void RealTimeMeasurement::addMeasuredData(std::shared_ptr<DataSet> added) {
    if (status_ == 0 || !added || added->size() < 1) return;
    // The window went without telling (the application is ending).
    if (windowOpened_ && !window_) return;

    schedule_.pointArrived();
    DataWindow* form = window_;
    if (!form) {
        // The first point begins the recording.
        RealTimeSchedule::prepareFirstPoint(*added);
        openDataWindow(added);
        form = window_;
        if (!form || !form->baseData()) return;
        form->baseData()->fileSaveFlag = false;
        updateDisplayRange(*form->baseData());
        dispChangeEnableUpdate();
    } else {
        const std::shared_ptr<DataSet> data = form->baseData();
        if (!data) return;
        {
            // The graph hears of the point once the axes follow it, so that
            // it draws once per point rather than twice.
            const QSignalBlocker quiet(data.get());
            if (!data->appendData(*added)) return;
        }
        data->fileSaveFlag = false;
        updateDisplayRange(*data);
        applyFollowAxes();
        emit data->dataAdded(*added);
        // Anything the window ran meanwhile may have ended the measurement.
        if (!window_ || status_ == 0) return;
    }
    form->infoUpdate();

    if (form->baseData()->size() >= MAX_POINTS) {
        Platform::messages().show(catalogue().LANG_0124(), MessageButtons::Ok);
        realEnd();
        return;
    }
    form->realTimer()->start(TIMER_MS);
}

void RealTimeMeasurement::answerUnreadable() {
    if (status_ != 1) return;
    QTimer* timer = pollTimer();
    if (!timer) return;
    // Once in a while a garbled answer costs a sample; a logger that keeps
    // answering what cannot be read must not leave the panel saying it
    // measures while nothing comes.
    if (schedule_.answerUnreadable()) {
        Platform::messages().show(catalogue().LANG_0123(), MessageButtons::Ok);
        realEnd();
        return;
    }
    timer->start(TIMER_MS);
}

void RealTimeMeasurement::openDataWindow(const std::shared_ptr<DataSet>& data) {
    DataWindow* form = factory_ ? factory_() : nullptr;
    if (!form) return;
    window_ = form;
    windowOpened_ = true;
    form->allDataSet(data);
    bind(form);

    QCheckBox* check = form->realAutoCheck();
    QLabel* label = form->realAutoLabel();
    label->adjustSize();
    label->move(check->x() + check->width(), check->y());
    QGroupBox* frame = form->realFrame();
    frame->resize(label->x() + label->width() + Twips::toPixelsX(kFrameRightMargin),
                  frame->height());

    form->realCommand()->setText(catalogue().LANG_0093());
    form->realCommand()->setEnabled(true);
    frame->setEnabled(true);
    form->fileSaveCommand()->setEnabled(false);
    form->setGraphPrintOutCommandEnabled(false);
    check->setEnabled(true);
    check->setChecked(true);
    frame->show();
    form->presentValues()->setLive(true);
    form->layOutContents();

    schedule_.stampInterval(*data);
}

void RealTimeMeasurement::bind(DataWindow* form) {
    bindings_.append(
        connect(form->realCommand(), &QPushButton::clicked, this, [this] { realEnd(); }));
    bindings_.append(connect(form->realAutoCheck(), &QCheckBox::clicked, this,
                             [this] { dispChangeEnableUpdate(); }));
    bindings_.append(
        connect(form->realTimer(), &QTimer::timeout, this, [this] { onRealTimerTimeout(); }));
    bindings_.append(connect(form, &DataWindow::formQueryUnload, this,
                             [this] { onRealTimeWindowCloseQuery(); }));
}

// ---- display range ------------------------------------------------------------

void RealTimeMeasurement::updateDisplayRange(const DataSet& data) {
    // Only the newest point is looked at: a jump of the axis starts the
    // extremes afresh, and after that each point can only widen them.
    const int n = data.size();
    if (n < 1) return;
    const double t = data.recDate->storedValue(n).toDouble();
    const auto channels = static_cast<std::size_t>(std::max(data.dataValueCount(), 0));
    if (!displayEnd_ || *displayEnd_ - kOnTheEdge <= t || minIndex_.size() != channels) {
        displayStart_ = t - displaySpan_ / 10;
        displayEnd_ = *displayStart_ + displaySpan_;
        minIndex_.assign(channels, n);
        maxIndex_.assign(channels, n);
        return;
    }
    for (std::size_t i = 0; i < channels; ++i) {
        const int c = static_cast<int>(i) + 1;
        const double v = Value(data, c, n);
        if (v < Value(data, c, minIndex_[i])) minIndex_[i] = n;
        if (v > Value(data, c, maxIndex_[i])) maxIndex_[i] = n;
    }
}

bool RealTimeMeasurement::applyFollowAxes() {
    DataWindow* form = window_;
    if (!form) return false;
    GraphView* graph = form->graphView();
    const bool before = graph->dispChangeEnabled();
    if (form->realAutoCheck()->isChecked()) {
        const std::shared_ptr<DataSet> data = form->baseData();
        if (data && displayStart_ && displayEnd_) {
            graph->graphDateTimeSub().setDispDate(*displayStart_, *displayEnd_);
            for (std::size_t i = 0; i < minIndex_.size(); ++i) {
                const int c = static_cast<int>(i) + 1;
                ValueAxis* axis = graph->graphValueSub().items(c);
                if (!axis || !data->dataValue(c)) continue;
                axis->setDispDataValAddBrank(Value(*data, c, minIndex_[i]),
                                             Value(*data, c, maxIndex_[i]));
            }
        }
        graph->setDispChangeEnabled(false);
    } else {
        graph->setDispChangeEnabled(true);
    }
    return graph->dispChangeEnabled() != before;
}

void RealTimeMeasurement::dispChangeEnableUpdate() {
    DataWindow* form = window_;
    if (!form) return;
    const bool laidOut = applyFollowAxes();
    form->layOutContents();
    // A window that keeps its size does not lay the graph out again, and the
    // axes may have moved.
    if (!laidOut) form->graphView()->drawAllGraphs();
}

// ---- endings ------------------------------------------------------------------

void RealTimeMeasurement::stopMeasuring() {
    DataWindow* form = window_;
    if (form) form->realTimer()->stop();
    ownTimer_->stop();
    status_ = 0;
    // A poll still out is dropped with the measurement: closing the port under
    // it would end it as a failed job, the link taken for unanswered and the
    // main window raised over the save question.
    JobRunner::abandonJob(Job::RealTime);
    JobRunner::transport().portClose();
    emit ApplicationStatus::events().updateTarvikInformation();
    if (!form) return;
    form->fileSaveCommand()->setEnabled(true);
    form->setGraphPrintOutCommandEnabled(true);
    form->realFrame()->hide();
    // The last reading stays in sight, marked as such.
    form->presentValues()->setLive(false);
    // Unticked, the graph is the user's again.
    form->realAutoCheck()->setChecked(false);
    dispChangeEnableUpdate();
}

void RealTimeMeasurement::realEnd() {
    stopMeasuring();
    const QPointer<DataWindow> form = window_;
    // Let go before the question: an end that comes while it is open (the
    // logger pulled out, a poll failing) finds nothing left to end.
    clearControls();
    if (form) form->fileSaveCheck();
}

void RealTimeMeasurement::onRealTimeWindowCloseQuery() {
    stopMeasuring();
    clearControls();
}

void RealTimeMeasurement::clearControls() {
    for (const QMetaObject::Connection& c : std::as_const(bindings_)) disconnect(c);
    bindings_.clear();
    window_ = nullptr;
}
