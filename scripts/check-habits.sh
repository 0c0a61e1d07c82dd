#!/usr/bin/env bash
# The house habits, as two checks the suite runs (tests/CMakeLists.txt):
#   check-habits.sh format        every tracked C++ file is clean against .clang-format
#   check-habits.sh tidy BUILDDIR  the program's sources pass .clang-tidy, with the compile
#                                  commands of BUILDDIR (any configured build of the tree)
# Both use Debian's clang 14 tools (install-deps.sh --test), so the verdict does not move with
# whichever clang-format happens to be first on the PATH.
set -euo pipefail
cd "$(dirname "$0")/.."

# At most six at once: the machines that run the suite are shared.
jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6

# The C++ files of the tree: git's list where there is one, else what the folders hold.
cxx_files() {
    # (A tree unpacked from a source tarball inside another checkout is not that checkout.)
    if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
        git ls-files -- "$@"
    else
        local pattern
        for pattern in "$@"; do
            find . -path "./build*" -prune -o -path "./${pattern%%\**}*" -type f \
                -name "*.${pattern##*.}" -print | sed 's|^\./||'
        done
    fi
}

tool() {
    command -v "$1-14" || command -v "$1" || {
        echo "$1 is not installed (scripts/install-deps.sh --test)" >&2
        exit 1
    }
}

case "${1:-}" in
    format)
        format=$(tool clang-format)
        mapfile -t files < <(cxx_files '*.cpp' '*.h')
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
        # The program's own sources; its headers are checked through them (HeaderFilterRegex).
        mapfile -t files < <(cxx_files 'platform/*.cpp' 'frame/*.cpp' 'exercises/*.cpp' \
            'shell/*.cpp' 'app/*.cpp')
        [ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
        # Every finding is an error (.clang-tidy), so any one fails the run.
        # Its count of the warnings it left out (those of Qt's headers) is noise here.
        printf '%s\0' "${files[@]}" |
            xargs -0 -n 2 -P "$jobs" "$tidy" -p "$build" --quiet 2> >(grep -v ' warnings generated\.$' >&2)
        echo "tidy: ${#files[@]} files clean"
        ;;
    *)
        echo "usage: $0 format | tidy BUILDDIR" >&2
        exit 2
        ;;
esac
