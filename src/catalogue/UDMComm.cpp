#include "catalogue/UDMComm.h"

#include "app/UAppContext.h"
#include "catalogue/USql.h"
#include "catalogue/UUserCatalogue.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace zelt {

namespace {

// Tables every catalogue has; a file without them is not one of ours.
constexpr const char* kCheckStatement =
    "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN "
    "('SERIES','M_PT','M_EJ','UnitCategory','ParaInfo','DBVersion')";

bool OnlyBlanks(const char* tail) {
    for (; tail && *tail; ++tail)
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';')
            return false;
    return true;
}

// The catalogue is one file: attaching another (which may create it) is never the program's.
int DenyAttach(void*, int action, const char*, const char*, const char*, const char*) {
    return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

bool BindParameters(sqlite3_stmt* stmt, const QVariantList& params) {
    if (sqlite3_bind_parameter_count(stmt) != int(params.size())) return false;
    for (int i = 0; i < int(params.size()); ++i) {
        const QVariant& v = params[i];
        int rc;
        switch (v.typeId()) {
            case QMetaType::UnknownType:
            case QMetaType::Nullptr:
                rc = sqlite3_bind_null(stmt, i + 1);
                break;
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, i + 1, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                if (v.isNull()) {
                    rc = sqlite3_bind_null(stmt, i + 1);
                    break;
                }
                const QByteArray utf8 = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
        }
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

}  // namespace

TDMComm::TDMComm() {
    QEJ.SetSQL(QStringLiteral("SELECT * FROM EJ"));
}

TDMComm::~TDMComm() {
    Close();
}

bool TDMComm::ConnectDB() {
    // An installed copy's user works on a copy of their own (the settings dialog writes it).
    return ConnectTo(CatalogueFile());
}

bool TDMComm::ConnectTo(const QString& fileName) {
    Close();
    FFileName = fileName;
    // The connection string names the file only: the engine has no database password.
    FConnectionString = QStringLiteral("Data Source=") + fileName;
    LastError.clear();
    FDamageReport.clear();
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        LastError = QStringLiteral("no catalogue at ") + fileName;
        return false;
    }
    // Read-write where the file allows it (the settings dialog writes), read-only otherwise;
    // never create a file. The connection is used on the one thread of the windows only, so the
    // engine need not lock it on every call (a column read is one call).
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        LastError = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        std::fprintf(stderr, "ZELT: cannot open catalogue %s: %s\n", qPrintable(fileName),
                     qPrintable(LastError));
        return false;
    }
    FDb = db;
    sqlite3_busy_timeout(FDb, 2000);
    sqlite3_set_authorizer(FDb, DenyAttach, nullptr);
    FReadOnly = sqlite3_db_readonly(FDb, "main") == 1;
    TDataSet check;
    const bool ran = Run(QString::fromLatin1(kCheckStatement), &check);
    if (!ran && sqlite3_errcode(FDb) == SQLITE_CORRUPT) return Damaged(LastError);
    if (!ran || check.IsEmpty() || check.Fields(0).AsInteger() != 6) {
        std::fprintf(
            stderr, "ZELT: %s is not a catalogue: %s\n", qPrintable(fileName),
            qPrintable(LastError.isEmpty() ? QStringLiteral("tables missing") : LastError));
        LastError = QString::fromLatin1(kNotCatalogue);
        Close();
        return false;
    }
    // Flipped bytes in a page of the catalogue make the engine pass over rows without a word:
    // the whole file is checked once, and a damaged one is not used at all. The quick check
    // reads every page and checks its structure (not the indexes' content against the tables,
    // which the full integrity check adds at about twice the cost); the first fault found is
    // enough.
    TDataSet faults;
    if (!Run(QStringLiteral("PRAGMA quick_check(1)"), &faults)) return Damaged(LastError);
    if (faults.IsEmpty() || faults.Fields(0).AsString() != QLatin1String("ok"))
        return Damaged(faults.IsEmpty() ? QStringLiteral("no answer from the check")
                                        : faults.Fields(0).AsString());
    return true;
}

