#pragma once

#include "forms/TFilter5.h"
#include "production/estacao/ColecaoEtiquetas.h"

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
// field to type a label by hand. It shows the station's collection of labels
// and tells it how the operator left (OK or Cancela); the rows are the
// collection's, and nothing here touches the database.
//
// Modeless and on top: the station keeps reading labels while it is shown.
class TF_PesagemDesossaLeituraEtiqueta : public TFilter5 {
    Q_OBJECT
public:
    using Resultado = ColecaoEtiquetas::Resultado;

    // What the dialog reads of the station when it is shown.
    struct EstadoEstacao {
        bool codigoManual = false; // the station's "F12 - Manual " (CheckBox2)
        int formaEntrada = -1;     // FormaEntrada
        QString tipoLeitor;        // "S", "L", "I"
    };

    explicit TF_PesagemDesossaLeituraEtiqueta(ColecaoEtiquetas &colecao, QWidget *parent = nullptr);

    // The station's side: its state at show time and its reading of a typed
    // code (processed as if the reader had read it).
    std::function<EstadoEstacao()> estadoEstacao;
    std::function<void(const QString &)> LerCodigoBarraAcumulado;

    ColecaoEtiquetas &colecao() const { return m_colecao; }

    // The grid and Gancheira, Lidas, Restantes from the collection, painted
    // at once.
    void AtualizaResumoEtiquetas();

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

    ColecaoEtiquetas &m_colecao;
    QStandardItemModel *m_modelo = nullptr;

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

} // namespace entrada
