#!/usr/bin/env bash
# The game's images and sounds: all present, decodable, in the right shape,
# and what tools/gen_assets.py makes.  Args: <source dir> <build dir>.
set -euo pipefail
src="$1"
build="$2"
work="$build/test-output/assets"
mkdir -p "$work"
# Debian's interpreter, which has Pillow and NumPy (a pyenv python on PATH may not)
exec /usr/bin/python3 "$src/tools/check_assets.py" "$src" "$work"
