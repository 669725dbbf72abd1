#!/usr/bin/env bash
# Checks that every call to the operating system goes through the platform
# layer: no POSIX header, no bare POSIX call (::open(, ::kill(, ...) and no
# branch on the system (#ifdef Q_OS_UNIX, _WIN32, ...) in the C++ sources
# under src, app and tools outside src/platform.
#   scripts/check-platform-calls.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# The system's headers: POSIX's own and those of its calls on Linux.
headers='unistd\.h|fcntl\.h|sys/[a-z_/]+\.h|signal\.h|csignal|pwd\.h|grp\.h|poll\.h|dirent\.h|termios\.h|dlfcn\.h|spawn\.h|syslog\.h|sched\.h|pthread\.h|semaphore\.h|netdb\.h|arpa/[a-z_]+\.h|netinet/[a-z_]+\.h|libgen\.h|fnmatch\.h|glob\.h|utime\.h|linux/[a-z_]+\.h'
header_pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*<(${headers})>"
# A call of the global namespace by a POSIX name, not a member of a class
# (QFile::open) or of a namespace (std::signal).
calls='open|openat|creat|close|read|write|pread|pwrite|lseek|stat|lstat|fstat|fstatat|access|faccessat|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|readlink|mkdir|rmdir|chmod|fchmod|chown|fchown|truncate|ftruncate|fsync|fdatasync|sync|dup|dup2|dup3|pipe|pipe2|fcntl|ioctl|flock|lockf|mmap|munmap|kill|raise|signal|sigaction|sigprocmask|pthread_sigmask|sigemptyset|sigaddset|getpid|getppid|getuid|geteuid|getgid|getegid|setuid|setgid|getpwuid|getpwuid_r|getpwnam|getgrgid|gethostname|uname|fork|vfork|execv|execve|execvp|execl|execlp|waitpid|wait|poll|select|isatty|umask|chdir|getcwd|opendir|readdir|closedir|realpath|setrlimit|getrlimit|sysconf|clock_gettime|socket|socketpair|getsockopt|setsockopt|getpeereid|alarm|sleep|usleep|nanosleep|_exit'
call_pattern="(^|[^A-Za-z0-9_:>.])::(${calls})[[:space:]]*\\("
# A branch on the system being built for: the platform folder chooses.
system_pattern='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b.*\b(Q_OS_[A-Z0-9_]+|_WIN32|_WIN64|_MSC_VER|__linux__|__unix__|__APPLE__)\b'

# Each line that includes a system header or calls the system, outside
# comments that begin a line.
offending_lines() {
  grep -nE -e "$header_pattern" -e "$call_pattern" -e "$system_pattern" "$1" | grep -vE '^[0-9]+:[[:space:]]*(//|\*)' || true
}

mapfile -t files < <(find src app tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' \) \
  -not -path 'src/platform/*' 2>/dev/null | sort)
failures=0
for f in "${files[@]}"; do
  found=$(offending_lines "$f")
  if [ -n "$found" ]; then
    sed "s|^|$f:|" <<<"$found" >&2
    failures=$((failures + 1))
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check-platform-calls: $failures file(s) reach the system outside src/platform; call it through an interface there" >&2
  exit 1
fi
echo "check-platform-calls: ${#files[@]} files reach the system only through src/platform"
