#!/usr/bin/env bash
# Measures the program and prints one table: readouts per second in continuous refresh and from
# the command-line tool (also through ser2net, raw and RFC 2217), CPU time (also with the port
# closed), peak memory beside a minimal Qt Widgets program, start-up time beside the window's
# controls alone (its floor), the port-list refresh with 16 virtual ports free and held by
# another program, finding the instrument among 16 virtual ports, memory growth over
# 10 000 readouts, the command-line tool's commissioning report, how often the reply check
# takes a corrupted reply for a good one against CRC-16's own rate, and the history: the time an
# entry adds to an operation, listing 100 000 entries (with the listing's peak memory) and
# checking them, and the window's history view opening on them. Installs what is missing
# and builds first. Each figure is the median of several runs, shown beside a reference
# measured in the same run, since the machine may be busy. Takes about 7 minutes after the
# build. Not part of the tests.
#
# Usage: scripts/bench.sh
#   BENCH_RUNS=n     runs per figure (default 3; start-up and memory take 2n+1)
#   BENCH_MORE_RUNS=n  at most this many more runs of a CPU or start-up row whose median lies
#                    within its noise of the goal (default 2n+1; 0 reports the first runs)
#   BENCH_BUILD=dir  measure an existing Release or RelWithDebInfo build of this tree
#                    instead, without installing or building
#   BENCH_FALSEACCEPT_TRIALS=n  corrupted replies of each kind (default 200000)
set -euo pipefail
cd "$(dirname "$0")/.."
began=$SECONDS

if [ -z "${BENCH_BUILD:-}" ]; then
    scripts/setup.sh
    scripts/build.sh
    build=build
else
    build=$BENCH_BUILD
fi
built=$SECONDS
runs=${BENCH_RUNS:-3}
case "$runs" in '' | *[!0-9]* | 0) echo "BENCH_RUNS wants a positive number" >&2; exit 2 ;; esac
starts=$((2 * runs + 1))
more_runs=${BENCH_MORE_RUNS:-$starts}
case "$more_runs" in '' | *[!0-9]*) echo "BENCH_MORE_RUNS wants a number" >&2; exit 2 ;; esac

perf=$build/bench/perf/travon77-perf
minimal=$build/bench/perf/travon77-perf-minimal
floor=$build/bench/perf/travon77-perf-floor
sim=$build/sim/travon77-sim
cli=$build/cli/travon77-cli
falseaccept=$build/bench/falseaccept/travon77-falseaccept
history_bench=$build/bench/history/travon77-history-bench
history_view=$build/bench/history/travon77-history-view-bench
for program in "$perf" "$minimal" "$floor" "$sim" "$cli" "$falseaccept" "$history_bench" \
    "$history_view"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

# Every Qt program here draws offscreen, the yardstick too, so no display server's work is
# counted for one and not the other.
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
work=$(mktemp -d)
# The simulated instruments publish their ports here, where the program's port list looks.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The runs' history stays here too, never in the user's own.
export XDG_DATA_HOME=$work/data
log=$work/log
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "bench: $*" >&2
    echo "--- log:" >&2
    tail -n 30 "$log" >&2 || true
    exit 1
}

# start_sim NAME OPTIONS...: starts a simulated instrument; its port path is in $work/NAME.
start_sim() {
    local name=$1
    shift
    "$sim" --quiet "$@" >"$work/$name" 2>>"$log" </dev/null &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/$name" ] && return; sleep 0.05; done
    fail "the simulated instrument $name did not start"
}

# start_ser2net NAME MODE DEVICE: ser2net on a free port of 127.0.0.1 in front of DEVICE, raw
# or rfc2217, with a configuration of its own; the port's name for the tool in $work/NAME.
ser2net=$(command -v ser2net || echo /usr/sbin/ser2net)
start_ser2net() {
    local name=$1 mode=$2 device=$3 port accepter scheme address
    for _ in 1 2 3; do
        port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
        accepter="tcp,127.0.0.1,$port"
        scheme=tcp
        if [ "$mode" = rfc2217 ]; then
            accepter="telnet(rfc2217),$accepter"
            scheme=rfc2217
        fi
        printf 'connection: &%s\n  accepter: %s\n  connector: serialdev,%s,19200n81,local\n' \
            "$name" "$accepter" "$device" >"$work/$name.yaml"
        "$ser2net" -n -d -c "$work/$name.yaml" -P "$work/$name.pid" >>"$log" 2>&1 </dev/null &
        pids+=($!)
        # Listening, as the kernel's table shows: a connection would open the terminal.
        address=$(printf '0100007F:%04X' "$port")
        for _ in $(seq 100); do
            if awk -v a="$address" '$2 == a && $4 == "0A" { f = 1 } END { exit !f }' /proc/net/tcp
            then
                echo "$scheme://127.0.0.1:$port" >"$work/$name"
                return
            fi
            sleep 0.05
        done
    done
    fail "ser2net ($mode) did not start"
}

