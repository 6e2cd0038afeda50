# Sourced by the commands in scripts/ that give a verdict or a measurement
# (test, soak, fuzz, bench; play takes only the project's options from it);
# not run on its own.
#
# Such a command runs in an environment it builds itself, so that nothing in
# the calling shell (a gtest filter, a trace-recording switch, forced colour,
# another linker path) changes what it builds or what its tests decide; and
# each long step runs in a process group of its own, ended with the command,
# so that whether the command passes, fails or is stopped (Ctrl+C, kill, a
# closed terminal), nothing it started is left running. An X server started by
# xvfb-run needs that: it ignores Ctrl+C as a background job of a script and
# takes a closed terminal's hangup for a reset.

set +m # background steps stay in this shell's group until setsid moves them

# Starts the command: installs the packages it needs (with the caller's
# environment, which may be needed to reach them: a proxy), then runs the
# command again, once, in an environment of its own: the caller's PATH (where
# the tools are), HOME and TMPDIR, a fixed locale, no colour in what ctest and
# the compilers write, and nothing else; the command then sets what its steps
# need. From there on, its steps end when it ends.
# Args: <the packages, as scripts/deps names them, or "" for none> <the
# command's arguments>
begin_command() {
  local packages="$1"
  shift
  # the second run is told by a mark naming this process: exec keeps the
  # process, so a mark handed down by a caller names another one
  if [ "${GW_OWN_ENVIRONMENT_OF:-}" != "$$" ]; then
    if [ -n "$packages" ]; then "$(dirname "${BASH_SOURCE[0]}")/../deps" "$packages"; fi
    local -a own=(PATH="$PATH" LANG=C.UTF-8 CLICOLOR=0 GW_OWN_ENVIRONMENT_OF="$$")
    if [ -n "${HOME:-}" ]; then own+=(HOME="$HOME"); fi
    if [ -n "${TMPDIR:-}" ]; then own+=(TMPDIR="$TMPDIR"); fi
    exec env -i "${own[@]}" bash "$0" "$@"
  fi
  unset GW_OWN_ENVIRONMENT_OF # the steps need not see it
  end_steps_at_exit
}

# The process groups of the steps still running.
step_groups=()

# Starts a command in the background in a session of its own, which is its
# own process group as well; no signal from the terminal reaches it but
# through this command. The group (the step's pid) is left in $step_group.
start_step() {
  setsid "$@" &
  step_group=$!
  step_groups+=("$step_group")
  # a signal to the group misses the step until setsid has made the group
  while [ -z "$(live_groups "$step_group")" ] && ps -o stat= -p "$step_group" | grep -qv '^Z'; do
    sleep 0.01
  done
}

# Waits for the step started as <group> and returns its exit code; whatever
# it left running in its group is ended.
wait_step() {
  local group="$1" code=0
  wait "$group" || code=$?
  end_groups "$group"
  return "$code"
}

# Runs a command as a step and waits for it (redirections given to this call
# apply to the step). Returns the command's exit code.
run_step() {
  start_step "$@"
  wait_step "$step_group"
}

# Ends the process groups given: SIGTERM to each (the game and the soak end
# their state as they would on a closed window), SIGKILL to what is left of
# them after 20 s.
end_groups() {
  local group tries left
  if [ $# = 0 ]; then return 0; fi
  for group in "$@"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  for ((tries = 0; tries < 200; tries++)); do
    left="$(live_groups "$@")"
    if [ -z "$left" ]; then break; fi
    sleep 0.1
  done
  for group in $left; do kill -KILL -- "-$group" 2>/dev/null || true; done
  forget_groups "$@"
}

# Those of the groups given that still hold a process; a zombie does not
# count: an orphan's new parent may reap it late, or never.
live_groups() {
  ps -eo pgid=,stat= | awk -v groups=" $* " 'index(groups, " " $1 " ") && $2 !~ /^Z/ && !seen[$1]++ { print $1 }'
}

forget_groups() {
  local group kept=() gone
  for group in "${step_groups[@]}"; do
    for gone in "$@"; do
      if [ "$group" = "$gone" ]; then continue 2; fi
    done
    kept+=("$group")
  done
  step_groups=("${kept[@]}")
}

# At the command's end, however it ends, its steps end with it: bash runs its
# exit trap also when Ctrl+C, a hangup or kill ends it.
# Args: [more to do at the end, as a trap's text]
end_steps_at_exit() {
  trap "end_groups \"\${step_groups[@]}\"; ${1:-}" EXIT
}

# Every option of the project at its default; a command names them all when
# it configures a build folder, so what another command or a person left in
# the folder's cache does not carry over (scripts/play uses them too).
project_options=(-DCMAKE_BUILD_TYPE=Release -DGW_SANITIZE=OFF -DGW_WERROR=OFF -DGW_TESTS=ON -DGW_FUZZ=OFF)

# Configures a build folder as a step, with every option named.
# Args: <source> <build folder> [options that differ from the defaults]
configure_build() {
  local source="$1" build="$2"
  shift 2
  run_step cmake -S "$source" -B "$build" "${project_options[@]}" "$@"
}
