#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <optional>

#include "cli/LoggerSession.h"

class LoggerStatus;

// What `status` and `list` print: the panel's rows as text, or one JSON
// object of stable keys (the manual page documents them): local times in
// ISO 8601 with their offset, numbers as numbers, null for what the logger
// did not tell.
namespace StatusReport {

QByteArray text(const LoggerSession::Device& device, LoggerStatus& status);
QJsonObject json(const LoggerSession::Device& device, const LoggerStatus& status, int tempMode);

// One logger of `list`; `model` is unset when it did not answer, and
// `inUse` when another program holds it.
struct Listed {
    LoggerSession::Device device;
    std::optional<QString> model;
    bool inUse = false;
};
QByteArray listText(const QList<Listed>& loggers);
QByteArray listJson(const QList<Listed>& loggers);

}  // namespace StatusReport
