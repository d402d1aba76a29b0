/*
 * Turns one console line into a call on the LoggerSimulator held by reference and returns a short
 * reply text. The first word, lower-cased, picks the command. Numbers come from a local helper
 * that falls back to a default when the word is absent, and on/off words come from onOff. An
 * unknown command, or an argument that does not parse, gets the same "? <text> (try "help")"
 * reply. Fault commands default their count to 1.
 */
#include "SimConsole.h"

#include <QStringEncoder>
#include <QStringList>

#include "LoggerSimulator.h"

namespace {

// Reports through *ok whether the word was recognised; an unrecognised word returns false with *ok
// cleared, so callers must check ok rather than the result.
bool onOff(const QString& word, bool* ok) {
    const QString w = word.toLower();
    *ok = true;
    if (w == "on" || w == "1" || w == "yes") return true;
    if (w == "off" || w == "0" || w == "no") return false;
    *ok = false;
    return false;
}

}  // namespace

QString SimConsole::help() {
    return QStringLiteral(
        "commands:\n"
        "  status                      state of the logger\n"
        "  plug | unplug               attach to / detach from the simulated USB bus\n"
        "  vanish                      the device dies: the pty closes for good\n"
        "  silence N                   do not answer the next N commands\n"
        "  errors N                    answer ERR to the next N commands\n"
        "  wrong-echo N                answer the next N commands with another code\n"
        "  split N [PARTS [MS]]        write the next N answers in pieces\n"
        "  noise N [TEXT]              send TEXT before each of the next N answers\n"
        "  delay N MS                  hold back each of the next N answers for MS ms\n"
        "  pace on|off                 answers at the 115200 baud wire rate\n"
        "  clear                       end every fault\n"
        "  speed FACTOR                simulated time runs FACTOR times faster\n"
        "  record N [SECONDS [LOOPS]]  memory as if N points had been recorded\n"
        "  erase                       empty the memory\n"
        "  battery RAW                 battery reading (1023 = 3.2 V, 800 = 2.5 V)\n"
        "  battery-low on|off          low battery flag\n"
        "  battery-failure on|off      recording ended by a battery failure\n"
        "  flags HEX|off               force the state flags answer\n"
        "  downloaded on|off           download flag\n"
        "  name TEXT                   recognition name (4 characters)\n"
        "  wake-on-cbus on|off         sleep after plug-in until a CBUS pulse\n"
        "  quit                        end the simulator");
}

