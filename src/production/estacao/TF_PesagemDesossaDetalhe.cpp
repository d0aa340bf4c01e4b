#include "production/estacao/TF_PesagemDesossaDetalhe.h"

#include "devices/Portas.h"
#include "forms/BibliotecaFormularios.h"
#include "forms/Sons.h"
#include "forms/TDBGrid.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TNumEdit.h"
#include "module/Excecoes.h"
#include "module/Janelas.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Valores.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace entrada {

QPointer<QDialog> &F_PesagemDesossaLeituraEtiqueta()
{
    static QPointer<QDialog> f;
    return f;
}

namespace {


const char *const kSqlLotesPorEtiqueta = R"(SELECT X.* FROM (
SELECT LE.ID_TABELA_PCP AS "OP/RP", LE.DATA_PRODUCAO AS "Data Produção",
       TO_CHAR(SUM(LE.PESO), 'FM999G999D000') AS "Peso",
       'OP' || LPAD(CAST(LE.ID_TABELA_PCP AS VARCHAR), 9, '0') || LPAD(TRIM(P.CODIGO_PRODUTO), 8, '0') AS "Etiqueta"
  FROM KEVRA_PCP.LOTE_ENTRADA LE
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
   AND P.FORMA_MOVIMENTACAO = 'L'
   AND LE.ID_TABELA_PCP IS NOT NULL
   AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0 AND LE.ID_ITEM_PEDIDO_LOTE IS NULL
   AND NOT EXISTS (SELECT 1 FROM KEVRA_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)
 GROUP BY LE.ID_TABELA_PCP, LE.DATA_PRODUCAO, P.CODIGO_PRODUTO
UNION ALL
SELECT IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO,
       TO_CHAR(SUM(LE.PESO), 'FM999G999D000'),
       'RP' || LPAD(CAST(IRP.ID_RECEPCAO_PRODUTO AS VARCHAR), 9, '0') || LPAD(TRIM(P.CODIGO_PRODUTO), 8, '0')
  FROM KEVRA_PCP.LOTE_ENTRADA LE
  JOIN KEVRA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
   AND P.FORMA_MOVIMENTACAO = 'L'
   AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0 AND LE.ID_ITEM_PEDIDO_LOTE IS NULL
   AND NOT EXISTS (SELECT 1 FROM KEVRA_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)
 GROUP BY IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, P.CODIGO_PRODUTO) X
 ORDER BY 1, 2)";

} // namespace

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(const ContextoOrdem &contexto, QWidget *parent)
    : TCF_PesagemDesossaDetalhe(parent)
    , m_contexto(contexto)
    , m_leitura(m_estado, *this)
    , m_tara(*this)
    , m_totais(*this)
    , m_identificacao(*this)
    , m_formaEntrada(*this)
    , m_teclado(*this)
{
    AjustaSeparadoresDecimais();
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Entrada Produção"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    m_estado.vUltimoCodigoBarraConfirmado.clear();
    m_estado.PastaTemp = PastaTemporaria();
    m_impressora = new TF_PesagemQuarteioImpressora(this);
    m_perifericos = new PerifericosEstacao(m_estado, m_leitura, this);

    montarTela();
    ligarEventos();

    Label8->setText(QStringLiteral("0"));
    m_estado.id_tabela_pcp_tendal = 0;
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    if (QDialog *resumo = F_PesagemDesossaLeituraEtiqueta()) {
        F_PesagemDesossaLeituraEtiqueta() = nullptr;
        delete resumo;
    }
    delete m_impressora;
    m_impressora = nullptr;
    delete m_perifericos;
    m_perifericos = nullptr;
}

