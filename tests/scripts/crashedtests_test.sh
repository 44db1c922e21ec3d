#!/bin/sh
# Runs a small CTest project the way scripts/run-tests runs the drawing tests (a failed test runs
# once more) and checks what scripts/crashed-tests makes of its output: every test binary that died
# by a signal, drawing (through tests/support/run-under-xvfb) or not, is named with the test case it
# died in, even though its rerun passed and CTest calls the whole run a success; a test that failed
# once without a signal is left to the rerun.
# Usage: crashedtests_test.sh <cmake> <ctest>
set -eu
cmake=$1
ctest=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A test binary whose first run ends as its name says and whose second run passes:
# fake-binary <name> <how the first run ends: segfault, abort, fail or pass> <where: in-case or after-cases>
cat > "$work/fake-binary" <<'EOF'
#!/bin/sh
first_run=true
if [ -e "$0.$1.ran" ]; then first_run=false; fi
touch "$0.$1.ran"
end_first_run() {
  if $first_run; then
    case $2 in
      segfault) kill -SEGV $$ ;;
      abort) kill -ABRT $$ ;;
      fail) echo "[  FAILED  ] Suite.Runs (1 ms)"; exit 1 ;;
    esac
  fi
}
echo "[ RUN      ] Suite.Passes"
echo "[       OK ] Suite.Passes (1 ms)"
echo "[ RUN      ] Rows/Suite.TakesARow/2"
echo "[  FAILED  ] Rows/Suite.TakesARow/2, where GetParam() = 2 (1 ms)"
echo "[ RUN      ] Suite.Runs"
if [ "$3" = in-case ]; then end_first_run "$@"; fi
echo "[       OK ] Suite.Runs (1 ms)"
if [ "$3" = after-cases ]; then end_first_run "$@"; fi
exit 0
EOF
chmod +x "$work/fake-binary"

cat > "$work/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(crashedtests NONE)
enable_testing()
add_test(NAME drawing_segfault COMMAND "$source_dir/tests/support/run-under-xvfb" "$work/fake-binary" drawing_segfault segfault in-case)
add_test(NAME drawing_abort_after_cases COMMAND "$source_dir/tests/support/run-under-xvfb" "$work/fake-binary" drawing_abort_after_cases abort after-cases)
add_test(NAME drawing_fails_once COMMAND "$source_dir/tests/support/run-under-xvfb" "$work/fake-binary" drawing_fails_once fail in-case)
add_test(NAME direct_segfault COMMAND "$work/fake-binary" direct_segfault segfault in-case)
add_test(NAME passes COMMAND "$work/fake-binary" passes pass in-case)
EOF
"$cmake" -S "$work" -B "$work/build" >/dev/null
if ! "$ctest" --test-dir "$work/build" -j 4 --output-on-failure --repeat until-pass:2 >"$work/ctest.log" 2>&1; then
  cat "$work/ctest.log"
  echo "FAILED: every test passes on its rerun, so CTest should call the run a success"
  exit 1
fi

found=$("$source_dir/scripts/crashed-tests" "$work/ctest.log" | sort)
expected=$(sort <<'EOF'
direct_segfault died by a signal (SegFault) in Suite.Runs
drawing_abort_after_cases died by a signal (Subprocess aborted) in no test case (before the first or after the last)
drawing_segfault died by a signal (SegFault) in Suite.Runs
EOF
)
if [ "$found" != "$expected" ]; then
  cat "$work/ctest.log"
  printf 'FAILED: crashed-tests printed\n%s\ninstead of\n%s\n' "$found" "$expected"
  exit 1
fi
echo "crashed-tests named each crash and only the crashes"
