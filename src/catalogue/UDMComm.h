#pragma once
// The catalogue data module: one connection to Data/ZELTDB.mdb (an SQLite 3 file), the shared
// query QComm, the ejector query QEJ, data packets and transactions. No operation shows a
// message or throws: failures come back as false, 0 or an empty result (and a log line).

#include "catalogue/UDataSet.h"

#include <QString>
#include <QVariantList>

#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zelt {

// A query on the connection: SQL text, open/close, and the rows of its last open.
class TQuery : public TDataSet {
public:
    const QString& SQL() const { return FSQL; }
    void SetSQL(const QString& sql) { FSQL = sql; }

private:
    friend class TDMComm;
    QString FSQL;
};

using TDataPacket = TDataSet;

// One use of a statement the data module keeps prepared (TDMComm::Kept): bind its values, step
// it and read its columns with the engine's own calls. The use ends with this object, which
// resets the statement, so that it never holds the catalogue open between uses.
class TKeptStatement {
public:
    TKeptStatement() = default;
    TKeptStatement(TKeptStatement&& other) noexcept
        : FStmt(std::exchange(other.FStmt, nullptr)), FOwned(other.FOwned) {}
    TKeptStatement& operator=(TKeptStatement&&) = delete;
    ~TKeptStatement();

    explicit operator bool() const { return FStmt != nullptr; }
    sqlite3_stmt* Statement() const { return FStmt; }

private:
    friend class TDMComm;
    TKeptStatement(sqlite3_stmt* stmt, bool owned) : FStmt(stmt), FOwned(owned) {}
    sqlite3_stmt* FStmt = nullptr;
    bool FOwned = false;  // not kept: finalized when the use ends
};

// LastError after ConnectTo on a file that opens but holds no catalogue of ours.
inline constexpr const char* kNotCatalogue = "not a ZELT catalogue";
// LastError after ConnectTo on a catalogue whose file is damaged (the engine's quick check
// finds faults); DamageReport says what the check found.
inline constexpr const char* kDamagedCatalogue = "the catalogue file is damaged";

class TDMComm {
public:
    TDMComm();
    ~TDMComm();
    TDMComm(const TDMComm&) = delete;
    TDMComm& operator=(const TDMComm&) = delete;

    // Opens AppPath + "Data/ZELTDB.mdb". False when the file is missing, unreadable, not a
    // catalogue or damaged; never creates a file. Reopens when called again. A damaged file
    // (flipped bytes) is refused as a whole rather than read with rows silently missing.
    bool ConnectDB();
    // The same on any catalogue file (tests, the command-line calculator).
    bool ConnectTo(const QString& fileName);
    void Close();  // closes the connection (the update replaces the file); queries then fail
    bool Connected() const { return FDb != nullptr; }
    bool ReadOnly() const { return FReadOnly; }
    const QString& ConnectionString() const { return FConnectionString; }
    const QString& DatabaseFile() const { return FFileName; }
    // The first fault the check found in a damaged catalogue (LastError kDamagedCatalogue).
    const QString& DamageReport() const { return FDamageReport; }

    // The query operations read only: a statement that would change the catalogue (checked by
    // the engine, not by its text) is refused with false. Execute is the one writing operation.

    // Closes QComm, sets the statement and opens it. False on any error; QComm is then closed.
    bool OpenQuery(const QString& sql);
    // Runs a statement on the second query (the ejector lists while QComm is in use).
    bool OpenEJ(const QString& sql);
    // The whole result as an in-memory dataset. Output cleared first; false on any error.
    bool FetchDataPacket(const QString& sql, TDataPacket& out);
    // The same; on any error the output stays as it was.
    void FetchXml(const QString& sql, TDataPacket& out);
    // PAD_S of pad padId, 0 when there is no such pad or the query fails. QComm is closed after.
    double GetPadArea(const QString& padId);

    // A reading statement with "?" placeholders that a caller runs again and again (the
    // calculation's rows by key): prepared once on the connection and kept until it closes,
    // rather than compiled anew for every read. `sql` is a statement text of the program, never
    // one built from values. Empty (and LastError set) when it cannot be prepared, does not
    // only read, or the catalogue is not open.
    TKeptStatement Kept(const char* sql);

    // A statement that changes the catalogue (the settings dialog's writes). False on any error.
    bool Execute(const QString& sql);
    // The same with values bound to its "?" placeholders, in order: texts typed by the user
    // never become part of the statement. Integers, doubles, texts and null (an invalid
    // QVariant) are bound as such. False when the count of values differs from the placeholders.
    bool Execute(const QString& sql, const QVariantList& params);
    qint64 LastInsertId() const;

    // Transactions on the connection. They nest: an inner level is a savepoint.
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    int TransactionLevel() const { return FTransLevel; }
    bool InTransaction() const { return FTransLevel > 0; }
    // Counts the outermost transactions begun. A statement that fails on a full disk or an I/O
    // error may make the engine roll back the whole transaction: the level then falls to 0, and
    // a transaction begun afterwards has another number, so that its owner can tell that what
    // it began is gone (and that its changes with it).
    int TransactionNumber() const { return FTransNumber; }

    TQuery QComm;
    TQuery QEJ;
    QString LastError;

private:
    enum class TAccess { Read, Write };
    bool Damaged(const QString& report);  // refuses the open file as damaged: always false
    sqlite3_stmt* Prepare(const QByteArray& text, TAccess access);
    bool Run(const QString& sql, TDataSet* out, TAccess access = TAccess::Read,
             const QVariantList& params = {});
    // The statements Kept prepared, by text; finalized when the connection closes.
    std::vector<std::pair<std::string, sqlite3_stmt*>> FKept;
    QString FFileName;
    QString FConnectionString;
    QString FDamageReport;
    sqlite3* FDb = nullptr;
    bool FReadOnly = false;
    int FTransLevel = 0;
    int FTransNumber = 0;
};

}  // namespace zelt
