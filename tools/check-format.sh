#!/usr/bin/env bash
# The format check of CI (run by tools/test.sh):
#  1. every text file of the project keeps the whitespace rules of .editorconfig: LF line ends,
#     a final newline, no trailing spaces, no tabs in code;
#  2. every C++ line changed since the commit named in .clang-format-since is laid out as
#     .clang-format says (git clang-format). Older lines keep their hand alignment until they change.
# Exits non-zero and shows what to fix when either rule is broken.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0

mapfile -t text_files < <(git ls-files -- '*.cpp' '*.h' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' '*.sh' \
                                          '*.py' '.ci/*' '*.md' '*.txt' '.clang-format' '.editorconfig' \
                                          ':!:resources/fonts/*')
mapfile -t code_files < <(git ls-files -- '*.cpp' '*.h' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' '*.sh' '*.py' '.ci/*')

report() {
    echo "check-format: $1:"
    sed 's/^/    /'
    failed=1
}

if grep -nIl $'\r' -- "${text_files[@]}" > /tmp/zuvi-format.$$ 2>/dev/null; then
    report "CR line ends (use LF)" < /tmp/zuvi-format.$$
fi

if grep -nI '[[:blank:]]$' -- $(printf '%s\n' "${text_files[@]}" | grep -v '\.md$') > /tmp/zuvi-format.$$ 2>/dev/null; then
    report "trailing whitespace" < /tmp/zuvi-format.$$
fi

if grep -nIP '\t' -- "${code_files[@]}" > /tmp/zuvi-format.$$ 2>/dev/null; then
    report "tabs in code (indent with spaces)" < /tmp/zuvi-format.$$
fi

: > /tmp/zuvi-format.$$
for f in "${text_files[@]}"; do
    if [ -s "$f" ] && [ "$(tail -c 1 "$f" | od -An -c | tr -d ' ')" != '\n' ]; then
        echo "$f" >> /tmp/zuvi-format.$$
    fi
done
if [ -s /tmp/zuvi-format.$$ ]; then
    report "no newline at the end of the file" < /tmp/zuvi-format.$$
fi
rm -f /tmp/zuvi-format.$$

since="$(grep -v '^#' .clang-format-since | head -n 1 | tr -d '[:space:]')"
if ! git cat-file -e "$since^{commit}" 2>/dev/null; then
    echo "check-format: the commit named in .clang-format-since ($since) is not in this clone's history"
    failed=1
else
    # Generated art data and the VST2 interface tables are laid out by hand or by a tool.
    changes="$(git clang-format --diff --extensions cpp,h "$since" -- \
                   ':!:resources/PathArtData.cpp' ':!:plugin/vst2' 2>&1 || true)"
    case "$changes" in
        ""|"no modified files to format"|"clang-format did not modify any files") ;;
        *)
            echo "check-format: lines changed since $since that .clang-format lays out differently"
            echo "(run: git clang-format $since):"
            echo "$changes" | sed 's/^/    /'
            failed=1 ;;
    esac
fi

if [ "$failed" -eq 0 ]; then
    echo "check-format: clean"
fi
exit "$failed"
