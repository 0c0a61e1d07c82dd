# Sourced after lib.sh, e2e_start_display and e2e_start_atspi, in a PID namespace of its own
# (Orca will not start beside another Orca of the same user, and nothing here may touch one
# that is running): a private speech server with no audio, the settings a learner makes, and
# start_orca, which starts Orca with its debug log, what it says, in $speech_log.
# shellcheck shell=bash
# shellcheck disable=SC2034  # the variables set here are read by the scripts that source it
command -v orca >/dev/null || e2e_fail "orca is not installed"
command -v speech-dispatcher >/dev/null || e2e_fail "speech-dispatcher is not installed"

export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$E2E_TMP/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A speech server that speaks nowhere: its dummy module answers every request at once. With
# no sound server, the default PulseAudio output fails its start; libao's failure is not fatal.
mkdir -p "$E2E_TMP/speechd"
cat >"$E2E_TMP/speechd/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
speech-dispatcher --run-single --timeout 0 --config-dir "$E2E_TMP/speechd" \
    --log-dir "$E2E_TMP" >"$E2E_TMP/speechd.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || {
    cat "$E2E_TMP/speechd.log" >&2
    e2e_fail "the speech server did not start"
}

# Starts Orca with the settings in directory $1 (none there: Orca's own defaults, as it comes),
# and waits until it is ready; its copier's pid is then in $orca_wrapper. Orca writes its debug
# log through a buffer it never flushes, except to a terminal, where it writes by the line: it
# gets a pseudo-terminal, copied to the log as the lines come.
speech_log=$E2E_TMP/orca.log
start_orca() {
    "$E2E_PYTHON" - "$speech_log" orca --user-prefs "$1" >"$E2E_TMP/orca.out" 2>&1 <<'PY' &
import os, pty, subprocess, sys, tty
master, slave = pty.openpty()
tty.setraw(slave)
subprocess.Popen(sys.argv[2:] + ["--debug-file", os.ttyname(slave)])
with open(sys.argv[1], "ab", buffering=0) as log:
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        log.write(chunk)
PY
    orca_wrapper=$!
    E2E_PIDS+=($!)
    # Ready once it says so one more time than before (the log goes on over a restart).
    # grep -c prints nothing for a log not written yet: that counts 0.
    local before now
    before=$(grep -c "$orca_ready" "$speech_log" 2>/dev/null || true)
    for _ in $(seq 1800); do
        now=$(grep -c "$orca_ready" "$speech_log" 2>/dev/null || true)
        [ "${now:-0}" -gt "${before:-0}" ] && return
        sleep 0.05
    done
    cat "$E2E_TMP/orca.out" >&2; tail -20 "$speech_log" >&2
    e2e_fail "Orca did not start"
}
# Orca says it is on before it listens to the desktop's events; it listens from the moment it
# logs that its registry loop starts.
orca_ready="ORCA: Starting registry"

# The settings the README tells a learner to make: no braille display, and typing echoed by the
# letter inserted rather than by the key pressed (a key of the 18-key map names punctuation, not
# the letter it types). The other folder has none: Orca's own defaults, as it comes.
orca_settings=$E2E_TMP/orca
orca_as_it_comes=$E2E_TMP/orca-as-it-comes
mkdir -p "$orca_settings" "$orca_as_it_comes"
cat >"$orca_settings/user-settings.conf" <<'CONF'
{"general": {"enableBraille": false, "enableKeyEcho": false, "enableEchoByCharacter": true,
             "enableTutorialMessages": false},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
CONF
