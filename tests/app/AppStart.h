#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>

// The application started with its runtime folder at `runtime`, its
// temporary folder (where it could look for another) at `temporary` (the
// runtime folder unless given), its settings in `configHome` (a folder of
// their own unless given), on the offscreen platform.
class AppStart {
  public:
    explicit AppStart(const QString& runtime, const QString& temporary = QString(),
                      const QString& configHome = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("TMPDIR"), temporary.isEmpty() ? runtime : temporary);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   configHome.isEmpty() ? config.path() : configHome);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(TARVIK_APP_BINARY), {});
    }
    ~AppStart() {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished();
    }

    // Runs until `done` holds or the process ends; false when it ended first
    // (or never got there).
    bool runsUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            if (process.state() == QProcess::NotRunning) return false;
            process.waitForFinished(50);
        }
        return done();
    }

    // Runs until standard error holds `text`, gathering it in `said`.
    bool saysOnStandardError(const QByteArray& text) {
        return runsUntil([&] {
            said += process.readAllStandardError();
            return said.contains(text);
        });
    }

    QTemporaryDir config;
    QProcess process;
    QByteArray said;
};
