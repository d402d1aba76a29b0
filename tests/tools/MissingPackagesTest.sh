#!/bin/sh
# The package check behind `make deps`, run on this machine, which has every
# package: it names nothing, and `make deps` run twice prints nothing and
# never reaches apt-get.
#
#   MissingPackagesTest.sh SOURCE_DIR
set -u

root=$1
failures=0

fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

# Compares a command's output and exit status with what is expected.
expect() {
    what=$1 want_out=$2 want_rc=$3
    shift 3
    out=$("$@" 2>&1)
    rc=$?
    [ "$rc" = "$want_rc" ] || fail "$what: exit status $rc, expected $want_rc"
    [ "$out" = "$want_out" ] || fail "$what: printed [$out], expected [$want_out]"
}

if ! command -v dpkg-query >/dev/null; then
    echo "no dpkg on this machine" >&2
    exit 77
fi

nl='
'
expect "the package list" "" 0 sh "$root/tools/missing-packages.sh"
# A virtual name is never installed: the list must hold the real ones.
expect "named packages" "libqt6serialport6-dev${nl}tarvik-no-such-package" 0 \
    sh "$root/tools/missing-packages.sh" cmake libqt6serialport6-dev tarvik-no-such-package
expect "either of two names" "tarvik-no-such-package" 0 \
    sh "$root/tools/missing-packages.sh" "tarvik-no-such-package|cmake" \
    "libqt6serialport6-dev|qt6-serialport-dev" "tarvik-no-such-package|tarvik-nor-this"

# Run from another make (make test) the inner one must not take over its job
# server or print directories. apt-get is replaced by a command that fails,
# so a missing package fails the test instead of being installed.
for run in first second; do
    expect "make deps, $run run" "" 0 \
        env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
        make -s --no-print-directory -C "$root" deps SUDO= APT_GET=false
done

[ "$failures" = 0 ] || exit 1
echo "passed"