bool TDMComm::Damaged(const QString& report) {
    // One line: the check heads its findings with the database's name and puts each on a line.
    FDamageReport = QString(report).remove(QStringLiteral("*** in database main ***")).simplified();
    std::fprintf(stderr, "ZELT: the catalogue %s is damaged: %s\n", qPrintable(FFileName),
                 qPrintable(FDamageReport));
    LastError = QString::fromLatin1(kDamagedCatalogue);
    Close();
    return false;
}

TKeptStatement::~TKeptStatement() {
    if (!FStmt) return;
    if (FOwned) {
        sqlite3_finalize(FStmt);
        return;
    }
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
}

TKeptStatement TDMComm::Kept(const char* sql) {
    for (const auto& [text, stmt] : FKept)
        if (text == sql) return TKeptStatement(stmt, false);
    sqlite3_stmt* stmt = Prepare(QByteArray(sql), TAccess::Read);
    if (!stmt) return {};
    // The program has a handful of such texts; a caller that builds them from values would
    // fill the connection with statements, so beyond a bound they are no longer kept.
    constexpr std::size_t kMostKept = 32;
    if (FKept.size() >= kMostKept) return TKeptStatement(stmt, true);
    FKept.emplace_back(sql, stmt);
    return TKeptStatement(stmt, false);
}

void TDMComm::Close() {
    QComm.Close();
    QEJ.Close();
    for (const auto& kept : FKept) sqlite3_finalize(kept.second);
    FKept.clear();
    if (FDb) {
        // An open transaction is rolled back by the engine when the connection closes.
        sqlite3_close_v2(FDb);
        FDb = nullptr;
    }
    FTransLevel = 0;
    FReadOnly = false;
}

// A single statement compiled, or nullptr (LastError set and logged): text after the first
// statement is refused, not run, and a query that would change the catalogue is refused unless
// it comes through the one writing operation.
sqlite3_stmt* TDMComm::Prepare(const QByteArray& text, TAccess access) {
    LastError.clear();
    if (!FDb) {
        LastError = QStringLiteral("not connected");
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(FDb, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        LastError = QString::fromUtf8(sqlite3_errmsg(FDb));
    } else if (!stmt || !OnlyBlanks(tail)) {
        LastError =
            stmt ? QStringLiteral("more than one statement") : QStringLiteral("empty statement");
    } else if (access == TAccess::Read && !sqlite3_stmt_readonly(stmt)) {
        LastError = QStringLiteral("a query may only read the catalogue");
    } else {
        return stmt;
    }
    sqlite3_finalize(stmt);
    std::fprintf(stderr, "ZELT: catalogue: %s in: %s\n", qPrintable(LastError), text.constData());
    return nullptr;
}

bool TDMComm::Run(const QString& sql, TDataSet* out, TAccess access, const QVariantList& params) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = Prepare(text, access);
    if (!stmt) return false;
    if (!BindParameters(stmt, params)) {
        LastError = sqlite3_bind_parameter_count(stmt) != int(params.size())
                        ? QStringLiteral("%1 values for %2 placeholders")
                              .arg(params.size())
                              .arg(sqlite3_bind_parameter_count(stmt))
                        : QString::fromUtf8(sqlite3_errmsg(FDb));
        sqlite3_finalize(stmt);
        std::fprintf(stderr, "ZELT: catalogue: %s in: %s\n", qPrintable(LastError),
                     text.constData());
        return false;
    }
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    QStringList types;
    for (int c = 0; c < columns; ++c) {
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* decl = sqlite3_column_decltype(stmt, c);
        types << (decl ? QString::fromUtf8(decl) : QString());
    }
    QVector<QVector<QVariant>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row[c] = qint64(sqlite3_column_int64(stmt, c));
                    break;
                case SQLITE_FLOAT:
                    row[c] = sqlite3_column_double(stmt, c);
                    break;
                case SQLITE_TEXT:
                    row[c] = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                        sqlite3_column_bytes(stmt, c));
                    break;
                case SQLITE_BLOB:
                    row[c] = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                        sqlite3_column_bytes(stmt, c));
                    break;
                default:
                    break;  // NULL
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        LastError = QString::fromUtf8(sqlite3_errmsg(FDb));
        sqlite3_finalize(stmt);
        std::fprintf(stderr, "ZELT: catalogue: %s in: %s\n", qPrintable(LastError),
                     text.constData());
        if (FTransLevel > 0 && sqlite3_get_autocommit(FDb)) {
            // The engine gave up the whole transaction (full disk, I/O error, a rollback
            // raised): every level of it is gone.
            std::fprintf(stderr, "ZELT: catalogue: the transaction was rolled back\n");
            FTransLevel = 0;
        }
        return false;
    }
    sqlite3_finalize(stmt);
    if (out) *out = TDataSet(names, types, std::move(rows));
    return true;
}

