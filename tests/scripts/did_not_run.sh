#!/usr/bin/env bash
# The test command fails when ctest reports a test as not run
# (tests/support/tests-that-did-not-run): canned ctest outputs, each with the
# answer it must get and the tests it must name.  Args: <source dir> <build dir>.
set -euo pipefail
check="$1/tests/support/tests-that-did-not-run"
source "$1/tests/support/script-test-cases.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One test's line in ctest's progress or in its lists, by what became of it.
declare -A progress listed
progress[Passed]='   Passed    0.42 sec'
progress[Failed]='***Failed    0.42 sec'
progress[Skipped]='***Skipped   0.42 sec'
progress[Disabled]='***Not Run (Disabled)   0.00 sec'
progress[NotRun]='***Not Run   0.00 sec'
listed[Skipped]='(Skipped)'
listed[Disabled]='(Disabled)'
listed[Failed]='(Failed)'
listed[NotRun]='(Not Run)'
# what a failed test printed (--output-on-failure): ctest's own words
fake_list=$'The following tests did not run:\n\t  7 - Fake.Case (Skipped)'

# ctest's output for tests written RESULT, numbered from 1; the test's name is
# Suite.CaseN, and a parameterised one's (a word ending in @) carries gtest's
# "# GetParam() = (...)". A word Cut ends the output before the summary; a
# first word Colour makes it ctest 3.25's output in a terminal, whose colour
# codes (ESC [ ... m) go into its -O log as well.
ctest_output() {
  local n=0 failed=0 test name hue='' on='' off='' red='' yellow='' blue='' failed_on=''
  local -a didnt=() failures=()
  if [ "${1:-}" = Colour ]; then
    on=$'\e[0;32m' off=$'\e[0;0m' red=$'\e[0;31m' yellow=$'\e[0;33m' blue=$'\e[0;34m'
    shift
  fi
  local m=$#
  printf 'Test project /work/build/sanitize\n'
  for test in "$@"; do
    if [ "$test" = Cut ]; then return; fi
    n=$((n + 1))
    name="Suite.Case$n"
    if [ "${test%@}" != "$test" ]; then
      test="${test%@}" name="Shipped/Suite.Case/$n  # GetParam() = (Level$n, RunRight)"
    fi
    printf '    Start %d: %s\n%d/%d Test #%d: %s ....   %s\n' "$n" "$name" "$n" "$m" "$n" "$name" "${progress[$test]}"
    case "$test" in
      Failed)
        printf '%s\n' "$fake_list" ;;
    esac
    case "$test" in
      Skipped | Disabled) didnt+=("$(printf '\t%3d - %s %s' "$n" "$name" "${listed[$test]}")") ;;
      Failed | NotRun)
        failed=$((failed + 1))
        if [ "$test" = Failed ]; then hue="$red"; else hue="$yellow"; fi
        failures+=("$(printf '\t%s%3d - %s %s%s' "$hue" "$n" "$name" "${listed[$test]}" "$off")")
        ;;
    esac
  done
  # in colour, a green run's summary is green, a red run's count of failures red
  if [ "$failed" -gt 0 ]; then on='' failed_on="$red"; fi
  printf '\n%s%d%% tests passed%s, %s%d tests failed%s out of %d\n\n' \
    "$on" $(((m - failed) * 100 / m)) "$off" "$failed_on" "$failed" "$off" "$m"
  printf 'Label Time Summary:\nunit    =   1.23 sec*proc (%d tests)\n\nTotal Test time (real) =   0.53 sec\n' "$m"
  if [ ${#didnt[@]} -gt 0 ]; then
    # in colour, the list is blue from its first line to the line after it
    printf '\nThe following tests did not run:\n%s' "$blue"
    printf '%s\n' "${didnt[@]}"
    printf '%s' "$off"
  fi
  if [ ${#failures[@]} -gt 0 ]; then
    printf '\nThe following tests FAILED:\n'
    printf '%s\n' "${failures[@]}"
  fi
}

# answer | case | the numbers of the tests it must name | the run's tests
cases=(
  "ran     | every test passed                          |       | Passed Passed Passed"
  "ran     | a test failed, printing ctest's own words  |       | Passed Failed"
  "not run | a test skipped                             | 2     | Passed Skipped Passed"
  "not run | a parameterised case skipped               | 1     | Skipped@ Passed@"
  "not run | a test disabled                            | 3     | Passed Passed Disabled"
  "not run | a test that could not start                | 1     | NotRun Passed"
  "not run | skipped, disabled and failed together      | 1 2 4 | Skipped Disabled Failed NotRun Passed"
  "not run | an output cut before its summary           |       | Passed Passed Cut"
  "ran     | a green run in a terminal's colours          |       | Colour Passed Passed"
  "not run | a skipped test in a terminal's colours       | 2     | Colour Passed Skipped Passed"
  "not run | skipped and failed in a terminal's colours   | 2 3   | Colour Failed Skipped NotRun"
)
faults=0
for row in "${cases[@]}"; do
  IFS='|' read -r want name named tests <<<"$row"
  want="$(trim "$want")" name="$(trim "$name")" named="$(trim "$named")"
  # shellcheck disable=SC2086 # the tests are words
  ctest_output $tests >"$work/ctest.out"
  got="$(answer_of "ran" "not run" "$work/said" "$check" "$work/ctest.out")"
  if [ "$got" != "$want" ]; then
    echo "FAIL: $name: the check answered $got, not $want"
    faults=$((faults + 1))
    continue
  fi
  # it names the tests that did not run, each on the line ctest gave it, and
  # no other
  got_named="$(grep -oP '^\t *\K[0-9]+(?= - )' "$work/said" | tr '\n' ' ' || true)"
  if [ "$(trim "$got_named")" != "$named" ]; then
    echo "FAIL: $name: the check named tests [$(trim "$got_named")], not [$named]:"
    cat "$work/said"
    faults=$((faults + 1))
  fi
done

# no output to read: not run, and one line saying so
refuses_a_missing_file "$check" "$work/missing.out" || faults=$((faults + 1))
end_of_cases "$faults" "$((${#cases[@]} + 1))" "the not-run check"
