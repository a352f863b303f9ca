#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/add-spdx.sh on a small tree of its own: every kind of source file gets its licence line
# in the right place, data files are left alone, a second run changes nothing, and --check fails
# while a file lacks the line and passes once none does.
#
#   bash tests/packaging/add-spdx-test.sh
set -euo pipefail
script="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/add-spdx.sh"
tree=$(mktemp -d /tmp/quarantide-spdx-XXXXXX)
trap 'rm -rf "$tree"' EXIT

fail() {
    echo "add-spdx-test: $*" >&2
    exit 1
}

mkdir -p "$tree"/{src/sim,tests/fuzz/corpus,scripts,tools/assets,cmake,maps}
printf '#pragma once\n\nint f();\n' >"$tree/src/sim/Plain.hpp"
printf '// The rules.\n#include "sim/Plain.hpp"\n' >"$tree/src/sim/Commented.cpp"
printf '// SPDX-License-Identifier: MIT\n\nint g();\n' >"$tree/src/sim/Other.hpp"
printf '#!/usr/bin/env bash\n# Does a thing.\necho hi\n' >"$tree/scripts/run.sh"
chmod 755 "$tree/scripts/run.sh"
printf '#!/usr/bin/env python3\n"""Draws."""\n' >"$tree/tools/assets/draw.py"
printf 'cmake_minimum_required(VERSION 3.16)\n' >"$tree/CMakeLists.txt"
printf 'set(X 1)\n' >"$tree/cmake/Part.cmake"
printf '3\n1 1 1\n' >"$tree/maps/room.txt"
printf '3 1 1 1\n' >"$tree/tests/fuzz/corpus/seed.txt"

if bash "$script" --check "$tree" >/dev/null 2>&1; then
    fail "--check passed on files without their licence line"
fi
bash "$script" "$tree" >/dev/null

# Expected: the file's lines, with \n between them.
expect() {
    local file=$1 wanted=$2
    [ "$(cat "$tree/$file")" = "$(printf "$wanted")" ] || {
        echo "--- $file:" >&2
        cat "$tree/$file" >&2
        fail "$file is not as expected"
    }
}
expect src/sim/Plain.hpp '// SPDX-License-Identifier: GPL-3.0-or-later\n\n#pragma once\n\nint f();'
expect src/sim/Commented.cpp '// SPDX-License-Identifier: GPL-3.0-or-later\n\n// The rules.\n#include "sim/Plain.hpp"'
expect src/sim/Other.hpp '// SPDX-License-Identifier: MIT\n\nint g();'
expect scripts/run.sh '#!/usr/bin/env bash\n# SPDX-License-Identifier: GPL-3.0-or-later\n# Does a thing.\necho hi'
expect tools/assets/draw.py '#!/usr/bin/env python3\n# SPDX-License-Identifier: GPL-3.0-or-later\n"""Draws."""'
expect CMakeLists.txt '# SPDX-License-Identifier: GPL-3.0-or-later\ncmake_minimum_required(VERSION 3.16)'
expect cmake/Part.cmake '# SPDX-License-Identifier: GPL-3.0-or-later\nset(X 1)'
expect maps/room.txt '3\n1 1 1'
expect tests/fuzz/corpus/seed.txt '3 1 1 1'
[ -x "$tree/scripts/run.sh" ] || fail "the script lost its execute permission"

before=$(cd "$tree" && find . -type f -exec md5sum {} + | sort)
bash "$script" "$tree" >/dev/null
after=$(cd "$tree" && find . -type f -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "a second run changed files"
bash "$script" --check "$tree" >/dev/null || fail "--check fails once every file has its line"
echo "add-spdx-test: all checks passed"