# get KEY LINE: the value of KEY=value in a line of the harness.
get() {
    local pair
    for pair in $2; do
        if [ "${pair%%=*}" = "$1" ]; then
            echo "${pair#*=}"
            return
        fi
    done
}

# run NAME ARGS...: runs the harness, keeps its line in $line and appends it to $work/NAME.
run() {
    local name=$1
    shift
    line=$("$@" 2>>"$log" | tail -n 1) || true
    if [ -z "$line" ] || [ "$(get failed "$line")" = 1 ]; then
        fail "$name: ${line:-no result} (${*})"
    fi
    echo "$line" >>"$work/$name"
}

# median NAME KEY: the median of KEY over the lines of $work/NAME.
median() { values "$1" "$2" | middle; }

# values NAME KEY: KEY of each line of $work/NAME, one a line, in the order of the runs.
values() {
    local l
    while read -r l; do get "$2" "$l"; done <"$work/$1"
}

# spread: half the range of the numbers on standard input, the noise their median is read
# against (0 for fewer than two).
spread() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR > 1 ? (v[NR] - v[1]) / 2 : 0) }'
}

# middle: the median of the numbers on standard input.
middle() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

calc() { awk "BEGIN { printf \"$1\", $2 }"; }
holds() { awk "BEGIN { exit !($1) }"; }

# unsettled MEDIAN GOAL NOISE: whether the median lies within its noise of the goal, where
# one more run may still turn the verdict.
unsettled() { holds "($1 - $2) <= $3 && ($2 - $1) <= $3"; }

# start_ratios: the start-up time over the floor's, round by round: the two take
# turns, so each round's ratio leaves out what the machine did between the rounds.
start_ratios() {
    paste -d ' ' <(values shown startup_ms) <(values floor startup_ms) \
        | awk '$2 > 0 { print $1 / $2 }'
}

echo "Measuring ($runs runs per figure, $starts for start-up and memory)..." >&2
start_sim paced
start_sim instant --instant
paced=$(cat "$work/paced")
instant=$(cat "$work/instant")
# The yardstick for CPU time: a Qt window that does nothing, measured over the same seconds.
"$minimal" stay >/dev/null 2>>"$log" </dev/null &
yardstick=$!
pids+=("$yardstick")

schedule=$("$perf" schedule --turnaround-ms 3)

# 1 and 2: readout rates and CPU time, the three kinds of run taking turns.
run_paced() {
    run paced "$perf" rate --port "$paced" --seconds 15 --warmup 1 --reference-pid "$yardstick"
}
run_tools() {
    run tools "$perf" rate --port "$paced" --seconds 15 --warmup 1 --reference-pid "$yardstick" \
        --tools 1
}
for r in $(seq "$runs"); do
    echo "  run $r/$runs: continuous refresh paced, with the tools, unpaced, idle, port closed" >&2
    run_paced
    run_tools
    run instant "$perf" rate --port "$instant" --seconds 10 --warmup 1 \
        --reference-pid "$yardstick"
    run idle "$perf" idle --port "$paced" --seconds 15 --warmup 1 --reference-pid "$yardstick"
    run closed "$perf" closed --seconds 15 --warmup 1 --reference-pid "$yardstick"
done

# A CPU row whose median lies within its noise (half the range of its runs) of the goal of
# 3 % is run again, up to more_runs times, until its median settles on one side.
for kind in paced tools; do
    for r in $(seq "$more_runs"); do
        unsettled "$(values "$kind" cpu_pct | middle)" 3 "$(values "$kind" cpu_pct | spread)" \
            || break
        echo "  $kind again ($r/$more_runs): its CPU time lies within its noise of the goal" >&2
        "run_$kind"
    done
