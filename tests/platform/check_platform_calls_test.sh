#!/usr/bin/env bash
# scripts/check-platform-calls.sh lets a call to the system, or a branch on
# the system, through only inside src/platform: each one planted in a
# small tree elsewhere must fail it and be named, and the sources as they
# stand must pass.
#   check_platform_calls_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
check=$source_dir/scripts/check-platform-calls.sh
failures=0
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A tree that reaches the system only through its platform folder; the
# names that only look like system calls stay allowed.
clean_tree() {
  rm -rf "$tree" && mkdir -p "$tree"/src/platform/posix "$tree"/src/files "$tree"/app "$tree"/tools
  cat >"$tree"/src/platform/posix/files.cpp <<'CPP'
#include <fcntl.h>
#ifdef Q_OS_LINUX
#endif
#include <unistd.h>
int openIt(const char *path) { return ::open(path, O_RDONLY); }
CPP
  cat >"$tree"/src/files/disk.cpp <<'CPP'
#include <QFile>
#include <cerrno>
// Opened through Qt, never with ::open( itself.
bool Device::open(OpenMode mode) { return QFile::open(mode) && file.open(mode) && std::signbit(1.0); }
CPP
  printf '#if defined(KV_GENERIC_ROW_CODE)\n#endif\n' >"$tree"/app/main.cpp
}

expect_pass() {
  local what=$1 out
  if ! out=$("$check" "$tree" 2>&1); then
    fail "$what: the check failed: $out"
  fi
}

# expect_fail WHAT TEXT: the check fails and its report holds TEXT.
expect_fail() {
  local what=$1 text=$2 out
  if out=$("$check" "$tree" 2>&1); then
    fail "$what: the check passed"
  elif ! grep -qF -- "$text" <<<"$out"; then
    fail "$what: the report does not say \"$text\": $out"
  fi
}

clean_tree
expect_pass "a tree that calls the system only in src/platform"

# Each planted line: the file, the line, what the report must name.
planted=(
  "src/files/writer.cpp|#include <unistd.h>|src/files/writer.cpp:1:#include <unistd.h>"
  "src/files/writer.h|#include <sys/stat.h>|src/files/writer.h:1:"
  "app/signals.cpp|  #include <csignal>|app/signals.cpp:1:"
  "src/store/users.cpp|#include <pwd.h>|src/store/users.cpp:1:"
  "tools/report/alive.cpp|    return ::kill(pid, 0) == 0;|tools/report/alive.cpp:1:"
  "src/lock/lock.cpp|if (::flock(fd, LOCK_EX) != 0)|src/lock/lock.cpp:1:"
  "app/pid.cpp|const auto pid = ::getpid ();|app/pid.cpp:1:"
  "src/files/stat.cpp|ok = ::fstat(fd, &info) == 0;|src/files/stat.cpp:1:"
  "app/peer.cpp|  ok = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;|app/peer.cpp:1:"
  "src/store/dirs.cpp|#ifdef Q_OS_WIN|src/store/dirs.cpp:1:"
  "app/main.cpp|#if defined(__linux__) && !defined(_WIN32)|app/main.cpp:1:"
)
for plant in "${planted[@]}"; do
  IFS='|' read -r file line report <<<"$plant"
  clean_tree
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/$file"
  expect_fail "$line in $file" "$report"
done

# The sources as they stand.
if ! out=$("$check" "$source_dir" 2>&1); then
  fail "the sources reach the system outside src/platform: $out"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "check-platform-calls: every planted call was caught"
