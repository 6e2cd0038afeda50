#!/usr/bin/env bash
# The commands in scripts/ run in an environment of their own, and whatever
# they started ends with them, however they end (scripts/lib/steps.sh). A
# command made here from the same library is run from a shell holding
# variables that would change a verdict, and ended in each way a person or CI
# ends one. Its steps ignore Ctrl+C and a hangup, as the X server xvfb-run
# starts does.  Args: <source dir> <build dir>.
set -euo pipefail
lib="$1/scripts/lib/steps.sh"
source "$1/tests/support/script-test-cases.sh"
work="$(mktemp -d)"
# a step this test failed to see ended is ended here, not left behind
trap 'for g in $(cat "$work"/*/groups 2>/dev/null); do kill -KILL -- "-$g" 2>/dev/null || true; done
      rm -rf "$work"' EXIT

# Args: <folder> <how it ends: pass | fail | wait>. It writes the environment
# a step sees, its steps' groups, and "ready" once it waits on its last step.
cat >"$work/command" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
source "@LIB@"
begin_command "" "$@"
folder="$1" ending="$2"
run_step env >"$folder/environment"
deaf=(sh -c 'trap "" INT HUP; exec sleep 1000')
start_step "${deaf[@]}"
echo "$step_group" >>"$folder/groups"
case "$ending" in
  pass) run_step true ;;
  fail) run_step false ;;
  wait)
    start_step "${deaf[@]}"
    echo "$step_group" >>"$folder/groups"
    echo ready >"$folder/ready"
    wait_step "$step_group"
    ;;
esac
EOF
sed -i "s|@LIB@|$lib|" "$work/command"
chmod +x "$work/command"

# The processes left of a step: the one it started as, and its group;
# zombies aside (an orphan's new parent may reap it late).
alive_in_step() {
  ps -eo pgid=,stat=,pid=,args= | awk -v g="$1" '($1 == g || $3 == g) && $2 !~ /^Z/'
}

# Runs the command in a process group of its own, as a terminal runs a
# foreground job (a job's Ctrl+C is not ignored then), from a shell full of
# variables that must not reach a step. Ends it as asked. Prints its exit
# code. Args: <folder> <ending> <signal to end it with, or none>
run_command() {
  local folder="$1" ending="$2" signal="$3" pid code=0 tries
  mkdir -p "$folder"
  set -m
  env TESTBRIDGE_TEST_ONLY='-Renderer*' CLICOLOR_FORCE=1 GW_RECORD_TRACE=1 \
    GTEST_FILTER='Nothing.*' GW_OWN_ENVIRONMENT_OF=1 \
    "$work/command" "$folder" "$ending" >"$folder/said" 2>&1 &
  pid=$!
  set +m
  if [ "$signal" != none ]; then
    for ((tries = 0; tries < 200; tries++)); do
      if [ -f "$folder/ready" ]; then break; fi
      sleep 0.05
    done
    case "$signal" in
      # a terminal's Ctrl+C, and its hangup when it closes, reach the whole job
      INT | HUP) kill "-$signal" -- "-$pid" ;;
      *) kill "-$signal" "$pid" ;;
    esac
  fi
  wait "$pid" || code=$?
  printf '%s' "$code"
}

# case | how the command ends | signal | its exit code
cases=(
  "every step passed           | pass | none | 0"
  "a step failed               | fail | none | 1"
  "Ctrl+C in its terminal      | wait | INT  | 130"
  "its terminal closed         | wait | HUP  | 129"
  "kill                        | wait | TERM | 143"
)
faults=0
n=0
for row in "${cases[@]}"; do
  IFS='|' read -r name ending signal want <<<"$row"
  name="$(trim "$name")" ending="$(trim "$ending")" signal="$(trim "$signal")" want="$(trim "$want")"
  n=$((n + 1))
  folder="$work/$n"
  got="$(run_command "$folder" "$ending" "$signal")"
  if [ "$got" != "$want" ]; then
    echo "FAIL: $name: the command exited $got, not $want:"
    cat "$folder/said"
    faults=$((faults + 1))
  fi
  # the command has ended: so has every step it started
  for group in $(cat "$folder/groups" 2>/dev/null); do
    left="$(alive_in_step "$group")"
    if [ -n "$left" ]; then
      echo "FAIL: $name: a step is still running after the command ended:"
      echo "$left"
      faults=$((faults + 1))
    fi
  done
  # a step sees the caller's PATH and HOME (and TMPDIR), what the command
  # sets, and what bash sets for every program it starts; none of the
  # caller's other variables
  seen="$(cut -d= -f1 "$folder/environment" 2>/dev/null | LC_ALL=C sort | tr '\n' ' ' || true)"
  want_seen="CLICOLOR HOME LANG PATH PWD SHLVL ${TMPDIR:+TMPDIR }_ "
  if [ "$seen" != "$want_seen" ]; then
    echo "FAIL: $name: a step saw the variables [$seen], not [$want_seen]"
    faults=$((faults + 1))
  fi
done
end_of_cases "$faults" "${#cases[@]}" "the commands' steps"
