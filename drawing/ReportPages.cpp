#include "drawing/ReportPages.h"

#include "drawing/DistributionDrawing.h"
#include "drawing/OutlineDrawing.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include "reference/BiomassUtilities.h"

#include <QBuffer>
#include <QHashSeed>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextLayout>

#include <algorithm>

namespace lignovar {
namespace {

// Sizes on paper, in points (1/72 inch).
constexpr double TitleMostPoints = 13;
constexpr double TitleLeastPoints = 8;
constexpr double HeadingPoints = 9;
constexpr double ReportMostPoints = 9;
constexpr double ReportLeastPoints = 4;
constexpr double FootnotePoints = 8;
constexpr double FooterPoints = 8;
constexpr double DrawingFontPoints = 7.5;
constexpr double NotePoints = 9;
constexpr double GapPoints = 10;
constexpr double TablePoints = 7.5;
// Between two columns of a table.
constexpr double CellGapPoints = 6;
constexpr double ChartMostPoints = 230;
constexpr double OutlineMostPoints = 380;
// What one screen pixel of the chart and outline drawings is on paper.
constexpr double PixelPoints = 0.75;
// Dots per inch of the PDF: fonts are measured at this resolution, fine
// enough that their rounding to whole dots does not show.
constexpr int PdfResolution = 1200;

const QColor RuleColour(150, 150, 150);
const QColor WarningColour(0xb7, 0x1c, 0x1c);

QFont paperFont(const QString& family, QFont::StyleHint hint, double points, bool bold = false)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Unhinted outlines: the same widths on every paper resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fi" stays two letters, so that the text of the PDF can
    // be searched and copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont sansFont(double points, bool bold = false)
{
    return paperFont(QStringLiteral("Sans Serif"), QFont::SansSerif, points, bold);
}

QFont titleFont(double points) { return sansFont(points, true); }

QFont fixedFont(double points)
{
    QFont font = paperFont(QStringLiteral("Monospace"), QFont::TypeWriter, points);
    font.setFixedPitch(true);
    return font;
}

// The lines of a text as a text area shows them; a final line break ends
// the last line rather than starting an empty one.
QStringList linesOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString programName() { return BiomassUtilities::Choose(QStringLiteral("LIGNOVAR"), QStringLiteral("SYLVANOR")); }

// The things on the pages one below the other, a new page where the next
// one does not fit. Run once without a painter to count the pages, then
// with one to draw them.
class PageFlow {
public:
    PageFlow(QPagedPaintDevice& device, QPainter* painter, int pageCount)
            : device_(device), painter_(painter), pageCount_(pageCount), dot_(device.logicalDpiY() / 72.0)
    {
        const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
        const QFontMetricsF footer(sansFont(FooterPoints), &device);
        footerHeight_ = 2 * footer.lineSpacing();
        content_ = QRectF(0, 0, paintRect.width(), paintRect.height() - footerHeight_);
        y_ = content_.top();
    }

    double dot() const { return dot_; }
    const QRectF& content() const { return content_; }
    QPainter* painter() const { return painter_; }
    const QPaintDevice* device() const { return &device_; }
    int page() const { return page_; }

    // Moves to a new page unless height fits below what is drawn, or the
    // page is still empty; says whether it did.
    bool needs(double height)
    {
        if (y_ + height <= content_.bottom() || y_ <= content_.top())
            return false;
        nextPage();
        return true;
    }
    void skip(double height) { y_ += height; }
    double y() const { return y_; }

    // Lines of text, each whole on one page.
    void lines(const QStringList& lines, const QFont& font, const QColor& colour = Qt::black)
    {
        const QFontMetricsF metrics(font, &device_);
        if (painter_) {
            painter_->setFont(font);
            painter_->setPen(colour);
        }
        for (const QString& line : lines) {
            needs(metrics.lineSpacing());
            if (painter_)
                painter_->drawText(QPointF(content_.left(), y_ + metrics.ascent()), line);
            y_ += metrics.lineSpacing();
        }
    }

