/*
 * Answers the selection rules' statements from the shared data or from the data module. It also
 * builds a series' display name, note lines and photo path from the series' catalogue row and the
 * language texts.
 */
#include "selection/USelectionContext.h"

#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "lang/UXMLLan.h"
#include "selection/USelectionSql.h"

namespace zelt {

bool TSelectionContext::Fetch(const QString& sql, TDataSet& out) const {
    // Data, when set, answers in place of the data module, and the result is whichever one
    // answered.
    return Data ? Data->Fetch(sql, out) : DM.FetchDataPacket(sql, out);
}

double TSelectionContext::TextNumber(const QString& button) const {
    // A text that does not parse as a number reads as 0.
    return ParseNumber(Conditions[button].Text).value_or(0.0);
}

QString SeriesDisplayName(const TXMLLan* lan, const QString& id, const QString& fallback) {
    const QString name =
        lan ? lan->GetNamedText(QStringLiteral("SERIES"), id, QStringLiteral("SERIES_Name"))
            : QString();
    return name.isEmpty() ? fallback : name;
}

bool SeriesNoteLines(TSelectionContext& x, const QString& series, bool variant,
                     QStringList& lines) {
    TDataSet ds;
    if (!x.Fetch(sql::SeriesNote(series), ds) || ds.IsEmpty()) return false;
    ds.First();
    QString id = ds.FieldByName(QStringLiteral("ID")).AsString();
    if (variant) id += QStringLiteral("_2");
    // The lines are cleared only after the series was found, so on a failed fetch or an unknown
    // series the caller's lines stay as they were.
    lines.clear();
    // The note is the language file's; without one (a run without windows) the catalogue's.
    if (x.Lan)
        x.Lan->GetNamedList(QStringLiteral("SERIES"), id, lines, QStringLiteral("SERIES_Note"));
    else
        lines << ds.FieldByName(QStringLiteral("SERIES_Note")).AsString();
    return true;
}

QString SeriesPicturePath(TSelectionContext& x, const QString& series, bool variant,
                          bool withBuffer) {
    TDataSet ds;
    if (!x.Fetch(sql::SeriesPicture(series), ds) || ds.IsEmpty()) return QString();
    ds.First();
    QString file = QStringLiteral("Img/") +
                   ds.FieldByName(QStringLiteral("SERIES_PIC")).AsString() +
                   (withBuffer ? QStringLiteral("_B.jpg") : QStringLiteral(".jpg"));
    // Example: SERIES_PIC "S_ZPM" with the buffer gives "Img/S_ZPM_B.jpg", and the variant turns
    // it into "Img/S_ZPM_B_2.jpg" by cutting at the first ".jpg".
    if (variant) {
        const int at = int(file.indexOf(QLatin1String(".jpg")));
        if (at >= 0) file = file.left(at) + QStringLiteral("_2.jpg");
    }
    return file;
}

}  // namespace zelt
