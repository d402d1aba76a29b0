#!/bin/sh
# Runs Tarvik Control against a simulated logger on a simulated USB bus.
#
#   tools/demo.sh [BUILD_DIR [MODEL]]   (make demo calls it with the build folder
#                                        and MODEL, QM630-TH unless given)
#
# The simulated logger (a QM630-TH, or MODEL, with 2000 recorded points) is plugged into
# a bus folder in a temporary directory; the application finds it there
# through TARVIK_SIM_BUS. While the demo runs, the logger takes commands from
# a fifo in that folder; the script prints its path. The simulator ends when
# the application is closed.
set -eu

build=${1:-build}
model=${2:-QM630-TH}
app=$build/src/tarvik-control
cli=$build/src/tarvik-cli
sim=$build/tools/logger-sim/logger-sim

for f in "$app" "$cli" "$sim"; do
    if [ ! -x "$f" ]; then
        echo "demo: $f is missing; build first (make build)." >&2
        exit 1
    fi
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MSG'
demo: no display ($DISPLAY and $WAYLAND_DISPLAY are empty).
Run it on a desktop session, or under a virtual X server:

    xvfb-run -a -s "-screen 0 1600x1000x24" make demo

or start one yourself and point DISPLAY at it:

    Xvfb :99 -screen 0 1600x1000x24 &
    DISPLAY=:99 make demo
MSG
    exit 1
fi

bus=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-demo.XXXXXX")
control=$bus/control
sim_pid=
second_pid=

cleanup() {
    for pid in $sim_pid $second_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$bus"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$sim" --model "$model" --record 2000 --interval 10 --id DEMO --wake-on-cbus \
    --bus "$bus" --control "$control" >"$bus/logger-sim.log" 2>&1 </dev/null &
sim_pid=$!
# A second logger, for the command line while the window holds the first.
"$sim" --model QM610-V --record 500 --interval 30 --id CLI2 --serial KTW0005678 --com 4 \
    --bus "$bus" >"$bus/logger-sim-2.log" 2>&1 </dev/null &
second_pid=$!

# The loggers are plugged in once their device files are on the bus.
tries=0
while [ "$(ls "$bus"/*.dev 2>/dev/null | wc -l)" -lt 2 ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 50 ] || ! kill -0 "$sim_pid" 2>/dev/null; then
        echo "demo: the simulated loggers did not start:" >&2
        cat "$bus/logger-sim.log" "$bus/logger-sim-2.log" >&2
        exit 1
    fi
    sleep 0.1
done

# The language the window will speak, found as the application finds it: the
# choice in Tools > Settings, else the first of the desktop's languages.
interface_language() {
    settings=${XDG_CONFIG_HOME:-$HOME/.config}/"Tarvik Control.ini"
    choice=$(awk -F= '/^\[/ { s = $0 } s == "[Tarvik%20Control]" && $1 == "Language" { print $2 }' \
        "$settings" 2>/dev/null | tr -d '\r ')
    case $choice in
        1) echo ja; return ;;
        2) echo en; return ;;
    esac
    first=${LANGUAGE:-${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}}
    case ${first%%:*} in
        ja*) echo ja ;;
        *) echo en ;;
    esac
}

# What to try, with the controls named as the window shows them.
guide() {
    if [ "$(interface_language)" = ja ]; then
        cat <<'GUIDE'
In the logger panel, 記録開始／予約登録 starts a recording (or reserves its
start), 更新 reads the logger again and shows the point count grow, and
ダウンロード (記録を停止しダウンロード while it records) stops the recording and
downloads the memory. With the recording stopped, 測定開始 under リアルタイム
starts a real-time measurement: pick the interval, and a data window fills
live, its axes following the newest point and its present values (現在値)
large at the top, until 終了 in that window or 測定終了 in the panel ends it.
In a data window's list (一覧), Shift, Ctrl and Ctrl+A select rows and Ctrl+C
copies them for a spreadsheet. A data window saves its data set (保存(csv)),
prints it (印刷), sums it up (集計), and on a voltage or current logger
(make demo MODEL=QM610-V) scales its channel to a quantity of your own
(データ変換); ﾌｧｲﾙ › ﾃﾞｰﾀﾌｧｲﾙを開く opens a saved file again.
GUIDE
    else
        cat <<'GUIDE'
In the logger panel, Start / reserve starts a recording (or reserves its
start), Update reads the logger again and shows the point count grow, and
Download (Stop and download while it records) stops the recording and
downloads the memory. With the recording stopped, Start measuring under Real
time starts a real-time measurement: pick the interval, and a data window
fills live, its axes following the newest point and its present values large
at the top, until End in that window or Stop measuring in the panel ends it.
In a data window's List, Shift, Ctrl and Ctrl+A select rows and Ctrl+C copies
them for a spreadsheet. A data window saves its data set (Save (CSV)), prints
it (Print), sums it up (Summary), and on a voltage or current logger
(make demo MODEL=QM610-V) scales its channel to a quantity of your own (Data
conversion); File › Open data file opens a saved file again.
GUIDE
    fi
}

cat <<MSG
Simulated logger $model plugged into the bus $bus
(serial KTW0001234, COM 3, pty $(head -n 1 "$bus/logger-sim.log")).

$(guide)

While the application runs, control the logger from another terminal:
    echo unplug > $control     # pull the logger out
    echo plug   > $control     # plug it in again
    echo status > $control     # its state, in $bus/logger-sim.log
    echo help   > $control     # every command

The command line works with the second logger (QM610-V, serial KTW0005678,
COM 4) while the window holds the first:
    export TARVIK_SIM_BUS=$bus
    $cli list
    $cli --serial KTW0005678 status
    $cli --serial KTW0005678 download -o /tmp/demo.csv
    $cli --serial KTW0005678 start --force --interval 1m
    $cli --serial KTW0001234 status    # refused: the window is using it
Close the application's window to end the demo.
MSG

TARVIK_SIM_BUS=$bus "$app"
