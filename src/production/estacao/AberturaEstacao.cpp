/*
 * Sets up a weighing station opened from the order list. executar runs a fixed sequence of steps;
 * each step reads the list's context (current line row, parameters, date, terminal) and fills the
 * station's shared parts (model, data, peripherals, tare, label, order), while VisaoAbertura
 * applies the visible changes. The order of the steps matters. abrirParametros opens the
 * operator's record, which aplicarDireitosDoOperador then reads. lerConfiguracao sets
 * utiliza_rendimento, which abrirListas and prepararCampos use. conferirOrdem comes last, so the
 * freeze it may apply is not undone by the steps that enable controls.
 */
#include "production/estacao/AberturaEstacao.h"

#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/Estacao.h"

#include <QAction>

namespace entrada {

// Keeps references only, so the station and the view must outlive this object.
AberturaEstacao::AberturaEstacao(Estacao &estacao, VisaoAbertura &visao, QObject *parent)
    : QObject(parent)
    , m_estacao(estacao)
    , m_visao(visao)
{
}

void AberturaEstacao::executar()
{
    prepararJanela();
    abrirOrdens();
    lerConfiguracao();
    abrirPerifericos();
    abrirParametros();
    const int modo = escolherFormaEntrada();
    m_estacao.impressora.reiniciar();
    // Relies on the operator's record opened in abrirParametros. The chosen mode may still be
    // lowered to the scale here.
    aplicarDireitosDoOperador(modo);
    prepararTaras();
    abrirListas();
    prepararCampos();
    aplicarLoteDaOrdem();
    // Uses the two printer ports from the peripheral parameters loaded in abrirPerifericos.
    m_estacao.impressora.prepararPorta(
        {m_estacao.modelo.parametroPeriferico.portaImpressora1, m_estacao.modelo.parametroPeriferico.portaImpressora2},
        QStringLiteral("F_PesagemDesossaDetalhe"));
    aplicarModo();
    aplicarVersaoControleEstoque();
    prepararHistorico();
    mostrarOpcoesDaLinha();
    Q_EMIT prepararGraficosEtiqueta();
    m_estacao.tara.cbGancheiraClick();
    conferirOrdem();
}

// The window, and what the scale readings take from the order list.
void AberturaEstacao::prepararJanela()
{
    Estacao &e = m_estacao;
    m_visao.maximizar();
    e.etiqueta.mostrarLotesPorEtiqueta(false);
    e.perifericos.CodigoEmpresa = qint32(comoInteiro(e.contexto.linha(QStringLiteral("CODIGO_EMPRESA"))));
    e.perifericos.NomeTerminal = e.contexto.NomeTerminal();
    // Without the list's data, the fixed reading parameters keep the values they already had.
    if (e.contexto.dados)
        e.leitura.parametrosFixa = ParametrosLeituraFixa::daConsulta(e.contexto.dados->Q_Parametro_Balanca);
}

// The order combo, on the list's order from the start so that the piece
// number and history read at show are those of the order opened.
void AberturaEstacao::abrirOrdens()
{
    Estacao &e = m_estacao;
    const ContextoOrdem &c = e.contexto;
    const QVariant controlaTerminal = c.parametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"));
    // The process id filters the orders only when the line's POSSUI_ETAPAS_PRODUCAO is 1. A line
    // with 0 or null passes 0.
    e.dados.abrirOrdens(c.linha(QStringLiteral("ID_LINHA_PRODUCAO")), c.data, c.NomeTerminal(), controlaTerminal,
                        comoInteiro(c.linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO"))) == 1 ? c.idProcesso : 0);
    // False when the list's order is not among the orders the combo loaded. conferirOrdem warns
    // about this and freezes the station at the end of the opening.
    m_ordemForaDoCombo = !e.dados.Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"),
                                                          e.ordem.ordemLista(QStringLiteral("ID_ORDEM_PRODUCAO")));
    e.ordem.atualizarModelo();
    m_visao.sincronizarOrdem();

    // The terminal is shown only when CONTROLA_PRODUCAO_TERMINAL is nonzero.
    m_visao.mostrarTerminal(comoInteiro(controlaTerminal) != 0, c.AliasTerminal());
    m_visao.esconderPesoConfirmado();
    e.etiqueta.mostrarPainel(false);
}

void AberturaEstacao::lerConfiguracao()
{
    Estacao &e = m_estacao;
    ConfiguracaoEstacao &c = e.modelo.configuracao;
    const QVariant versao = ConfigKevra(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"));
    // A null version counts as 1. Only version 2 changes the fields, in
    // aplicarVersaoControleEstoque.
    c.versaoControleEstoque = versao.isNull() ? 1 : qint32(comoInteiro(versao));
    // prepararCampos treats 1 as yield control, and abrirListas passes the value on when it opens
    // the species.
    c.utiliza_rendimento = qint32(comoInteiro(ConfigKevra(QStringLiteral("COALESCE(UTILIZA_RENDIMENTO, 0)"))));
    c.exigeMateriaPrimaOP = qint32(e.tara.ValorParametroPCP(QStringLiteral("EXIGE_PRODUTO_MATERIA_PRIMA_OP")));
    c.utiliza_controle_producao = e.tara.ValorParametroPCP(QStringLiteral("UTILIZA_CONTROLE_PRODUCAO"));
}

// The station's scales (the first the default) and its serial reader.
void AberturaEstacao::abrirPerifericos()
{
    PerifericosEstacao &p = m_estacao.perifericos;
    p.AbreListaBalancas();
    p.ExibeSelecaoBalanca();
    // With no scale listed, the peripheral parameters are loaded for item 0.
    const qint32 item = p.qryBalanca().isEmpty()
        ? 0
        : qint32(p.qryBalanca().asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    m_estacao.modelo.parametroPeriferico = CarregaParametrizacaoPeriferico(m_estacao.db, p.CodigoEmpresa, p.NomeTerminal, item);
    p.DefineDelimitadoresBalanca();
    // The serial reader opens only when TerminalSemPortaSerial is 0.
    if (m_estacao.modelo.parametroPeriferico.TerminalSemPortaSerial == 0)
        p.AbreLeitorSerial();
    p.CriaListaDeBalancas();
}

void AberturaEstacao::abrirParametros()
{
    Estacao &e = m_estacao;
    const QVariant empresa = e.contexto.linha(QStringLiteral("CODIGO_EMPRESA"));
    e.dados.abrirParametros(empresa);
    e.dados.abrirParametrosVendas(empresa);
    e.dados.abrirParametroNumeroEtiqueta(empresa);
    e.dados.abrirParametroConfigKevra();
    const Query &config = e.dados.Q_ParametroConfigKevra;
    // Label printing by quarter is on unless explicitly turned off: an empty row or a null
    // IMPRIMIR_ETQ_QUARTEIO gives true, and only a stored 0 gives false.
    e.modelo.configuracao.ProcessoEtiqueta = config.isEmpty() || config.isNull(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO"))
        || config.asInteger(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO")) != 0;
    e.dados.abrirEnderecamento(e.contexto.linha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")));
    // The record is looked up by the trimmed user name. aplicarDireitosDoOperador reads the
    // permissions from it.
    e.dados.abrirFuncionario(UsuarioConectado().trimmed());
}

// The line's default mode; an order with a slaughter date is read by its
// labels.
int AberturaEstacao::escolherFormaEntrada()
{
    Estacao &e = m_estacao;
    e.formaEntrada.indexFormaEntradaAntigo = -1;
    const bool comAbate = !e.ordem.ordemLista(QStringLiteral("DATA_ABATE")).isNull();
    const QString padrao = e.contexto.linha(QStringLiteral("FORMA_ENTRADA_PADRAO")).toString();
    int modo = feBalanca;
    // Traced by default code: "B" or empty gives scale, "M" gives manual, "L" gives reader, "A"
    // gives reader and scale, and an unknown code keeps the scale. With a slaughter date, "B" and
    // "M" give the reader instead.
    if (padrao.isEmpty() || padrao == u"B")
        modo = comAbate ? feLeitor : feBalanca;
    else if (padrao == u"M")
        modo = comAbate ? feLeitor : feManual;
    else if (padrao == u"L")
        modo = feLeitor;
    else if (padrao == u"A")
        modo = feLeitorEBalanca;
    // An order with a slaughter date never ends on scale or manual. For example, an unknown code
    // "X" gives feBalanca, which this line turns into feLeitor.
    if (comAbate && (modo == feBalanca || modo == feManual))
        modo = feLeitor;
    return modo;
}

// Manual weighing and automatic weighing only for operators allowed them.
void AberturaEstacao::aplicarDireitosDoOperador(int modo)
{
    Estacao &e = m_estacao;
    ModeloEstacao &m = e.modelo;
    // Both flags must be exactly 1. Without them the manual mode is disabled, and a line whose
    // default is "M" weighs on the scale instead.
    const bool manualPermitido = e.dados.funcionario(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")) == 1
        && e.dados.funcionario(QStringLiteral("PESAGEM_DESOSSA_MANUAL")) == 1;
    m_visao.habilitarModo(feManual, manualPermitido);
    if (!manualPermitido && modo == feManual)
        modo = feBalanca;
    m.setFormaEntrada(modo);

    e.perifericos.permitePesagemAutomatica = e.dados.funcionario(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")) == 1;
    // Even an allowed operator gets no automatic weighing while m.prix() is true.
    const bool automatica = e.perifericos.permitePesagemAutomatica && !m.prix();
    e.perifericos.mostrarPesagemAutomatica(automatica);
    m.setPesagemAutomatica(automatica);

    const QVariant maximo = e.dados.Q_Parametros.isEmpty()
        ? QVariant()
        : e.dados.Q_Parametros.value(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"));
    // The limit is applied only when the parameter is present and at least 1. A value of 0 or null
    // leaves the tare part's limit unchanged.
    if (!maximo.isNull() && comoInteiro(maximo) >= 1)
        e.tara.definirMaximoGancheiras(int(comoInteiro(maximo)));
    m_visao.selecionarEndereco(e.contexto.linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")));

    m.configuracao.Usuario_conectado = UsuarioConectado();
    e.pesagem.habilitarAbrir(false);
}

// The trolley's usual tare, then the company's fixed tares; the piece
// number, and F8 run once as the station's own (no message of the fixed
// hook tare).
void AberturaEstacao::prepararTaras()
{
    Estacao &e = m_estacao;
    e.tara.taraInicial();
    e.tara.CarregaTaraParametros();
    e.tara.mostrarTaraELiquido(false);

    e.modelo.habilitarConfirmacao(false);
    e.pesagem.arquivo_balanca = ConfigKevra(QStringLiteral("ARQUIVO_BALANCA_DESOSSA")).toString();
    e.ordem.AtualizaNumeroCarcaca();
    e.tara.SpeedButton4Click(false);
}

void AberturaEstacao::abrirListas()
{
    Estacao &e = m_estacao;
    const ModeloEstacao &m = e.modelo;
    // Uses the user name set in aplicarDireitosDoOperador and utiliza_rendimento from
    // lerConfiguracao, so both of those steps must come first.
    e.dados.abrirEspecies(e.contexto.linha(QStringLiteral("CODIGO_EMPRESA")), m.configuracao.Usuario_conectado,
                          e.ordem.ordemLista(QStringLiteral("ID_FAMILIA")), e.ordem.ordemLista(QStringLiteral("ORIGEM")),
                          m.configuracao.utiliza_rendimento);
    e.dados.abrirTipificacoes();
    e.dados.abrirQualidades();
    // The history is read for the combo's order positioned in abrirOrdens and for the list's
    // production place.
    e.totais.abrirHistorico(e.ordem.ordemCombo(QStringLiteral("ID_ORDEM_PRODUCAO")), e.contexto.LocalProducao());
}

// With yield control the operator starts at the lot, else at the product.
void AberturaEstacao::prepararCampos()
{
    Estacao &e = m_estacao;
    m_visao.habilitarClassificacao();
    const bool rendimento = e.modelo.configuracao.utiliza_rendimento == 1;
    m_visao.habilitarCampoLote(rendimento);
    e.identificacao.habilitarLote(rendimento);
    // The lot command follows the same rule as the lot field.
    e.comandos.acao(Comando::Lote)->setEnabled(rendimento);
    m_visao.focarInicio(rendimento);
}

void AberturaEstacao::aplicarLoteDaOrdem()
{
    const Estacao &e = m_estacao;
    const QVariant loteOrdem = e.ordem.ordemLista(QStringLiteral("NUMERO_LOTE"));
    // The lot comes from the order only when NUMERO_LOTE is non-null and nonzero. A lot number of
    // 0 leaves the model's lot untouched.
    if (!loteOrdem.isNull() && comoReal(loteOrdem) != 0)
        m_estacao.modelo.setLote(textoDoValor(loteOrdem), e.ordem.ordemLista(QStringLiteral("DESCRICAO_LOTE")).toString(),
                                 comoInteiro(e.ordem.ordemLista(QStringLiteral("ID_PARAMETRO_LOTE"))));
}

void AberturaEstacao::aplicarModo()
{
    Estacao &e = m_estacao;
    e.modelo.configuracao.habilitadoUE = habilitadoUniaoEuropeia(e.db, e.contexto.linha(QStringLiteral("CODIGO_EMPRESA")));
    e.ordem.AtualizaGrids();
    e.tara.SpeedButton4Click(false);
    e.formaEntrada.cxRadioGroup1Click();
}

// Stock control 2: the entry mode and the lot come with the order.
void AberturaEstacao::aplicarVersaoControleEstoque()
{
    Estacao &e = m_estacao;
    // Version 2 hides the entry-mode choice and makes the lot read-only. Otherwise, a
    // reclassification parameter of 1 frees the product field.
    if (e.modelo.configuracao.versaoControleEstoque == 2) {
        m_visao.esconderFormaEntrada();
        m_visao.loteSomenteLeitura();
        e.identificacao.habilitarLote(false);
        e.identificacao.aplicarProdutoVersao2(false);
    } else if (comoInteiro(e.contexto.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) == 1) {
        e.identificacao.liberarProduto();
    }
}

void AberturaEstacao::prepararHistorico()
{
    Estacao &e = m_estacao;
    e.modelo.mensagemLeituraVisivel = false;
    m_visao.mostrarMensagemLeitura(false);
    // An operation of "R" gives the reprocess title. QT_TRANSLATE_NOOP only marks the text for
    // translation in the TelaEstacao context and passes the source text on.
    m_visao.tituloEtiquetaHistorico(e.ordem.ordemLista(QStringLiteral("OPERACAO")).toString() == u"R"
                                        ? QT_TRANSLATE_NOOP("entrada::TelaEstacao", "Etiqueta Reprocesso")
                                        : QT_TRANSLATE_NOOP("entrada::TelaEstacao", "Etiqueta Rastreabilidade"));
    // Positions the combo on the list's order again and refreshes the model and the view, as
    // abrirOrdens does. The result of this locate is ignored; only the flag from the first locate
    // decides the warning.
    e.dados.Q_OrdemProducao.locate(QStringLiteral("ID_ORDEM_PRODUCAO"),
                                   e.ordem.ordemLista(QStringLiteral("ID_ORDEM_PRODUCAO")));
    e.ordem.atualizarModelo();
    m_visao.sincronizarOrdem();
}

void AberturaEstacao::mostrarOpcoesDaLinha()
{
    Estacao &e = m_estacao;
    const ContextoOrdem &c = e.contexto;
    e.modelo.configuracao.nomeTerminal = ObtemNomeEstacao();
    e.ordem.AtualizaGrids();
    e.comandos.acao(Comando::RetornarMateriaPrima)
        ->setVisible(comoInteiro(c.linha(QStringLiteral("UTILIZA_RETORNO_MATERIA_PRIMA"))) == 1);
    // The stop control is shown only when UTILIZA_CONTROLE_PARADAS is 1.
    m_visao.mostrarParada(comoInteiro(c.parametro(QStringLiteral("UTILIZA_CONTROLE_PARADAS"))) == 1);
    // The species is shown unless the order's origin is "I".
    m_visao.mostrarEspecie(e.ordem.ordemLista(QStringLiteral("ORIGEM")).toString() != u"I");
    e.tara.habilitaPaineisTara(e.modelo.codigoProduto().trimmed());
    e.tara.SugereRecipiente();
    e.tara.setTaraRecipiente();
}

// The combo lists the started orders by the order's own date, the list by
// the table's programmed date: an order on the list but not in the combo
// would have its weighings recorded on the combo's first order.
void AberturaEstacao::conferirOrdem()
{
    Estacao &e = m_estacao;
    if (m_ordemForaDoCombo) {
        // The message names the order by its ID_TABELA_PCP and shows the context date as
        // dd/MM/yyyy.
        avisar(QStringLiteral("A Ordem de Produção ") + textoDoValor(e.ordem.ordemLista(QStringLiteral("ID_TABELA_PCP")))
               + QStringLiteral(" não está entre as ordens iniciadas desta linha em ")
               + e.contexto.data.toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral("! Verifique a data da Ordem de Produção. "));
        // Freezing the model keeps the weighings from being recorded on the combo's first order.
        e.modelo.congelar();
    }
    // A window frozen while it was set up (a closed order) stays frozen:
    // the later steps enable controls of their own.
    if (e.modelo.congelada())
        m_visao.congelar();
}

} // namespace entrada
