#pragma once

#include "forms/TFilter5.h"
#include "production/gravacao/GravacaoPeca.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class QStandardItemModel;

namespace entrada {

class PreVisualizacaoTeclas;

// The labels read for one hook, before the hook's load is weighed: how many
// pieces the hook holds, how many labels were read and how many remain, and a
// field to type a label by hand. It only gathers: the weighing records one
// piece per row, and nothing here touches the database.
//
// Modeless and on top: the station keeps reading labels while it is shown.
class TF_PesagemDesossaLeituraEtiqueta : public TFilter5 {
    Q_OBJECT
public:
    // How the operator left the dialog.
    enum class Resultado { Nenhum, OK, Cancela };

    // What the dialog reads of the station when it is shown.
    struct EstadoEstacao {
        bool codigoManual = false; // the station's "F12 - Manual " (CheckBox2)
        int formaEntrada = -1;     // FormaEntrada
        QString tipoLeitor;        // "S", "L", "I"
    };

    explicit TF_PesagemDesossaLeituraEtiqueta(QWidget *parent = nullptr);

    // The station's side: its state at show time and its reading of a typed
    // code (processed as if the reader had read it).
    std::function<EstadoEstacao()> estadoEstacao;
    std::function<void(const QString &)> LerCodigoBarraAcumulado;

    // Pieces the hook holds (the station's hook count at every label read).
    int qtd_registros = 0;

    // The labels read, in reading order (ID_ETIQUETA 1, 2, ...).
    const std::vector<PecaResumo> &qEtq() const { return m_linhas; }
    int quantidadeLida() const { return int(m_linhas.size()); }
    bool contem(const QString &codbarEtiqueta) const;
    // Appends a row numbered after the last one, then refreshes the counters.
    void acrescentar(PecaResumo linha);

    // Gancheira, Lidas, Restantes, painted at once.
    void AtualizaResumoEtiquetas();

    Resultado resultado() const { return m_resultado; }

    QLineEdit *edtCodBarManual = nullptr;
    QCheckBox *cbCodBarManual = nullptr;
    QTableView *grdEtq = nullptr;
    QLabel *lblGancheira = nullptr;
    QLabel *lblLidas = nullptr;
    QLabel *lblRestantes = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void retraduzir() override;
    void changeEvent(QEvent *evento) override;

private:
    void FormShow();
    void cbCodBarManualClick();
    void edtCodBarManualExit();
    void SpeedButton2Click();
    void SpeedButton1Click();
    bool teclaF12(QKeyEvent *evento);
    EstadoEstacao estadoAtual() const;

    std::vector<PecaResumo> m_linhas;
    QStandardItemModel *m_modelo = nullptr;
    Resultado m_resultado = Resultado::Nenhum;

    QFrame *Panel_Etiqueta = nullptr;
    QLabel *m_lblEtiqueta = nullptr;
    QLabel *m_tituloGancheira = nullptr;
    QLabel *m_tituloLidas = nullptr;
    QLabel *m_tituloRestantes = nullptr;
    PreVisualizacaoTeclas *m_teclas = nullptr;
    // A typed code is being read (the station may show a message meanwhile).
    bool m_lendoCodigo = false;
    // Cancela takes the focus away without reading what was typed.
    bool m_saindoSemLer = false;
};

// The station's summary of labels read, while one exists: one for the whole
// module. Freed by whoever ends its life (the next reading after a cancel,
// the end of a recording, the station window).
QPointer<TF_PesagemDesossaLeituraEtiqueta> &F_PesagemDesossaLeituraEtiqueta();
// Frees the summary, if there is one, and clears the reference.
void liberarResumoLeituraEtiqueta();

// Labels are being gathered for a hook (a summary exists and was not
// cancelled): the hook box may not change meanwhile.
bool leituraEtiquetaEmAndamento();

} // namespace entrada
