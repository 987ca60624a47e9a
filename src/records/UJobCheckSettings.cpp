#include "records/UJobCheckSettings.h"

#include "calc/ULoadCases.h"
#include "records/URecord.h"

namespace zelt {

namespace {

constexpr const char* kSettingKeys[kJobCheckFieldCount] = {
    "LoadCase.Acceleration", "LoadCase.Friction",   "LoadCase.SafetyFactor",  "Energy.CycleTime",
    "Energy.CyclesPerHour",  "Energy.HoursPerYear", "Energy.EnergyPerVolume", "Energy.Price"};
constexpr const char* kCurrencyKey = "Energy.Currency";

}  // namespace

const char* JobCheckRecordKey(TJobCheckField field) {
    return kSettingKeys[field];
}

void WriteJobCheckSettings(TRecord& record, const TJobCheckSettings& s) {
    for (int f = 0; f < kJobCheckFieldCount; ++f)
        record.SetFloat(QLatin1String(kSettingKeys[f]), JobCheckValue(s, TJobCheckField(f)));
    record.Set(QLatin1String(kCurrencyKey), s.Currency);
}

TJobCheckSettings ReadJobCheckSettings(const TRecord& record) {
    TJobCheckSettings s;
    for (int f = 0; f < kJobCheckFieldCount; ++f)
        if (const auto v = record.Number(QLatin1String(kSettingKeys[f]));
            v && JobCheckValueValid(TJobCheckField(f), *v))
            JobCheckValue(s, TJobCheckField(f)) = *v;
    s.Currency = record.Value(QLatin1String(kCurrencyKey)).trimmed();
    return s;
}

bool JobCheckValueValid(TJobCheckField field, double value) {
    // The checks of the calculation decide, on an input that is fine but for this figure.
    LoadCaseInput l;
    l.PadCount = 1;
    l.PadArea = 1;
    l.Mass = 1;
    EnergyInput e;
    switch (field) {
        case jcAcceleration:
            l.Acceleration = value;
            break;
        case jcFriction:
            l.Friction = value;
            break;
        case jcSafetyFactor:
            if (value == 0) return true;
            l.SafetyFactor = value;
            break;
        case jcCycleTime:
            e.SuctionTime = value;
            break;
        case jcCyclesPerHour:
            e.CyclesPerHour = value;
            break;
        case jcHoursPerYear:
            e.HoursPerYear = value;
            break;
        case jcEnergyPerVolume:
            e.EnergyPerVolume = value;
            break;
        case jcPrice:
            e.Price = value;
            break;
    }
    return !*CheckLoadCaseInput(l) && !*CheckEnergyInput(e);
}

}  // namespace zelt
