#pragma once

#include "devices/LeituraBalanca.h"
#include "devices/PerifericosEstacao.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/EstadoEstacao.h"
#include "production/estacao/FormaEntradaEstacao.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/TCF_PesagemDesossaDetalhe.h"
#include "production/estacao/TaraEstacao.h"
#include "production/estacao/TecladoEstacao.h"
#include "production/estacao/TotaisEstacao.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace entrada {

class ComboConsulta;
class TDBGrid;
class TF_PesagemQuarteioImpressora;
class TNumEdit;
class TRadioGroup;

// The label reading summary of the station, while one exists.
QPointer<QDialog> &F_PesagemDesossaLeituraEtiqueta();

// What other units of the station do when the window asks for it. An
// action left empty does nothing.
struct AcoesEstacao {
    // F5, automatic weighing and the Prix scale: confirm the weighing.
    std::function<void(QObject *Sender)> B_ConfirmaClick;
    // A code read or typed (Ctrl+Shift+E) to be processed as a label.
    std::function<void(const QString &codigo)> processarCodigoLido;
    // Leaving the label code field Edit6.
    std::function<void()> Edit6Exit;
    // F10 and Alt+F10: reverse the last weighing, reverse labels.
    std::function<void()> SpeedButton11Click;
    std::function<void()> btnEstornarEtiquetasClick;
    // The entry mode that the product in Edit3 asks for (stock control 2).
    std::function<void()> AjustaFormaEntrada;
    // The raw-material return window, run modally.
    std::function<void(QWidget *pai)> executarRetornoMateriaPrima;
    // "&Carregar GRF".
    std::function<void()> B_CarregarGRFClick;
    // Label graphics of the order at show: the destination's layout
    // (DefineLayout) and the GRF packages of the layouts in use.
    std::function<void()> prepararGraficosEtiqueta;
};

