#pragma once

#include "forms/TF_Single_Form5.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace entrada {

// "Porta Impressão": the port GRF graphics are sent to, kept as the first
// line of ".\PORT.INI" (ArquivoPortaIni). The list holds the classic port
// names, then this machine's printer devices and spooler queues; any port
// may be typed.
class TF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);

    QGroupBox *GroupBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *b_OK = nullptr;

    void FormShow();
    void b_OKClick();

protected:
    void retraduzir() override;
    void showEvent(QShowEvent *evento) override;

private:
    void legendas();
    bool m_destinos = false;
};

} // namespace entrada
