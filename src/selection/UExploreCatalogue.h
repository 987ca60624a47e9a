#pragma once
// The catalogue as the design-space exploration reads it: every statement of the selection
// pages answered once and kept (the page lists), and every row the calculation asks for read
// once and kept. Many runs on several threads share one; the connection itself answers one
// question at a time.

#include "calc/UCalcCatalogue.h"
#include "catalogue/UDataSet.h"
#include "selection/USelectionContext.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <shared_mutex>
#include <string>

namespace zelt {

class TDMComm;

class TExploreCatalogue : public TSelectionData, public CalcCatalogue {
public:
    explicit TExploreCatalogue(TDMComm& dm) : FDM(dm) {}

    // The page lists: a statement's result as the data module gave it the first time.
    bool Fetch(const QString& sql, TDataSet& out) override;
    // The calculation's rows.
    CalcRowResult Row(std::string_view table, const std::string& key, CalcRecord& row) override;
    double PadArea(const std::string& padId) override;
    // The feasibility checks: each made once for all runs.
    bool KeptFeasibility(const QString& key, TFeasibleEjectors& found) override;
    void KeepFeasibility(const QString& key, const TFeasibleEjectors& found) override;

    // How often the connection was asked (statements and rows): what was not in memory yet.
    int DatabaseReads() const;

private:
    struct TAnswer {
        bool Ok = false;
        TDataSet Rows;
    };
    struct TRow {
        CalcRowResult Result = CalcRowResult::Failed;
        CalcRecord Row;
    };

    TDMComm& FDM;
    std::mutex FConnection;           // one question at a time on the connection
    mutable std::shared_mutex FLock;  // the kept answers: read by many, added by one
    QHash<QString, TAnswer> FStatements;
    QHash<QString, TRow> FRows;  // by table and key
    QHash<QString, double> FPadAreas;
    QHash<QString, TFeasibleEjectors> FFeasibility;
    int FReads = 0;
};

}  // namespace zelt
