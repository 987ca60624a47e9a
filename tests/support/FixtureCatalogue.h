#pragma once
// A catalogue file made for a test: the program's schema and the rows the test gives, written
// in one transaction and without waiting for the disk (a test's file need not survive a power
// cut), so that a test spends its time testing rather than in disk syncs, one per statement
// as it once did. Every test that needs a catalogue of its own builds it here.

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
    const QByteArray sql = "PRAGMA synchronous=OFF;\nPRAGMA journal_mode=MEMORY;\nBEGIN;\n" +
                           ReadFile(SourceDir() + "data/catalogue/schema.sql") + "\n" + rows +
                           "\nCOMMIT;";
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
