/*
 * Remembers the unit button choices in Unit.ini, in the user-writable location, under one section
 * per mode. Loading applies a stored index and value only to fields that have a parameter, and
 * only when the index fits that parameter's options. Saving writes all three keys for every field
 * that has a value, then writes the file.
 */
#include "selection/UUnitMemory.h"

#include "app/UAppContext.h"
#include "app/UIniFile.h"
#include "app/UNumberFormat.h"
#include "app/UUserFiles.h"
#include "units/UFieldValue.h"
#include "units/UUnitManager.h"

namespace zelt {

QString UnitMemoryFile() {
    return UserWritableFile(QStringLiteral("Unit.ini"));
}

QString UnitMemorySection(bool selectMode) {
    return selectMode ? QStringLiteral("Select") : QStringLiteral("Cacl");
}

bool LoadUnitMemory(const QString& file, const QString& section,
                    const QVector<TRememberedField>& fields) {
    const TMemIniFile ini(file);
    // A missing file or section returns false before any field is touched.
    if (!ini.Loaded() || !ini.SectionExists(section)) return false;
    for (const TRememberedField& f : fields) {
        if (!f.Value || !f.Value->Para) continue;
        const int item = ini.ReadInteger(section, f.Name + QStringLiteral(".ItemIndex"), -1);
        // A missing key reads as -1 and is skipped. With three options, only indices 0 to 2 are
        // applied.
        if (item < 0 || item >= int(f.Value->Para->Options.size())) continue;
        QString stored =
            ini.ReadString(section, f.Name + QStringLiteral(".CurNum"), QStringLiteral("0"));
        // The comma is replaced so that "1,5" parses the same as "1.5".
        stored.replace(QLatin1Char(','), QLatin1Char('.'));
        const auto cur = ParseNumber(stored, QLatin1Char('.'));
        f.Value->ItemIndex = item;
        // Stored text that cannot be parsed gives 0.0, but the unit index is still applied.
        f.Value->CurNum = cur.value_or(0.0);
        f.Value->Text = f.Value->ShownText(LocaleDecimalSeparator());
    }
    return true;
}

bool SaveUnitMemory(const QString& file, const QString& section,
                    const QVector<TRememberedField>& fields) {
    // The existing file is loaded first, so other sections and keys are written back unchanged.
    TMemIniFile ini(file);
    for (const TRememberedField& f : fields) {
        // Unlike loading, saving does not check the parameter; only a null value is skipped.
        if (!f.Value) continue;
        ini.WriteInteger(section, f.Name + QStringLiteral(".ItemIndex"), f.Value->ItemIndex);
        ini.WriteString(section, f.Name + QStringLiteral(".Caption"), f.Caption);
        ini.WriteString(section, f.Name + QStringLiteral(".CurNum"),
                        FormatShortest(f.Value->CurNum, QLatin1Char('.')));
    }
    return ini.SaveAs(file);
}

}  // namespace zelt
