// Builds the catalogue database from its text sources:
//   mkcatalogue OUTPUT SCHEMA.sql TABLE.csv...
// Each CSV file fills the table named after it. The first line that is not a comment ('#')
// names the columns; an empty unquoted cell is NULL, "" is an empty text. Rows keep the file's
// order. The database is written beside OUTPUT and renamed into place when complete.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One parsed CSV cell. A set text, which may be empty, comes from a quoted cell or a non-blank
// unquoted one. nullopt comes from an empty unquoted cell, and LoadTable binds it as SQL NULL.
struct Cell {
    std::optional<std::string> text;  // nullopt: NULL
};

// Strips spaces, tabs and carriage returns from both ends, so " a\r" gives "a". A line of blanks
// only gives an empty string.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits one CSV record; quoted cells may not span lines (the sources keep one row a line).
bool SplitCsv(const std::string& line, std::vector<Cell>& cells, std::string& error) {
    // The vector is cleared first because LoadTable reuses the same one for every line.
    cells.clear();
    size_t i = 0;
    const size_t n = line.size();
    // Each pass reads one cell and stops at the end of the line, so "a," gives two cells with the
    // second NULL. An empty line gives one NULL cell.
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        Cell cell;
        // Inside a quoted cell, a doubled quote stands for one quote, so "a""b" reads as a"b.
        if (i < n && line[i] == '"') {
            std::string value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += line[i++];
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            if (i < n && line[i] != ',') {
                error = "text after a closing quote";
                return false;
            }
            // A quoted cell always sets its text, so "" becomes an empty text and never NULL.
            cell.text = value;
        } else {
            // An unquoted cell runs to the next comma with no quote handling, so a quote in its
            // middle is kept as text.
            const size_t start = i;
            while (i < n && line[i] != ',') ++i;
            const std::string value = Trim(line.substr(start, i - start));
            // A cell that is empty after trimming stays nullopt, which is NULL.
            if (!value.empty()) cell.text = value;
        }
        cells.push_back(cell);
        if (i >= n) break;
        ++i;  // the comma
    }
    return true;
}

// sqlite3_exec runs every statement in the text, which lets the whole schema file go through in
// one call. The error message is printed and then freed.
bool Exec(sqlite3* db, const std::string& sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        std::cerr << "mkcatalogue: " << (msg ? msg : "error") << "\n";
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// The table name is the file's stem, so "parts.csv" fills "parts". The header line prepares one
// INSERT, and each later row binds and steps it.
bool LoadTable(sqlite3* db, const fs::path& csv) {
    const std::string table = csv.stem().string();
    std::ifstream in(csv);
    if (!in) {
        std::cerr << "mkcatalogue: cannot read " << csv << "\n";
        return false;
    }
    std::string line;
    std::vector<Cell> cells;
    std::vector<std::string> columns;
    sqlite3_stmt* stmt = nullptr;
    int lineNo = 0;
    std::string error;
    // Every error path reports file:line, finalizes the statement once and returns false.
    auto fail = [&](const std::string& what) {
        std::cerr << csv.string() << ":" << lineNo << ": " << what << "\n";
        sqlite3_finalize(stmt);
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string t = Trim(line);
        // The test uses the trimmed line, so an indented '#' is still a comment. SplitCsv still
        // gets the untrimmed line.
        if (t.empty() || t[0] == '#') continue;
        if (!SplitCsv(line, cells, error)) return fail(error);
        if (columns.empty()) {
            std::ostringstream sql;
            // For example, a header "id,name" in parts.csv gives INSERT INTO "parts" ("id","name")
            // VALUES (?,?).
            sql << "INSERT INTO \"" << table << "\" (";
            for (size_t c = 0; c < cells.size(); ++c) {
                if (!cells[c].text) return fail("empty column name");
                columns.push_back(*cells[c].text);
                sql << (c ? "," : "") << '"' << *cells[c].text << '"';
            }
            sql << ") VALUES (";
            for (size_t c = 0; c < cells.size(); ++c) sql << (c ? ",?" : "?");
            sql << ")";
            if (sqlite3_prepare_v2(db, sql.str().c_str(), -1, &stmt, nullptr) != SQLITE_OK)
                return fail(sqlite3_errmsg(db));
            continue;
        }
        // Every data row must have exactly as many cells as the header has names.
        if (cells.size() != columns.size())
            return fail("expected " + std::to_string(columns.size()) + " cells, found " +
                        std::to_string(cells.size()));
        // Resetting lets the one prepared statement be stepped again for the next row.
        sqlite3_reset(stmt);
        for (size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].text)
                sqlite3_bind_text(stmt, int(c + 1), cells[c].text->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(stmt, int(c + 1));
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    }
    // A file with only comments leaves stmt null, and sqlite3_finalize accepts null.
    sqlite3_finalize(stmt);
    return true;
}

}  // namespace

// argv[1] is the database, argv[2] the schema, and every further argument a CSV file. The CSV
// files are optional.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: mkcatalogue OUTPUT SCHEMA.sql [TABLE.csv...]\n";
        return 1;
    }
    const fs::path output = argv[1];
    // The temporary file sits beside the output. A stale one is removed first, so SQLite never
    // opens a leftover database.
    const fs::path temp = output.string() + ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);

    std::ifstream schemaIn(argv[2]);
    if (!schemaIn) {
        std::cerr << "mkcatalogue: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::stringstream schema;
    schema << schemaIn.rdbuf();

    sqlite3* db = nullptr;
    if (sqlite3_open(temp.string().c_str(), &db) != SQLITE_OK) {
        std::cerr << "mkcatalogue: cannot create " << temp << "\n";
        return 1;
    }
    // The schema runs first, then every table loads in one transaction. The first failure clears
    // ok and skips the remaining files.
    bool ok = Exec(db, schema.str()) && Exec(db, "BEGIN");
    for (int i = 3; ok && i < argc; ++i) ok = LoadTable(db, argv[i]);
    // VACUUM cannot run inside a transaction, so ANALYZE and VACUUM come after COMMIT.
    ok = ok && Exec(db, "COMMIT") && Exec(db, "ANALYZE") && Exec(db, "VACUUM");
    sqlite3_close(db);
    // On any failure the temporary file is deleted and the existing output is left untouched.
    if (!ok) {
        fs::remove(temp, ec);
        return 1;
    }
    // The rename happens only after the database is closed, so OUTPUT is never a half-written
    // file.
    fs::rename(temp, output, ec);
    if (ec) {
        std::cerr << "mkcatalogue: cannot write " << output << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
