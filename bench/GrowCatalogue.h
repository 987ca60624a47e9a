#pragma once
// The development catalogue grown for the benchmarks (bench_catalogue, zelt-page-latency).

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline bool Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::fprintf(stderr, "growing the catalogue: %s in %.200s\n", message ? message : "?",
                 sql.c_str());
    sqlite3_free(message);
    return false;
}

inline std::vector<std::string> Columns(sqlite3* db, const std::string& table) {
    std::vector<std::string> columns;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    sqlite3_finalize(stmt);
    return columns;
}

// A catalogue grown from another: every series seriesCopies times (renamed "ZPM-2" …), and in
// each copy modelCopies versions of each model, each 1 % larger in its size column than the one
// before. The catalogue's own schema and indexes stay as built, and its statistics are taken
// anew, as tools/mkcatalogue takes them for every catalogue it builds. Empty, or what failed.
inline QString GrowCatalogue(const QString& source, const QString& file, int seriesCopies,
                             int modelCopies) {
    QFile::remove(file);
    if (!QFile::copy(source, file)) return QStringLiteral("no catalogue to grow");
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) return QStringLiteral("open");
    bool ok = Exec(db, "BEGIN");
    const struct {
        const char* table;
        const char* size;  // the column that sets a model's size
    } tables[] = {{"M_PT", "PAD_S"},
                  {"M_Tube", "DIAMETER_IN"},
                  {"M_EJ", "Max_flow"},
                  {"M_VA", "C1to2"},
                  {"M_SPECON", "C1to2"}};
    ok = ok && Exec(db, "CREATE TEMP TABLE S0 AS SELECT * FROM SERIES");
    for (int c = 2; ok && c <= seriesCopies; ++c) {
        const std::string suffix = "'-" + std::to_string(c) + "'";
        ok = Exec(
            db,
            "INSERT INTO SERIES (SERIESID, SERIES_NAME, SERIES_Note, SERIES_PIC, ASIA, EUROPE, "
            "SOUTHAMERICA, NORTHAMERICA) SELECT SERIESID || " +
                suffix +
                ", SERIES_NAME, SERIES_Note, SERIES_PIC, ASIA, EUROPE, SOUTHAMERICA, "
                "NORTHAMERICA FROM S0");
    }
    for (const auto& t : tables) {
        const std::string table = t.table;
        ok = ok && Exec(db, "CREATE TEMP TABLE T0 AS SELECT * FROM " + table);
        std::string names, values;
        for (const std::string& column : Columns(db, table)) {
            if (column == "ID") continue;
            names += (names.empty() ? "" : ", ") + column;
            std::string value = column;
            if (column == "SERIESID")
                value =
                    "CASE WHEN SERIESID = '' THEN '' WHEN :c = 1 THEN SERIESID ELSE SERIESID "
                    "|| '-' || :c END";
            else if (column == "M_NAME" || column == "M_Name")
                value = column + " || '/' || :c || '.' || :m";
            else if (column == t.size)
                value = column + " * (1 + 0.01 * :m)";
            values += (values.empty() ? "" : ", ") + value;
        }
        sqlite3_stmt* insert = nullptr;
        ok =
            ok &&
            sqlite3_prepare_v2(
                db,
                ("INSERT INTO " + table + " (" + names + ") SELECT " + values + " FROM T0").c_str(),
                -1, &insert, nullptr) == SQLITE_OK;
        for (int c = 1; ok && c <= seriesCopies; ++c) {
            for (int m = 0; ok && m < modelCopies; ++m) {
                if (c == 1 && m == 0) continue;  // the model itself
                sqlite3_bind_int(insert, sqlite3_bind_parameter_index(insert, ":c"), c);
                sqlite3_bind_int(insert, sqlite3_bind_parameter_index(insert, ":m"), m);
                ok = sqlite3_step(insert) == SQLITE_DONE;
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        ok = ok && Exec(db, "DROP TABLE T0");
    }
    // The statistics the engine plans by, as the catalogue builder writes them.
    ok = ok && Exec(db, "COMMIT") && Exec(db, "ANALYZE");
    sqlite3_close(db);
    return ok ? QString() : QStringLiteral("the catalogue could not be grown");
}

// The catalogue of a program folder (a copy made for a benchmark) replaced by the development
// catalogue grown as above; the development one stays beside it. Empty, or what failed.
inline QString GrowProgramCatalogue(const QString& folder, int seriesCopies, int modelCopies) {
    const QString catalogue = folder + QStringLiteral("/Data/ZELTDB.mdb");
    const QString development = folder + QStringLiteral("/development.mdb");
    if (!QFile::rename(catalogue, development))
        return QStringLiteral("no catalogue in the program folder");
    return GrowCatalogue(development, catalogue, seriesCopies, modelCopies);
}

}  // namespace bench
