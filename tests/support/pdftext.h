#pragma once

#include <QString>
#include <QStringList>

namespace kv::test {

// The text of a PDF as `pdftotext -layout` lays it out (pages separated by
// form feeds); empty when the tool fails.
QString pdfLayoutText(const QString &pdfPath);

// One word of a PDF with the top left corner of its box, in points.
struct PdfWord {
    int page = 0; // from 1
    double x = 0;
    double y = 0;
    QString text;
};

// Every word of a PDF in reading order, from `pdftotext -bbox`.
std::vector<PdfWord> pdfWords(const QString &pdfPath);

} // namespace kv::test
