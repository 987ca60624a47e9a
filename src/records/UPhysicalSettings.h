#pragma once
// The physical model's own inputs as a job keeps them (the "Physical." keys of a record), and
// which model's figures the result page shows.

#include "calc/UPhysicalModel.h"

#include <QString>

#include <optional>

namespace zelt {

// Which figures the result page shows: the catalogue method's (the default), the physical
// model's, or both side by side.
enum class TResultModel { Catalogue, Physical, Both };

// The record's word for a choice ("catalogue", "physical", "both") and back; a word it does not
// know is the catalogue method.
QString ResultModelWord(TResultModel model);
TResultModel ResultModelOf(const QString& word);

// What the user gives the physical model; the defaults leave the circuit as the catalogue method
// sees it (and a record without them is written without them).
struct TPhysicalSettings {
    double PadVolume = -1;           // cm³ per pad; negative: the pad's PAD_V in the catalogue
    double FittingVolume = 0;        // cm³ besides tube and pads
    std::optional<double> Altitude;  // m above sea level; none: the ambient pressure counts
    double Ambient = AtmosphericPressure;  // kPa absolute, when no altitude is given
    double SwitchVacuum = 0;               // kPa, a vacuum switch's set point; 0: none
    double ValveOnTime = 0;                // s, the valve that starts suction
    double ValveOffTime = 0;               // s, the valve that starts the break
    double ResidualVacuum = 0;             // kPa at which the workpiece counts as released
    bool CheckValve = false;               // a check valve after the ejector
    QString Model = ResultModelWord(TResultModel::Catalogue);  // what the result page shows
    bool operator==(const TPhysicalSettings&) const = default;
};

// The limits of each figure, as zelt-calc's options have them.
inline constexpr double kPhysicalVolumeMax = 1e9;                                   // cm³
inline constexpr double kPhysicalAltitudeMin = -500, kPhysicalAltitudeMax = 11000;  // m
inline constexpr double kPhysicalAmbientMin = 1, kPhysicalAmbientMax = 200;         // kPa
inline constexpr double kPhysicalVacuumMax = 200;                                   // kPa
inline constexpr double kPhysicalValveTimeMax = 3600;                               // s

// The settings with every figure the model cannot work with (out of its limits) at its default,
// as a record's reader takes them.
TPhysicalSettings ValidPhysicalSettings(const TPhysicalSettings& settings);

// The ambient pressure the settings give, kPa absolute.
double PhysicalAmbient(const TPhysicalSettings& settings);

// The model's options for the settings (volumes in dm³, the ambient pressure from the altitude).
PhysicalOptions PhysicalOptionsOf(const TPhysicalSettings& settings);

}  // namespace zelt