QString SimConsole::execute(const QString& text, bool* quit) {
    // simplified() collapses runs of blanks, so "split  3   4" splits into exactly three words.
    const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return QString();
    const QString cmd = words[0].toLower();
    // A missing word returns the fallback without touching *ok, so a failure left by an earlier
    // call still stands. Base 0 lets a "0x" prefix select hex, so "silence 0x10" gives 16.
    const auto number = [&words](int index, int fallback, bool* ok) {
        if (index >= words.size()) return fallback;
        return words[index].toInt(ok, 0);
    };
    bool ok = true;
    // Built once and returned for every parse failure; it echoes the trimmed input.
    const QString bad = QStringLiteral("? %1 (try \"help\")").arg(text.trimmed());

    if (cmd == "quit" || cmd == "exit") {
        *quit = true;
        return QString();
    }
    if (cmd == "help") return help();
    if (cmd == "status") return sim_.statusText();
    if (cmd == "plug") return sim_.plug() ? "plugged" : "could not write the bus entry";
    if (cmd == "unplug") {
        sim_.unplug();
        return "unplugged";
    }
    if (cmd == "vanish") {
        sim_.vanish();
        return "vanished";
    }
    if (cmd == "clear") {
        sim_.clearFaults();
        return "faults cleared";
    }
    if (cmd == "erase") {
        sim_.eraseMemory();
        return "memory erased";
    }
    if (cmd == "silence" || cmd == "errors" || cmd == "wrong-echo" || cmd == "split" ||
        cmd == "noise" || cmd == "delay") {
        const int n = number(1, 1, &ok);
        if (!ok) return bad;
        if (cmd == "silence") sim_.silenceNext(n);
        if (cmd == "errors") sim_.errorNext(n);
        if (cmd == "wrong-echo") sim_.wrongEchoNext(n);
        if (cmd == "split") {
            const int parts = number(2, 2, &ok);
            // The delay word is read only if the parts word parsed. The 0 is never passed on,
            // because a failed parts word returns bad first.
            const int delay = ok ? number(3, 20, &ok) : 0;
            if (!ok) return bad;
            sim_.splitNext(n, parts, delay);
        }
        if (cmd == "delay") {
            const int ms = number(2, 500, &ok);
            if (!ok) return bad;
            sim_.delayNext(n, ms);
        }
        if (cmd == "noise") {
            // The text after the count is rejoined with single blanks and sent as Latin-1; the
            // help text notes that noise must hold no CR. Without text, "#@!" is used.
            sim_.noiseNext(n, words.size() > 2 ? words.mid(2).join(' ').toLatin1() : "#@!");
        }
        return QString("%1 %2").arg(cmd).arg(n);
    }
    if (cmd == "pace" || cmd == "battery-low" || cmd == "battery-failure" || cmd == "downloaded" ||
        cmd == "wake-on-cbus") {
        // A missing on/off word is refused rather than treated as a toggle.
        if (words.size() < 2) return bad;
        const bool on = onOff(words[1], &ok);
        if (!ok) return bad;
        if (cmd == "pace") sim_.setPacing(on);
        if (cmd == "battery-low") sim_.setBatteryLow(on);
        if (cmd == "battery-failure") sim_.setRecordEndedByBatteryFailure(on);
        if (cmd == "downloaded") sim_.setDownloaded(on);
        if (cmd == "wake-on-cbus") sim_.setWakeOnCbusPulse(on);
        return QString("%1 %2").arg(cmd, on ? "on" : "off");
    }
    if (cmd == "speed") {
        const double f = words.value(1).toDouble(&ok);
        if (!ok || f <= 0) return bad;
        sim_.setSpeed(f);
        return QString("speed x%1").arg(f);
    }
    if (cmd == "record") {
        LoggerSimulator::Recording r;
        r.points = number(1, 0, &ok);
        // Each later number is parsed only while the earlier ones succeeded. The interval is
        // always in seconds because minutes stays false.
        if (ok) r.interval = number(2, 10, &ok);
        if (ok) r.loops = number(3, 0, &ok);
        // Loop mode is switched on only when loops are asked for, since fillMemory needs loop mode
        // for loops > 0; "record 50 10 2" thus fills a looped memory.
        r.loop = r.loops > 0;
        if (!ok || !sim_.fillMemory(r)) return bad;
        // The reply reports the point count the simulator now holds, not the N that was typed.
        return QString("recorded %1 points").arg(sim_.recordedPoints());
    }
    if (cmd == "battery") {
        const int raw = number(1, 980, &ok);
        if (!ok) return bad;
        sim_.setBatteryRaw(raw);
        return QString("battery %1").arg(raw);
    }
    if (cmd == "flags") {
        if (words.size() < 2) return bad;
        if (words[1].toLower() == "off") {
            sim_.setStateFlagsOverride(std::nullopt);
            return "flags follow the state";
        }
        // Parsed as hex with or without a prefix, so "flags 12" is 0x12.
        const int flags = words[1].toInt(&ok, 16);
        if (!ok) return bad;
        sim_.setStateFlagsOverride(flags);
        // The whole reply is upper-cased, so "flags a" answers "FLAGS 0A".
        return QString("flags %1").arg(flags, 2, 16, QChar('0')).toUpper();
    }
    if (cmd == "name") {
        // The name travels as bytes of the logger's code page (CP932).
        QStringEncoder encoder("CP932");
        // Everything after the first word is kept, including inner single blanks.
        const QString name = text.simplified().section(' ', 1);
        // If CP932 is unavailable on this Qt build, Latin-1 is used instead.
        QByteArray bytes = encoder.isValid() ? QByteArray(encoder(name)) : name.toLatin1();
        sim_.setRecognitionName(bytes);
        return QString("name set");
    }
    return bad;
}
