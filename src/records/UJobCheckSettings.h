#pragma once
// The figures the user gives the load cases and the energy check of a job, and their record
// keys.

#include <QString>

namespace zelt {

// The safety factor a new job's load cases start with: the handbooks' 1.5 to 2 for the dynamic
// cases, which already carry the acceleration and the friction. The job's own safety factor (4
// or 8) is the static one, against the theoretical holding force, and is checked apart.
inline constexpr double kLoadCaseSafetyFactor = 1.5;

// What the user gives the checks; the defaults are those a new job starts with.
struct TJobCheckSettings {
    double Acceleration = 5;  // m/s²
    double Friction = 0.5;    // μ
    // S of the load cases. 0 takes the job's own safety factor: what earlier versions started
    // every job with, so a record that stores 0 keeps reading as it was saved.
    double SafetyFactor = kLoadCaseSafetyFactor;
    double CycleTime = 2;  // suction time per cycle, s
    double CyclesPerHour = 600;
    double HoursPerYear = 4000;
    double EnergyPerVolume = 0.12;  // kWh per m³ (ANR)
    double Price = 0;               // per kWh
    QString Currency;               // the text shown with a cost
    bool operator==(const TJobCheckSettings&) const = default;
};

// The figures one by one, in the order the dialog and the record list them.
enum TJobCheckField {
    jcAcceleration,
    jcFriction,
    jcSafetyFactor,
    jcCycleTime,
    jcCyclesPerHour,
    jcHoursPerYear,
    jcEnergyPerVolume,
    jcPrice,
};
inline constexpr int kJobCheckFieldCount = 8;

inline double& JobCheckValue(TJobCheckSettings& s, TJobCheckField f) {
    double TJobCheckSettings::*const fields[kJobCheckFieldCount] = {
        &TJobCheckSettings::Acceleration,    &TJobCheckSettings::Friction,
        &TJobCheckSettings::SafetyFactor,    &TJobCheckSettings::CycleTime,
        &TJobCheckSettings::CyclesPerHour,   &TJobCheckSettings::HoursPerYear,
        &TJobCheckSettings::EnergyPerVolume, &TJobCheckSettings::Price};
    return s.*fields[f];
}
inline double JobCheckValue(const TJobCheckSettings& s, TJobCheckField f) {
    return JobCheckValue(const_cast<TJobCheckSettings&>(s), f);
}

class TRecord;

// The settings of a record (see ReadRecordValues): a record without them keeps the defaults.
TJobCheckSettings ReadJobCheckSettings(const TRecord& record);
const char* JobCheckRecordKey(TJobCheckField field);  // "LoadCase.Acceleration" …

// A figure the checks can work with (the safety factor may be 0: the job's own).
bool JobCheckValueValid(TJobCheckField field, double value);

}  // namespace zelt
