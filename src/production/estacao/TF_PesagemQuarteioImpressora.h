#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;

namespace entrada {

// "Impressora": the port the station's labels are printed to. It starts
// on the first port, then on the one kept in ".\PORT.INI" (section named
// after the dialog, key "PORT"), and keeps the choice there when it closes.
class TF_PesagemQuarteioImpressora : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesagemQuarteioImpressora(QWidget *parent = nullptr);
    ~TF_PesagemQuarteioImpressora() override;

    QGroupBox *GroupBox1 = nullptr;
    QComboBox *ComboBox1 = nullptr;

    QString porta() const;

    // The settings files, relative to the current folder.
    static QString arquivoPorta();

protected:
    void done(int resultado) override;
};

// The module-wide reference to the dialog while a station has one.
QPointer<TF_PesagemQuarteioImpressora> &F_PesagemQuarteioImpressora();

} // namespace entrada
