#pragma once

#include <QStringList>
#include <functional>

class QListWidget;

namespace kv {

// The windows' lists of text lines: the entry window's day list, the two
// code lists and the summary. Every item is one line of text in the list's
// font.

// Readies a list for its lines: they are laid out at one item size (see
// setLines), and they can be copied: Ctrl+C copies the selected line as it
// is shown, and the context menu offers "Copy" (the same) and "Copy all",
// which copies the lines `allLines` gives, one per line of text.
void makeLineList(QListWidget &list, std::function<QStringList()> allLines);

// Replaces every line of a list made by makeLineList at once. The lines all
// have the height of one line of text, and the list is as wide as its widest
// line, so that is the one size given to every item: a busy day's thousands
// of lines are not measured one by one. Lines that differ only in their
// digits (the times) take the same width; in a fixed-pitch font the longest
// line is the widest.
void setLines(QListWidget &list, const QStringList &lines);

QStringList linesOf(const QListWidget &list);

// The text "Copy all" puts on the clipboard: every line followed by a line break.
QString copiedText(const QStringList &lines);

} // namespace kv