    // text broken between words into lines as wide as the page at most,
    // each whole on one page.
    void paragraph(const QString& text, const QFont& font, const QColor& colour = Qt::black)
    {
        QStringList wrapped;
        for (const QString& line : linesOf(text)) {
            QTextLayout layout(line, font, &device_);
            layout.beginLayout();
            for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
                part.setLineWidth(content_.width());
                wrapped.append(line.mid(part.textStart(), part.textLength()).trimmed());
            }
            layout.endLayout();
        }
        lines(wrapped, font, colour);
    }

    void rule()
    {
        if (painter_) {
            painter_->setPen(QPen(RuleColour, 0.5 * dot_));
            painter_->drawLine(QPointF(content_.left(), y_), QPointF(content_.right(), y_));
        }
    }

    void nextPage()
    {
        footer();
        if (painter_)
            device_.newPage();
        ++page_;
        y_ = content_.top();
    }

    void footer()
    {
        if (!painter_)
            return;
        painter_->setFont(sansFont(FooterPoints));
        painter_->setPen(Qt::black);
        const QString text = BiomassUtilities::Choose(QStringLiteral("Page %1 of %2"), QStringLiteral("Page %1 sur %2"))
                                 .arg(page_)
                                 .arg(pageCount_);
        painter_->drawText(QRectF(content_.left(), content_.bottom(), content_.width(), footerHeight_),
                           Qt::AlignHCenter | Qt::AlignBottom, text);
    }

private:
    QPagedPaintDevice& device_;
    QPainter* painter_;
    int pageCount_;
    double dot_;
    double footerHeight_ = 0;
    QRectF content_;
    double y_ = 0;
    int page_ = 1;
};

// The largest size, up to most points, at which the widest line in font
// (a size in points to a font) fits the width; never below least.
double fittingPoints(const QStringList& lines, double width, const QPaintDevice* device, QFont (*font)(double),
                     double most, double least)
{
    const QFontMetricsF metrics(font(10), device);
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest * most / 10 <= width)
        return most;
    double points = std::clamp(10 * width / widest, least, most);
    // Sizes are not quite proportional once the font is rounded to dots.
    while (points > least) {
        const QFontMetricsF sized(font(points), device);
        double sizedWidest = 0;
        for (const QString& line : lines)
            sizedWidest = std::max(sizedWidest, sized.horizontalAdvance(line));
        if (sizedWidest <= width)
            break;
        points = std::max(least, points - 0.1);
    }
    return points;
}

// The date in the language of the report: in the long form of the regional
// settings where they speak that language (fr_CA, en_GB), otherwise in that
// language's usual one. Only numbers follow the regional settings whatever
// the language.
QString reportDate(const QDate& date)
{
    const QLocale regional = Platform::get().locale();
    const QLocale::Language language =
        BiomassUtilities::Lng == BiomassUtilities::Francais ? QLocale::French : QLocale::English;
    return (regional.language() == language ? regional : QLocale(language)).toString(date, QLocale::LongFormat);
}

// A chart across the page after a gap, on the next page where it does not
// fit below what is drawn; paint draws it on its canvas.
template <typename Paint>
void flowingChartFigure(PageFlow& flow, const Canvas& drawing, const Paint& paint)
{
    const double dot = flow.dot();
    const QRectF& content = flow.content();
    const double height = std::min(ChartMostPoints * dot, content.width() * 0.45);
    flow.needs(GapPoints * dot + height);
    flow.skip(GapPoints * dot);
    if (QPainter* painter = flow.painter()) {
        Canvas canvas = drawing;
        canvas.bounds = QRectF(content.left(), flow.y(), content.width(), height);
        paint(*painter, canvas);
    }
    flow.skip(height);
}

