# shellcheck shell=bash
# wine.sh: sourced by the Windows build's tests, which define fail MESSAGE and set
# out (their output folder). Finds wine, and gives each test a wine prefix of its
# own under the build folder, made once and kept between runs (making one takes
# seconds), with its wine server kept up while the test runs.

# use_wine PREFIX_NAME: sets wine (the command) and WINEPREFIX; exits 77 with one
# line where wine cannot start. Wine's own errors (its err lines) stay in the
# programs' standard error; its notes on what it leaves unimplemented do not.
use_wine() {
    wine=$(command -v wine64 || true)
    [[ -z $wine && -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
    if [[ -z $wine ]]; then
        echo "${0##*/}: skipped: no wine64 (./tools/install-deps.sh windows installs it)"
        exit 77
    fi
    wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
    # Every start goes through steady_wine.sh, without address randomisation.
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        export VQ_WINE_BINARY=$wine
        wine=$(dirname "${BASH_SOURCE[0]}")/steady_wine.sh
        wine=$(readlink -f "$wine")
    else
        echo "${0##*/}: setarch -R cannot run here: wine starts with address randomisation" >&2
    fi
    # Names pass between Linux and wine as UTF-8, whatever the locale the suite runs in.
    export LC_ALL=C.UTF-8
    export WINEPREFIX=$1 WINEDEBUG=fixme-all WINEDLLOVERRIDES='mscoree,mshtml='
    mkdir -p "$WINEPREFIX"
    # A server of this prefix left by a run that was killed holds that run's display.
    "$wineserver" -k 2>/dev/null || true
    # The server is started before any program, kept up 60 s after its last one. A
    # server a program starts has no such wait: it begins to shut down the moment
    # its last program ends, killing what still runs 2 s on, and once it runs, a
    # later "wineserver -p" is refused.
    [[ -n $(trap -p EXIT) ]] || trap 'stop_wine' EXIT
    "$wineserver" -p60 2>/dev/null || true
    # The prefix is made on the first start; a start that fails is wine unable to run here.
    if ! timeout 120 "$wine" cmd /c exit >"$out/wine-start.log" 2>&1; then
        echo "${0##*/}: skipped: wine cannot start here: $(tail -n 1 "$out/wine-start.log")"
        exit 77
    fi
}

# Ends this test's wine server (only the one of its own prefix).
stop_wine() {
    [[ -n ${wineserver:-} ]] && WINEPREFIX=$WINEPREFIX "$wineserver" -k 2>/dev/null
    return 0
}

# run_exe EXE ARGS...: the game's .exe under wine, its status passed on.
run_exe() {
    local exe=$1
    shift
    "$wine" "$exe" "$@"
}

# The process id of this prefix's wine server (the one started with its WINEPREFIX).
prefix_server_pid() {
    local pid
    for pid in $(pgrep -x wineserver; pgrep -x wineserver64); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            echo "$pid" && return 0
    done
    return 0
}

# start_wine_display [OPENBOX_CONFIG]: for a test of the Windows build's own
# window (xvfb.sh sourced first): HOME under $out, a private Xvfb first (wine's
# desktop process keeps the display it first met), openbox managing it (with
# the rc.xml OPENBOX_CONFIG when given), and the game, the display and wine's
# server ended as the test exits. A test that sets the X server up further (a
# layout) does so before use_wine.
start_wine_display() {
    export HOME=$out/home
    mkdir -p "$HOME"
    trap wine_window_cleanup EXIT
    start_xvfb
    start_window_manager "$@"
}
wine_window_cleanup() {
    end_game_and_display
    stop_wine
}

# start_wine_window [OPENBOX_CONFIG]: start_wine_display, and wine with the
# prefix $out/wineprefix.
start_wine_window() {
    start_wine_display "$@"
    use_wine "$out/wineprefix"
}
