#pragma once
// Units of measure: categories and their units, the parameters of the input and output fields
// with the units each allows (ranges, decimals, defaults, presets), unit schemes, conversion
// and range checks. Read from the catalogue when first asked for; the binding to fields lives
// with the windows (UUnitBinding).

#include "catalogue/UDataSet.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace zelt {

class TDMComm;
class TXMLLan;

struct TUnit {
    int ID = 0;  // SubUnitCategoryId
    QString Name;
    double MultiPlier = 1.0;
    double AddNum = 0.0;
};

struct TSingleUnit {
    int ID = 0;  // UnitCategoryId
    int UnitCount = 0;
    std::deque<TUnit> Units;  // in SubUnitCategoryId order; references stay valid
};

struct TSinglePop {
    int IsDefaultUnit = 0;
    int Avail_DecPoint = 0;
    double InputMin = 0.0;
    double InputMax = 0.0;
    int Confine = 3;
    double DefNum = 0.0;
    std::vector<double> PopValues;
    const TUnit* Unit = nullptr;
    const TSingleUnit* Category = nullptr;
    int PopCount = 0;
};

struct TSinglePara {
    int LanId = 0;
    int ParaID = 0;
    const TSingleUnit* Category = nullptr;
    std::vector<TSinglePop> Options;
};

// The unit a scheme gives a parameter.
struct TSchemeUnit {
    bool Found = false;  // the lookup ran (whether or not the scheme has a row)
    int UnitCategoryID = 0;
    int SubUnitCategoryID = 0;
};

// The outcome of checking a typed value against its unit's range.
struct TRangeCheck {
    bool Valid = true;
    QString Text;     // the value rounded to the unit's decimals (when valid and still in range)
    QString Message;  // the range message (when not valid)
};

class TUnitManager {
public:
    // The tables are read from the catalogue when first asked for, each of them: the start
    // makes the manager, and the working window reads the categories and parameters anew when
    // it opens, before anything asks.
    explicit TUnitManager(TDMComm& db);

    void LoadCategories();
    void LoadParameters();  // appends: the first entry of a ParaID stays in force
    void ReloadParameters();
    void LoadSchemeDetails();

    const TSinglePara* FindParameter(int paraId) const;
    const TSingleUnit* FindCategory(int categoryId) const;
    const TUnit* FindUnit(int categoryId, int unitId) const;
    TSchemeUnit LookupSchemeUnit(int schemeId, int paraId);

    static double ToBase(double value, const TSinglePop& unit);
    static double FromBase(double value, const TSinglePop& unit);
    static double Convert(double value, const TSinglePop& from, const TSinglePop& to);
    static QString FormatInUnit(double baseValue, const TSinglePop& unit, QChar separator);

    // Sets the bounds of the default unit(s) and derives those of the other units.
    static void SetParameterRange(TSinglePara& para, bool setMin, bool setMax, double max,
                                  double min);
    TSinglePara* MutableParameter(int paraId);

    const std::deque<TSingleUnit>& Categories() const {
        Ready();
        return FCategories;
    }
    const std::deque<TSinglePara>& Parameters() const {
        Ready();
        return FParameters;
    }
    TDataSet& SchemeDetails() {
        Ready();
        return FSchemeDetails;
    }

private:
    // Reads the tables not read yet; every look-up asks it first.
    void Ready() const;
    void LoadParameterRows(TDataSet& rows, bool withPresets);
    const TSingleUnit* CategoryOf(int categoryId) const;
    const TUnit* UnitOf(int categoryId, int unitId) const;

    TDMComm& FDb;
    // Read when first asked for, also of a manager that is const to its users.
    mutable std::deque<TSingleUnit> FCategories;
    mutable std::deque<TSinglePara> FParameters;
    mutable TDataSet FSchemeDetails;
    mutable bool FCategoriesRead = false, FParametersRead = false, FSchemeDetailsRead = false;
};

// Value held by a unit button (the default unit's terms, or base terms when the default unit
// is index 0) for a value v shown in unit `shown`.
double HeldValue(const TSinglePara& para, int shown, int defaultIndex, double v);
// Text shown in unit `shown` for a held value, as the unit button's switch writes it.
QString ShownText(const TSinglePara& para, int shown, int defaultIndex, double held, QChar sep);
// Text of a held value written in unit `shown` with that unit's decimals (results).
QString ResultText(const TSinglePara& para, int shown, int defaultIndex, double held, QChar sep);

// The preset values of a unit in shortest form, each text once.
QStringList DistinctPresetTexts(const TSinglePop& unit, QChar separator);

// Tests v, as entered, against the unit's range; a valid v is also given rounded to the unit's
// decimals when the rounded value is still in range. The message is "MSG0017" + interval +
// unit name + "MSG0014", the bounds at the unit's decimals (rounded into the range).
TRangeCheck CheckRange(const TSinglePop& unit, double v, const QString& unitName,
                       const TXMLLan* lan, QChar separator);

}  // namespace zelt
