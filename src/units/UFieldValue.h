#pragma once
// The value of one numeric field: the parameter it belongs to, the unit it is shown in, the
// text shown and the value in the parameter's default unit (CurNum), which is what every
// calculation reads. A unit button shows and edits one of these; a run without windows holds
// the same objects on their own.

#include <QChar>
#include <QString>
#include <QStringList>

namespace zelt {

class TUnitManager;
class TXMLLan;
struct TSinglePara;
struct TSinglePop;

class TFieldValue {
public:
    int ParaId = 0;
    const TSinglePara* Para = nullptr;  // from the unit manager; null when not bound
    int ItemIndex = 0;                  // the unit shown
    int DefaultItemIndex = 0;           // the parameter's default unit
    double CurNum = 0;                  // the value in the default unit
    double DefNum = 0;                  // the default number of the unit shown
    QString Text;                       // the text shown in the field
    QStringList Items;                  // unit captions, by unit index
    QStringList ItemNums;               // preset values of the default unit, shortest form

    // Binds to a parameter: the unit the scheme gives it (else its default unit), and the unit
    // captions in the language of `lan` (nullable). Leaves the value as it was.
    void Bind(TUnitManager& manager, int paraId, int schemeId, const TXMLLan* lan);
    bool Bound() const { return Para != nullptr; }

    const TSinglePop* CurrentUnit() const;
    const TSinglePop* DefaultUnit() const;
    // The caption of the unit shown: the language's unit name, else the catalogue's.
    QString UnitCaption(const TXMLLan* lan) const;
    static QString UnitCaption(const TSinglePara& para, int itemIndex, const TXMLLan* lan);

    // The start value: the default number of the unit shown.
    void Reset(QChar separator);
    // Preset values of the unit shown, as the drop-down list offers them.
    QStringList Presets(QChar separator) const;

    // A typed text: kept as the text, and unless blank read into CurNum. False when the text
    // is not blank and not a number; CurNum is then 0.
    bool SetText(const QString& text, QChar separator);
    // A value in the default unit (a calculation's result): CurNum and the text in the unit
    // shown with that unit's decimals.
    void SetResult(double value, QChar separator);
    // The value held written in the unit shown (after a unit switch).
    QString ShownText(QChar separator) const;
    // The next unit (round the list); the text follows.
    void NextUnit(QChar separator);
    // A value typed in the unit shown, converted to the default unit.
    double HeldFromShown(double shown) const;
};

}  // namespace zelt