void TF_PesagemDesossaDetalhe::ligarEventos()
{
    const auto protegido = [](auto acao) { return [acao] { executarProtegido(acao); }; };

    connect(cxRadioGroup1, &TRadioGroup::antesDeMudar, this,
            [this](int anterior) { m_estado.indexFormaEntradaAntigo = anterior; });
    connect(cxRadioGroup1, &TRadioGroup::clicado, this, protegido([this] { cxRadioGroup1Click(); }));
    connect(SpeedButton10, &QToolButton::clicked, this, protegido([this] { SpeedButton10Click(); }));
    connect(B_Confirma, &QPushButton::clicked, this, protegido([this] { B_ConfirmaClick(B_Confirma); }));
    connect(b_Liga, &QToolButton::clicked, this, protegido([this] {
                const bool ligado = b_Liga->isChecked();
                m_ligado = ligado;
                ligado ? b_LigaOn() : b_LigaOff();
            }));
    connect(ChkPesagemManual, &QCheckBox::toggled, this, protegido([this] { ChkPesagemManualClick(); }));
    connect(CheckBox2, &QCheckBox::toggled, this, protegido([this] { CheckBox2Click(); }));
    connect(cbGancheira, &QCheckBox::toggled, this, protegido([this] { m_tara.cbGancheiraClick(); }));
    connect(chkBalancim, &QCheckBox::toggled, this, protegido([this] { m_tara.chkBalancimClick(); }));
    connect(comboOrdem, &ComboConsulta::escolhido, this, protegido([this] { cmbOrdemProducaoChange(); }));
    connect(comboRecipiente, &ComboConsulta::escolhido, this, protegido([this] { m_tara.setTaraRecipiente(); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this,
            protegido([this] { m_identificacao.DBLookupComboBox1CloseUp(); }));
    connect(Timer1, &QTimer::timeout, this, protegido([this] { Timer1Timer(); }));
    connect(Timer2, &QTimer::timeout, this, protegido([this] { m_formaEntrada.lerArquivoBalanca(); }));

    connect(SpeedButton1, &QToolButton::clicked, this, protegido([this] { m_identificacao.SpeedButton1Click(); }));
    connect(SpeedButton12, &QToolButton::clicked, this, protegido([this] { m_identificacao.SpeedButton12Click(); }));
    connect(btnOp, &QToolButton::clicked, this, protegido([this] { btnOpClick(); }));
    connect(b_parar, &QToolButton::clicked, this, protegido([this] { b_pararClick(); }));
    connect(btnRetornarMateriaPrima, &QToolButton::clicked, this, protegido([this] { btnRetornarMateriaPrimaClick(); }));
    connect(b_Impressora, &QToolButton::clicked, this, protegido([this] { b_ImpressoraClick(); }));
    connect(B_ConfLeitor, &QToolButton::clicked, this, protegido([this] { m_perifericos->B_ConfLeitorClick(this); }));
    connect(B_CarregarGRF, &QToolButton::clicked, this, protegido([this] {
                if (acoes.B_CarregarGRFClick)
                    acoes.B_CarregarGRFClick();
            }));
    connect(SpeedButton9, &QToolButton::clicked, this, protegido([this] { desligarEFocar(Edit3); }));
    connect(SpeedButton8, &QToolButton::clicked, this, protegido([this] { desligarEFocar(DBLookupComboBox1); }));
    connect(SpeedButton7, &QToolButton::clicked, this, protegido([this] { desligarEFocar(DBLookupComboBox2); }));
    connect(SpeedButton6, &QToolButton::clicked, this, protegido([this] { desligarEFocar(DBLookupComboBox3); }));
    connect(SpeedButton13, &QToolButton::clicked, this, protegido([this] { desligarEFocar(Edit4); }));
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { Edit2->setFocus(Qt::OtherFocusReason); });
    connect(SpeedButton4, &QToolButton::clicked, this, protegido([this] { m_tara.SpeedButton4Click(true); }));
    connect(SpeedButton2, &QToolButton::clicked, this, protegido([this] { m_tara.SpeedButton2Click(true); }));
    connect(SpeedButton11, &QToolButton::clicked, this, protegido([this] {
                if (acoes.SpeedButton11Click)
                    acoes.SpeedButton11Click();
            }));
    connect(btnEstornarEtiquetas, &QToolButton::clicked, this, protegido([this] {
                if (acoes.btnEstornarEtiquetasClick)
                    acoes.btnEstornarEtiquetasClick();
            }));

    AoSair(Edit3, [this] { m_identificacao.Edit3Exit(); });
    AoSair(Edit4, [this] { m_identificacao.Edit4Exit(); });
    AoSair(Edit2, [this] { Edit2Exit(); });
    AoSair(nEdtQtdManual, [this] { nEdtQtdManualExit(); });
    AoSair(NumEdit1, [this] { m_tara.NumEdit1Exit(); });
    AoSair(edtTaraGancheira, [this] { m_tara.edtTaraGancheiraExit(); });
    AoSair(edtVaras, [this] { m_tara.setTaraRecipiente(); });
    AoSair(DBLookupComboBox1, [this] { m_identificacao.DBLookupComboBox1Exit(); });
    AoSair(Edit6, [this] {
        if (acoes.Edit6Exit)
            acoes.Edit6Exit();
    });

    // "F10-&Ultima" follows the history's current row.
    m_totais.Q_Principal.addObserver([this](Query::Change c) {
        if (c == Query::Change::Reset || c == Query::Change::Row)
            SpeedButton11->setEnabled(bool(acoes.SpeedButton11Click) && m_totais.Q_Principal.isOpen()
                                      && m_totais.Q_Principal.recNo() >= 0);
    });

    PerifericosEstacao &p = *m_perifericos;
    p.formaEntrada = [this] { return formaEntrada(); };
    p.permitePesagemAutomatica = [this] {
        return m_dados.funcionario(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")) == 1;
    };
    p.aoPacoteLeitor = [this](const QString &texto) {
        if (acoes.processarCodigoLido)
            acoes.processarCodigoLido(texto);
    };
}

bool TF_PesagemDesossaDetalhe::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == Edit3 && evento->type() == QEvent::FocusIn && focoDoOperador(static_cast<QFocusEvent *>(evento)))
        executarProtegido([this] { desligarPesagem(); });
    return TCF_PesagemDesossaDetalhe::eventFilter(alvo, evento);
}