// One block of the stand table: its first column names the rows, its
// first row holds the column headings. Columns that do not fit beside the
// first go below, in as many parts as needed, each with the row names
// again; a part is kept on one page where it fits on one, and a part that
// goes on over a page break repeats its heading row.
void flowingTable(PageFlow& flow, const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return;
    const QFont font = sansFont(TablePoints);
    const QFont bold = sansFont(TablePoints, true);
    const QFontMetricsF metrics(bold, flow.device());
    const double lineHeight = metrics.lineSpacing();
    const double gap = CellGapPoints * flow.dot();
    qsizetype columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, row.size());
    std::vector<double> widths(columns, 0.0);
    for (const QStringList& row : rows)
        for (qsizetype column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], metrics.horizontalAdvance(row[column]));
    // Value columns all as wide as the widest, so that the classes read as a
    // grid.
    if (columns > 1)
        std::fill(widths.begin() + 1, widths.end(), *std::max_element(widths.begin() + 1, widths.end()));

    const QRectF& content = flow.content();
    const auto drawRow = [&](const QStringList& row, qsizetype from, qsizetype to, bool heading) {
        if (QPainter* painter = flow.painter()) {
            painter->setPen(Qt::black);
            painter->setFont(heading ? bold : font);
            double x = content.left();
            painter->drawText(QRectF(x, flow.y(), widths[0], lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              row.value(0));
            x += widths[0];
            for (qsizetype column = from; column < to; ++column) {
                x += gap;
                painter->drawText(QRectF(x, flow.y(), widths[column], lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                                  row.value(column));
                x += widths[column];
            }
            if (heading) {
                painter->setPen(QPen(RuleColour, 0.5 * flow.dot()));
                painter->drawLine(QPointF(content.left(), flow.y() + lineHeight), QPointF(x, flow.y() + lineHeight));
            }
        }
        flow.skip(lineHeight);
    };

    // A table of row names alone is one part.
    for (qsizetype from = 1;;) {
        qsizetype to = from;
        double width = widths[0];
        while (to < columns && (to == from || width + gap + widths[to] <= content.width()))
            width += gap + widths[to++];
        if (from > 1)
            flow.skip(lineHeight / 2);
        flow.needs(std::min(lineHeight * static_cast<double>(rows.size()), content.height()));
        drawRow(rows.front(), from, to, true);
        for (std::size_t row = 1; row < rows.size(); ++row) {
            if (flow.needs(lineHeight))
                drawRow(rows.front(), from, to, true);
            drawRow(rows[row], from, to, false);
        }
        if (to >= columns)
            break;
        from = to;
    }
}

// The stand table after the chart: its title and note, its blocks, what
// their abbreviations stand for, then the diameter distribution.
void flowingStandTable(PageFlow& flow, const StandTable& table, const Canvas& drawing)
{
    const double dot = flow.dot();
    const QFont heading = sansFont(HeadingPoints, true);
    const QFontMetricsF headingMetrics(heading, flow.device());
    flow.skip(GapPoints * dot);
    // The title stays with the first lines of the table.
    flow.needs(6 * headingMetrics.lineSpacing());
    flow.paragraph(StandTableTitle(table), heading);
    flow.paragraph(StandTableNote(table), sansFont(NotePoints));
    if (!table.refusal.isEmpty())
        flow.paragraph(table.refusal, sansFont(NotePoints), WarningColour);
    for (const StandTextBlock& block : StandTableBlocks(table)) {
        flow.skip(GapPoints / 2 * dot);
        if (!block.heading.isEmpty()) {
            flow.needs(4 * headingMetrics.lineSpacing());
            flow.paragraph(block.heading, heading);
        }
        flowingTable(flow, block.rows);
    }
    flow.skip(GapPoints / 2 * dot);
    flow.paragraph(StandTableLegend(), sansFont(FootnotePoints));
    if (table.classCount == 0)
        return;
    flowingChartFigure(flow, drawing, [&](QPainter& painter, const Canvas& canvas) {
        DistributionDrawing(table).paint(painter, canvas, paperInk());
    });
}

void flowingDocument(PageFlow& flow, const ReportDocument& document, const QDate& date)
{
    const double dot = flow.dot();
    const QRectF& content = flow.content();
    const QFont heading = sansFont(HeadingPoints);
    const QFontMetricsF headingMetrics(heading, flow.device());

    flow.lines({document.title}, titleFont(fittingPoints({document.title}, content.width(), flow.device(), titleFont,
                                                         TitleMostPoints, TitleLeastPoints)));
    QStringList head{BiomassUtilities::Choose(QStringLiteral("Date: "), QStringLiteral("Date : ")) + reportDate(date)};
    if (const QStringList location = linesOf(document.location); !location.isEmpty())
        head.append(headingMetrics.elidedText(
            BiomassUtilities::Choose(QStringLiteral("Location: "), QStringLiteral("Localisation : "))
                + location.constFirst(),
            Qt::ElideRight, content.width()));
    flow.lines(head, heading);
    flow.skip(GapPoints / 2 * dot);
    flow.rule();
    flow.skip(GapPoints * dot);

    const QStringList report = linesOf(document.report);
    flow.lines(report, fixedFont(fittingPoints(report, content.width(), flow.device(), fixedFont, ReportMostPoints,
                                               ReportLeastPoints)));
    if (!document.footnote.isEmpty()) {
        flow.skip(GapPoints / 2 * dot);
        flow.paragraph(document.footnote, sansFont(FootnotePoints));
    }

    const Canvas drawing{QRectF(), sansFont(DrawingFontPoints), flow.device(), PixelPoints * dot};
    if (document.chart)
        flowingChartFigure(flow, drawing, [&](QPainter& painter, const Canvas& canvas) {
            document.chart->paint(painter, canvas, paperInk());
        });
    if (document.standTable)
        flowingStandTable(flow, *document.standTable, drawing);
    if (document.outline) {
        const double height = std::min({OutlineMostPoints * dot, content.width() * 0.8, content.height()});
        flow.needs(GapPoints * dot + height);
        flow.skip(GapPoints * dot);
        if (QPainter* painter = flow.painter()) {
            Canvas canvas = drawing;
            canvas.bounds = QRectF(content.left(), flow.y(), content.width(), height);
            painter->setPen(QPen(RuleColour, 0.5 * dot));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(canvas.bounds);
            paintingOutline(*painter, *document.outline, canvas, paperInk());
        }
        flow.skip(height + GapPoints / 2 * dot);
        flow.paragraph(document.outlineWarnings.join(QLatin1Char('\n')), sansFont(NotePoints), WarningColour);
        if (!document.geodesicArea.isEmpty())
            flow.paragraph(document.geodesicArea, sansFont(NotePoints));
    }
    flow.footer();
}

} // namespace

