#pragma once
// The report as a standalone HTML page: the same placed items as the printed page, as real text
// in millimetres, with its two pictures as JPEG files beside the page. Also the rules for the
// names of the exported files.

#include "report/core/UReportLayout.h"

#include <QString>

#include <vector>

namespace zelt {

struct TReportHtmlOptions {
    QString Title;         // the document's title (the title the user entered, else the program's)
    QString Language;      // the program's language name ("Japanese"): the page's lang attribute
    QString FontFamily;    // the language's font; common fallbacks follow it
    QString Generator;     // "ZELT 1.0.0"
    QString PageFileName;  // the page's own file name ("result.html"): names its pictures
};

// The page's text (UTF-8 when encoded as such). It is well-formed XML as well as HTML.
QString ReportHtml(const std::vector<TReportItem>& items, const TReportHtmlOptions& options);
// The same for several pages, one after the other (a printout breaks between them).
QString ReportHtml(const std::vector<std::vector<TReportItem>>& pages,
                   const TReportHtmlOptions& options);

// The file of a picture of the page beside it: for the page "result.html" and the picture
// "QRImage1", "result.html_QRImage1.jpg", so pages sharing a folder keep their pictures apart.
QString ReportPictureFileName(const QString& pageFileName, const QString& picture);

// A name the user typed for a folder or file inside a chosen folder: it must stay there, so it
// may not be empty, "." or "..", nor hold a path separator or a control character.
bool IsPlainFileName(const QString& name);

// A text made into a plain file name (the report's title as the name a PDF is offered under):
// separators and control characters become "-"; the fallback when nothing usable remains.
QString PlainFileName(const QString& text, const QString& fallback);

// The page file of an export: the folder, the sub-folder and the name with ".html".
QString ReportPageFile(const QString& folder, const QString& subFolder, const QString& name);

// The HTML language tag of a program language name ("Japanese" gives "ja"); "en" when unknown.
QString LanguageTag(const QString& language);

}  // namespace zelt
