#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace entrada {

struct DestinoImpressao;

// "Impressora": the port the station's labels are printed to. The list
// holds the classic port names, then the printers this machine offers
// (devices, spooler queues) and the station's network printers; any other
// port may be typed. It starts on the first port, then on the one kept in
// ".\PORT.INI" (section named after the dialog, key "PORT"), and keeps the
// choice there when it closes.
class TF_PesagemQuarteioImpressora : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesagemQuarteioImpressora(QWidget *parent = nullptr);
    ~TF_PesagemQuarteioImpressora() override;

    QGroupBox *GroupBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;

    QString porta() const;
    // The port kept in ".\PORT.INI" by the last choice, or the first port.
    QString portaGuardada() const;

    // Adds the network printers ("host:port") the station's parameters name,
    // keeping the chosen port.
    void acrescentarImpressorasRede(const QStringList &portas);

    // The settings files, relative to the current folder.
    static QString arquivoPorta();

protected:
    void changeEvent(QEvent *evento) override;
    void done(int resultado) override;
    void showEvent(QShowEvent *evento) override;

private:
    void legendar();
    void acrescentar(const QList<DestinoImpressao> &destinos);
    QPushButton *m_ok = nullptr;
    bool m_destinosDoSistema = false;
};

// The module-wide reference to the dialog while a station has one.
QPointer<TF_PesagemQuarteioImpressora> &F_PesagemQuarteioImpressora();

} // namespace entrada
