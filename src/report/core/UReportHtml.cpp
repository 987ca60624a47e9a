/*
 * Turns placed report items into one HTML document: each page becomes an A4-sized div whose
 * children are absolutely positioned in millimetres, so a browser draws them where the layout put
 * them. One stylesheet gives the look, filled with the shared paper size, line widths and colours,
 * and each item adds only its box, classes and text. The helpers below name the page and picture
 * files and keep user-typed names inside the chosen folder.
 */
#include "report/core/UReportHtml.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace zelt {

namespace {

// Two decimals and the unit: 190 gives "190.00mm".
QString Mm(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

// This places the element only because the stylesheet makes every child of a page absolutely
// positioned.
QString Box(const QRectF& r) {
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(Mm(r.left()), Mm(r.top()), Mm(r.width()), Mm(r.height()));
}

// A one-line text is a flex box, so this sets its justify-content; right wins over centre when
// both bits are set.
QString Justify(Qt::Alignment a) {
    if (a & Qt::AlignRight) return QStringLiteral("flex-end");
    if (a & Qt::AlignHCenter) return QStringLiteral("center");
    return QStringLiteral("flex-start");
}

// The same choice for a memo, which is a plain block.
QString TextAlign(Qt::Alignment a) {
    if (a & Qt::AlignRight) return QStringLiteral("right");
    if (a & Qt::AlignHCenter) return QStringLiteral("center");
    return QStringLiteral("left");
}

// Strips double quotes, backslashes and '<' before quoting, so a family name cannot end the CSS
// string or open a tag inside the style element.
QString CssString(const QString& s) {
    QString quoted = s;
    quoted.remove(QLatin1Char('"')).remove(QLatin1Char('\\')).remove(QLatin1Char('<'));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Element(const TReportItem& i, const TReportHtmlOptions& options) {
    const QString id =
        i.Name.isEmpty() ? QString() : QStringLiteral(" id=\"%1\"").arg(i.Name.toHtmlEscaped());
    switch (i.Kind) {
        // A rectangle with height, as a vertical rule has, gets the left border; a zero-height one
        // gets the top border.
        case TReportItemKind::Rule:
            return QStringLiteral("<div class=\"%1\" style=\"%2\"></div>")
                .arg(i.Rect.height() > 0 ? QStringLiteral("vrule") : QStringLiteral("hrule"),
                     Box(i.Rect));
        case TReportItemKind::Frame:
            return QStringLiteral("<div class=\"frame\" style=\"%1\"></div>").arg(Box(i.Rect));
        case TReportItemKind::Band:
            return QStringLiteral("<div class=\"band\" style=\"%1\"></div>").arg(Box(i.Rect));
        case TReportItemKind::Picture:
            // The src is the JPEG named after the page file, and the picture's description in Text
            // becomes its alt text.
            return QStringLiteral("<img%1 class=\"picture\" src=\"%2\" alt=\"%3\" style=\"%4\" />")
                .arg(id, ReportPictureFileName(options.PageFileName, i.Name).toHtmlEscaped(),
                     i.Text.toHtmlEscaped(), Box(i.Rect));
        case TReportItemKind::Text:
            break;
    }
    // Only texts reach here. A memo keeps its line breaks through white-space: pre-wrap, while a
    // label is wrapped in a span that stays on one line and ends in an ellipsis.
    QString cls = i.Memo ? QStringLiteral("memo") : QStringLiteral("text");
    if (i.Bold) cls += QStringLiteral(" bold");
    if (i.Muted) cls += QStringLiteral(" muted");
    QString style = Box(i.Rect) + QStringLiteral(";font-size:%1pt").arg(i.Points, 0, 'f', 1);
    // A colour is written only when it is exactly '#' and six hex digits; otherwise the page's ink
    // applies.
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (hex.match(i.Colour).hasMatch()) style += QStringLiteral(";color:") + i.Colour;
    if (i.Memo)
        style += QStringLiteral(";text-align:%1").arg(TextAlign(i.Align));
    else
        style += QStringLiteral(";justify-content:%1").arg(Justify(i.Align));
    QString text = i.Text.toHtmlEscaped();
    if (!i.Memo) text = QStringLiteral("<span>%1</span>").arg(text);
    return QStringLiteral("<div%1 class=\"%2\" style=\"%3\">%4</div>").arg(id, cls, style, text);
}

}  // namespace

QString ReportHtml(const std::vector<TReportItem>& items, const TReportHtmlOptions& options) {
    return ReportHtml(std::vector<std::vector<TReportItem>>{items}, options);
}

QString ReportHtml(const std::vector<std::vector<TReportItem>>& pages,
                   const TReportHtmlOptions& options) {
    // The chosen family comes first, quoted, then the fixed fallbacks.
    const QString fonts =
        (options.FontFamily.isEmpty() ? QString()
                                      : CssString(options.FontFamily) + QStringLiteral(", ")) +
        QStringLiteral("\"Noto Sans\", \"Noto Sans CJK JP\", sans-serif");
    QString css = QStringLiteral(
        "@page { size: A4 portrait; margin: 0; }\n"
        "html { background: #8a9199; }\n"
        "body { margin: 0; padding: 8mm 0; }\n"
        ".page { position: relative; width: %1; height: %2; margin: 0 auto 8mm; background: #fff;\n"
        "        box-shadow: 0 1mm 4mm rgba(0, 0, 0, 0.35); color: %3; font-family: %4;\n"
        "        overflow: hidden; }\n"
        ".page > * { position: absolute; box-sizing: border-box; margin: 0; }\n"
        ".hrule { border-top: %5 solid %6; }\n"
        ".vrule { border-left: %5 solid %6; }\n"
        ".frame { border: %7 solid %6; }\n"
        ".band { background: %8; }\n"
        ".picture { object-fit: contain; }\n"
        ".text { display: flex; align-items: center; overflow: hidden; line-height: 1.35; }\n"
        ".text span { white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }\n"
        ".memo { overflow: hidden; white-space: pre-wrap; line-height: 1.3; }\n"
        ".bold { font-weight: bold; }\n"
        ".muted { color: %9; }\n"
        "@media print { html { background: none; } body { padding: 0; }\n"
        "               .page { margin: 0; box-shadow: none; break-after: page; } }\n");
    // %5 and %6 occur several times in the stylesheet; the multi-argument arg fills every
    // occurrence in one pass.
    css = css.arg(Mm(kReportPaperWidth), Mm(kReportPaperHeight), QLatin1String(kReportInk), fonts,
                  Mm(kReportRuleWidth), QLatin1String(kReportLineColour), Mm(kReportFrameWidth),
                  QLatin1String(kReportBandColour), QLatin1String(kReportMutedColour));
    QString html;
    html +=
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\" />\n")
            .arg(LanguageTag(options.Language));
    html += QStringLiteral("<meta name=\"generator\" content=\"%1\" />\n")
                .arg(options.Generator.toHtmlEscaped());
    html += QStringLiteral("<title>%1</title>\n").arg(options.Title.toHtmlEscaped());
    html += QStringLiteral("<style>\n") + css + QStringLiteral("</style>\n</head>\n<body>\n");
    // Items go out in list order. Absolutely positioned siblings without a z-index paint later
    // over earlier, so the layout's bands and frames lie under their texts.
    for (const std::vector<TReportItem>& items : pages) {
        html += QStringLiteral("<div class=\"page\">\n");
        for (const TReportItem& i : items) html += Element(i, options) + QLatin1Char('\n');
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

QString ReportPictureFileName(const QString& pageFileName, const QString& picture) {
    return pageFileName + QLatin1Char('_') + picture + QStringLiteral(".jpg");
}

namespace {

bool Unsafe(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
}

}  // namespace

bool IsPlainFileName(const QString& name) {
    // Only these exact names are refused: "..." or a name with spaces at its ends passes.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    return std::none_of(name.begin(), name.end(), Unsafe);
}

// Replacing comes before trimming: " Q3/Q4 " gives "Q3-Q4". Blanks trim to empty and "." stays
// ".", and both give the fallback, which is returned unchecked.
QString PlainFileName(const QString& text, const QString& fallback) {
    QString name = text;
    std::replace_if(name.begin(), name.end(), Unsafe, QLatin1Char('-'));
    name = name.trimmed();
    return IsPlainFileName(name) ? name : fallback;
}

QString ReportPageFile(const QString& folder, const QString& subFolder, const QString& name) {
    return QDir(QDir(folder).filePath(subFolder)).filePath(name + QStringLiteral(".html"));
}

QString LanguageTag(const QString& language) {
    // The program's language names are Qt's English names of the languages.
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        // Compares Qt's English name exactly, case included; the first match gives its ISO 639
        // code, and no match gives "en".
        const auto lang = QLocale::Language(l);
        if (QLocale::languageToString(lang) == language) return QLocale::languageToCode(lang);
    }
    return QStringLiteral("en");
}

}  // namespace zelt
