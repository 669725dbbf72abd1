#pragma once

namespace kv::platform {

// SIGINT, SIGTERM and SIGHUP (Ctrl+C, a shutdown, a closed terminal) end
// the programs as their own end does: the handler only notes the signal,
// the program finishes the step it is in (a save is never cut short), lets
// go of the data directory's lock and then ends by that signal.

// How a system call that a noted signal interrupts goes on: a window's
// event loop picks the note up in its own time, so its calls restart; the
// report tool lets the signals through only while it writes its output,
// and a write that waits on a full pipe must give up for the tool to end.
enum class InterruptedCalls { Restart, Fail };

// Whether SIGPIPE (the reader of the output went away, as `| head -1`
// does) ends the program as the other three do, the lock let go; otherwise
// it keeps the system's default.
enum class BrokenPipe { Ends, Default };

// Installs the handlers, once, before the data directory is locked.
void installEndingSignals(InterruptedCalls calls, BrokenPipe brokenPipe = BrokenPipe::Default);
// The signal noted, or 0.
int endingSignal();
// Readable once a signal has been noted, for an event loop to watch.
int endingSignalNotifier();
// Reads what the notifier holds, so that a watching event loop is not
// woken again and again by the same note.
void drainEndingSignalNotifier();
// Holds the signals back (they stay pending) or lets them through.
void holdBackEndingSignals();
void letEndingSignalsThrough();
// Ends the process by the signal, as if it had not been handled.
[[noreturn]] void endBySignal(int signal);

// A write past the file-size limit (ulimit -f) then fails with EFBIG and
// is reported as any failed write is, instead of SIGXFSZ ending the
// program without a word.
void letWritesPastTheSizeLimitFail();

} // namespace kv::platform
