#pragma once
// The calculation's catalogue rows, read through the data module: "SELECT * FROM M_EJ WHERE
// ID=?" with the key, validated as a whole number, bound to it. Each table's statement is
// prepared once per connection and kept by the data module.

#include "calc/UCalcCatalogue.h"

namespace zelt {

class TDMComm;

class TCalcCatalogueDB : public CalcCatalogue {
public:
    explicit TCalcCatalogueDB(TDMComm& dm) : FDM(dm) {}

    // Tables other than the equipment tables the calculation reads fail, and so does every read
    // without a connection. A key that is no whole number finds no row. QComm is not used.
    CalcRowResult Row(std::string_view table, const std::string& key, CalcRecord& row) override;
    double PadArea(const std::string& padId) override;  // the data module's GetPadArea

private:
    TDMComm& FDM;
};

}  // namespace zelt
