#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every source file of the game its licence line, where it lacks one:
#   // SPDX-License-Identifier: GPL-3.0-or-later    in C and C++ files, followed by an empty line
#   # SPDX-License-Identifier: GPL-3.0-or-later     in shell, Python and CMake files
# The line goes first, or second after a #! line. A file that already names its licence in its
# first lines is left as it is, so the script can run any number of times.
#
#   bash scripts/add-spdx.sh [ROOT]           adds the missing lines
#   bash scripts/add-spdx.sh --check [ROOT]   only names the files without one; exits 1 if any do
# ROOT is the source tree, the repository root by default.
#
# Source files: everything under src/, tests/, bench/, tools/, scripts/ and packaging/ with a
# source file's ending, every CMakeLists.txt and cmake/*.cmake, and debian/rules. Maps, corpora,
# images, sounds and the other data files are not source and are never touched.
set -euo pipefail

License="SPDX-License-Identifier: GPL-3.0-or-later"
check=false
if [ "${1:-}" = --check ]; then
    check=true
    shift
fi
if [ $# -gt 1 ] || [[ "${1:-}" == -* ]]; then
    echo "usage: add-spdx.sh [--check] [ROOT]" >&2
    exit 2
fi
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}"

# The source files, one a line, relative to the repository root.
source_files() {
    find src tests bench tools scripts packaging cmake -type f \
        \( -name '*.cpp' -o -name '*.hpp' -o -name '*.c' -o -name '*.h' -o -name '*.py' -o -name '*.sh' \
        -o -name '*.cmake' -o -name CMakeLists.txt \) 2>/dev/null || true
    ls CMakeLists.txt debian/rules 2>/dev/null || true
}

# The comment that starts a line of the file $1.
comment_of() {
    case "$1" in
    *.cpp | *.hpp | *.c | *.h) echo "//" ;;
    *) echo "#" ;;
    esac
}

missing=0
while IFS= read -r file; do
    # A licence line among the first three lines (after a #! line and an encoding line) counts.
    head -n 3 "$file" | grep -Eq "^(//|#) SPDX-License-Identifier: " && continue
    missing=$((missing + 1))
    if $check; then
        echo "no licence line: $file"
        continue
    fi
    comment=$(comment_of "$file")
    line="$comment $License"
    temporary=$(mktemp "$file.spdx-XXXXXX")
    {
        if head -n 1 "$file" | grep -q '^#!'; then
            head -n 1 "$file"
            echo "$line"
            tail -n +2 "$file"
        else
            echo "$line"
            # In C++ the licence line stands apart from the file's own first comment.
            if [ "$comment" = "//" ] && [ -n "$(head -n 1 "$file")" ]; then
                echo
            fi
            cat "$file"
        fi
    } >"$temporary"
    # The file keeps its permissions (scripts stay executable).
    chmod --reference="$file" "$temporary"
    mv "$temporary" "$file"
    echo "added: $file"
done < <(source_files | sed 's|^\./||' | sort -u)

if $check && [ "$missing" -gt 0 ]; then
    echo "$missing source files lack the line \"$License\": run bash scripts/add-spdx.sh" >&2
    exit 1
fi
exit 0
