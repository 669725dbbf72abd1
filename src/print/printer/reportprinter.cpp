#include "print/printer/reportprinter.h"

#include "print/reportlayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace kv {

namespace {

// Walks the report's steps on a painter, keeping the print position the way
// a line printer does: each line moves the position down one line height.
class PageWriter {
public:
    PageWriter(QPrinter &printer, QPainter &painter)
        : m_printer(printer), m_painter(painter), m_dotsPerInch(printer.resolution())
    {
        m_font.setStyleHint(QFont::TypeWriter);
        m_font.setFixedPitch(true);
    }

    // Starts a new page unless the next `lines` lines in the current font
    // fit below the print position. A page that still stands at its top
    // margin takes them however many they are. False when the printer failed.
    bool makeRoomFor(int lines)
    {
        m_painter.setFont(m_font);
        const QFontMetricsF metrics(m_painter.font(), &m_printer);
        if (m_y + lines * metrics.lineSpacing() <= m_printer.height() || m_y <= toDots(kReportMargin))
            return true;
        if (!m_printer.newPage())
            return false;
        m_y = toDots(kReportMargin);
        return true;
    }

    // False when the printer failed while taking the step.
    bool apply(const PrintOp &op)
    {
        switch (op.kind) {
        case PrintOp::Kind::FontName:
            m_font.setFamily(op.text);
            break;
        case PrintOp::Kind::FontSize:
            m_font.setPointSize(op.value);
            break;
        case PrintOp::Kind::FontBold:
            m_font.setBold(op.value != 0);
            break;
        case PrintOp::Kind::Top:
            m_y = toDots(op.value);
            break;
        case PrintOp::Kind::LeftEdge:
            m_x = toDots(op.value);
            break;
        case PrintOp::Kind::Line:
            return printLine(op.text);
        case PrintOp::Kind::BlankLine:
            return printLine(QString());
        case PrintOp::Kind::EndDocument:
            break;
        }
        return true;
    }

private:
    qreal toDots(int twips) const { return qreal(twips) * m_dotsPerInch / kTwipsPerInch; }

    bool printLine(const QString &text)
    {
        if (!makeRoomFor(1))
            return false;
        const QFontMetricsF metrics(m_painter.font(), &m_printer);
        if (!text.isEmpty())
            m_painter.drawText(QPointF(m_x, m_y + metrics.ascent()), text);
        m_y += metrics.lineSpacing();
        return true;
    }

    QPrinter &m_printer;
    QPainter &m_painter;
    qreal m_dotsPerInch;
    QFont m_font;
    qreal m_x = 0;
    qreal m_y = 0;
};

// The lines from the Line step at `first` up to the last line kept with it:
// a remark's first line and its continuations.
int linesKeptTogether(const PrintDocument &doc, std::size_t first)
{
    int lines = 1;
    for (std::size_t i = first + 1; i < doc.size(); ++i) {
        if (doc[i].kind == PrintOp::Kind::LeftEdge)
            continue;
        if (doc[i].kind != PrintOp::Kind::Line || !doc[i].keepWithLineAbove)
            break;
        ++lines;
    }
    return lines;
}

} // namespace

OpenedPrinter openPrinter(const PrintTarget &target)
{
    OpenedPrinter opened;
    if (!target.pdfPath.isEmpty()) {
        opened.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        opened.printer->setOutputFormat(QPrinter::PdfFormat);
        opened.printer->setOutputFileName(target.pdfPath);
        if (!target.creator.isEmpty())
            opened.printer->setCreator(target.creator);
        opened.where = target.pdfPath;
        opened.cannot = QStringLiteral("The PDF file %1 cannot be written").arg(target.pdfPath);
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw PrintError(QStringLiteral("No default printer is installed"));
        opened.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        opened.where = info.printerName();
        opened.cannot = QStringLiteral("The printer %1 cannot print").arg(info.printerName());
    }
    // The print queue lists the job by this name.
    if (!target.title.isEmpty())
        opened.printer->setDocName(target.title);
    return opened;
}

QString printReport(const PrintDocument &doc, const PrintTarget &target)
{
    OpenedPrinter opened = openPrinter(target);
    QPrinter *printer = opened.printer.get();
    const QString &cannot = opened.cannot;
    const auto failed = [&](const QString &what) { return PrintError(QStringLiteral("%1: %2").arg(cannot, what)); };

    QPainter painter;
    if (!painter.begin(printer))
        throw failed(QStringLiteral("it does not accept the document"));
    PageWriter writer(*printer, painter);
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const PrintOp &op = doc[i];
        const bool startsLines = op.kind == PrintOp::Kind::Line && !op.keepWithLineAbove;
        if ((startsLines && !writer.makeRoomFor(linesKeptTogether(doc, i))) || !writer.apply(op)) {
            painter.end();
            throw failed(QStringLiteral("it stopped while the document was printed"));
        }
        if (op.kind == PrintOp::Kind::EndDocument)
            break;
    }
    // Ending the painter releases the job to the printer.
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        throw failed(QStringLiteral("the document could not be completed"));
    return opened.where;
}

} // namespace kv
