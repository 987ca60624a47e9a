#pragma once
// The catalogue an installed copy's user works with.
//
// The settings dialog writes the catalogue (the drop-down values, the unit schemes). A copy
// installed for all users keeps its catalogue as installed, so each user gets a copy of it in
// their own data folder (~/.local/share/ZELT/Data/ZELTDB.mdb), made at the first start. When a
// newer catalogue is installed later, the user's copy is made again from it, and the tables the
// user edits come along from the old copy.

#include <QString>
#include <QStringList>

namespace zelt {

// The tables the settings dialog writes, carried from a user's copy into a newer catalogue.
inline const QStringList kUserCatalogueTables = {QStringLiteral("CommonValue"),
                                                 QStringLiteral("UnitSchemeMaster"),
                                                 QStringLiteral("UnitSchemeDetail")};

// The catalogue file to open: the program folder's while it is writable, else the user's copy
// (made or renewed as above). When no copy can be made the installed file is returned, which
// then opens for reading only.
QString CatalogueFile();

// Orders catalogue versions ("1.2.10" after "1.2.9"): negative, 0 or positive.
int CompareCatalogueVersions(const QString& a, const QString& b);

// The version of a catalogue file (VersionID of DBVersion), read without changing the file;
// empty when it cannot be read.
QString ReadCatalogueVersion(const QString& fileName);

// Makes `target` a copy of `installed` with the user's tables taken from `previous` (when it is
// given and readable), replacing `target` in one step. False, with the reason, when it fails;
// `target` is then as it was.
bool RenewUserCatalogue(const QString& installed, const QString& previous, const QString& target,
                        QString* error = nullptr);

}  // namespace zelt
