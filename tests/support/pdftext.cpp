/*
 * Reads a PDF back by running pdftotext and taking its standard output, either as laid-out text or
 * as words with their page and position. A tool that does not start, takes over 30 seconds or ends
 * with an error code gives an empty text and so no words.
 */
#include "support/pdftext.h"

#include <QProcess>
#include <QRegularExpression>

namespace kv::test {

namespace {

QString runPdftotext(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), arguments);
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

QString pdfLayoutText(const QString &pdfPath)
{
    return runPdftotext({QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

std::vector<PdfWord> pdfWords(const QString &pdfPath)
{
    const QString html = runPdftotext({QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // Matches come in document order and a page tag stands before the words of its page, so
    // counting page tags gives each word its page number.
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch &m : tag.globalMatch(html)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return words;
}

} // namespace kv::test