done

# 3: start-up time and peak memory, the program and the yardstick taking turns. The program
# spends its 2 s after the first frame in continuous refresh, the yardstick idle.
start_round() {
    run shown "$perf" launch -- "$perf" shown --port "$instant" --hold-ms 2000
    run minimal "$perf" launch -- "$minimal" shown --hold-ms 2000
    run floor "$perf" launch -- "$floor" shown --hold-ms 2000
}
for r in $(seq "$starts"); do
    echo "  start $r/$starts: program, minimal Qt program, the window's controls alone" >&2
    start_round
done
# The same for the start-up row, whose noise is the spread of the rounds' ratios.
for r in $(seq "$more_runs"); do
    unsettled "$(calc %.4f "$(median shown startup_ms) / $(median floor startup_ms)")" 1.15 \
        "$(start_ratios | spread)" || break
    echo "  start again ($r/$more_runs): the start-up time lies within its noise of the goal" >&2
    start_round
done

# 4: the port list with 16 virtual ports, and without them, and with the 16 held elsewhere.
for r in $(seq "$runs"); do
    echo "  port list $r/$runs" >&2
    run portlist "$perf" portlist --ports 16 --repeats 9
done

# 4b: finding the instrument among 16 virtual ports: 15 silent, the paced instrument's.
for r in $(seq "$runs"); do
    echo "  find the instrument $r/$runs" >&2
    run find "$perf" find --port "$paced" --ports 16 --repeats 5
done

# 5: memory after 1 000 and after 10 000 readouts, with the window's tick handlers called as
# soon as each can go on (see the harness), against an unpaced instrument that also answers
# without its 3 ms turnaround: at the timers' own pace, 10 readouts a second, a run would take
# 17 minutes. Started only now, so that its port is not in the lists measured above.
start_sim quick --instant --delay 0
quick=$(cat "$work/quick")
for r in $(seq "$runs"); do
    echo "  10 000 readouts $r/$runs" >&2
    run growth "$perf" growth --port "$quick" --first 1000 --second 10000 --max-seconds 240
done

# 6: the command-line tool's readouts back to back against the paced instrument: bounded by
# the line, not by the window's timers. The rate runs from the first row's time to the last's,
# so the tool's start is not counted.
cli_readouts=200
# cli_rate PORT FILE: one run of the tool's readouts back to back on PORT, its rate into FILE.
cli_rate() {
    rm -f "$work/cli.csv"
    "$cli" --port "$1" read-pulses --watch --count "$cli_readouts" --interval 0 \
        --csv "$work/cli.csv" >/dev/null 2>>"$log" || fail "travon77-cli read-pulses on $1 failed"
    first=$(sed -n 2p "$work/cli.csv" | cut -d, -f1)
    last=$(tail -n 1 "$work/cli.csv" | cut -d, -f1)
    rows=$(($(wc -l <"$work/cli.csv") - 1))
    [ "$rows" = "$cli_readouts" ] || fail "travon77-cli wrote $rows rows, not $cli_readouts"
    echo "rate=$(calc %.4f "($rows - 1) / ($(date -d "$last" +%s.%N) - $(date -d "$first" +%s.%N))")" \
        >>"$work/$2"
}
# The same through ser2net on 127.0.0.1 in front of the paced instrument's terminal, raw and
# with RFC 2217, taking turns with the terminal itself.
start_ser2net raw raw "$(readlink -f "$paced")"
start_ser2net rfc2217 rfc2217 "$(readlink -f "$paced")"
for r in $(seq "$runs"); do
    echo "  command-line readouts $r/$runs: the terminal, ser2net raw, ser2net RFC 2217" >&2
    cli_rate "$paced" clirate
    cli_rate "$(cat "$work/raw")" rawrate
    cli_rate "$(cat "$work/rfc2217")" rfcrate
done

# 7: the command-line tool's commissioning report against the paced instrument: start, the
# settings read and a readout, and the PDF drawn and written, timed from outside.
for r in $(seq "$runs"); do
    echo "  command-line report $r/$runs" >&2
    rm -f "$work/report.pdf"
    began_report=$(date +%s.%N)
    "$cli" --port "$paced" report -o "$work/report.pdf" --site "Bench" --technician "Bench" \
        >/dev/null 2>>"$log" || fail "travon77-cli report failed"
    ended_report=$(date +%s.%N)
    [ -s "$work/report.pdf" ] || fail "travon77-cli report wrote no PDF"
    echo "ms=$(calc %.1f "1000 * ($ended_report - $began_report)")" >>"$work/report"
