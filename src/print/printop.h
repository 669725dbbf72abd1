#pragma once

#include "units/twips.h"

#include <QString>
#include <vector>

namespace kv {

// One step of a printed report, in the order the printer receives it.
// Positions on the page are in twips from the top left corner of the
// printable area, as the station's printouts have always been laid out.
struct PrintOp {
    enum class Kind {
        FontName,  // text: the typeface
        FontSize,  // value: points
        FontBold,  // value: 1 bold, 0 not
        Top,       // value: vertical position of the next line
        LeftEdge,  // value: horizontal position of the next line
        Line,      // text: one printed line; the next starts one line lower
        BlankLine, // an empty printed line in the current size
        EndDocument,
    };

    Kind kind;
    QString text;
    int value = 0;
    // A Line that must stand on the same page as the line printed before it:
    // the continuation of a wrapped remark. Where a page ends is no part of
    // what a step prints, so equality leaves it out.
    bool keepWithLineAbove = false;

    static PrintOp fontName(const QString &name) { return {Kind::FontName, name, 0}; }
    static PrintOp fontSize(int points) { return {Kind::FontSize, {}, points}; }
    static PrintOp fontBold(bool bold) { return {Kind::FontBold, {}, bold ? 1 : 0}; }
    static PrintOp top(int twips) { return {Kind::Top, {}, twips}; }
    static PrintOp leftEdge(int twips) { return {Kind::LeftEdge, {}, twips}; }
    static PrintOp line(const QString &text) { return {Kind::Line, text, 0}; }
    static PrintOp continuationLine(const QString &text) { return {Kind::Line, text, 0, true}; }
    static PrintOp blankLine() { return {Kind::BlankLine, {}, 0}; }
    static PrintOp endDocument() { return {Kind::EndDocument, {}, 0}; }

    friend bool operator==(const PrintOp &a, const PrintOp &b)
    {
        return a.kind == b.kind && a.text == b.text && a.value == b.value;
    }
};

// A whole report, one print job from its first line to the end of the document.
using PrintDocument = std::vector<PrintOp>;

} // namespace kv