// The weighing station, "Detalhes Entrada Produção": one started production
// order, its scale, its reader and the operator's function keys. It holds
// the controls and the state; identification, tares and totals are units of
// their own that reach the controls through here.
class TF_PesagemDesossaDetalhe : public TCF_PesagemDesossaDetalhe, public VisaoPesagem {
    Q_OBJECT
public:
    explicit TF_PesagemDesossaDetalhe(const ContextoOrdem &contexto, QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    const ContextoOrdem &contexto() const { return m_contexto; }
    EstadoEstacao &estado() { return m_estado; }
    const EstadoEstacao &estado() const { return m_estado; }
    DadosEstacao &dados() { return m_dados; }
    TaraEstacao &tara() { return m_tara; }
    TotaisEstacao &totais() { return m_totais; }
    IdentificacaoProduto &identificacao() { return m_identificacao; }
    FormaEntradaEstacao &formasEntrada() { return m_formaEntrada; }
    LeituraBalanca &leitura() { return m_leitura; }
    PerifericosEstacao &perifericos() { return *m_perifericos; }
    AcoesEstacao acoes;

    // --- Top tool bar (B_Sair comes from the base form)
    QToolButton *B_ConfLeitor = nullptr;
    QToolButton *b_Impressora = nullptr;
    QToolButton *btnRetornarMateriaPrima = nullptr;
    QToolButton *B_CarregarGRF = nullptr;

    // --- Header
    QFrame *Panel1 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label13 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QToolButton *SpeedButton12 = nullptr;
    QLabel *Label16 = nullptr;
    QComboBox *cmbOrdemProducao = nullptr;
    QLineEdit *txtOrdemProducao = nullptr;
    QLabel *lblTerminal = nullptr;
    QLineEdit *txtTerminal = nullptr;
    QLabel *lblFormaEntrada = nullptr;
    TRadioGroup *cxRadioGroup1 = nullptr;
    QPushButton *B_Confirma = nullptr;
    QToolButton *b_Liga = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *ChkPesagemManual = nullptr;

    // --- Weight panel
    QFrame *Panel9 = nullptr;
    QLabel *Label8 = nullptr;  // gross
    QLabel *Label19 = nullptr; // tare
    QLabel *Label22 = nullptr; // net
    QLabel *lblAguardandoPesagem = nullptr;

    // --- Tare panel
    QFrame *Panel3 = nullptr;
    QFrame *pnlTaraGancheira = nullptr;
    QLabel *Label25 = nullptr;
    TNumEdit *NumEdit1 = nullptr;
    QCheckBox *cbGancheira = nullptr;
    QSpinBox *SpinGancheira = nullptr;
    QLabel *lblTaraGancho = nullptr;
    TNumEdit *edtTaraGancheira = nullptr;
    QCheckBox *chkBalancim = nullptr;
    TNumEdit *edtTaraBalancim = nullptr;
    QFrame *pnlRecipienteIndustrial = nullptr;
    QComboBox *cmbRecipienteIndustrial = nullptr;
    TNumEdit *edtVaras = nullptr;
    QLabel *lblTaraCarrinho = nullptr;
    QLabel *lblTaraVara = nullptr;
    QLabel *lblTaraTotalRecipiente = nullptr;

    // --- Data row
    QFrame *Panel6 = nullptr;
    QFrame *pnlDadosEspecie = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr; // species
    QComboBox *DBLookupComboBox2 = nullptr; // typification
    QComboBox *DBLookupComboBox3 = nullptr; // quality
    QFrame *pnlDadosPesagem = nullptr;
    QLineEdit *Edit1 = nullptr;
    TNumEdit *Edit2 = nullptr;
    QFrame *pnlQtdManual = nullptr;
    TNumEdit *nEdtQtdManual = nullptr;

    // --- Label row, addressing row, scale choice
    QFrame *Panel_Etiqueta = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QToolButton *btnOp = nullptr;
    QFrame *Panel_Enderecamento = nullptr;
    QComboBox *DBLookupComboBox4 = nullptr;
    QLabel *lblBalanca = nullptr;
    QComboBox *cmbBalanca = nullptr;

    // --- History and totals
    TDBGrid *DBGrid1 = nullptr;
    QFrame *pnlMensagem = nullptr;
    QLabel *lblMensagem = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label28 = nullptr;
    QFrame *pnlTotalDIA = nullptr;
    QFrame *pnlTotalOP = nullptr;
    QFrame *pnlTotalProduto = nullptr;
    QLabel *lblUnidadeProduto = nullptr;
    QLabel *lblUnidadeProdutoRestante = nullptr;

    // --- Function bar
    QWidget *ToolBar2 = nullptr;
    QToolButton *SpeedButton10 = nullptr; // F1
    QToolButton *SpeedButton9 = nullptr;  // F2
    QToolButton *SpeedButton8 = nullptr;  // F3
    QToolButton *SpeedButton7 = nullptr;  // F4
    QToolButton *SpeedButton6 = nullptr;  // F6
    QToolButton *SpeedButton5 = nullptr;  // F7
    QToolButton *SpeedButton4 = nullptr;  // F8
    QToolButton *SpeedButton2 = nullptr;  // F9
    QToolButton *SpeedButton11 = nullptr; // F10
    QToolButton *btnEstornarEtiquetas = nullptr;
    QToolButton *SpeedButton13 = nullptr; // F11
    QFrame *pnlParar = nullptr;
    QToolButton *b_parar = nullptr;

    QFrame *pnlProgresso = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // Lookup lists of the combos.
    ComboConsulta *comboOrdem = nullptr;
    ComboConsulta *comboEspecie = nullptr;
    ComboConsulta *comboTipificacao = nullptr;
    ComboConsulta *comboQualidade = nullptr;
    ComboConsulta *comboEndereco = nullptr;
    ComboConsulta *comboRecipiente = nullptr;

    // The printer-port dialog (also module-wide, F_PesagemQuarteioImpressora).
    TF_PesagemQuarteioImpressora *impressora() const { return m_impressora; }

    // --- Methods other station units call
    void TocarSom(int Tipo);
    void LimpaDados();
    bool verifica_habilitado_ue();
    void ExibeEnderecamento();
    void DefineLayout(double layout);
    void AtualizaNumeroCarcaca();
    void BloqueiaLeitor();
    void LiberaLeitor();

    // --- Events (entry modes and the weighing's state are FormaEntradaEstacao's)
    void cxRadioGroup1Click() { m_formaEntrada.cxRadioGroup1Click(); }
    void SpeedButton10Click() { m_formaEntrada.SpeedButton10Click(); } // F1
    void B_ConfirmaClick(QObject *Sender);
    void ligarBalanca(bool ligado) { m_formaEntrada.ligarBalanca(ligado); }
    void b_LigaOn() { m_formaEntrada.b_LigaOn(); }
    void b_LigaOff() { m_formaEntrada.b_LigaOff(); }
    void ChkPesagemManualClick() { m_formaEntrada.ChkPesagemManualClick(); }
    void CheckBox2Click();
    void Edit2Exit() { m_formaEntrada.Edit2Exit(); }
    void nEdtQtdManualExit() { m_formaEntrada.nEdtQtdManualExit(); }
    void cmbOrdemProducaoChange();
    void btnOpClick();
    void b_pararClick();
    void btnRetornarMateriaPrimaClick();
    void b_ImpressoraClick();
    void Timer1Timer();
    void desligarEFocar(QWidget *campo) { m_formaEntrada.desligarEFocar(campo); }
    void entrarCodigoManual() { m_teclado.entrarCodigoManual(); }
    // The weighing is open: F1 reads "F1-E&ncerrar".
    bool pesagemAberta() const { return m_formaEntrada.pesagemAberta(); }
    void fecharPesagem() { m_formaEntrada.fecharPesagem(); }
    void desligarPesagem() { m_formaEntrada.desligarPesagem(); }

    // The order combo's current row, and the list's current order row.
    QVariant ordemCombo(const QString &campo) const;
    QVariant ordemLista(const QString &campo) const { return m_contexto.ordem(campo); }
    QVariant linha(const QString &campo) const { return m_contexto.linha(campo); }
    QVariant codigoEmpresa() const { return linha(QStringLiteral("CODIGO_EMPRESA")); }
    int formaEntrada() const override;

    // --- VisaoPesagem: what the scale readings show and read here.
    void exibirPesoBruto(const QString &texto) override;
    void exibirPesoLiquido(const QString &texto, CorPeso cor) override;
    QString legendaTara() const override;
    double taraBalancim() const override;
    double taraCarretilha() const override;
    double taraGancheira() const override;
    double pesoRegistroAtual() const override;
    bool mensagemVisivel() const override;
    bool pesagemAutomatica() const override;
    bool pesagemManual() const override;
    bool codigoManual() const override;
    void marcarCodigoManual(bool marcado) override;
    void habilitarConfirma(bool habilitado) override;
    void definirPeso(double peso) override;
    void pressionarConfirma() override;
    void confirmarPelaBalanca() override;
    void processarMensagens() override;

    // The show sequence (run when the window is shown).
    void FormShow() override;

protected:
    bool teclaPressionada(QKeyEvent *evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void montarTela();
    void montarTotais(QFrame *painel, const QString &titulo, const QString &sufixo, QLabel **unidade,
                      QLabel **unidadeRestante);
    void ligarEventos();
    void mostrar();
    void aplicarProdutoVersao2(bool limparSomenteLeitura);
    bool ordemEncerrada() const;
    // Every data control disabled, only "&Sair" left, for good.
    void congelar();
    void colorirPesoLiquido(CorPeso cor);

    friend class FormaEntradaEstacao;
    friend class TecladoEstacao;

    ContextoOrdem m_contexto;
    EstadoEstacao m_estado;
    DadosEstacao m_dados;
    LeituraBalanca m_leitura;
    TaraEstacao m_tara;
    TotaisEstacao m_totais;
    IdentificacaoProduto m_identificacao;
    FormaEntradaEstacao m_formaEntrada;
    TecladoEstacao m_teclado;
    PerifericosEstacao *m_perifericos = nullptr;
    TF_PesagemQuarteioImpressora *m_impressora = nullptr;
    bool m_ligado = false;
    bool m_mostrado = false;
    bool m_congelada = false;
    bool m_ordemForaDoCombo = false;
    std::optional<CorPeso> m_corLiquido;
};

} // namespace entrada