done

# 8: false accepts: corrupted replies of every kind through the engine's receive path and reply
# check, on a virtual clock. One run with a fixed seed: the counts are exact, not timed.
fa_trials=${BENCH_FALSEACCEPT_TRIALS:-200000}
case "$fa_trials" in '' | *[!0-9]* | 0) echo "BENCH_FALSEACCEPT_TRIALS wants a positive number" >&2; exit 2 ;; esac
echo "  false accepts: $fa_trials corrupted replies of each kind" >&2
fa_status=0
"$falseaccept" --trials "$fa_trials" --seed 1 --lines >"$work/falseaccept" 2>>"$log" || fa_status=$?
[ "$fa_status" -le 1 ] && [ -s "$work/falseaccept" ] || fail "travon77-falseaccept failed"
# 9: the history. An entry as an operation records it (a counter write with its readout, one
# transaction each, on the medium before it returns); then a history of 100 000 entries (visits
# whose site is given at their report, which names it for them), listed as JSON with those
# names and checked by the command-line tool, timed from outside, and shown by the window's
# history view, timed from its making to its first page drawn.
history_entries=100000
"$history_bench" fill "$work/bulk/travon77/history.sqlite" --entries "$history_entries" \
    >/dev/null 2>>"$log" || fail "the history of $history_entries entries could not be made"
