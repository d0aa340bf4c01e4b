#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;

namespace entrada {

class PortaSerial;

// Set-up dialog of a serial port: name, rate, data bits, stop bits, parity
// and flow control. Shows the port's settings; `aplicar` writes the chosen
// ones back.
class DialogoPortaSerial : public QDialog {
    Q_OBJECT
public:
    explicit DialogoPortaSerial(const PortaSerial &porta, QWidget *parent = nullptr);

    void aplicar(PortaSerial &porta) const;

    QComboBox *cmbPorta;
    QComboBox *cmbVelocidade;
    QComboBox *cmbBitsDados;
    QComboBox *cmbBitsParada;
    QComboBox *cmbParidade;
    QComboBox *cmbControleFluxo;

protected:
    void changeEvent(QEvent *evento) override;

private:
    void legendar();
    QDialogButtonBox *m_botoes = nullptr;
};

// Shows the dialog modally; true (and the port changed) when confirmed.
bool ConfiguraPortaSerial(PortaSerial &porta, QWidget *parent = nullptr);

} // namespace entrada
