#pragma once
// A catalogue file made for a test: the program's schema and the rows the test gives, written
// in one transaction (a file per test costs one disk sync, not one per row).

#include "support/ZeltTestSupport.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace zelt::test {

// Creates `file` with the schema of data/catalogue/schema.sql and runs `rows` (SQL statements)
// on it. Empty on success, else the database's complaint.
inline QString MakeCatalogue(const QString& file, const QByteArray& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return error;
    }
    const QByteArray sql = "BEGIN;\n" + ReadFile(SourceDir() + "data/catalogue/schema.sql") + "\n" +
                           rows + "\nCOMMIT;";
    char* message = nullptr;
    QString error;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return error;
}

}  // namespace zelt::test