for r in $(seq "$runs"); do
    echo "  history $r/$runs" >&2
    run history_entry "$history_bench" entry "$work/entries-$r.sqlite" --entries 200
    began_list=$(date +%s.%N)
    XDG_DATA_HOME=$work/bulk "$cli" history --json >"$work/history.json" 2>>"$log" \
        || fail "travon77-cli history --json failed"
    ended_list=$(date +%s.%N)
    [ "$(wc -l <"$work/history.json")" = "$history_entries" ] \
        || fail "travon77-cli history --json did not list $history_entries entries"
    XDG_DATA_HOME=$work/bulk "$cli" history --verify >/dev/null 2>>"$log" \
        || fail "travon77-cli history --verify failed"
    ended_verify=$(date +%s.%N)
    echo "list_ms=$(calc %.1f "1000 * ($ended_list - $began_list)")" \
        "verify_ms=$(calc %.1f "1000 * ($ended_verify - $ended_list)")" >>"$work/history"
    # The table and the CSV, streamed: their time and the tool's peak memory, which is that of
    # a few entries whatever the history's length.
    for form in table csv; do
        option=()
        [ "$form" = csv ] && option=(--csv)
        began=$(date +%s.%N)
        peak_kib=$(XDG_DATA_HOME=$work/bulk python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$cli" history "${option[@]}" 2>>"$log") \
            || fail "travon77-cli history ${option[*]} failed"
        ended=$(date +%s.%N)
        echo "ms=$(calc %.1f "1000 * ($ended - $began)") peak_kib=$peak_kib" >>"$work/history_$form"
    done
    run history_view "$history_view" "$work/bulk/travon77/history.sqlite"
done

# --- The table ----------------------------------------------------------------------------
rows=()
row() { rows+=("$1|$2|$3|$4|$5"); }
verdict() { if holds "$1"; then echo met; else echo "MISSED: $2"; fi; }

scheduled_paced=$(get paced_slowest "$schedule")
scheduled_instant=$(get instant_slowest "$schedule")
line_limit=$(get line_limit "$schedule")
for kind in paced tools instant; do
    rate=$(median "$kind" rate)
    if [ "$kind" != instant ]; then
        scheduled=$scheduled_paced
        what="Readouts/s, continuous refresh, paced 19200 baud"
        [ "$kind" = tools ] && what="$what, readout log on and trend open"
        reference="timer schedule $(calc %.2f "$scheduled")/s; line time $(calc %.2f "$line_limit")/s"
    else
        scheduled=$scheduled_instant
        what="Readouts/s, continuous refresh, unpaced (--instant)"
        reference="timer schedule $(calc %.2f "$scheduled")/s; line time: none"
    fi
    row "$what" "$(calc %.3f "$rate")/s" "$reference" \
        "within 5 % of $(calc %.2f "$scheduled")/s" \
        "$(verdict "($rate - $scheduled) / $scheduled <= 0.05 && ($scheduled - $rate) / $scheduled <= 0.05" \
            "$(calc %.1f "100 * ($scheduled - $rate) / $scheduled") % below the schedule: replies or timer ticks came late (machine busy?)")"
done

rate=$(median clirate rate)
row "Readouts/s, travon77-cli read-pulses --watch --interval 0, paced" "$(calc %.3f "$rate")/s" \
    "line time $(calc %.2f "$line_limit")/s" ">= 95 % of $(calc %.2f "$line_limit")/s" \
    "$(verdict "$rate >= 0.95 * $line_limit" "$(calc %.1f "100 * $rate / $line_limit") % of the line time: the tool waited for something other than the line")"

direct=$rate
for kind in raw rfc; do
    rate=$(median "${kind}rate" rate)
    what="Readouts/s, travon77-cli through ser2net raw (tcp://), paced"
    [ "$kind" = rfc ] && what="Readouts/s, travon77-cli through ser2net RFC 2217 (rfc2217://), paced"
    row "$what" "$(calc %.3f "$rate")/s" "the terminal itself $(calc %.2f "$direct")/s" \
        ">= 90 % of $(calc %.2f "$direct")/s" \
        "$(verdict "$rate >= 0.9 * $direct" "$(calc %.1f "100 * $rate / $direct") % of the terminal's rate: ser2net's wait for more characters, or the network port's own")"
done

# The report's two readings on the line at 19200 baud 8N1 (1920 characters a second), every
# frame byte two characters: the settings read's request of 8 bytes and reply of 53, the
# readout's request of 8 and reply of 77.
report_ms=$(median report ms)
report_line_ms=$(calc %.1f "1000 * 2 * (8 + 53 + 8 + 77) / 1920")
row "travon77-cli report (two readings and the PDF), paced" "$(calc %.0f "$report_ms") ms" \
    "line time of the two readings: $report_line_ms ms" "< $report_line_ms ms + 1 s" \
    "$(verdict "$report_ms < $report_line_ms + 1000" "start-up, page layout and PDF writing take $(calc %.0f "$report_ms - $report_line_ms") ms beyond the line")"

entry_ms=$(median history_entry entry_ms)
row "History: an entry added to an operation (median of 200)" "$(calc %.2f "$entry_ms") ms" \
    "slowest: $(calc %.1f "$(median history_entry slowest_ms)") ms" "< 5 ms" \
    "$(verdict "$entry_ms < 5" "the medium's sync of each entry is slower than budgeted")"
list_ms=$(median history list_ms)
row "travon77-cli history --json, 100 000 entries" "$(calc %.0f "$list_ms") ms" "" "< 1 s" \
    "$(verdict "$list_ms < 1000" "reading and printing the entries takes too long")"
for form in table csv; do
    what="travon77-cli history, 100 000 entries"
    [ "$form" = csv ] && what="travon77-cli history --csv, 100 000 entries"
    form_ms=$(median "history_$form" ms)
    peak=$(median "history_$form" peak_kib)
    row "$what" "$(calc %.0f "$form_ms") ms, peak $(calc %.1f "$peak / 1024") MiB" \
        "--json: $(calc %.0f "$list_ms") ms" "< 64 MiB" \
        "$(verdict "$peak < 64 * 1024" "the listing holds entries in memory instead of streaming them")"
done
verify_ms=$(median history verify_ms)
row "travon77-cli history --verify, 100 000 entries" "$(calc %.0f "$verify_ms") ms" "" "< 1 s" \
    "$(verdict "$verify_ms < 1000" "hashing the chain takes too long")"
view_ms=$(median history_view open_ms)
row "Window's history view opening, 100 000 entries" "$(calc %.0f "$view_ms") ms" \
    "rows read by then: $(calc %.0f "$(median history_view rows)")" "< 1 s" \
    "$(verdict "$view_ms < 1000" "reading and laying out the rows takes too long")"

for kind in idle closed paced tools instant; do
    pct=$(median "$kind" cpu_pct)
    per_min=$(median "$kind" cpu_per_min_ms)
    yard=$(median "$kind" reference_cpu_per_min_ms)
    case $kind in
    idle) what="CPU, port open, idle"; goal=1 ;;
    closed) what="CPU, port closed, watching for adapters"; goal=1 ;;
    paced) what="CPU, continuous refresh, paced"; goal=3 ;;
    tools) what="CPU, continuous refresh, paced, readout log on and trend open"; goal=3 ;;
    instant) what="CPU, continuous refresh, unpaced" goal=3 ;;
    esac
    noise=$(values "$kind" cpu_pct | spread)
    row "$what" "$(calc %.2f "$per_min / 1000") s/min = $(calc %.2f "$pct") ± $(calc %.2f "$noise") % of a core ($(values "$kind" cpu_pct | wc -l) runs)" \
        "idle minimal Qt program: $(calc %.2f "$yard / 1000") s/min" "< $goal % of a core" \
        "$(verdict "$pct < $goal" "timer ticks and reply chunks cost more than budgeted")"
