#pragma once

#include "forms/TF_Consult_Form5.h"
#include "production/DadosPesagemDesossa.h"
#include "production/GradeOrdens.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace entrada {

class TF_ControleParadaProducao;

// "Entrada Produção": the production orders of one line and day that this
// station may weigh. From here the operator opens the weighing station of an
// order, closes an order by hand with a supervisor's release and deactivates
// the production entry of an order of an industrial line. While the station
// is open it reads its context (current order and line, company parameters,
// scale parameters, production place) from this window's data, so the list
// keeps its cursors still meanwhile.
class TF_PesagemDesossa : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget *parent = nullptr);
    ~TF_PesagemDesossa() override;

    // The list's data and the station's context.
    DadosPesagemDesossa &dados() { return m_dados; }
    Query &Q_Linha;
    Query &Q_LinhaPadrao;
    Query &Q_Parametros;
    Query &Q_Processo;
    Query &Q_Parametro_Balanca;
    Query &Q_PesagemDesossa;
    QString &NomeTerminal;
    QString &AliasTerminal;
    bool &UsandoLocalProducao;
    int &LocalProducao;
    bool &parametro_balanca;
    double &numero_decimais;
    QVariant &v_utiliza_rendimento;

    // Controls.
    QFrame *pnlFiltro = nullptr;
    QLabel *lblLinha = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QLabel *lblData = nullptr;
    QDateEdit *AdrockDateTimeEdit1 = nullptr;
    QLabel *lblProcesso = nullptr;
    QComboBox *cmbProcessos = nullptr;
    QLabel *lblTerminal = nullptr;
    QLineEdit *txtTerminal = nullptr;
    QGroupBox *pnlFiltraSituacao = nullptr;
    QCheckBox *chkProgramada = nullptr;
    QCheckBox *chkIniciado = nullptr;
    QCheckBox *chkEncerrada = nullptr;
    GradeOrdens *Grade = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QFrame *pnlIniciar = nullptr;
    QToolButton *btnIniciar = nullptr;
    QFrame *pnlParar = nullptr;
    QToolButton *btnParar = nullptr;
    QToolButton *B_Encerra = nullptr;
    QToolButton *B_EncerrarOP = nullptr;
    // The production stop window, owned by the list; at work only when the
    // company controls stops.
    TF_ControleParadaProducao *F_ControleParadaProducao = nullptr;

    // Behaviour, also run by the events of the window.
    void FormShow();
    void Localizar();
    void ConfiguraFiltrosLinha();
    bool UtilizaProducaoPorLocal();
    int LocalProducaoUsuario();
    // Refuses a chosen day after the server's; true when the date is good.
    bool VerificaData();
    void AbrirEstacao();
    void B_EncerraClick();
    void btnPararClick();
    bool controlaParadas() const { return m_controlaParadas; }
    void B_EncerrarOPClick();
    // The weighing report of the current order.
    void b_imprimeClick();
    // False when the server's state word of the order differs from the row's
    // (the list is then refreshed).
    bool VerificaSituacaoOP();
    // False when the order was no longer running once locked.
    bool DesativaEntradaProducao();

protected:
    void retraduzir() override;
    void showEvent(QShowEvent *evento) override;
    void B_LocalizaClick() override;

private:
    void criarControles();
    QVector<ModeloOrdens::Coluna> colunasGrade() const;
    void ordenarBotoes();
    void linhaMudou();
    void preencherLinhas();
    void preencherProcessos();
    void ordemMudou();
    void aplicarTipoDaLinha();
    QColor corDaLinha(int linha) const;
    void erroLocalProducao();
    // The order changed under the list: says so and refreshes.
    void avisarOrdemAlterada();
    QString campoOrdem(const QString &campo) const;

    DadosPesagemDesossa m_dados;
    int m_observadorOrdem = 0;
    bool m_dataAcabouDeMudar = false;
    bool m_controlaParadas = false;
    QFrame *m_separador1 = nullptr;
    QFrame *m_separador2 = nullptr;
};

} // namespace entrada
