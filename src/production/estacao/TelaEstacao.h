/*
 * TelaEstacao is one QObject that holds pointers to the station's widgets and implements every
 * view interface declared by the included unit headers, so a single object can be handed to all
 * the units as their view. It is built over a TCF_PesagemDesossaDetalhe window, which it keeps by
 * reference. It keeps an Estacao pointer that is null when constructed and is set by a later call.
 * Every widget pointer starts null. Queries such as the typed tare, quantity or code read those
 * widgets back, and the mostrar, focar and habilitar calls change them.
 */
#pragma once

#include "production/estacao/AberturaEstacao.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/FormaEntradaEstacao.h"
#include "production/estacao/IdentificacaoProduto.h"
#include "production/estacao/LeituraEtiquetaEstacao.h"
#include "production/estacao/LeituraRastreabilidadeEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/PerifericosEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "production/estacao/TaraEstacao.h"
#include "production/estacao/TecladoEstacao.h"
#include "production/estacao/TotaisEstacao.h"

#include <QObject>
#include <QPointer>

// Only pointers to these Qt classes are stored or passed, so forward declarations are enough here
// and the widget headers stay out of every file that includes this one.
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace entrada {

// These entrada types appear only through pointers, references or return types in this header, so
// their full definitions are needed only where those members are used.
class ColunasHistorico;
class TF_PesagemDesossaLeituraEtiqueta;

class ComboConsulta;
class Estacao;
class TCF_PesagemDesossaDetalhe;
class TDBGrid;
class TNumEdit;
class TRadioGroup;
// A scoped enum with no stated base has int as its underlying type, so it can be declared opaquely
// here and still be passed by value to botaoDoComando.
enum class Comando;
// Returned by value from visoes(), so its definition must be visible wherever visoes() is defined
// or called, though not in this header.
struct VisoesEstacao;

// The station's controls, each named as the operator's documentation names
// it, and every unit's view over them. The controls show the station model;
// what the operator types or chooses goes to the units.
class TelaEstacao : public QObject,
                    public VisaoPerifericos,
                    public VisaoTara,
                    public VisaoTotais,
                    public VisaoOrdem,
                    public VisaoPesagem,
                    public VisaoFormaEntrada,
                    public VisaoEtiqueta,
                    public VisaoIdentificacao,
                    public VisaoTeclado,
                    public VisaoAbertura,
                    public VisaoConfirmacao,
                    public VisaoLeituraEtiqueta,
                    public VisaoLeituraRastreabilidade {
    Q_OBJECT
public:
    // Keeps the window by reference, so the window must outlive this object; explicit keeps a
    // window from converting silently into a TelaEstacao.
    explicit TelaEstacao(TCF_PesagemDesossaDetalhe &janela);
    ~TelaEstacao() override;

    // Builds the set of views from this one object; each interface base can be reached through a
    // plain pointer conversion.
    VisoesEstacao visoes();
    // Overrides QObject::eventFilter, which Qt calls for objects that had installEventFilter
    // pointed at this instance; by Qt's rule, returning true consumes the event before the target
    // sees it.
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    // Binds the controls to the assembled station: the model shown, the
    // commands on their buttons, the operator's input to the units.
    void ligar(Estacao &estacao);
    void retraduzir();

    // --- VisaoPerifericos
    void listarBalancas(const QList<QPair<QString, QVariant>> &balancas) override;
    QVariant balancaEscolhida() const override;
    void mostrarSelecaoBalanca(bool visivel, bool escolhaLivre) override;
    void mostrarAguardandoPesagem(bool visivel) override;
    void mostrarPesagemAutomatica(bool visivel) override;
    QWidget *janelaDialogos() override;

    // --- VisaoTara
    void mostrarTaras(const TelaTaras &taras) override;
    double taraCarretilhaDigitada() const override;
    double taraGancheiraDigitada() const override;
    double varasDigitadas() const override;
    // One of five focar overloads, one each for CampoTara, CampoPesagem, CampoIdentificacao,
    // CampoTeclado and CampoConfirmacao. The argument's enum type picks which interface's override
    // runs.
    void focar(CampoTara campo) override;
    void definirMaximoGancheiras(int maximo) override;

    // --- VisaoTotais
    void mostrarTotais(const TelaTotais &totais) override;

    // --- VisaoOrdem
    void reiniciarQuantidadeManual() override;
    void reiniciarClassificacao() override;

    // --- VisaoPesagem
    void mostrarPesos(bool visivel) override;
    void pesoEditavel(bool editavel) override;
    double quantidadeDigitada() const override;
    void focar(CampoPesagem campo) override;

    // --- VisaoFormaEntrada
    void mostrarPesagemManual(bool visivel) override;
    void mostrarQuantidadeManual(bool visivel) override;
    void mostrarPainelTaras(bool visivel) override;
    void mostrarEnderecamento(bool visivel) override;
    void habilitarPesagemAutomatica(bool habilitada) override;

    // --- VisaoEtiqueta
    void mostrarPainel(bool visivel) override;
    void habilitarCodigo(bool habilitado) override;
    void definirCodigo(const QString &codigo) override;
    QString textoCodigo() const override;
    void focarCodigo() override;
    // An empty optional stands apart from every QString, including an empty one, so callers can
    // tell that no code was supplied at all from a code that was supplied.
    std::optional<QString> pedirCodigo() override;

    // --- VisaoIdentificacao
    QString codigoDigitado() const override;
    QString loteDigitado() const override;
    QVariant especieEscolhida() const override;
    bool especieHabilitada() const override;
    void focar(CampoIdentificacao campo) override;
    void produtoSomenteLeitura(bool somenteLeitura) override;
    bool produtoEhSomenteLeitura() const override;
    void liberarPesagemAutomatica() override;

    // --- VisaoTeclado
    CampoTeclado campoComFoco() const override;
    void concluirEdicao() override;
    void focar(CampoTeclado campo) override;

    // --- VisaoAbertura
    void maximizar() override;
    void mostrarTerminal(bool visivel, const QString &alias) override;
    void esconderPesoConfirmado() override;
    void habilitarModo(int modo, bool habilitado) override;
    void esconderFormaEntrada() override;
    void selecionarEndereco(const QVariant &idEndereco) override;
    void habilitarClassificacao() override;
    void habilitarCampoLote(bool habilitado) override;
    void loteSomenteLeitura() override;
    void focarInicio(bool lote) override;
    void tituloEtiquetaHistorico(const QString &titulo) override;
    void mostrarMensagemLeitura(bool visivel) override;

    // --- VisaoConfirmacao
    QVariant enderecoEscolhido() const override;
    void mostrarPesoConfirmado(bool visivel) override;
    void esconderMensagemLeitura() override;
    void liberarClassificacao() override;
    void travarClassificacao(bool travada) override;
    // --- VisaoLeituraRastreabilidade
    void focarPeso() override;
    void focar(CampoConfirmacao campo) override;
    void mostrarParada(bool visivel) override;
    void mostrarEspecie(bool visivel) override;
    void sincronizarOrdem() override;
    void congelar() override;

private:
    // The operator is typing the weight: the model follows the field.
    bool m_digitandoPeso = false;
    void montar();
    // The two QLabel** parameters can hand back labels created for the panel, so a caller passes
    // the address of a label member for them to fill.
    void montarTotais(QFrame *painel, const QString &sufixo, QLabel **unidade, QLabel **unidadeRestante);
    void legendar();
    void legendarHistorico();
    void ligarModelo();
    void ligarComandos();
    void ligarEntradas();
    void mostrarLeitura();
    // The colour arrives as an int. m_corLiquido holds the last value, which lets the current
    // colour be kept between calls.
    void colorirPesoLiquido(int cor);
    void mostrarComunicacaoBalanca(bool semComunicacao);
    // Takes QAbstractButton so that both the QToolButton and QPushButton members can be paired
    // with a Comando through one helper.
    void botaoDoComando(QAbstractButton *botao, Comando comando);
    // The window showing the labels gathered for a hook, made when first
    // shown and gone with the collection.
    TF_PesagemDesossaLeituraEtiqueta *resumoEtiquetas();

    // A reference member cannot be reseated, so this class has no copy assignment. QObject already
    // forbids copying as well.
    TCF_PesagemDesossaDetalhe &m_janela;
    // A raw pointer with no ownership stated in this header. It is null until a station is
    // supplied, so any code that runs before then must not dereference it.
    Estacao *m_estacao = nullptr;
    // QPointer clears itself when the pointed-to object is destroyed. resumoEtiquetas() can
    // therefore see a window that has gone and build a fresh one instead of using a dangling
    // pointer.
    QPointer<TF_PesagemDesossaLeituraEtiqueta> m_resumoEtiquetas;
    // Starts at -1 before any colour has been applied through colorirPesoLiquido.
    int m_corLiquido = -1;
    // The history's label column title, untranslated.
    QString m_tituloEtiqueta = QString::fromUtf8(QT_TRANSLATE_NOOP("entrada::TelaEstacao", "Etiqueta Rastreabilidade"));

    // --- Top tool bar (B_Sair comes from the base form)
    QToolButton *B_ConfLeitor = nullptr;
    QToolButton *b_Impressora = nullptr;
    QToolButton *btnRetornarMateriaPrima = nullptr;
    QToolButton *B_CarregarGRF = nullptr;
    QToolButton *b_UltimaEtiqueta = nullptr;

    // --- Header
    QFrame *Panel1 = nullptr;
    // Header widgets for product, lot, production order, terminal and entry mode. The order has
    // both a combo and a line edit, shown as cmbOrdemProducao and txtOrdemProducao.
    QLabel *lblProduto = nullptr;
    QLineEdit *Edit3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *lblLote = nullptr;
    QLineEdit *Edit4 = nullptr;
    QToolButton *SpeedButton12 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *lblOrdemProducao = nullptr;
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
    QLabel *lblBruto = nullptr;
    QLabel *lblTara = nullptr;
    QLabel *lblLiquido = nullptr;
    QLabel *Label8 = nullptr;  // gross
    QLabel *Label19 = nullptr; // tare
    QLabel *Label22 = nullptr; // net
    QLabel *lblAguardandoPesagem = nullptr;
    QLabel *lblSemComunicacao = nullptr; // the scale silent or lost: the weight is not current

    // --- Tare panel
    QFrame *Panel3 = nullptr;
    // The tare panel keeps separate editors for hook, balance beam and poles, plus read-only
    // labels for the industrial container's cart, pole and total tares.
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
    QLabel *lblRecipiente = nullptr;
    QComboBox *cmbRecipienteIndustrial = nullptr;
    QLabel *lblVaras = nullptr;
    TNumEdit *edtVaras = nullptr;
    QLabel *lblTituloCarrinho = nullptr;
    QLabel *lblTituloVara = nullptr;
    QLabel *lblTituloTotalRecipiente = nullptr;
    QLabel *lblTaraCarrinho = nullptr;
    QLabel *lblTaraVara = nullptr;
    QLabel *lblTaraTotalRecipiente = nullptr;

    // --- Data row
    QFrame *Panel6 = nullptr;
    // Species data and weighing data sit in separate frames inside Panel6, so each group can be
    // shown or hidden without touching the other.
    QFrame *pnlDadosEspecie = nullptr;
    QLabel *lblEspecie = nullptr;
    QLabel *lblTipificacao = nullptr;
    QLabel *lblQualidade = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr; // species
    QComboBox *DBLookupComboBox2 = nullptr; // typification
    QComboBox *DBLookupComboBox3 = nullptr; // quality
    QFrame *pnlDadosPesagem = nullptr;
    QLabel *lblNumero = nullptr;
    QLabel *lblPeso = nullptr;
    QLineEdit *Edit1 = nullptr;
    TNumEdit *Edit2 = nullptr;
    QFrame *pnlQtdManual = nullptr;
    QLabel *lblQuantidade = nullptr;
    TNumEdit *nEdtQtdManual = nullptr;

    // --- Label row, addressing row, scale choice
    QFrame *Panel_Etiqueta = nullptr;
    // Label entry row. Panel_Enderecamento and the scale combo follow, each with its own caption
    // label.
    QLabel *lblEtiqueta = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QToolButton *btnOp = nullptr;
    QFrame *Panel_Enderecamento = nullptr;
    QLabel *lblEnderecamento = nullptr;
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
    // btnEstornarEtiquetas has no function-key note, unlike its neighbours in this bar.
    QToolButton *btnEstornarEtiquetas = nullptr;
    QToolButton *SpeedButton13 = nullptr; // F11
    QFrame *pnlParar = nullptr;
    QToolButton *b_parar = nullptr;

    // Progress frame, caption and bar, grouped so the whole indicator can be shown as one.
    QFrame *pnlProgresso = nullptr;
    QLabel *lblProgresso = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    // Lookup lists of the combos.
    ComboConsulta *comboOrdem = nullptr;
    ComboConsulta *comboEspecie = nullptr;
    ComboConsulta *comboTipificacao = nullptr;
    ComboConsulta *comboQualidade = nullptr;
    ComboConsulta *comboEndereco = nullptr;
    ComboConsulta *comboRecipiente = nullptr;
    // Column description for DBGrid1, kept as a pointer like the combos' lookup lists.
    ColunasHistorico *m_colunasHistorico = nullptr;
};

} // namespace entrada
