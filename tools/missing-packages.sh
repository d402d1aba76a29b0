#!/bin/sh
# Prints, one a line, the Debian packages that the build, the tests and the
# demo need and that are not installed; prints nothing when all are there.
#
#   tools/missing-packages.sh            checks the list below
#   tools/missing-packages.sh NAME...    checks the names given instead
#
# Only real package names work here: dpkg never records a virtual name (such
# as libqt6serialport6-dev on Debian 12) as installed, so a virtual name would
# be reported missing on every run, and apt-get would run again each time.
# An entry "a|b" names one package under the names of two releases (Debian 12
# and later call the Qt serial port headers qt6-serialport-dev, Ubuntu 22.04
# libqt6serialport6-dev): either installed will do; when neither is, the first
# that the package lists offer is printed, or the first when they offer none.
set -eu

if [ "$#" -eq 0 ]; then
    set -- cmake g++ make pkg-config ninja-build \
        qt6-base-dev "qt6-serialport-dev|libqt6serialport6-dev" libgtest-dev libgmock-dev \
        libgpiod-dev libftdi1-dev fonts-ipafont-gothic qt6-translations-l10n qt6-svg-dev python3 xvfb xauth poppler-utils \
        jq tzdata
fi

# Every installed package among the names, one a line, asked of dpkg at once.
# There is one status line per installed architecture; its last word is the
# state, "installed" once the package is unpacked and configured.
# shellcheck disable=SC2046
installed_names=$(dpkg-query -W -f='${Package} ${Status}\n' $(echo "$@" | tr '|' ' ') 2>/dev/null |
    sed -n 's/^\([^ ]*\) .* installed$/\1/p' || true)

installed() {
    echo "$installed_names" | grep -qxF "$1"
}

# The first of the names that the package lists offer (a virtual or unknown
# name has no candidate version); nothing when none is offered.
first_offered() {
    # shellcheck disable=SC2086
    apt-cache policy "$@" 2>/dev/null | awk -v names="$*" '
        /^[^ ]/ { name = $1; sub(/:$/, "", name) }
        /^ *Candidate:/ && $2 != "(none)" { offered[name] = 1 }
        END {
            n = split(names, wanted, " ")
            for (i = 1; i <= n; i++) if (wanted[i] in offered) { print wanted[i]; exit }
        }'
}

for entry in "$@"; do
    names=$(echo "$entry" | tr '|' ' ')
    met=false
    for name in $names; do
        if installed "$name"; then
            met=true
            break
        fi
    done
    "$met" && continue
    # shellcheck disable=SC2086
    pick=$(first_offered $names)
    echo "${pick:-${names%% *}}"
done
