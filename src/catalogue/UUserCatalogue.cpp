/*
 * Decides which catalogue file the program opens and keeps a per-user copy of the installed SQLite
 * catalogue current. CatalogueFile compares the versions that ReadCatalogueVersion reads, using
 * CompareCatalogueVersions, and calls RenewUserCatalogue when the user's copy is missing or older.
 * RenewUserCatalogue copies the installed file into a temporary file beside the target and, inside
 * one transaction, brings the user-edited tables over from the old copy through an attached
 * database. It then renames the temporary file over the target. Every database handle is held in a
 * TDb, so each early return closes it.
 */
#include "catalogue/UUserCatalogue.h"

#include "app/UAppContext.h"
#include "app/UUserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace zelt {

namespace {

constexpr const char* kCatalogue = "Data/ZELTDB.mdb";

struct TCloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using TDb = std::unique_ptr<sqlite3, TCloseDb>;

TDb Open(const QString& fileName, int flags) {
    sqlite3* db = nullptr;
    const QByteArray uri = QFile::encodeName(fileName);
    // sqlite3_open_v2 can hand back a handle even when it fails, so that handle is closed here and
    // the caller gets an empty TDb.
    if (sqlite3_open_v2(uri.constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return TDb(db);
}

// The columns of a table, in order; empty when it does not exist.
QStringList Columns(sqlite3* db, const QString& schema, const QString& table) {
    QStringList columns;
    sqlite3_stmt* statement = nullptr;
    // The table name is put in double quotes and the schema ("old" or "main" here) is not; column
    // 1 of table_info's rows is the column name.
    const QByteArray sql =
        QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(schema, table).toUtf8();
    // A statement that cannot be prepared gives the same empty list as a missing table, so callers
    // skip that table.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return columns;
    while (sqlite3_step(statement) == SQLITE_ROW)
        columns << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    sqlite3_finalize(statement);
    return columns;
}

// Runs one or more statements; on failure it copies SQLite's message into error when a place is
// given, and the message is freed on both paths.
bool Exec(sqlite3* db, const QString& sql, QString* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error) *error = QString::fromUtf8(message ? message : "unknown error");
    sqlite3_free(message);
    return false;
}

}  // namespace

// Compares dot-separated parts as whole numbers, and a missing part counts as 0, so "1.2" equals
// "1.2.0". For example, "1.2.10" against "1.2.9" reaches the third part, where 10 > 9, and returns
// 1.
int CompareCatalogueVersions(const QString& a, const QString& b) {
    const QStringList x = a.trimmed().split(QLatin1Char('.'));
    const QStringList y = b.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
        bool okX = false, okY = false;
        const qlonglong nx = i < x.size() ? x[i].toLongLong(&okX) : 0;
        const qlonglong ny = i < y.size() ? y[i].toLongLong(&okY) : 0;
        // A part is compared as text only when both versions have it and either side is not a
        // number. For example, "1.2a" against "1.2b" is decided by QString::compare.
        if (i < x.size() && i < y.size() && (!okX || !okY)) {
            const int c = x[i].compare(y[i]);
            if (c != 0) return c;
            continue;
        }
        if (nx != ny) return nx < ny ? -1 : 1;
    }
    return 0;
}

