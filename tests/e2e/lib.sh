# Shared helpers of the end-to-end tests: a private X display, a private sound server with a
# null sink to record from, a private settings directory, screenshots and their comparison.
# Source it; the test's first argument is the zindle executable.
set -euo pipefail

ZINDLE=${1:?usage: $0 path/to/zindle}
E2E_TMP=$(mktemp -d /tmp/zindle-e2e-XXXXXX)
export XDG_CONFIG_HOME=$E2E_TMP/config
export XDG_RUNTIME_DIR=$E2E_TMP/run
export HOME=$E2E_TMP/home  # the sound server keeps per-user state there
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
INI=$XDG_CONFIG_HOME/ZINDLE.INI
# The screen reader built with the tests (tests/e2e/screen_probe.cpp).
SCREEN_PROBE=${E2E_SCREEN_PROBE:-$(dirname "$ZINDLE")/tests/screen_probe}
[ -x "$SCREEN_PROBE" ] || { echo "FAIL: no $SCREEN_PROBE (build the tests first)" >&2; exit 1; }
E2E_PIDS=()

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $E2E_TMP"; else rm -rf "$E2E_TMP"; fi
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_display WIDTHxHEIGHT: a fresh Xvfb on a display number that the server picks itself, so
# tests running side by side never share one.
start_display() {
  local size=${1:-1024x768} i n="" attempt
  for attempt in 1 2 3; do  # two servers starting at once may pick the same number
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
      3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    for i in $(seq 200); do
      n=$(cat "$E2E_TMP/display" 2>/dev/null || true)
      [ -n "$n" ] && break
      kill -0 "${E2E_PIDS[-1]}" 2>/dev/null || break
      sleep 0.05
    done
    [ -n "$n" ] && break
    sleep 0.$RANDOM
  done
  [ -n "$n" ] || fail "Xvfb did not start: $(tail -3 "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$n"
  for i in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "Xvfb on :$n does not answer"
}

# start_sound: a PulseAudio server of our own whose one sink, "rec", writes what it plays to a
# pipe. The sink keeps to the system clock: unclocked, it plays as fast as the pipe is drained and
# the server and the recorder burn a core on silence.
start_sound() {
  export PULSE_SERVER=unix:$E2E_TMP/pulse.sock
  export PULSE_RUNTIME_PATH=$E2E_TMP/pulse
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load="module-native-protocol-unix socket=$E2E_TMP/pulse.sock auth-anonymous=1" \
    --load="module-pipe-sink sink_name=rec file=$E2E_TMP/rec.fifo format=u8 rate=11025 channels=1 \
      use_system_clock_for_timing=yes" \
    >"$E2E_TMP/pulse.log" 2>&1 &
  E2E_PIDS+=($!)
  local i
  for i in $(seq 100); do
    pactl info >/dev/null 2>&1 && { pactl set-default-sink rec >/dev/null; return 0; }
    sleep 0.05
  done
  fail "pulseaudio did not start: $(tail -3 "$E2E_TMP/pulse.log")"
}

# record_sound FILE: what the sink plays from now until stop_recording, as raw unsigned 8-bit mono
# samples at 11025 Hz, straight from the sink's pipe.
record_sound() {
  cat "$E2E_TMP/rec.fifo" >"$1" &
  E2E_RECORDER=$!
  E2E_PIDS+=($E2E_RECORDER)
}
stop_recording() { kill "$E2E_RECORDER" 2>/dev/null || true; wait "$E2E_RECORDER" 2>/dev/null || true; }

# peak_level FILE: the largest absolute sample, 0 to 1.
peak_level() {
  sox -t raw -r 11025 -e unsigned -b 8 -c 1 "$1" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}

# set_desktop: a desktop with detail everywhere, so a shifted or scaled copy shows.
set_desktop() { "$SCREEN_PROBE" desktop || fail "could not set the desktop"; }

screenshot() { import -silent -window root "$1"; }

# grab_screen FILE: the screen's pixels as they are now, for screen_diff.
grab_screen() { "$SCREEN_PROBE" grab "$1" || fail "could not read the screen"; }
# screen_diff FILE: how many pixels of the screen differ from a grab_screen FILE.
screen_diff() { "$SCREEN_PROBE" diff "$1" || fail "could not read the screen"; }

# differing_pixels A B: how many pixels differ.
differing_pixels() { { compare -metric AE "$1" "$2" null: 2>&1 || true; } | awk '{print int($1)}'; }

# start_zindle ARGS...: starts the program in the background; its pid is in ZINDLE_PID.
start_zindle() {
  "$ZINDLE" "$@" >"$E2E_TMP/zindle.out" 2>"$E2E_TMP/zindle.err" &
  ZINDLE_PID=$!
  E2E_PIDS+=($ZINDLE_PID)
}

# wait_window NAME [SECONDS]: waits until a visible window of that name exists; prints its id.
wait_window() {
  local name=$1 limit=${2:-10} i
  for i in $(seq $((limit * 20))); do
    local id
    id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# wait_exit PID SECONDS: waits for a process to end; its exit code is in EXIT_CODE.
wait_exit() {
  local pid=$1 limit=${2:-5} i
  for i in $(seq $((limit * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      set +e
      wait "$pid"
      EXIT_CODE=$?
      set -e
      return 0
    fi
    sleep 0.05
  done
  return 1
}

alive() { kill -0 "$1" 2>/dev/null; }

# password_value PASSWORD: the stored digest form for a password, with a small iteration count so
# the tests stay quick (a stored value carries its own count).
password_value() {
  python3 -c '
import hashlib, os, sys
salt = os.urandom(16)
key = hashlib.pbkdf2_hmac("sha256", sys.argv[1].encode(), salt, 1000)
print(salt.hex() + ":1000:" + key.hex())' "$1"
}

# show_ready: waits until the splash has come and gone and the saver window is the active one.
show_ready() {
  local id i seen=""
  id=$(wait_window FormMain 5) || fail "no saver window"
  for i in $(seq 500); do
    if [ -n "$(xdotool search --onlyvisible --name '^FormSplash$' 2>/dev/null)" ]; then
      seen=1
    elif [ -n "$seen" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; then
      sleep 0.2
      return 0
    fi
    sleep 0.02
  done
  fail "no splash came and went before the show (focus: $(xdotool getwindowfocus getwindowname 2>&1))"
}

# measure_process PID SECONDS: the share of one core the process uses over that many seconds, then
# its peak memory; prints "cpu: X% of one core over S s" and "peak memory: M MB".
measure_process() {
  local pid=$1 seconds=$2 c0 c1 w0 w1
  cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  c0=$(cpu_ticks); w0=$(date +%s%N)
  sleep "$seconds"
  c1=$(cpu_ticks); w1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v ns=$((w1 - w0)) \
    'BEGIN { printf "cpu: %.3f%% of one core over %.0f s\n", 100 * (c / hz) / (ns / 1e9), ns / 1e9 }'
  echo "peak memory: $(( $(awk '/VmHWM/ {print $2}' "/proc/$pid/status") / 1024 )) MB"
}
