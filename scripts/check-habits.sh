#!/usr/bin/env bash
# The house habits, as three checks the suite runs (tests/CMakeLists.txt), and the mend of one:
#   check-habits.sh format         every C++ file of the tree is clean against .clang-format
#   check-habits.sh tidy BUILDDIR  every C++ source, the tests, tools and benchmarks among them,
#                                  passes .clang-tidy with the compile commands of BUILDDIR (any
#                                  configured build of the tree with its tests)
#   check-habits.sh shell          every shell script is clean under shellcheck (.shellcheckrc)
#   check-habits.sh reformat       formats every C++ file in place (the build's `format` target)
# "Of the tree" is what git does not ignore, tracked or not yet, so a new file is checked before
# anyone adds it; build folders are left out. The C++ checks use Debian's clang 14 tools
# (install-deps.sh --test), so the verdict does not move with whichever clang-format happens to
# be first on the PATH.
set -euo pipefail
cd "$(dirname "$0")/.."

# At most six at once: the machines that run the suite are shared.
jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6

# The files of the tree that match the patterns: git's list, tracked or not but never ignored,
# where there is one, else what the folders hold. A file under a folder that holds a
# CMakeCache.txt belongs to a build, whatever the folder is called.
tree_files() {
    # (A tree unpacked from a source tarball inside another checkout is not that checkout.)
    if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
        # -z: the names as they are, not quoted (git quotes a name with an accent in it).
        git ls-files -z --cached --others --exclude-standard -- "$@" | tr '\0' '\n'
    else
        local pattern
        for pattern in "$@"; do
            find . -path "./build*" -prune -o -path "./${pattern%%\**}*" -type f \
                -name "${pattern##*/}" -print | sed 's|^\./||'
        done
    fi | sort -u | outside_builds
}

outside_builds() {
    local f d
    while IFS= read -r f; do
        [ -f "$f" ] || continue   # tracked, but deleted in the working tree
        d=$f
        while [ "$d" != "${d%/*}" ]; do
            d=${d%/*}
            [ -f "$d/CMakeCache.txt" ] && continue 2
        done
        printf '%s\n' "$f"
    done
}

# The shell scripts of the tree: named .sh, or starting with a shebang of a Bourne shell.
shell_scripts() {
    local f
    tree_files '*' | while IFS= read -r f; do
        case $f in
            *.sh) printf '%s\n' "$f" ;;
            *) head -n1 "$f" 2>/dev/null | grep -qE '^#!.*[/ ](ba|da|k)?sh( |$)' &&
                printf '%s\n' "$f" ;;
        esac
    done
}

# Debian's clang 14 tool, or one of that version under the plain name.
tool() {
    local path
    for path in "$(command -v "$1-14")" "$(command -v "$1")"; do
        [ -n "$path" ] && "$path" --version | grep -q 'version 14\.' && { echo "$path"; return; }
    done
    echo "$1 14 is not installed (scripts/install-deps.sh --test)" >&2
    exit 1
}

case "${1:-}" in
    format)
        format=$(tool clang-format)
        mapfile -t files < <(tree_files '*.cpp' '*.h')
        [ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
        # --Werror turns each change it would make into an error naming the file and line.
        printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$jobs" "$format" --dry-run --Werror
        echo "format: ${#files[@]} files clean"
        ;;
    tidy)
        build=${2:?usage: $0 tidy BUILDDIR}
        [ -f "$build/compile_commands.json" ] ||
            { echo "$build/compile_commands.json is missing: configure that build first" >&2; exit 1; }
        tidy=$(tool clang-tidy)
        # Every source of the tree; the headers are checked through them (HeaderFilterRegex).
        mapfile -t files < <(tree_files '*.cpp')
        [ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
        # A source the build does not compile would be checked without its flags, and fail for
        # want of its includes: say so instead.
        missing=0
        for f in "${files[@]}"; do
            grep -qF "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" || {
                echo "$f: not compiled by $build (configure it again, or give the file a target)" >&2
                missing=1
            }
        done
        [ "$missing" = 0 ] || exit 1
        # Every finding is an error (.clang-tidy), so any one fails the run. One file a run,
        # tools and tests (the slowest) first, so that none is left running alone at the end.
        # Its count of the warnings it left out (those of Qt's headers) is noise here.
        printf '%s\0' "${files[@]}" | sort -z -t/ -k1,1r |
            xargs -0 -n 1 -P "$jobs" "$tidy" -p "$build" --quiet 2> >(grep -vE ' warnings( and [0-9]+ errors?)? generated\.$' >&2)
        echo "tidy: ${#files[@]} files clean"
        ;;
    shell)
        command -v shellcheck >/dev/null ||
            { echo "shellcheck is not installed (scripts/install-deps.sh --test)" >&2; exit 1; }
        mapfile -t files < <(shell_scripts)
        [ ${#files[@]} -gt 0 ] || { echo "no shell scripts found" >&2; exit 1; }
        # Warnings and errors; .shellcheckrc has it follow what each script sources.
        printf '%s\0' "${files[@]}" | xargs -0 -n 4 -P "$jobs" shellcheck --severity=warning --format=gcc
        echo "shell: ${#files[@]} scripts clean"
        ;;
    reformat)
        format=$(tool clang-format)
        mapfile -t files < <(tree_files '*.cpp' '*.h')
        [ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
        printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$jobs" "$format" -i
        echo "reformat: ${#files[@]} files formatted"
        ;;
    *)
        echo "usage: $0 format | tidy BUILDDIR | shell | reformat" >&2
        exit 2
        ;;
esac
