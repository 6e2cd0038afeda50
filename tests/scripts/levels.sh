#!/usr/bin/env bash
# The shipped level files are what tools/levels.py writes.  Args: <source dir> <build dir>.
set -euo pipefail
exec /usr/bin/python3 "$1/tools/levels.py" --check --out "$1/assets"
