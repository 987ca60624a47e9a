/*
 * Keeps each answer the data module gives, so that exploration runs on several threads ask the
 * connection for each statement, row and pad area at most once. Fetch, Row and PadArea all go
 * through Kept, which checks the kept answers under the shared lock and, on a miss, reads through
 * the connection and stores the answer while counting the read. The feasibility results never
 * touch the connection: one method looks them up and the other stores what a run worked out.
 * DatabaseReads reports the count of reads under the shared lock.
 */
#include "selection/UExploreCatalogue.h"

#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"

#include <utility>

namespace zelt {

namespace {

// A value kept in `kept`, or read by `read` (on the connection, one at a time) and kept.
template <typename Value, typename Read>
Value Kept(std::shared_mutex& lock, std::mutex& connection, QHash<QString, Value>& kept,
           const QString& key, int& reads, Read read) {
    auto find = [&](Value& value) {
        const std::shared_lock<std::shared_mutex> reading(lock);
        const auto it = std::as_const(kept).find(key);
        if (it == kept.cend()) return false;
        value = *it;
        return true;
    };
    Value value;
    if (find(value)) return value;
    // The connection mutex is held across the second look, the read and the insert, so two threads
    // that miss the same key cause one read. A thread that misses a different key also waits here.
    const std::lock_guard<std::mutex> asking(connection);
    // Another thread may have read it while this one waited.
    if (find(value)) return value;
    value = read();
    // The exclusive lock is taken only after the read has returned, so other threads can still
    // find kept answers while the connection is busy.
    const std::unique_lock<std::shared_mutex> writing(lock);
    ++reads;
    kept.insert(key, value);
    return value;
}

}  // namespace

bool TExploreCatalogue::Fetch(const QString& sql, TDataSet& out) {
    // A failed fetch is kept as well, with Ok false, so the same statement is not asked again
    // after it fails.
    const TAnswer answer = Kept(FLock, FConnection, FStatements, sql, FReads, [&] {
        TAnswer a;
        a.Ok = FDM.FetchDataPacket(sql, a.Rows);
        return a;
    });
    out = answer.Rows;
    return answer.Ok;
}

CalcRowResult TExploreCatalogue::Row(std::string_view table, const std::string& key,
                                     CalcRecord& row) {
    // The key joins table and key with a slash: table "T" and key "7" give "T/7".
    const QString id = QString::fromUtf8(table.data(), qsizetype(table.size())) + QLatin1Char('/') +
                       QString::fromStdString(key);
    const TRow kept = Kept(FLock, FConnection, FRows, id, FReads, [&] {
        TRow r;
        r.Result = TCalcCatalogueDB(FDM).Row(table, key, r.Row);
        return r;
    });
    row = kept.Row;
    return kept.Result;
}

double TExploreCatalogue::PadArea(const std::string& padId) {
    return Kept(FLock, FConnection, FPadAreas, QString::fromStdString(padId), FReads,
                [&] { return TCalcCatalogueDB(FDM).PadArea(padId); });
}

bool TExploreCatalogue::KeptFeasibility(const QString& key, TFeasibleEjectors& found) {
    const std::shared_lock<std::shared_mutex> reading(FLock);
    const auto it = std::as_const(FFeasibility).find(key);
    if (it == FFeasibility.cend()) return false;
    found = *it;
    return true;
}

void TExploreCatalogue::KeepFeasibility(const QString& key, const TFeasibleEjectors& found) {
    // Two runs may make the same check at once; they find the same.
    const std::unique_lock<std::shared_mutex> writing(FLock);
    FFeasibility.insert(key, found);
}

int TExploreCatalogue::DatabaseReads() const {
    const std::shared_lock<std::shared_mutex> reading(FLock);
    return FReads;
}

}  // namespace zelt
