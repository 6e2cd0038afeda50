#!/usr/bin/env bash
# The test command reruns the sanitizer run's failed tests only when the leak
# checker's tracer crashing at exit is all that failed
# (tests/support/only-the-leak-checker-crashed): canned ctest logs, each with
# the answer it must get.  Args: <source dir> <build dir>.
set -euo pipefail
rule="$1/tests/support/only-the-leak-checker-crashed"
source "$1/tests/support/script-test-cases.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
timeout=600 # the test command's --timeout

# What a test printed, by name; a test's output is some of these joined by +.
declare -A says
says[passed]='[----------] Global test environment tear-down
[==========] 1 test from 1 test suite ran. (2345 ms total)
[  PASSED  ] 1 test.'
says[failed]='[  FAILED  ] Physics.Landing (12 ms)
[----------] Global test environment tear-down
[==========] 1 test from 1 test suite ran. (12 ms total)
[  PASSED  ] 0 tests.
[  FAILED  ] 1 test, listed below:
[  FAILED  ] Physics.Landing'
says[tracer]='Tracer caught signal 11: addr=0x11a8 pc=0x7f5f2a4e80f0 sp=0x7f5f195ffd10
==48213==LeakSanitizer has encountered a fatal error.
==48213==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1
==48213==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)
'
# fatal lines of other kinds, which a program may print after gtest's pass
says[assert]='test_physics: /work/game/physics/Body.cpp:41: void Step(): Assertion `dt > 0'\'' failed.'
says[check]='==48213==AddressSanitizer CHECK failed: ../../../../src/libsanitizer/asan/asan_thread.cpp:369 "((ptr[0] == kCurrentStackFrameMagic)) != (0)" (0x0, 0x0)'
says[terminate]='terminate called after throwing an instance of '\''std::runtime_error'\''
  what():  the mixer is gone'
says[leak]='=================================================================
==48213==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 64 byte(s) in 1 object(s) allocated from:
    #0 0x7f3c2a4b1b28 in operator new(unsigned long)
    #1 0x55d1e0a3c1f2 in Level::Load() src/gamecore/Level.cpp:88

SUMMARY: AddressSanitizer: 64 byte(s) leaked in 1 allocation(s).'
says[asan]='==48213==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x55d1e0a3c1f2 bp 0x7ffd5a3c0f90 sp 0x7ffd5a3c0f88
READ of size 4 at 0x602000000010 thread T0
    #0 0x55d1e0a3c1f2 in Level::Unload() src/gamecore/Level.cpp:120
SUMMARY: AddressSanitizer: heap-use-after-free src/gamecore/Level.cpp:120 in Level::Unload()'
says[ubsan]='src/physics/Body.cpp:41:17: runtime error: signed integer overflow: 2147483647 + 1 cannot be represented in type '\''int'\'''
says[started]='[ RUN      ] Physics.Landing'
# what ctest writes between sections before a test it could not start
says[unable]='Unable to find executable: /work/build/sanitize/tests/test_physics'

# One test's section of LastTest.log, in ctest's format: section N M NAME
# VERDICT OUTPUT, VERDICT being Passed, Failed, Timeout (a failure that took
# the whole --timeout, which is all the log shows of it) or NotRun (a test
# ctest could not start: its section says "Test Passed.").
section() {
  local n="$1" m="$2" name="$3" verdict="$4" output="$5" took="0.42"
  local command="\"/work/build/sanitize/tests/test_physics\" \"--gtest_filter=$name\""
  local started="Dec 15 17:58 UTC"
  case "$verdict" in
    Timeout) verdict=Failed took="$timeout.00" ;;
    NotRun) verdict=Passed took="0.00" command='""' started="" ;;
  esac
  printf '%s/%s Testing: %s\n%s/%s Test: %s\n' "$n" "$m" "$name" "$n" "$m" "$name"
  printf 'Command: %s\nDirectory: /work/build/sanitize\n' "$command"
  printf '"%s" start time: %s\n' "$name" "$started"
  printf 'Output:\n----------------------------------------------------------\n'
  if [ -n "$output" ]; then printf '%s\n' "$output"; fi
  printf '<end of output>\nTest time = %6s sec\n' "$took"
  printf -- '----------------------------------------------------------\nTest %s.\n' "$verdict"
  printf '"%s" end time: Dec 15 17:58 UTC\n"%s" time elapsed: 00:00:00\n' "$name" "$name"
  printf -- '----------------------------------------------------------\n\n'
}

# A whole log from tests written VERDICT:what+what; a word Cut ends the log
# there, before ctest's "End testing" (a run killed, a disk full).
log() {
  local m=$# n=0 test verdict part parts output
  printf 'Start testing: Dec 15 17:58 UTC\n----------------------------------------------------------\n'
  for test in "$@"; do
    if [ "$test" = Cut ]; then return; fi
    n=$((n + 1))
    verdict="${test%%:*}" output=""
    IFS=+ read -ra parts <<<"${test#*:}"
    for part in "${parts[@]}"; do
      output+="${output:+$'\n'}${says[$part]}"
    done
    if [ "$verdict" = NotRun ]; then printf '%s\n' "${says[unable]}"; fi
    section "$n" "$m" "Physics.Case$n" "$verdict" "$output"
  done
  printf 'End testing: Dec 15 17:58 UTC\n\nunit = 123.45 sec*proc\n\n'
}

# answer | case | tests of the log (parts joined by +, tests by spaces)
cases=(
  "rerun    | the tracer's crash alone                           | Passed:passed Failed:passed+tracer"
  "rerun    | two failed tests, both only the tracer's crash     | Failed:passed+tracer Passed:passed Failed:passed+tracer"
  "no rerun | the crash beside a gtest failure in that test      | Failed:failed+tracer"
  "no rerun | the crash beside a leak report                     | Failed:passed+leak+tracer"
  "no rerun | the crash beside an AddressSanitizer report        | Failed:passed+asan+tracer"
  "no rerun | the crash beside an undefined-behaviour report     | Failed:passed+ubsan+tracer"
  "no rerun | the crash, and another test failed otherwise       | Failed:passed+tracer Failed:failed"
  "no rerun | the crash, in a test that ran out of time          | Timeout:passed+tracer"
  "no rerun | the crash, and another test could not start        | Failed:passed+tracer NotRun:"
  "no rerun | the crash, though the test never got to pass       | Failed:started+tracer"
  "no rerun | a failed assertion after the pass, then the crash | Failed:passed+assert+tracer"
  "no rerun | the crash, then a sanitizer's CHECK failing        | Failed:passed+tracer+check"
  "no rerun | a terminate after the pass, then the crash        | Failed:passed+terminate+tracer"
  "no rerun | the crash alone, in a log cut before its end       | Passed:passed Failed:passed+tracer Cut"
  "no rerun | no test failed                                     | Passed:passed Passed:passed"
)
faults=0
for row in "${cases[@]}"; do
  IFS='|' read -r want name tests <<<"$row"
  want="$(trim "$want")" name="$(trim "$name")"
  # shellcheck disable=SC2086 # the tests are words
  log $tests >"$work/LastTest.log"
  got="$(answer_of "rerun" "no rerun" "$work/said" "$rule" "$work/LastTest.log" "$timeout")"
  if [ "$got" != "$want" ]; then
    echo "FAIL: $name: the rule answered $got, not $want"
    faults=$((faults + 1))
  fi
done

# no log to read: no rerun, and one line saying so
refuses_a_missing_file "$rule" "$work/missing.log" "$timeout" || faults=$((faults + 1))
end_of_cases "$faults" "$((${#cases[@]} + 1))" "the rerun rule"
