#pragma once

#include "forms/TF_Single_Form5.h"
#include "module/db/Query.h"

#include <QPointer>
#include <QVariant>

class QPushButton;
class QTabWidget;

namespace entrada {

class TDBGrid;

// "Selecionar Pacotes GRF": the printer graphics packages, those the
// station's layouts in use need (list key 99) ticked, and the port to send
// them to. "&Arquivos" lists the ticked packages' files for sending. The
// lists are edited in memory only.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetaInternaGRF() override;

    QToolButton *btnConfirmar = nullptr;
    QToolButton *btnPorta = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tabPacotes = nullptr;
    QWidget *tabLayoutsUtilizados = nullptr;
    TDBGrid *grdPacotes = nullptr;
    TDBGrid *grdLayouts = nullptr;
    QPushButton *b_SelecionarTodos = nullptr;
    QPushButton *b_DesmarcarTodos = nullptr;
    QPushButton *b_InverterSelecao = nullptr;

    Query Q_Pacotes;  // SELECIONADO, ID_PACOTE_GRF, DESCRICAO
    Query Q_Layouts;  // ID_LAYOUT_EXP, DESCRICAO of list key 99
    Query Q_Arquivos; // the ticked packages' files, for the file window

    void FormShow();
    void btnConfirmarClick();
    void btnPortaClick();
    void B_SairClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void retraduzir() override;
    void showEvent(QShowEvent *evento) override;

private:
    void legendas();
};

// The package window while it is shown (the file window reaches the file
// list through it).
QPointer<TF_ImpressaoEtiquetaInternaGRF> &F_ImpressaoEtiquetaInternaGRF();

// What "&Carregar GRF" at the station gathers: the layouts the station
// prints with. Each may be null (left out).
struct LayoutsEstacaoGrf {
    QVariant layoutDestino;      // the order's destination layout, read when the station was shown
    QVariant idOrdemProducao;    // the station's current production order
    QVariant layoutEntradaLinha; // the line's ID_LAYOUT_ETQ_ENTRADA_DESOSSA
};

// "&Carregar GRF": list key 99 made again from the destination layout, the
// layouts of the materials of every product already weighed in the order
// and the line's entry layout; then the package window, modal, owned by
// `estacao`, released when it closes. Database errors are raised.
void CarregarGRF(const LayoutsEstacaoGrf &layouts, QWidget *estacao);

} // namespace entrada
