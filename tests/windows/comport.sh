#!/usr/bin/env bash
# The Windows programs end to end over a real serial path and a real serial device server,
# under Wine, against the simulated instrument (the Linux program) on a pseudo-terminal:
#   com:     a COM port that the system's port list names (HKLM\Software\Wine\Ports), mapped
#            to the simulator's terminal; the command-line tool lists it, reads the settings,
#            writes counters and reads them back, and refreshes continuously; the English
#            window opens it, reads the settings and refreshes (tst_win_comport.exe);
#   ser2net: the command-line tool through ser2net on the loopback, raw TCP and RFC 2217.
# Usage: comport.sh com|ser2net HOST-SIM CLI.EXE [WINDOW-TEST.EXE]
# Runs in a copy of the run's Wine prefix with a wine server of its own, since the port
# mapping is read when the server starts. Exit 77 (skipped) without the Linux simulator.
set -euo pipefail
mode=$1 sim=$2 cli=$3 window_test=${4:-}
here=$(cd "$(dirname "$0")/../../scripts" && pwd)
[ -x "$sim" ] || { echo "no Linux simulator at $sim: skipped"; exit 77; }
source "$here/wine-env.sh"
"$here/wine-prefix.sh" >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/travon77-win-e2e.XXXXXX")
sim_pid=
ser2net_pid=
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    [ -n "$ser2net_pid" ] && kill "$ser2net_pid" 2>/dev/null
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX=$work/prefix
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime "$sim" --quiet --rates 50,0,0,0,0,0,0,0 >"$work/sim.out" 2>"$work/sim.err" </dev/null &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
terminal=$(readlink -f "$(head -1 "$work/sim.out")")
[ -c "$terminal" ] || { echo "the simulator published no terminal"; cat "$work/sim.err"; exit 1; }

run_cli() { wine "$cli" "$@" 2>&1 </dev/null | tr -d '\r'; }
expect() { # expect WHAT OUTPUT
    if ! grep -qF -- "$1" <<<"$2"; then
        echo "FAIL: expected \"$1\" in:"; echo "$2"; exit 1
    fi
    echo "PASS: $1"
}

case $mode in
com)
    com=COM7
    wine reg add 'HKLM\Software\Wine\Ports' /v $com /d "$terminal" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver -w
    expect "$com" "$(run_cli ports)"
    expect "MODBUS RS-485" "$(run_cli --port $com read-settings)"
    expect "Data source at startup: RAM1" "$(run_cli --port $com read-settings)"
    run_cli --port $com write-counters 2=1000 8=3999999999 >"$work/write.txt" ||
        { echo "FAIL: write-counters"; cat "$work/write.txt"; exit 1; }
    pulses=$(run_cli --port $com --json read-pulses --watch --count 3 --interval 0)
    [ "$(grep -c '"counters"' <<<"$pulses")" -eq 3 ] ||
        { echo "FAIL: three readouts expected:"; echo "$pulses"; exit 1; }
    echo "PASS: three readouts back to back"
    expect '3999999999' "$(tail -1 <<<"$pulses")"
    expect '1000' "$(tail -1 <<<"$pulses")"
    if [ -n "$window_test" ]; then
        out=$work/window.txt
        TRAVON77_COM_PORT=$com wine "$window_test" -o "Z:$out,txt" </dev/null >/dev/null 2>&1 ||
            { cat "$out"; exit 1; }
        cat "$out"
    fi
    ;;
ser2net)
    ser2net=$(command -v ser2net || echo /usr/sbin/ser2net)
    for accepter in tcp telnet; do
        port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
        if [ $accepter = tcp ]; then acc="tcp,127.0.0.1,$port"; url=tcp://127.0.0.1:$port
        else acc="telnet(rfc2217),tcp,127.0.0.1,$port"; url=rfc2217://127.0.0.1:$port; fi
        printf 'connection: &instrument\n  accepter: %s\n  connector: serialdev,%s,19200n81,local\n' \
            "$acc" "$terminal" >"$work/ser2net.yaml"
        "$ser2net" -n -d -c "$work/ser2net.yaml" -P "$work/ser2net.pid" >"$work/ser2net.log" 2>&1 &
        ser2net_pid=$!
        for _ in $(seq 50); do
            grep -q ":$(printf '%04X' "$port") 00000000:0000 0A" /proc/net/tcp && break
            sleep 0.1
        done
        expect "MODBUS RS-485" "$(run_cli --port "$url" read-settings)"
        kill "$ser2net_pid"; wait "$ser2net_pid" 2>/dev/null || true
        ser2net_pid=
    done
    ;;
esac
