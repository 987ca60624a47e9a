/*
 * Converts the physical settings between the record's form and the model's. The result model goes
 * to and from its record word. Figures outside their limits go back to the struct's defaults.
 * Volumes and the ambient pressure are turned into what PhysicalOptions takes.
 */
#include "records/UPhysicalSettings.h"

#include <cmath>

namespace zelt {

QString ResultModelWord(TResultModel model) {
    switch (model) {
        case TResultModel::Physical:
            return QStringLiteral("physical");
        case TResultModel::Both:
            return QStringLiteral("both");
        case TResultModel::Catalogue:
            // Catalogue leaves the switch, so it and any value outside the enum reach the last
            // return.
            break;
    }
    return QStringLiteral("catalogue");
}

TResultModel ResultModelOf(const QString& word) {
    // Trimmed and lower-cased first, so " Physical " reads as physical; any other word is the
    // catalogue.
    const QString w = word.trimmed().toLower();
    if (w == QLatin1String("physical")) return TResultModel::Physical;
    if (w == QLatin1String("both")) return TResultModel::Both;
    return TResultModel::Catalogue;
}

TPhysicalSettings ValidPhysicalSettings(const TPhysicalSettings& s) {
    const TPhysicalSettings d;
    TPhysicalSettings v = s;
    auto within = [](double x, double lo, double hi) {
        return std::isfinite(x) && x >= lo && x <= hi;
    };
    // Any negative pad volume means the catalogue's.
    if (!std::isfinite(v.PadVolume) || v.PadVolume > kPhysicalVolumeMax) v.PadVolume = d.PadVolume;
    // Together with the line above, NaN, infinity, more than the maximum or any negative value
    // ends at -1, the catalogue's volume.
    if (v.PadVolume < 0) v.PadVolume = d.PadVolume;
    if (!within(v.FittingVolume, 0, kPhysicalVolumeMax)) v.FittingVolume = d.FittingVolume;
    // An altitude is checked only when given; out of limits it becomes none, the default, so the
    // Ambient figure counts instead.
    if (v.Altitude && !within(*v.Altitude, kPhysicalAltitudeMin, kPhysicalAltitudeMax))
        v.Altitude = d.Altitude;
    if (!within(v.Ambient, kPhysicalAmbientMin, kPhysicalAmbientMax)) v.Ambient = d.Ambient;
    if (!within(v.SwitchVacuum, 0, kPhysicalVacuumMax)) v.SwitchVacuum = d.SwitchVacuum;
    if (!within(v.ValveOnTime, 0, kPhysicalValveTimeMax)) v.ValveOnTime = d.ValveOnTime;
    if (!within(v.ValveOffTime, 0, kPhysicalValveTimeMax)) v.ValveOffTime = d.ValveOffTime;
    if (!within(v.ResidualVacuum, 0, kPhysicalVacuumMax)) v.ResidualVacuum = d.ResidualVacuum;
    // The round trip through the enum normalises the word: "BOTH" becomes "both", an unknown word
    // "catalogue".
    v.Model = ResultModelWord(ResultModelOf(v.Model));
    return v;
}

double PhysicalAmbient(const TPhysicalSettings& s) {
    return s.Altitude ? IsaPressure(*s.Altitude) : s.Ambient;
}

PhysicalOptions PhysicalOptionsOf(const TPhysicalSettings& s) {
    // Volumes go from cm³ to dm³, e.g. a fitting volume of 250 becomes 0.25; a negative pad volume
    // is passed as -1 to mark the catalogue's. Model and Altitude are not copied, the altitude
    // counting through Ambient.
    PhysicalOptions o;
    // cm³ to the calculation's dm³.
    o.PadVolume = s.PadVolume < 0 ? -1 : s.PadVolume / 1000;
    o.FittingVolume = s.FittingVolume / 1000;
    o.Ambient = PhysicalAmbient(s);
    o.SwitchVacuum = s.SwitchVacuum;
    o.ValveOnTime = s.ValveOnTime;
    o.ValveOffTime = s.ValveOffTime;
    o.ResidualVacuum = s.ResidualVacuum;
    o.CheckValve = s.CheckValve;
    return o;
}

}  // namespace zelt