bool TDMComm::OpenQuery(const QString& sql) {
    QComm.Close();
    QComm.SetSQL(sql);
    TDataSet result;
    if (!Run(sql, &result)) return false;
    static_cast<TDataSet&>(QComm) = std::move(result);
    return true;
}

bool TDMComm::OpenEJ(const QString& sql) {
    QEJ.Close();
    QEJ.SetSQL(sql);
    TDataSet result;
    if (!Run(sql, &result)) return false;
    static_cast<TDataSet&>(QEJ) = std::move(result);
    return true;
}

bool TDMComm::FetchDataPacket(const QString& sql, TDataPacket& out) {
    out.Close();
    TDataSet result;
    if (!Run(sql, &result)) return false;
    out = std::move(result);
    return true;
}

void TDMComm::FetchXml(const QString& sql, TDataPacket& out) {
    TDataSet result;
    if (Run(sql, &result)) out = std::move(result);
}

double TDMComm::GetPadArea(const QString& padId) {
    double area = 0.0;
    if (OpenQuery(QStringLiteral("SELECT PAD_S FROM M_PT WHERE ID =") + SqlInt(padId)) &&
        !QComm.IsEmpty())
        area = QComm.FieldByName(QStringLiteral("PAD_S")).AsFloat();
    QComm.Close();
    return area;
}

bool TDMComm::Execute(const QString& sql) {
    return Run(sql, nullptr, TAccess::Write);
}

bool TDMComm::Execute(const QString& sql, const QVariantList& params) {
    return Run(sql, nullptr, TAccess::Write, params);
}

qint64 TDMComm::LastInsertId() const {
    return FDb ? sqlite3_last_insert_rowid(FDb) : 0;
}

bool TDMComm::BeginTrans() {
    const bool ok = FTransLevel == 0 ? Run(QStringLiteral("BEGIN"), nullptr, TAccess::Write)
                                     : Run(QStringLiteral("SAVEPOINT zelt_%1").arg(FTransLevel),
                                           nullptr, TAccess::Write);
    if (ok && ++FTransLevel == 1) ++FTransNumber;
    return ok;
}

bool TDMComm::CommitTrans() {
    if (FTransLevel <= 0) return false;
    const bool ok = FTransLevel == 1 ? Run(QStringLiteral("COMMIT"), nullptr, TAccess::Write)
                                     : Run(QStringLiteral("RELEASE zelt_%1").arg(FTransLevel - 1),
                                           nullptr, TAccess::Write);
    if (ok) --FTransLevel;
    return ok;
}

bool TDMComm::RollbackTrans() {
    if (FTransLevel <= 0) return false;
    bool ok;
    if (FTransLevel == 1) {
        ok = Run(QStringLiteral("ROLLBACK"), nullptr, TAccess::Write);
    } else {
        const QString name = QStringLiteral("zelt_%1").arg(FTransLevel - 1);
        ok = Run(QStringLiteral("ROLLBACK TO ") + name, nullptr, TAccess::Write) &&
             Run(QStringLiteral("RELEASE ") + name, nullptr, TAccess::Write);
    }
    if (ok) --FTransLevel;
    return ok;
}

}  // namespace zelt
