/*
 * Ties the job check figures to the record. Each figure's key is found by matching member pointers
 * in the record layout. The values are read through the whole record reader. A figure counts as
 * valid when the calculation's own load case and energy checks accept it.
 */
#include "records/UJobCheckSettings.h"

#include "calc/ULoadCases.h"
#include "records/URecord.h"

#include <array>

namespace zelt {

const char* JobCheckRecordKey(TJobCheckField field) {
    // Built once. Each layout row whose member is a double of TJobCheckSettings is matched to the
    // field whose JobCheckValue has the same address in one probe object. A field without such a
    // row keeps an empty key.
    static const std::array<QByteArray, kJobCheckFieldCount> keys = [] {
        std::array<QByteArray, kJobCheckFieldCount> k;
        TJobCheckSettings probe;
        for (const TRecordKey& key : RecordLayout())
            if (const auto* m = std::get_if<double TJobCheckSettings::*>(&key.Member))
                for (int f = 0; f < kJobCheckFieldCount; ++f)
                    if (&(probe.**m) == &JobCheckValue(probe, TJobCheckField(f)))
                        k[std::size_t(f)] = key.Key.toLatin1();
        return k;
    }();
    return keys[std::size_t(field)].constData();
}

TJobCheckSettings ReadJobCheckSettings(const TRecord& record) {
    return ReadRecordValues(record).JobChecks;
}

bool JobCheckValueValid(TJobCheckField field, double value) {
    // The checks of the calculation decide, on an input that is fine but for this figure.
    LoadCaseInput l;
    // One pad of unit area and unit mass, with a default EnergyInput, is the baseline, so that
    // only the figure under test can make either check fail.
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
            // 0 stands for the job's own factor, so it passes without the check.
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
