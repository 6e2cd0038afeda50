# Shared by the script tests that hold a checking script to a table of canned
# inputs (tests/scripts/): sourced, not run. Each case's answer is the
# script's exit code: 0 for one answer, 1 for the other, anything else an
# error of the script.

# The text without the blanks around it.
trim() {
  local s="$1"
  s="${s#"${s%%[![:space:]]*}"}"
  printf '%s' "${s%"${s##*[![:space:]]}"}"
}

# Runs the script and prints its answer, keeping what it said in a file.
# Args: <answer for 0> <answer for 1> <file for what it said> <script> [args]
answer_of() {
  local yes="$1" no="$2" said="$3" code=0
  shift 3
  "$@" >"$said" 2>&1 || code=$?
  case "$code" in
    0) printf '%s' "$yes" ;;
    1) printf '%s' "$no" ;;
    *) printf 'an error (exit %s: %s)' "$code" "$(head -n 1 "$said")" ;;
  esac
}

# Given no file to read, the script exits 1 with one line on stderr; says
# what is wrong and returns 1 otherwise.
# Args: <script> <a path that does not exist> [args]
refuses_a_missing_file() {
  local script="$1" missing="$2" code=0 said
  shift 2
  said="$("$script" "$missing" "$@" 2>&1 >/dev/null)" || code=$?
  if [ "$code" != 1 ] || [ -z "$said" ] || [ "$(printf '%s\n' "$said" | wc -l)" != 1 ]; then
    printf 'FAIL: a missing file: %s exited %s and said: %s\n' "$(basename "$script")" "$code" "$said"
    return 1
  fi
}

# Ends the test: exit 1 when a case was answered wrongly.
# Args: <cases answered wrongly> <cases> <who answered>
end_of_cases() {
  if [ "$1" -ne 0 ]; then
    echo "$1 of $2 cases answered wrongly"
    exit 1
  fi
  echo "$3 answered all $2 cases rightly"
}