done

hwm=$(median shown hwm_kib)
hwm_yard=$(median minimal hwm_kib)
ratio=$(calc %.2f "$hwm / $hwm_yard")
row "Peak memory (VmHWM)" "$(calc %.1f "$hwm / 1024") MiB" \
    "minimal Qt program: $(calc %.1f "$hwm_yard / 1024") MiB; ratio ${ratio}x" "<= 1.5x" \
    "$(verdict "$ratio <= 1.5" "the window's controls and libraries outweigh the bare Qt heap")"

startup=$(median shown startup_ms)
startup_yard=$(median minimal startup_ms)
startup_floor=$(median floor startup_ms)
ratio=$(calc %.2f "$startup / $startup_yard")
ratio_floor=$(calc %.2f "$startup / $startup_floor")
list_base=$(median portlist baseline_ms)
build_ms=$(calc %.0f "$(median shown built_ms) - $(median shown app_ms)")
fonts_wait=$(calc %.0f "$(median shown fonts_ms) - $(median shown app_ms)")
build_yard=$(calc %.0f "$(median minimal built_ms) - $(median minimal app_ms)")
build_floor=$(calc %.0f "$(median floor built_ms) - $(median floor app_ms)")
paint_ms=$(calc %.0f "$startup - $(median shown built_ms)")
paint_yard=$(calc %.0f "$startup_yard - $(median minimal built_ms)")
paint_floor=$(calc %.0f "$startup_floor - $(median floor built_ms)")
row "Start to first frame painted" "$(calc %.1f "$startup") ms ($(values shown startup_ms | wc -l) runs)" \
    "floor (the window's frame, first page and right column by its layout code, Qt Widgets alone): $(calc %.1f "$startup_floor") ms; ratio ${ratio_floor}x (rounds' ratios $(start_ratios | middle | xargs printf %.2f) ± $(start_ratios | spread | xargs printf %.2f)); minimal Qt program: $(calc %.1f "$startup_yard") ms; ratio ${ratio}x" \
    "<= 1.15x the floor" \
    "$(verdict "$ratio_floor <= 1.15" "building the window takes $build_ms ms (floor: $build_floor ms, minimal: $build_yard ms), of which $fonts_wait ms waiting for the font configuration (the minimal program reads it while it paints) and about $(calc %.0f "$list_base") ms listing the ports; first paint $paint_ms ms (minimal: $paint_yard ms, floor: $paint_floor ms)")"

list=$(median portlist list_ms)
locks=$(median portlist locks_ms)
per_port=$(calc %.1f "($list - $list_base) / 16")
lock_fs=$(df --output=fstype "$(readlink -f /var/lock)" 2>/dev/null | tail -n 1 || echo unknown)
row "Port list refresh, 16 virtual ports" "$(calc %.1f "$list") ms" \
    "no virtual ports: $(calc %.1f "$list_base") ms (+$per_port ms a port); 16 lock files alone: $(calc %.1f "$locks") ms" \
    "< 100 ms" \
    "$(verdict "$list < 100" "no port is opened: access rights, lock files and the open files of processes are read for each (16 QSerialPort lock files took $(calc %.0f "$locks") ms here, in /var/lock on $lock_fs)")"

reasons=$(median portlist reasons_ms)
row "Port list refresh, 16 ports held by another program" "$(calc %.1f "$reasons") ms" \
    "each explained with its holder, found among the open files of every process" "< 100 ms" \
    "$(verdict "$reasons < 100" "looking for the holders in /proc costs more than budgeted")"

