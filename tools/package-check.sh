#!/bin/sh
# Installs the Debian package built by `make package`, starts what it
# installed against a simulated logger, and purges it again, leaving nothing
# behind. Needs root (CI runs it on a fresh machine).
#
#   tools/package-check.sh [BUILD_DIR]
set -eu

build=${1:-build}
deb=$(ls "$build"/tarvik-control_*.deb | head -n 1)
sim=$build/tools/logger-sim/logger-sim
work=$(mktemp -d)
sim_pid=
app_pid=

cleanup() {
    for pid in $app_pid $sim_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "package-check: $*" >&2
    exit 1
}

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$(realpath "$deb")" >/dev/null
installed=$(dpkg -L tarvik-control)
for f in /usr/bin/tarvik-control /usr/bin/tarvik-cli /usr/lib/udev/rules.d/70-tarvik-logger.rules \
         /usr/share/applications/tarvik-control.desktop \
         /usr/share/icons/hicolor/scalable/apps/tarvik-control.svg \
         /usr/share/man/man1/tarvik-cli.1.gz /usr/share/doc/tarvik-control/copyright; do
    [ -e "$f" ] || fail "$f is not installed"
done
echo "package-check: installed $(/usr/bin/tarvik-control --version), $(/usr/bin/tarvik-cli --version)"

# The installed programs against the simulated logger, the window offscreen.
mkdir -m 700 "$work/run" "$work/config" "$work/bus"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config TARVIK_SIM_BUS=$work/bus
"$sim" --bus "$work/bus" --record 100 --id PKG1 >"$work/sim.log" 2>&1 </dev/null &
sim_pid=$!
tries=0
until ls "$work"/bus/*.dev >/dev/null 2>&1; do
    tries=$((tries + 1)); [ "$tries" -le 50 ] || fail "the simulated logger did not start"
    sleep 0.1
done
/usr/bin/tarvik-cli status | grep -q PKG1 || fail "the installed tarvik-cli did not read the logger"
QT_QPA_PLATFORM=offscreen /usr/bin/tarvik-control >"$work/app.log" 2>&1 &
app_pid=$!
# The window wakes the logger when it connects: its CBUS writes show on the bus.
tries=0
until [ -s "$work/bus/KTW0001234.cbus" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { cat "$work/app.log" >&2; fail "the installed window did not connect"; }
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the installed window ended"; }
    sleep 0.1
done
sleep 2
kill -0 "$app_pid" 2>/dev/null || fail "the installed window ended while reading the logger"
# The window holds the logger now: the command line must say so.
if /usr/bin/tarvik-cli status >/dev/null 2>&1; then fail "the logger was shared"; fi
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=

apt-get purge -y -qq tarvik-control >/dev/null
for f in $installed; do
    [ -d "$f" ] || [ ! -e "$f" ] || fail "$f is left after the purge"
done
echo "package-check: installed, ran and purged cleanly"
