/*
 * Parses the command line against two constant tables: one lists the options and whether each
 * takes a value, the other lists the commands with their exact count of positional arguments,
 * their own options and whether they talk to a logger. parse walks the arguments once, putting
 * options into a hash and everything else into a positional list. The first positional becomes the
 * command, whose row then decides the argument count and which options are allowed. The first
 * error stops every later check and comes back through the error pointer, always ending with the
 * pointer to --help. needsLogger reads the same command table.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <iterator>

#include "core/ApplicationStatus.h"

namespace CommandLine {

namespace {

// takesValue decides whether parse takes the next argument, or the text after "=", as the value; a
// flag written with "=value" is refused.
struct OptionRule {
    const char* name;
    bool takesValue;
};

// Every option, and whether it takes a value.
constexpr OptionRule kOptions[] = {
    {"serial", true}, {"unit", true},        {"quiet", false},      {"json", false},
    {"help", false},  {"version", false},    {"interval", true},    {"mode", true},
    {"name", true},   {"alarm-upper", true}, {"alarm-lower", true}, {"at", true},
    {"force", false}, {"output", true},      {"keep-flag", false},  {"count", true},
    {"for", true},    {"utf8", false},       {"channel", true},     {"upper", true},
    {"lower", true},  {"dh-r", true},        {"no-clobber", false},
};

// arguments is the exact number of positionals after the command name, and logger is what
// needsLogger answers for this command.
struct CommandRule {
    const char* name;
    int arguments;
    // The options of the command beside the global ones, blank-separated.
    const char* options;
    bool logger;
};

// Each name in options must also be in kOptions, because parse refuses an unknown option before it
// ever looks at this row.
constexpr CommandRule kCommands[] = {
    {"list", 0, "json", true},
    {"status", 0, "json", true},
    {"set-clock", 0, "", true},
    {"set-name", 1, "", true},
    {"set-mode", 1, "", true},
    {"start", 0, "interval mode name alarm-upper alarm-lower at force", true},
    {"stop", 0, "", true},
    {"cancel-reservation", 0, "", true},
    {"download", 0, "output keep-flag no-clobber", true},
    {"realtime", 0, "interval count for output no-clobber", true},
    {"convert", 1, "output utf8 no-clobber", false},
    {"summary", 1, "json channel upper lower dh-r", false},
};

// These are accepted with every command on top of the row's own list; --json is not among them, so
// status, list and summary name it themselves.
const char* const kGlobalOptions[] = {"serial", "unit", "quiet", "help", "version"};

// A linear, exact and case-sensitive match; nullptr means the option is unknown.
const OptionRule* optionRule(const QString& name) {
    for (const OptionRule& o : kOptions)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

// nullptr for a name not in kCommands; parse reports that as an unknown command.
const CommandRule* commandRule(const QString& name) {
    for (const CommandRule& c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

bool allowedFor(const CommandRule& command, const QString& option) {
    for (const char* g : kGlobalOptions)
        if (option == QLatin1String(g)) return true;
    // Splitting on blanks turns "output keep-flag no-clobber" into three names, and an empty list
    // allows only the global options. For example, download with --json is refused.
    return QString::fromLatin1(command.options).split(u' ', Qt::SkipEmptyParts).contains(option);
}

QString tryHelp() {
    return QStringLiteral(" (see tarvik-cli --help)");
}

}  // namespace

Invocation parse(const QStringList& arguments, QString* error) {
    Invocation inv;
    QStringList positional;
    QString err;
    bool optionsEnded = false;
    // Starts at 1 to skip the program name, and stops at the first error.
    for (int i = 1; i < arguments.size() && err.isEmpty(); ++i) {
        const QString& arg = arguments.at(i);
        // A lone "-" counts as positional, as does everything after "--".
        if (optionsEnded || arg == u'-' || !arg.startsWith(u'-')) {
            positional.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name;
        QString value;
        bool inlineValue = false;
        // These are the only short forms. -o and -h never carry an inline value, and any other
        // single-dash word such as "-q" is refused below.
        if (arg == QLatin1String("-o")) {
            name = QStringLiteral("output");
        } else if (arg == QLatin1String("-h")) {
            name = QStringLiteral("help");
        } else if (arg.startsWith(QLatin1String("--"))) {
            name = arg.mid(2);
            // The split is at the first "=", so "--name=a=b" gives the value "a=b". "--interval="
            // gives an empty value that still counts as given.
            const qsizetype eq = name.indexOf(u'=');
            if (eq >= 0) {
                value = name.mid(eq + 1);
                name = name.left(eq);
                inlineValue = true;
            }
        } else {
            err = QStringLiteral("unknown option %1").arg(arg) + tryHelp();
            break;
        }
        const OptionRule* rule = optionRule(name);
        if (!rule) {
            err = QStringLiteral("unknown option --%1").arg(name) + tryHelp();
            break;
        }
        // The next argument is taken as the value whatever it looks like: "-o -" gives the value
        // "-", and "--name --quiet" gives the value "--quiet".
        if (rule->takesValue && !inlineValue) {
            if (i + 1 >= arguments.size()) {
                err = QStringLiteral("--%1 needs a value").arg(name) + tryHelp();
                break;
            }
            // The pre-increment consumes the value, so the loop does not see it again as an option
            // or positional.
            value = arguments.at(++i);
        } else if (!rule->takesValue && inlineValue) {
            err = QStringLiteral("--%1 takes no value").arg(name) + tryHelp();
            break;
        }
        // -o and --output both map to "output", so giving both counts as a duplicate.
        if (inv.options.contains(name)) {
            err = QStringLiteral("--%1 is given twice").arg(name) + tryHelp();
            break;
        }
        inv.options.insert(name, value);
    }
    // Command checks run only when every option parsed. With no positionals, only --help or
    // --version may stand alone.
    if (err.isEmpty() && !positional.isEmpty()) {
        inv.command = positional.takeFirst();
        inv.arguments = positional;
        const CommandRule* rule = commandRule(inv.command);
        if (!rule) {
            err = QStringLiteral("unknown command %1").arg(inv.command) + tryHelp();
        } else if (inv.arguments.size() != rule->arguments && !inv.has(QStringLiteral("help"))) {
            err = QStringLiteral("%1 takes %2 argument(s), %3 given")
                      .arg(inv.command)
                      .arg(rule->arguments)
                      .arg(inv.arguments.size()) +
                  tryHelp();
        } else {
            // QHash order is unspecified, so when several options are not allowed, which one the
            // message names is not fixed.
            for (auto it = inv.options.cbegin(); it != inv.options.cend() && err.isEmpty(); ++it)
                if (!allowedFor(*rule, it.key()))
                    err = QStringLiteral("%1 has no option --%2").arg(inv.command, it.key()) +
                          tryHelp();
        }
    } else if (err.isEmpty() && !inv.has(QStringLiteral("help")) &&
               !inv.has(QStringLiteral("version"))) {
        // For example, "tarvik-cli --quiet" alone ends here.
        err = QStringLiteral("no command given") + tryHelp();
    }
    // The error is always written, so an empty string tells the caller that parsing succeeded. The
    // Invocation is returned even on error, holding whatever was parsed before the stop.
    if (error) *error = err;
    return inv;
}

// An unknown command answers false, as do convert and summary, whose rows have logger false.
bool needsLogger(const QString& command) {
    const CommandRule* rule = commandRule(command);
    return rule && rule->logger;
}

// The version comes from ApplicationStatus, so the CLI and the rest of the program report the same
// release.
QString versionText() {
    return QStringLiteral("tarvik-cli ") + ApplicationStatus::releaseVersion();
}

// The text is maintained by hand. parse takes its rules only from kCommands and kOptions, so a new
// option or command must be added in both places.
QString helpText() {
    return QStringLiteral(
        "Usage: tarvik-cli [--serial SERIAL] [--unit C|F] [--quiet] COMMAND [OPTIONS]\n"
        "\n"
        "Operates Tarvik and Dovra data loggers from a shell: no display needed.\n"
        "\n"
        "Commands:\n"
        "  list [--json]               every logger attached: serial number, COM, device, model\n"
        "  status [--json]             the logger's status, as the window's panel shows it\n"
        "  set-clock                   set the logger's clock to this computer's\n"
        "  set-name NAME               set the recognition name (up to 4 characters)\n"
        "  set-mode one-time|loop      set the record mode of the next recording\n"
        "  start [--interval INTERVAL] [--mode one-time|loop] [--name NAME]\n"
        "        [--alarm-upper T|off] [--alarm-lower T|off] [--at \"YYYY-MM-DD hh:mm\"]\n"
        "        [--force]             start a recording now, or reserve one with --at;\n"
        "                              --force starts over a memory never downloaded\n"
        "  stop                        stop the recording (nothing is downloaded)\n"
        "  cancel-reservation          cancel a reserved start\n"
        "  download -o FILE.csv [--keep-flag] [--no-clobber]\n"
        "                              stop when recording, download the memory and save it\n"
        "                              as a data file; the logger is marked downloaded once\n"
        "                              the file is written, unless --keep-flag\n"
        "  realtime --interval INTERVAL [--count N | --for DURATION] -o FILE.csv\n"
        "           [--no-clobber]     measure in real time; Ctrl+C ends and still saves\n"
        "  convert IN.csv -o OUT.csv [--utf8] [--no-clobber]\n"
        "                              read a data file and write it again (Shift_JIS, or\n"
        "                              UTF-8 with a byte order mark)\n"
        "  summary FILE.csv [--json] [--channel N] [--upper T] [--lower T] [--dh-r K]\n"
        "                              each channel's points, first and last time, lowest\n"
        "                              and highest with their times, mean, standard\n"
        "                              deviation, time beyond its limits, excursions and\n"
        "                              the longest one, and for temperatures the mean\n"
        "                              kinetic temperature; --upper and --lower replace the\n"
        "                              logger's alarm limits of the channel --channel names\n"
        "                              (the first temperature channel by default); --dh-r\n"
        "                              sets ΔH/R in kelvin (default 10000)\n"
        "\n"
        "Options:\n"
        "  --serial SERIAL             the logger to use when several are attached\n"
        "  --unit C|F                  temperature unit (default: the window's setting)\n"
        "  --quiet                     no progress and no warnings: messages only when the\n"
        "                              command fails\n"
        "  --json                      machine-readable output (list, status, summary)\n"
        "  -o FILE                     the file written; an existing regular file is\n"
        "                              replaced, whole, once the new one is complete; a\n"
        "                              FIFO, a device such as /dev/null or a terminal is\n"
        "                              written into; a symbolic link is followed; \"-\" is\n"
        "                              standard output\n"
        "  --no-clobber                refuse an existing regular file instead of replacing it\n"
        "  -h, --help                  this text\n"
        "  --version                   the version\n"
        "\n"
        "INTERVAL: a number and s (seconds) or m (minutes), one the record start dialog\n"
        "offers for the model: 1m to 240m, and from 2s (QM630-TH) or 1s (QM610-V) to 59s.\n"
        "DURATION: a number and s, m or h.\n"
        "\n"
        "A command that succeeds prints what it is for (list, status, summary, -o -) and\n"
        "nothing else: the exit status tells. A command that fails says why on standard\n"
        "error.\n"
        "\n"
        "Examples:\n"
        "  tarvik-cli status --json\n"
        "  tarvik-cli download -o fridge.csv\n"
        "  tarvik-cli realtime --interval 2s --count 3 -o live.csv\n"
        "  tarvik-cli summary fridge.csv --upper 8\n"
        "  tarvik-cli start --interval 10m --alarm-upper 8 --alarm-lower 2\n"
        "\n"
        "Exit status:\n"
        "   0  done\n"
        "   1  failed otherwise\n"
        "   2  the invocation or a setting was refused\n"
        "   3  no logger is attached\n"
        "   4  several loggers are attached and none was chosen with --serial\n"
        "   5  another program is using the logger\n"
        "   6  permission denied to the logger's USB bridge or serial port\n"
        "   7  the logger did not answer\n"
        "   8  the serial port failed\n"
        "   9  the logger's answer could not be read\n"
        "  10  a data file could not be read or written\n"
        "  11  the logger holds no data to download\n"
        " 130  interrupted by Ctrl+C (SIGINT); a real-time measurement ends with 0\n"
        " 143  ended by SIGTERM; a real-time measurement ends with 0\n"
        "\n"
        "Environment: TARVIK_SIM_BUS names a simulated USB bus (see logger-sim).\n");
}

}  // namespace CommandLine
