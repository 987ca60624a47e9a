#pragma once
// The catalogue statements of the selection pages and the picker, each built in one place.
// Values that may come from outside (a record file, a typed text) enter only through SqlStr,
// SqlInt and SqlNumber, and the ejector filters only when they are the circuit table's own.

#include <QString>
#include <QStringList>

namespace zelt {

// The region column: one of "ASIA", "EUROPE", "SOUTHAMERICA", "NORTHAMERICA".
bool IsRegionColumn(const QString& column);
// An ejector type or valve filter as the circuit table writes them; anything else is empty.
QString SafeEjectorType(const QString& type);
QString SafeValveFilter(const QString& filter);

namespace sql {

QString SeriesNote(const QString& series);
QString SeriesPicture(const QString& series);
QString SeriesName(const QString& series, const QString& R);

// Pads: automatic form with S (mm²), specified form without.
QString PadSeries(const QString& R, bool automatic, double S);
QString PadModels(const QString& series, bool buffer, const QString& R, bool automatic, double S);
QString PadArea(const QString& padId);
QString PadName(const QString& padId);

QString TubeSeries(const QString& R);
QString TubeModels(const QString& series, const QString& R);
QString TubeName(const QString& tubeId);
QString TubeById(const QString& tubeId);

QString FeasibleEjectors(const QString& ejType, const QString& valveFilter, const QString& R);
QString EjectorSet(const QString& idFilter);
QString EjectorSeries(const QString& R, const QString& idFilter, bool standardFlow);
QString VacuumUnitSeries(const QString& R);
QString EjectorChoice(const QString& idFilter, const QString& series, bool standardFlow,
                      double pressure, double tubeQMax, const QString& R);
QString EjectorLargest(const QString& idFilter, const QString& series, bool standardFlow,
                       double pressure, const QString& R);
QString VacuumUnits(const QString& series, const QString& R);
QString EjectorName(const QString& ejId);
// "SELECT Stand_Pressure FROM M_EJ WHERE ID=" and the like: one figure of an ejector.
QString EjectorFigure(const QString& column, const QString& ejId);
QString ValveConductance(const QString& valveId);

QString GeneralValveSeries(double C, const QString& R);
QString ThrottleSeries(double C, const QString& R);
QString AllValves(const QString& R);
QString SupplyValveModel(double C, const QString& series, const QString& R);
QString BreakValveModel(double C, const QString& series, const QString& R);
QString SwitchValveModels(const QString& series, const QString& R);
QString ThrottleModel(double C, const QString& series, const QString& R);

// The series and model picker, by device kind (1 pad … 7 throttle valve).
QString PickerSeries(int deviceKind, int systemCat, const QString& ejType,
                     const QString& valveFilter, const QString& R);
// The switch valve series, once the qualifying series are known (first appearance order).
QString PickerSwitchSeries(const QStringList& series);
QString PickerModels(int deviceKind, int systemCat, const QString& series, bool buffer,
                     const QString& flowFilter, const QString& pressureFilter,
                     const QString& ejType, const QString& valveFilter);
QString PickerSwitchModels(const QString& series, const QStringList& ids);
QString ValvesOfSeries(const QString& series);
QString ValvesOfRegion(const QString& R);

}  // namespace sql

}  // namespace zelt
