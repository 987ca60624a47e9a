#pragma once
// Page 0 of the working window: the circuit (grid and options), the conditions and, in the
// calculation mode, the devices of the circuit with their quantities.

#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QToolButton;

namespace Ui {
class PageCircuit;
}

namespace zelt {

class TFrmActuatorSelection;

class TPageCircuit : public QWidget {
    Q_OBJECT

public:
    TPageCircuit(TFrmActuatorSelection& window, QWidget* parent);
    ~TPageCircuit() override;

    std::unique_ptr<Ui::PageCircuit> ui;

    // Reads the choice off the circuit controls into the window state, and puts a choice on
    // them (a loaded record); putting runs no handler.
    void ReadCircuitChoice();
    void ShowCircuitChoice();

    // Event handlers, named as in the window's design.
    void SghuiluSelectCell(int row);
    void CircuitRadioClick();
    void Notebook2PageChanged();
    void CbAnZhuangZiShiChange();
    void RbTubeLen_calcClick();
    void rbTubeRongji_calcClick();
    void SkbNext_huiluClick();
    void SkbCancel_huiluClick();
    void DeviceButtonClick();  // the seven "…" buttons

    // The device part under the mouse in calculation mode ("PT", "TU" …), empty for none.
    QString HoveredPart() const { return FHovered; }
    void SetHoveredPart(const QString& part, QWidget* control);
    // The "…" buttons, the tube entry radio buttons and the conductance label.
    bool IsHoverControl(const QWidget* w) const;

    // The seven "…" buttons in device-kind order (1 pad … 7 throttle valve).
    QToolButton* DeviceButton(int kind) const;
    // The device-area edit of a device kind.
    QWidget* DeviceEdit(int kind) const;
    // The device-area label of a device kind.
    QWidget* DeviceLabel(int kind) const;

    void EnableDeviceFields();
    // The labels of the ejector step for the row: ejector or vacuum unit.
    void SetEjectorLabels(int row);
    // Each "…" button takes its label's hint.
    void CopyDeviceHints();
    void FitOptionPages();
    // The circuit grid as high as its rows, which grow when a narrow window wraps their texts.
    void FitCircuitGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrmActuatorSelection& W;
    QString FHovered;
};

}  // namespace zelt