found=$(median find find_ms)
timeout=$(median find timeout_ms)
row "Find the instrument, 16 virtual ports (15 silent)" "$(calc %.1f "$found") ms" \
    "one readout time-out: $(calc %.0f "$timeout") ms; ratio $(calc %.2f "$found / $timeout")x" \
    "<= 2x the time-out" \
    "$(verdict "$found <= 2 * $timeout" "the ports are not asked side by side")"

growth=$(median growth growth_kib)
rss_first=$(median growth rss_first_kib)
seconds=$(median growth seconds)
speed=$(median growth rate)
extrapolated=$(awk -F'extrapolated=' '{ split($2, a, " "); s += a[1] } END { print s + 0 }' "$work/growth")
note=""
[ "$extrapolated" -gt 0 ] && note=" ($extrapolated runs extrapolated from fewer readouts)"
row "RSS after 10 000 minus after 1 000 readouts" "$(calc %+.0f "$growth") KiB$note" \
    "RSS after 1 000: $(calc %.1f "$rss_first / 1024") MiB; 10 000 readouts in $(calc %.0f "$seconds") s ($(calc %.0f "$speed")/s, ticks hurried)" \
    "< 1 MB" "$(verdict "$growth < 1024" "memory grows with the readouts")"

while read -r l; do
    label=$(get label "$l")
    falses=$(get false_accepts "$l")
    row "False accepts, corrupted replies: ${label//_/ }" \
        "$falses of $(get trials "$l") ($(get rate "$l"))" \
        "95 % interval $(get low "$l") .. $(get high "$l"); CRC-16 alone: $(get crc_alone "$l")" \
        "<= CRC-16 alone" \
        "$(verdict "$(get meets "$l") == 1" "the check takes corrupted replies more often than the CRC alone would")"
done <"$work/falseaccept"

# Column widths from the rows themselves.
header="Measure|Result (median)|Reference, same run|Goal|Verdict"
widths=$(printf '%s\n' "$header" "${rows[@]}" | awk -F'|' '{
    for (i = 1; i <= NF; i++) if (length($i) > w[i]) w[i] = length($i) }
    END { for (i = 1; i <= 5; i++) printf "%d ", w[i] }')
print_row() {
    printf '%s\n' "$1" | awk -F'|' -v widths="$widths" '{
        split(widths, w, " ")
        line = "|"
        for (i = 1; i <= 5; i++) line = line sprintf(" %-" w[i] "s |", $i)
        print line }'
}
echo
print_row "$header"
print_row "$(printf '%s\n' "$header" | awk -F'|' -v widths="$widths" '{
    split(widths, w, " "); s = ""
    for (i = 1; i <= 5; i++) { d = ""; for (j = 0; j < w[i]; j++) d = d "-"; s = s (i > 1 ? "|" : "") d }
    print s }')"
for r in "${rows[@]}"; do print_row "$r"; done
echo
echo "Medians of $runs runs ($starts for start-up and memory); a CPU or start-up row whose median"
echo "lay within its noise (± half the range of its runs) of the goal was run up to $more_runs"
echo "times more, until it settled on one side. Qt platform: offscreen, for the"
echo "program and the minimal Qt program alike. Readout rates over 15 s (paced) and 10 s"
echo "(unpaced) after 1 s of warm-up; the command-line tool's over $cli_readouts readouts back to"
echo "back. CPU time over 15 s (idle, paced) and 10 s (unpaced), scaled to a minute. Peak memory"
echo "after 2 s of continuous refresh (the minimal program idle). Memory growth against an"
echo "unpaced instrument answering at once, with the window's tick handlers called as soon as"
echo "each can go on, every readout still sent, received over the pseudo-terminal, checked and"
echo "shown. The line time counts the request's characters too, which a pseudo-terminal passes"
echo "at once: the tool can go past it. False accepts: $fa_trials corrupted replies of each kind"
echo "(seed 1; bench/falseaccept/ says how each is made), counted with a 95 % interval (the rule"
echo "of three where none); CRC-16 alone is the rate the CRC without the address and length tests"
echo "lets the same corruptions through, 0 where it catches all of them."
echo "Build $((built - began)) s, measuring $((SECONDS - built)) s."
