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

// Damages `file` as flipped bytes do: the cell count of the first leaf page of `table` is
// lowered by `rows`, so that the engine reads that many rows fewer without a word while the
// file still opens. Empty on success, else what went wrong.
inline QString DropRowsOfTable(const QString& file, const char* table, int rows) {
    sqlite3* db = nullptr;
    int root = 0, pageSize = 0;
    if (sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql =
            "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
            "WHERE type='table' AND name='" +
            QByteArray(table) + "'";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            root = sqlite3_column_int(stmt, 0);
            pageSize = sqlite3_column_int(stmt, 1);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    if (root < 1 || pageSize < 512) return QStringLiteral("no table %1").arg(table);
    QByteArray bytes = ReadFile(file);
    auto byteAt = [&](qsizetype at) { return quint8(bytes.at(at)); };
    auto word = [&](qsizetype at) { return (byteAt(at) << 8) | byteAt(at + 1); };
    qsizetype page = qsizetype(root - 1) * pageSize;
    // Down the left edge of the tree: an interior page's first cell begins with its left child.
    while (page + pageSize <= bytes.size() && byteAt(page) == 0x05) {
        const qsizetype cell = page + word(page + 12);
        const quint32 child = (quint32(byteAt(cell)) << 24) | (byteAt(cell + 1) << 16) |
                              (byteAt(cell + 2) << 8) | byteAt(cell + 3);
        page = qsizetype(child - 1) * pageSize;
    }
    if (page + pageSize > bytes.size() || byteAt(page) != 0x0d || word(page + 3) <= rows)
        return QStringLiteral("no leaf page of %1 with more than %2 rows").arg(table).arg(rows);
    const int cells = word(page + 3) - rows;
    bytes[page + 3] = char(cells >> 8);
    bytes[page + 4] = char(cells & 0xff);
    return WriteFile(file, bytes) ? QString() : QStringLiteral("cannot write %1").arg(file);
}

}  // namespace zelt::test