QPageSize::PageSizeId regionalPaperSize(const QLocale& locale)
{
    // The countries whose common paper is Letter.
    static constexpr QLocale::Territory LetterTerritories[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,      QLocale::Chile,  QLocale::Colombia,
        QLocale::CostaRica,    QLocale::Guatemala,  QLocale::Nicaragua,   QLocale::Panama, QLocale::ElSalvador,
        QLocale::Venezuela,    QLocale::PuertoRico, QLocale::Philippines, QLocale::Belize,
    };
    const QLocale::Territory territory = locale.territory();
    return std::find(std::begin(LetterTerritories), std::end(LetterTerritories), territory)
                   != std::end(LetterTerritories)
               ? QPageSize::Letter
               : QPageSize::A4;
}

QPageLayout reportPageLayout(QPageSize::PageSizeId paper)
{
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
}

int PaintingReportPages(QPagedPaintDevice& device, const ReportDocument& document, const QDate& date)
{
    PageFlow counting(device, nullptr, 0);
    flowingDocument(counting, document, date);
    const int pageCount = counting.page();

    QPainter painter(&device);
    PageFlow drawing(device, &painter, pageCount);
    flowingDocument(drawing, document, date);
    return pageCount;
}

QByteArray WritingReportPdf(const ReportDocument& document, const QDate& date)
{
    // The PDF engine keeps the fonts of a document in a hash and writes them
    // in its order: a fixed seed while it works gives the same bytes for the
    // same document in every run (the window's and lignovar-cli's).
    QHashSeed::setDeterministicGlobalSeed();
    const auto randomSeedAgain = qScopeGuard([] { QHashSeed::resetRandomGlobalSeed(); });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(reportPageLayout(regionalPaperSize(Platform::get().locale())));
        writer.setTitle(document.title);
        writer.setCreator(programName());
        PaintingReportPages(writer, document, date);
    }
    return buffer.data();
}

void SavingReportPdf(const QString& path, const ReportDocument& document)
{
    writeFileSafely(path, WritingReportPdf(document, QDate::currentDate()));
}

} // namespace lignovar