// ---------------------------------------------------------------- context

QVariant TF_PesagemDesossaDetalhe::ordemCombo(const QString &campo) const
{
    const Query &q = m_dados.Q_OrdemProducao;
    if (!q.isOpen() || q.recNo() < 0)
        return {};
    return q.value(campo);
}

int TF_PesagemDesossaDetalhe::formaEntrada() const
{
    return cxRadioGroup1->ItemIndex();
}

bool TF_PesagemDesossaDetalhe::ordemEncerrada() const
{
    return ordemLista(QStringLiteral("SITUACAO")).toString() == u"A";
}

// ---------------------------------------------------------------- show

void TF_PesagemDesossaDetalhe::FormShow()
{
    TCF_PesagemDesossaDetalhe::FormShow();
    if (m_mostrado)
        return;
    m_mostrado = true;
    executarProtegido([this] { mostrar(); });
}

void TF_PesagemDesossaDetalhe::mostrar()
{
    const ContextoOrdem &c = m_contexto;
    EstadoEstacao &e = m_estado;
    PerifericosEstacao &p = *m_perifericos;
    const QVariant empresa = codigoEmpresa();
    const QString terminal = c.NomeTerminal();

    // 1
    setWindowState(windowState() | Qt::WindowMaximized);
    e.vTaraCarretilha = 0;
    btnOp->setVisible(false);
    e.ValidandoPallet = false;
    e.vLendoPallet = false;
    p.CodigoEmpresa = qint32(comoInteiro(empresa));
    p.NomeTerminal = terminal;
    if (c.dados)
        m_leitura.parametrosFixa = ParametrosLeituraFixa::daConsulta(c.dados->Q_Parametro_Balanca);

    // 2: the order combo, on the list's order from the start so that the
    // piece number and history read at show are those of the order opened.
    const QVariant controlaTerminal = c.parametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"));
    m_dados.abrirOrdens(linha(QStringLiteral("ID_LINHA_PRODUCAO")), c.data, terminal, controlaTerminal,
                        comoInteiro(linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO"))) == 1 ? c.idProcesso : 0);
    m_ordemForaDoCombo = !m_dados.Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"),
                                                          ordemLista(QStringLiteral("ID_ORDEM_PRODUCAO")));
    comboOrdem->irParaLinhaAtual();

    // 3
    const bool comTerminal = comoInteiro(controlaTerminal) != 0;
    lblTerminal->setVisible(comTerminal);
    txtTerminal->setVisible(comTerminal);
    txtTerminal->setText(c.AliasTerminal());

    // 4
    Label28->setVisible(false);
    Timer1->stop();
    Panel_Etiqueta->setVisible(false);
    e.codigoProdutoOld = 0;

    // 5
    const QVariant versao = ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"));
    e.versaoControleEstoque = versao.isNull() ? 1 : qint32(comoInteiro(versao));
    e.vTaraBalancim = 0;
    e.v_apuracao_quantidade_expedida = 0;
    e.v_tipo_classificacao = QStringLiteral("CSO");
    e.utiliza_rendimento = qint32(comoInteiro(ConfigKevra(QStringLiteral("COALESCE(UTILIZA_RENDIMENTO, 0)"))));
    e.exigeMateriaPrimaOP = qint32(m_tara.ValorParametroPCP(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")));
    e.utiliza_controle_producao = m_tara.ValorParametroPCP(QStringLiteral("UTILIZA_CONTROLE_PRODUCAO"));

    // 6
    p.AbreListaBalancas();
    p.ExibeSelecaoBalanca();
    const qint32 item = p.qryBalanca().isEmpty()
        ? 0
        : qint32(p.qryBalanca().asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    e.parametroPeriferico = CarregaParametrizacaoPeriferico(p.CodigoEmpresa, terminal, item);
    p.DefineDelimitadoresBalanca();
    if (e.parametroPeriferico.TerminalSemPortaSerial == 0)
        p.AbreLeitorSerial();
    p.CriaListaDeBalancas();

    // 7
    m_dados.abrirParametros(empresa);
    m_dados.abrirParametrosVendas(empresa);
    m_dados.abrirParametroNumeroEtiqueta(empresa);
    m_dados.abrirParametroConfigKevra();
    const Query &config = m_dados.Q_ParametroConfigKevra;
    e.ProcessoEtiqueta = config.isEmpty() || config.isNull(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO"))
        || config.asInteger(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO")) != 0;
    m_dados.abrirEnderecamento(linha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")));
    m_dados.abrirFuncionario(UsuarioConectado().trimmed());

    // 8
    e.indexFormaEntradaAntigo = -1;
    const bool comAbate = !ordemLista(QStringLiteral("DATA_ABATE")).isNull();
    const QString padrao = linha(QStringLiteral("FORMA_ENTRADA_PADRAO")).toString();
    int modo = feBalanca;
    if (padrao.isEmpty() || padrao == u"B")
        modo = comAbate ? feLeitor : feBalanca;
    else if (padrao == u"M")
        modo = comAbate ? feLeitor : feManual;
    else if (padrao == u"L")
        modo = feLeitor;
    else if (padrao == u"A")
        modo = feLeitorEBalanca;
    if (comAbate && (modo == feBalanca || modo == feManual))
        modo = feLeitor;

    // 9
    if (m_impressora)
        m_impressora->ComboBox1->setCurrentIndex(0);

    // 10
    const bool manualPermitido = m_dados.funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1
        && m_dados.funcionario(QStringLiteral("PESAGEM_DESOSSA_MANUAL")) == 1;
    cxRadioGroup1->item(feManual)->setEnabled(manualPermitido);
    if (!manualPermitido && modo == feManual)
        modo = feBalanca;
    cxRadioGroup1->setItemIndex(modo);

    // 11
    const bool automatica = m_dados.funcionario(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")) == 1
        && e.parametroPeriferico.protocoloBalancaPrix != 1;
    CheckBox1->setVisible(automatica);
    CheckBox1->setChecked(automatica);

    // 12
    const QVariant maximo = m_dados.Q_Parametros.isEmpty()
        ? QVariant()
        : m_dados.Q_Parametros.value(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"));
    if (!maximo.isNull() && comoInteiro(maximo) >= 1)
        SpinGancheira->setMaximum(int(comoInteiro(maximo)));
    comboEndereco->selecionarChave(linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")));

    // 13
    e.Usuario_conectado = UsuarioConectado();
    e.AtualizouOrdem = false;
    SpeedButton10->setEnabled(false);

    // 14
    if (!visivel(pnlRecipienteIndustrial))
        NumEdit1->setValue(3.3);
    edtTaraGancheira->setValue(0);
    m_tara.CarregaTaraParametros();
    Label8->setText(QStringLiteral("0.0"));
    Label19->setText(m_tara.legendaTotal());
    Label22->setText(m_tara.legendaTotal());

    // 15
    B_Confirma->setEnabled(false);
    e.arquivo_balanca = ConfigKevra(QStringLiteral("ARQUIVO_BALANCA_DESOSSA")).toString();
    AtualizaNumeroCarcaca();
    Edit1->setText(textoDoValor(e.numero_carcaca));
    m_tara.SpeedButton4Click(false);

    // 16
    m_dados.abrirEspecies(empresa, e.Usuario_conectado, ordemLista(QStringLiteral("ID_FAMILIA")),
                          ordemLista(QStringLiteral("ORIGEM")), e.utiliza_rendimento);
    m_dados.abrirTipificacoes();
    m_dados.abrirQualidades();

    // 17: the sounds fall back to the system beep by themselves.

    // 18
    m_totais.abrirHistorico(ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")), c.LocalProducao());

    // 19
    for (QComboBox *combo : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        combo->setEnabled(true);
    const bool rendimento = e.utiliza_rendimento == 1;
    Edit4->setEnabled(rendimento);
    SpeedButton12->setEnabled(rendimento);
    SpeedButton13->setEnabled(rendimento);
    (rendimento ? Edit4 : Edit3)->setFocus(Qt::OtherFocusReason);

    // 20
    const QVariant loteOrdem = ordemLista(QStringLiteral("NUMERO_LOTE"));
    if (!loteOrdem.isNull() && comoReal(loteOrdem) != 0) {
        Edit4->setText(textoDoValor(loteOrdem));
        Label16->setText(ordemLista(QStringLiteral("DESCRICAO_LOTE")).toString());
        e.id_parametro_lote = comoReal(ordemLista(QStringLiteral("ID_PARAMETRO_LOTE")));
    }

    // 21
    if (m_impressora) {
        m_impressora->acrescentarImpressorasRede(
            {e.parametroPeriferico.portaImpressora1, e.parametroPeriferico.portaImpressora2});
        // Without a port of the station's own, the dialog's last choice:
        // the port chosen at the station is the one printed to next time.
        const QSettings ini(QDir::current().filePath(QStringLiteral("PORTIMPRESSORA.INI")), QSettings::IniFormat);
        m_impressora->ComboBox1->setCurrentText(
            ini.value(objectName() + QStringLiteral("/PORTIMPRESSORA"), m_impressora->portaGuardada()).toString());
    }

    // 22
    e.habilitadoUE = verifica_habilitado_ue();
    m_totais.AtualizaGrids();
    m_tara.SpeedButton4Click(false);
    cxRadioGroup1Click();

    // 23
    if (e.versaoControleEstoque == 2) {
        lblFormaEntrada->setVisible(false);
        cxRadioGroup1->setVisible(false);
        Edit4->setReadOnly(true);
        corDeFundo(Edit4, QPalette::Button);
        SpeedButton12->setEnabled(false);
        aplicarProdutoVersao2(false);
    } else if (comoInteiro(c.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) == 1) {
        Edit3->setReadOnly(false);
        corDeFundo(Edit3, QPalette::Base);
        SpeedButton1->setEnabled(true);
        if (visivel(CheckBox1)) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(false);
        }
    }

    // 24
    pnlMensagem->setVisible(false);
    {
        QVector<ModeloQuery::Coluna> colunas = DBGrid1->modelo()->colunas();
        colunas[8].titulo = ordemLista(QStringLiteral("OPERACAO")).toString() == u"R"
            ? QStringLiteral("Etiqueta Reprocesso")
            : QStringLiteral("Etiqueta Rastreabilidade");
        DBGrid1->setColunas(colunas);
    }

    // 25
    m_dados.Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemLista(QStringLiteral("ID_ORDEM_PRODUCAO")));
    txtOrdemProducao->setText(textoDoValor(ordemCombo(QStringLiteral("ID_TABELA_PCP"))));
    comboOrdem->irParaLinhaAtual();

    // 26
    e.nomeTerminal = ObtemNomeEstacao();
    m_totais.AtualizaGrids();
    const bool retorno = comoInteiro(linha(QStringLiteral("UTILIZA_RETORNO_MATERIA_PRIMA"))) == 1;
    btnRetornarMateriaPrima->setVisible(retorno);
    btnRetornarMateriaPrima->setEnabled(retorno && acoes.executarRetornoMateriaPrima);
    pnlParar->setVisible(comoInteiro(c.parametro(QStringLiteral("UTILIZA_CONTROLE_PARADAS"))) == 1);
    pnlDadosEspecie->setVisible(ordemLista(QStringLiteral("ORIGEM")).toString() != u"I");
    m_tara.habilitaPaineisTara(Edit3->text().trimmed());
    m_tara.SugereRecipiente();
    m_tara.setTaraRecipiente();

    // 27
    if (acoes.prepararGraficosEtiqueta)
        acoes.prepararGraficosEtiqueta();

    // 28
    m_tara.cbGancheiraClick();

    // A command whose window belongs to a unit this station was not given
    // stays visible but disabled: pressing it would do nothing at all.
    B_CarregarGRF->setEnabled(bool(acoes.B_CarregarGRFClick));
    btnEstornarEtiquetas->setEnabled(bool(acoes.btnEstornarEtiquetasClick));
    b_parar->setEnabled(bool(m_contexto.ativaParadaProducao));
    if (!acoes.SpeedButton11Click)
        SpeedButton11->setEnabled(false);

    // The combo lists the started orders by the order's own date, the list
    // by the table's programmed date: an order on the list but not in the
    // combo would have its weighings recorded on the combo's first order.
    if (m_ordemForaDoCombo) {
        avisar(QStringLiteral("A Ordem de Produção ") + textoDoValor(ordemLista(QStringLiteral("ID_TABELA_PCP")))
               + QStringLiteral(" não está entre as ordens iniciadas desta linha em ")
               + m_contexto.data.toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral("! Verifique a data da Ordem de Produção. "));
        congelar();
    }
    // A window frozen while it was set up (a closed order) stays frozen:
    // the later steps enable controls of their own.
    if (m_congelada)
        congelar();
}

void TF_PesagemDesossaDetalhe::aplicarProdutoVersao2(bool limparSomenteLeitura)
{
    const bool somenteLeitura = ordemLista(QStringLiteral("OPERACAO")).toString() != u"R"
        && ordemLista(QStringLiteral("FORMA_MOVIMENTACAO")).toString() != u"S"
        && comoInteiro(m_contexto.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) != 1;
    if (somenteLeitura) {
        Edit3->setReadOnly(true);
        corDeFundo(Edit3, QPalette::Button);
        SpeedButton1->setEnabled(false);
        if (limparSomenteLeitura) {
            Edit3->clear();
            Panel_Etiqueta->setVisible(true);
        }
    } else {
        Edit3->setReadOnly(false);
        corDeFundo(Edit3, QPalette::Base);
        SpeedButton1->setEnabled(true);
        if (visivel(CheckBox1)) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(false);
        }
    }
}

// ---------------------------------------------------------------- entry mode

// ---------------------------------------------------------------- weighing on and off

void TF_PesagemDesossaDetalhe::congelar()
{
    m_congelada = true;
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
}

void TF_PesagemDesossaDetalhe::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        Edit6->setEnabled(true);
        corDeFundo(Edit6, QPalette::Base);
        Edit6->setFocus(Qt::OtherFocusReason);
    } else {
        Edit6->clear();
        Edit6->setEnabled(false);
        corDeFundo(Edit6, QPalette::Button);
    }
}

void TF_PesagemDesossaDetalhe::B_ConfirmaClick(QObject *Sender)
{
    if (acoes.B_ConfirmaClick)
        acoes.B_ConfirmaClick(Sender);
}

// ---------------------------------------------------------------- smaller commands

void TF_PesagemDesossaDetalhe::cmbOrdemProducaoChange()
{
    EstadoEstacao &e = m_estado;
    if (m_contexto.posicionarOrdem(ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO"))))
        m_totais.AtualizaGrids();
    AtualizaNumeroCarcaca();
    Edit1->setText(textoDoValor(e.numero_carcaca));
    if (e.versaoControleEstoque == 2)
        aplicarProdutoVersao2(true);
    else
        Edit3->clear();
    const QString forma = ordemCombo(QStringLiteral("FORMA_MOVIMENTACAO")).toString();
    if (!forma.isEmpty())
        e.vFormaMovimentacao = forma;
}

void TF_PesagemDesossaDetalhe::btnOpClick()
{
    if (!visivel(btnOp))
        return;
    const QString produto = Edit3->text().trimmed();
    if (produto.isEmpty()) {
        avisar(QStringLiteral("Atenção! É necessário informar o produto. "));
        return;
    }
    Edit6->setFocus(Qt::OtherFocusReason);
    std::unique_ptr<TF_PesquisaGlobal5> local;
    TF_PesquisaGlobal5 *pesquisa = F_PesquisaGlobal5();
    if (!pesquisa) {
        local = std::make_unique<TF_PesquisaGlobal5>();
        pesquisa = local.get();
    }
    // Ordered outside the dialog's wrapping too: an inner ORDER BY alone is
    // not promised to survive it.
    const QVariant etiqueta = pesquisa->Open(QString::fromUtf8(kSqlLotesPorEtiqueta), 4, 1, 3, pgStyle::pgWordSearch,
                                             QStringLiteral("OP/RP, Data Produção"),
                                             {{QStringLiteral("CODIGO_PRODUTO"), produto}});
    if (etiqueta.isNull())
        return;
    Edit6->setText(etiqueta.toString());
    if (acoes.Edit6Exit)
        acoes.Edit6Exit();
}

void TF_PesagemDesossaDetalhe::b_pararClick()
{
    if (!visivel(b_parar) || !visivel(pnlParar))
        return;
    if (pesagemAberta())
        fecharPesagem();
    if (m_contexto.setIdTabelaPCP)
        m_contexto.setIdTabelaPCP(ordemCombo(QStringLiteral("ID_TABELA_PCP")));
    if (m_contexto.ativaParadaProducao)
        m_contexto.ativaParadaProducao();
}

void TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick()
{
    if (!btnRetornarMateriaPrima->isEnabled())
        return;
    PerifericosEstacao &p = *m_perifericos;
    p.FechaLeitor();
    p.ComDataPacketBalanca.setPorta(nullptr);
    FechaPorta(&p.ssClientBalanca);
    FechaPorta(p.ComPortBalanca);
    const auto reconectar = [&] {
        p.AbreLeitorSerial();
        p.ConectaBalanca(m_estado.parametroPeriferico);
    };
    try {
        if (acoes.executarRetornoMateriaPrima)
            acoes.executarRetornoMateriaPrima(this);
    } catch (...) {
        reconectar();
        throw;
    }
    reconectar();
}

void TF_PesagemDesossaDetalhe::b_ImpressoraClick()
{
    if (m_impressora)
        executarModal(*m_impressora);
}

void TF_PesagemDesossaDetalhe::Timer1Timer()
{
    if (!m_estado.vEtiquetaLoteInformada.isEmpty() && visivel(Label28))
        Edit6->setText(m_estado.vEtiquetaLoteInformada);
    Label28->setVisible(false);
    Timer1->stop();
}

// ---------------------------------------------------------------- keys

bool TF_PesagemDesossaDetalhe::teclaPressionada(QKeyEvent *evento)
{
    return m_teclado.comando(evento) || TCF_PesagemDesossaDetalhe::teclaPressionada(evento);
}

// ---------------------------------------------------------------- methods of the other units

void TF_PesagemDesossaDetalhe::TocarSom(int Tipo)
{
    try {
        tocarSom(Tipo == 0 ? SomMensagem::Ok : SomMensagem::Erro);
    } catch (...) {
    }
}

void TF_PesagemDesossaDetalhe::LimpaDados()
{
    EstadoEstacao &e = m_estado;
    Label8->setText(QStringLiteral("0.0"));
    Label22->setText(QStringLiteral("0.0"));
    const int modo = formaEntrada();
    if ((modo == feLeitor || modo == feLeitorEBalanca) && ordemLista(QStringLiteral("OPERACAO")).toString() != u"R"
        && e.vFormaMovimentacao != u"S") {
        e.Nova_Pesagem = false;
        e.PermiteGravar = false;
        e.Pesando = false;
    }
    m_totais.abrirHistorico(ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")), m_contexto.LocalProducao());
    Edit1->setText(textoDoValor(e.numero_carcaca));
    if (e.versaoControleEstoque != 1) {
        Edit2->setValue(0);
        nEdtQtdManual->setValue(1);
    }
    for (ComboConsulta *c : {comboEspecie, comboTipificacao, comboQualidade})
        c->irParaLinhaAtual();
}

bool TF_PesagemDesossaDetalhe::verifica_habilitado_ue()
{
    return habilitadoUniaoEuropeia(codigoEmpresa());
}

void TF_PesagemDesossaDetalhe::ExibeEnderecamento()
{
    const int modo = formaEntrada();
    Panel_Enderecamento->setVisible(modo == feBalanca || modo == feManual);
}

void TF_PesagemDesossaDetalhe::DefineLayout(double layout)
{
    m_estado.FpLayout = layout;
}

void TF_PesagemDesossaDetalhe::AtualizaNumeroCarcaca()
{
    m_estado.numero_carcaca = m_dados.proximoNumero(ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")));
}

void TF_PesagemDesossaDetalhe::BloqueiaLeitor()
{
    PerifericosEstacao &p = *m_perifericos;
    try {
        if (m_estado.parametroPeriferico.TipoLeitor == u"S" && p.ComPortLeitor.conectado())
            p.ComPortLeitor.setDescartarNulos(true);
    } catch (...) {
    }
}

void TF_PesagemDesossaDetalhe::LiberaLeitor()
{
    PerifericosEstacao &p = *m_perifericos;
    try {
        if (m_estado.parametroPeriferico.TipoLeitor == u"S" && p.ComPortLeitor.conectado()) {
            p.ComPortLeitor.limparBuffers();
            p.ComPortLeitor.setDescartarNulos(false);
        }
    } catch (...) {
    }
    if (!CheckBox2->isChecked() && formaEntrada() == feLeitor) {
        Edit6->setEnabled(true);
        Edit6->clear();
    }
    m_estado.CodBarra.clear();
}

// ---------------------------------------------------------------- scale readings

void TF_PesagemDesossaDetalhe::exibirPesoBruto(const QString &texto)
{
    Label8->setText(texto);
}

void TF_PesagemDesossaDetalhe::exibirPesoLiquido(const QString &texto, CorPeso cor)
{
    Label22->setText(texto);
    colorirPesoLiquido(cor);
}

// The scale repeats its colour frame after frame; a style sheet set again
// re-polishes the label each time, so it changes only with the colour.
void TF_PesagemDesossaDetalhe::colorirPesoLiquido(CorPeso cor)
{
    if (m_corLiquido == cor)
        return;
    m_corLiquido = cor;
    switch (cor) {
    case CorPeso::Vermelho:
        Label22->setStyleSheet(QStringLiteral("color: red"));
        break;
    case CorPeso::Amarelo:
        Label22->setStyleSheet(QStringLiteral("color: #c8a000"));
        break;
    case CorPeso::Verde:
        Label22->setStyleSheet(QStringLiteral("color: green"));
        break;
    }
}

QString TF_PesagemDesossaDetalhe::legendaTara() const
{
    return Label19->text();
}

double TF_PesagemDesossaDetalhe::taraBalancim() const
{
    return edtTaraBalancim->Value();
}

double TF_PesagemDesossaDetalhe::taraCarretilha() const
{
    return NumEdit1->Value();
}

double TF_PesagemDesossaDetalhe::taraGancheira() const
{
    return edtTaraGancheira->Value();
}

double TF_PesagemDesossaDetalhe::pesoRegistroAtual() const
{
    const Query &q = m_totais.Q_Principal;
    if (!q.isOpen() || q.recNo() < 0)
        return 0;
    return comoReal(q.value(QStringLiteral("Peso")));
}

bool TF_PesagemDesossaDetalhe::mensagemVisivel() const
{
    return visivel(pnlMensagem);
}

bool TF_PesagemDesossaDetalhe::pesagemAutomatica() const
{
    return CheckBox1->isChecked();
}

bool TF_PesagemDesossaDetalhe::pesagemManual() const
{
    return ChkPesagemManual->isChecked();
}

bool TF_PesagemDesossaDetalhe::codigoManual() const
{
    return CheckBox2->isChecked();
}

void TF_PesagemDesossaDetalhe::marcarCodigoManual(bool marcado)
{
    {
        const QSignalBlocker bloqueio(CheckBox2);
        CheckBox2->setChecked(marcado);
    }
    CheckBox2Click();
}

void TF_PesagemDesossaDetalhe::habilitarConfirma(bool habilitado)
{
    B_Confirma->setEnabled(habilitado);
}

void TF_PesagemDesossaDetalhe::definirPeso(double peso)
{
    Edit2->setValue(peso);
}

void TF_PesagemDesossaDetalhe::pressionarConfirma()
{
    B_ConfirmaClick(B_Confirma);
}

void TF_PesagemDesossaDetalhe::confirmarPelaBalanca()
{
    B_ConfirmaClick(&m_perifericos->ComDataPacketBalanca);
}

void TF_PesagemDesossaDetalhe::processarMensagens()
{
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- closing

void TF_PesagemDesossaDetalhe::done(int resultado)
{
    if (m_perifericos) {
        m_perifericos->FechaBalanca();
        m_perifericos->FechaLeitor();
    }
    Timer1->stop();
    Timer2->stop();
    m_mostrado = false;
    TCF_PesagemDesossaDetalhe::done(resultado);
}

} // namespace entrada