QString ReadCatalogueVersion(const QString& fileName) {
    // A missing file gives an empty version without opening anything.
    if (!QFileInfo(fileName).isFile()) return QString();
    const TDb db = Open(fileName, SQLITE_OPEN_READONLY);
    if (!db) return QString();
    sqlite3_stmt* statement = nullptr;
    QString version;
    // A missing DBVersion table or a table without rows leaves the version empty; only the first
    // row is read.
    if (sqlite3_prepare_v2(db.get(), "SELECT VersionID FROM DBVersion", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                .trimmed();
    sqlite3_finalize(statement);
    return version;
}

bool RenewUserCatalogue(const QString& installed, const QString& previous, const QString& target,
                        QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The target's folder must exist before the temporary file can be created beside it, so that
    // the final rename stays within one folder.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The new copy is made beside the target and renamed over it once complete.
    QTemporaryFile copy(target + QStringLiteral(".XXXXXX"));
    copy.setAutoRemove(true);
    if (!copy.open()) return fail(copy.errorString());
    {
        QFile from(installed);
        if (!from.open(QIODevice::ReadOnly))
            return fail(installed + QStringLiteral(": ") + from.errorString());
        // The installed file is copied in blocks of 1 MiB. An empty block together with an error
        // state means the read failed; a short write means the copy failed.
        while (!from.atEnd()) {
            const QByteArray block = from.read(1 << 20);
            if (block.isEmpty() && from.error() != QFile::NoError) return fail(from.errorString());
            if (copy.write(block) != block.size()) return fail(copy.errorString());
        }
        if (!copy.flush()) return fail(copy.errorString());
    }
    // The copy gets owner read and write permissions, whatever the installed file's permissions
    // are, so the user's copy can be written.
    copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    // Without a readable previous copy, the target becomes a plain copy of the installed
    // catalogue.
    if (!previous.isEmpty() && QFileInfo(previous).isFile()) {
        const TDb db = Open(copy.fileName(), SQLITE_OPEN_READWRITE);
        if (!db) return fail(copy.fileName() + QStringLiteral(": cannot open the new copy"));
        // Single quotes are doubled, so the path stays one SQL string literal in ATTACH.
        const QString quoted = QString(previous).replace(QLatin1Char('\''), QStringLiteral("''"));
        QString why;
        if (!Exec(db.get(), QStringLiteral("ATTACH DATABASE '%1' AS old").arg(quoted), &why))
            return fail(why);
        // One transaction over all tables, so either every table gets the user's rows or, after
        // ROLLBACK, none does.
        if (!Exec(db.get(), QStringLiteral("BEGIN"), &why)) return fail(why);
        for (const QString& table : kUserCatalogueTables) {
            // The columns both have: a newer catalogue may have added or dropped one.
            const QStringList mine = Columns(db.get(), QStringLiteral("old"), table);
            const QStringList theirs = Columns(db.get(), QStringLiteral("main"), table);
            QStringList common;
            for (const QString& c : theirs)
                if (mine.contains(c, Qt::CaseInsensitive))
                    common << QLatin1Char('"') + c + QLatin1Char('"');
            // A table that the old copy lacks, or that shares no column with the new one, keeps
            // the installed rows.
            if (mine.isEmpty() || common.isEmpty()) continue;
            const QString list = common.join(QLatin1Char(','));
            // The installed rows are deleted first, so the table then holds exactly the user's
            // rows.
            if (!Exec(db.get(), QStringLiteral("DELETE FROM main.\"%1\"").arg(table), &why) ||
                !Exec(db.get(),
                      QStringLiteral("INSERT INTO main.\"%1\" (%2) SELECT %2 FROM old.\"%1\"")
                          .arg(table, list),
                      &why)) {
                // The rollback result is ignored; the failing return then lets the temporary copy
                // be removed.
                Exec(db.get(), QStringLiteral("ROLLBACK"), nullptr);
                return fail(table + QStringLiteral(": ") + why);
            }
        }
        if (!Exec(db.get(), QStringLiteral("COMMIT"), &why)) return fail(why);
        // A failed detach is ignored, since the transaction has already been committed.
        Exec(db.get(), QStringLiteral("DETACH DATABASE old"), nullptr);
    }
    // QFile's rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(target);
    if (!copy.rename(target)) return fail(copy.errorString());
    // Auto-removal is turned off so that the file, now at the target, is kept when copy goes out
    // of scope.
    copy.setAutoRemove(false);
    return true;
}

// The order of the choices: a writable program folder uses the installed file directly. Without an
// installed file, the user's copy is used if it exists. A user copy whose version is readable and
// not older is kept. Otherwise the copy is made or renewed.
QString CatalogueFile() {
    const QString installed = ProgramFile(QString::fromLatin1(kCatalogue));
    if (ProgramFolderWritable()) return installed;
    const QString own = UserWritableFile(QString::fromLatin1(kCatalogue));
    if (!QFileInfo(installed).isFile()) return QFileInfo(own).isFile() ? own : installed;
    const bool have = QFileInfo(own).isFile();
    const QString ownVersion = have ? ReadCatalogueVersion(own) : QString();
    // An installed version that cannot be read is empty and compares as text. For example, "1.2"
    // against "" compares "1" with "", which is positive, so the user's copy is kept.
    if (have && !ownVersion.isEmpty() &&
        CompareCatalogueVersions(ownVersion, ReadCatalogueVersion(installed)) >= 0)
        return own;
    QString error;
    // When an old copy exists, it is both the previous file whose tables are carried over and the
    // target that is replaced.
    if (RenewUserCatalogue(installed, have ? own : QString(), own, &error)) {
        std::fprintf(stderr, "ZELT: %s the catalogue for this user: %s\n",
                     have ? "renewed" : "copied", qPrintable(own));
        return own;
    }
    std::fprintf(stderr, "ZELT: cannot copy the catalogue to %s: %s\n", qPrintable(own),
                 qPrintable(error));
    // When renewal fails, an existing user copy is still preferred over the installed file.
    return have ? own : installed;
}

}  // namespace zelt
