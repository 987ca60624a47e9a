#include "selection/UJobChecks.h"

#include "catalogue/UDMComm.h"
#include "records/URecord.h"

#include <cmath>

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

double JobSafetyFactor(const TSelectionContext& x) {
    return x.TextNumber(QStringLiteral("BtnAnquanlv"));
}

TJobChecks JobChecksFor(const CalcInput& in, const CalcOutput& out, double padArea,
                        const TJobCheckSettings& s, double jobSafetyFactor) {
    TJobChecks c;
    c.SafetyFactor = s.SafetyFactor > 0 ? s.SafetyFactor : jobSafetyFactor;

    LoadCaseInput& l = c.LoadInput;
    l.PadCount = std::isfinite(in.n) && std::fabs(in.n) < 1e6 ? int(std::lround(in.n)) : 0;
    l.PadArea = padArea;
    l.UsedVacuum = out.zhenkongyl;
    l.Mass = in.gongjianzhiliang;
    l.Acceleration = s.Acceleration;
    l.Friction = s.Friction;
    l.SafetyFactor = c.SafetyFactor;
    c.LoadProblem = QString::fromLatin1(CheckLoadCaseInput(l));
    c.Load = CalcLoadCases(l);

    c.EjectorCircuit = in.System_Cat == 1 || in.System_Cat == 2;
    c.PumpFlow = out.biyaozhenkongbengliuliang;
    EnergyInput& e = c.EnergyIn;
    e.AirConsumption = out.kongqixiaofeiliang;
    e.EjectorCount = in.EJ_n;
    e.SuctionTime = s.CycleTime;
    e.CyclesPerHour = s.CyclesPerHour;
    e.HoursPerYear = s.HoursPerYear;
    e.EnergyPerVolume = s.EnergyPerVolume;
    e.Price = s.Price;
    if (c.EjectorCircuit) {
        c.EnergyProblem = QString::fromLatin1(CheckEnergyInput(e));
        c.Energy = CalcEnergy(e);
    }
    return c;
}

TJobChecks RunJobChecks(TSelectionContext& x, const TJobCheckSettings& s) {
    const double padArea =
        x.Input.PT_ID.empty() ? 0.0 : x.DM.GetPadArea(QString::fromStdString(x.Input.PT_ID));
    return JobChecksFor(x.Input, x.Output, padArea, s, JobSafetyFactor(x));
}

}  // namespace zelt
