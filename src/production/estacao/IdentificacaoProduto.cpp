#include "production/estacao/IdentificacaoProduto.h"

#include "forms/BibliotecaFormularios.h"
#include "forms/RotinasMensagem.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"
#include "module/db/Erros.h"
#include "module/db/Valores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace entrada {

namespace {

const QString kAlias = QStringLiteral("Data_Base");

// An order of the station's production table makes this product.
const char *const kTabelaProduz = "EXISTS (SELECT 1 FROM KEVRA_PCP.ORDEM_PRODUCAO OPT "
                                  "WHERE OPT.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT) "
                                  "AND OPT.SEQUENCIAL_PRODUTO = %1)";

const char *const kSqlPesoBruto = R"(SELECT /*PRG #5107*/ P.PESO_BRUTO
  FROM KEVRA_VEN.PRODUTO P
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
 ORDER BY P.SEQUENCIAL_PRODUTO
 LIMIT 1)";

// The lot kinds of the company the operator may use for the species (and,
// with yield control, the order's family): what the lot field accepts and
// what its search lists.
#define ENTRADA_LOTES_PERMITIDOS \
    "  FROM KEVRA_PCP.PARAMETRO_LOTE PL\n" \
    " WHERE PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)\n" \
    "   AND EXISTS (SELECT 1 FROM KEVRA_PCP.PARAMETRO_LOTE_USUARIO PLU\n" \
    "                WHERE PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE AND PLU.USUARIO = TRIM(:USUARIO))\n" \
    "   AND EXISTS (SELECT 1 FROM KEVRA_PCP.PARAMETRO_LOTE_ESPECIE PLE\n" \
    "                WHERE PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n" \
    "                  AND PLE.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS BIGINT))\n" \
    "   AND (CAST(:UTILIZA_RENDIMENTO AS INTEGER) <> 1\n" \
    "        OR EXISTS (SELECT 1 FROM KEVRA_PCP.FAMILIA_LOTE FL\n" \
    "                    WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n" \
    "                      AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS BIGINT)))\n"

const char *const kSqlLote =
    "SELECT /*PRG #5107*/ PL.NUMERO_LOTE, PL.DESCRICAO, PL.CODIGO_EMPRESA, PL.ORIGEM,\n"
    "       PL.OPERACAO, COUNT(*) OVER () AS QUANTIDADE\n" ENTRADA_LOTES_PERMITIDOS
    "   AND (CAST(:ID_PARAMETRO_LOTE AS BIGINT) = 0 OR PL.ID_PARAMETRO_LOTE = CAST(:ID_PARAMETRO_LOTE AS BIGINT))\n"
    " ORDER BY PL.NUMERO_LOTE";

const char *const kSqlPesquisaLote =
    "SELECT PL.NUMERO_LOTE AS \"Número Lote\", PL.DESCRICAO AS \"Descrição\",\n"
    "       PL.CODIGO_EMPRESA AS \"Empresa\", PL.ORIGEM AS \"Origem\", PL.OPERACAO AS \"Operação\"\n"
    ENTRADA_LOTES_PERMITIDOS;

#undef ENTRADA_LOTES_PERMITIDOS

// The lot kind of the company with this number; with yield control, only
// one linked to the order's family.
const char *const kSqlLoteDoNumero = R"(SELECT /*PRG #5107*/ PL.ID_PARAMETRO_LOTE, PL.DESCRICAO
  FROM KEVRA_PCP.PARAMETRO_LOTE PL
 WHERE PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS BIGINT)
   AND PL.NUMERO_LOTE = CAST(:NUMERO_LOTE AS BIGINT)
   AND (CAST(:COM_FAMILIA AS INTEGER) = 0
        OR EXISTS (SELECT 1 FROM KEVRA_PCP.FAMILIA_LOTE FL
                    WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE
                      AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS BIGINT)))
 ORDER BY PL.ID_PARAMETRO_LOTE
 LIMIT 1)";

const char *const kSqlProdutoPesquisado = R"(SELECT /*PRG #5107*/ P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO,
       P.APURACAO_QUANTIDADE_EXPEDIDA
  FROM KEVRA_VEN.PRODUTO P
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
   AND (CAST(:COM_FAMILIA AS INTEGER) = 0
        OR P.CODIGO_MATERIAL IN (SELECT FMP.CODIGO_MATERIAL FROM KEVRA_PCP.FAMILIA_MATERIA_PRIMA FMP
                                  WHERE FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS BIGINT)))
 ORDER BY P.SEQUENCIAL_PRODUTO
 LIMIT 1)";

const char *const kSqlProdutoDaFamilia = R"(SELECT /*PRG #5107*/ COUNT(*) AS QUANTIDADE
  FROM KEVRA_VEN.PRODUTO P
  JOIN KEVRA_PCP.FAMILIA_MATERIA_PRIMA FMP ON FMP.CODIGO_MATERIAL = P.CODIGO_MATERIAL
 WHERE TRIM(P.CODIGO_PRODUTO) = TRIM(:CODIGO_PRODUTO)
   AND FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS BIGINT))";

const char *const kSqlMateriaPrimaSobra = R"(SELECT /*PRG #5107*/ COUNT(*) AS QUANTIDADE
  FROM KEVRA_PCP.ORDEM_PRODUCAO OP
  JOIN KEVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO
 WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)
   AND TRIM(P.CODIGO_PRODUTO) ~ '^[0-9]+$'
   AND CAST(TRIM(P.CODIGO_PRODUTO) AS NUMERIC) = CAST(:CODIGO_PRODUTO AS NUMERIC)
   AND OP.SOBRA = 1)";

const char *const kSqlFaixaEspecie = R"(SELECT /*PRG #5107*/ COUNT(*) AS QUANTIDADE
  FROM KEVRA_PEC.CLASSIFICACAO_PESAGEM C
 WHERE C.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS BIGINT))";

TF_PesquisaGlobal5 &pesquisa(std::unique_ptr<TF_PesquisaGlobal5> &local)
{
    if (TF_PesquisaGlobal5 *global = F_PesquisaGlobal5())
        return *global;
    if (!local)
        local = std::make_unique<TF_PesquisaGlobal5>();
    return *local;
}

} // namespace

IdentificacaoProduto::IdentificacaoProduto(TF_PesagemDesossaDetalhe &janela)
    : Q_PesoBruto(kAlias)
    , Q_Lote(kAlias)
    , m_janela(janela)
{
    Q_PesoBruto.setSql(QString::fromUtf8(kSqlPesoBruto));
    Q_Lote.setSql(QString::fromUtf8(kSqlLote));
}

SqlProdutos IdentificacaoProduto::sqlBuscaProduto(bool FiltroPesquisa)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    const EstadoEstacao &e = j.estado();
    const QVariant familia = j.ordemLista(QStringLiteral("ID_FAMILIA"));
    const int versao = e.versaoControleEstoque;
    const bool exige = e.exigeMateriaPrimaOP == 1;
    const bool reclassifica
        = comoInteiro(j.contexto().parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) == 1;
    const bool substitui = comoInteiro(j.linha(QStringLiteral("PERMITIR_SUBST_MP_ENT_PROD"))) == 1;
    const QString produzS = QString::fromLatin1(kTabelaProduz).arg(QStringLiteral("CAST(:SEQUENCIAL_PRODUTO AS BIGINT)"));
    const QString daFamilia = QStringLiteral(
        "P.CODIGO_MATERIAL IN (SELECT FMP.CODIGO_MATERIAL FROM KEVRA_PCP.FAMILIA_MATERIA_PRIMA FMP "
        "WHERE FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS BIGINT))");

    QStringList ramos;
    bool ramoFamilia = false;
    if (versao == 2) {
        ramos << QStringLiteral("SELECT P.* FROM KEVRA_VEN.PRODUTO P WHERE ")
                + QString::fromLatin1(kTabelaProduz).arg(QStringLiteral("P.SEQUENCIAL_PRODUTO"));
    } else if (e.utiliza_rendimento == 1 && !familia.isNull()) {
        ramoFamilia = true;
        QString r = QStringLiteral("SELECT P.* FROM KEVRA_VEN.PRODUTO P WHERE ") + daFamilia;
        if (versao == 1 && exige)
            r += QStringLiteral(" AND P.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS BIGINT) AND ") + produzS;
        ramos << r;
    } else if (versao == 1 && exige) {
        ramos << QStringLiteral("SELECT P.* FROM KEVRA_VEN.PRODUTO P "
                                "WHERE P.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS BIGINT) AND ")
                + produzS;
    }

    if (!ramos.isEmpty() && reclassifica) {
        // A product made of exactly one child that the table produces.
        ramos << QStringLiteral(
            "SELECT P.* FROM KEVRA_VEN.PRODUTO P "
            "WHERE COALESCE(P.ROMANEIO_COMPOSICAO, 0) = 0 "
            "AND (SELECT COUNT(*) FROM KEVRA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) = 1 "
            "AND EXISTS (SELECT 1 FROM KEVRA_VEN.COMPOSICAO C "
            "JOIN KEVRA_PCP.ORDEM_PRODUCAO OPT ON OPT.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO "
            "WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO "
            "AND OPT.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT))");
    }
    if (versao == 1 && exige && substitui) {
        // Substitutes of the order product's material in the technical
        // sheets of the table's products.
        QString r = QStringLiteral(
            "SELECT P.* FROM KEVRA_VEN.PRODUTO P "
            "WHERE P.CODIGO_MATERIAL IN (SELECT FTS.CODIGO_MATERIAL "
            "FROM KEVRA_PCP.FICHA_TECNICA_ITEM_SUB FTS "
            "JOIN KEVRA_PCP.FICHA_TECNICA_ITEM FTI ON FTI.ID_FICHA_TECNICA_ITEM = FTS.ID_FICHA_TECNICA_ITEM "
            "WHERE FTI.ALTERACAO_PRODUCAO = 1 "
            "AND FTI.CODIGO_MATERIAL = (SELECT PS.CODIGO_MATERIAL FROM KEVRA_VEN.PRODUTO PS "
            "WHERE PS.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS BIGINT)) "
            "AND FTI.ID_FICHA_TECNICA IN (SELECT PT.ID_FICHA_TECNICA FROM KEVRA_PCP.ITEM_TABELA_PCP IT "
            "JOIN KEVRA_VEN.PRODUTO PT ON PT.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO "
            "WHERE IT.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT)))");
        if (!ramoFamilia)
            r += QStringLiteral(" AND ") + daFamilia;
        ramos << r;
    }
    // Without any rule of raw material (no yield control, no order product
    // required), every product is accepted.
    if (ramos.isEmpty())
        ramos << QStringLiteral("SELECT P.* FROM KEVRA_VEN.PRODUTO P");

    const QString colunas = FiltroPesquisa
        ? QStringLiteral(R"(CODIGO_PRODUTO "Código", DESCRICAO "Descrição")")
        : QStringLiteral("FORMA_MOVIMENTACAO, SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_PRODUTO, TARA_CARRETILHA, "
                         "TARA_GANCHEIRA, APURACAO_QUANTIDADE_EXPEDIDA, TARA_BALANCIM, TIPO_CLASSIFICACAO");
    SqlProdutos r;
    r.texto = QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(" FROM(")
        + ramos.join(QStringLiteral("\nUNION\n")) + QStringLiteral(") TMP");
    if (FiltroPesquisa)
        r.texto += QStringLiteral(" ORDER BY 1");
    const auto usa = [&](const QString &nome) { return r.texto.contains(u':' + nome); };
    if (usa(QStringLiteral("ID_TABELA_PCP")))
        r.parametros.insert(QStringLiteral("ID_TABELA_PCP"), j.ordemCombo(QStringLiteral("ID_TABELA_PCP")));
    if (usa(QStringLiteral("SEQUENCIAL_PRODUTO")))
        r.parametros.insert(QStringLiteral("SEQUENCIAL_PRODUTO"), j.ordemCombo(QStringLiteral("SEQUENCIAL_PRODUTO")));
    if (usa(QStringLiteral("ID_FAMILIA")))
        r.parametros.insert(QStringLiteral("ID_FAMILIA"), familia);
    return r;
}

double IdentificacaoProduto::pesoBrutoProduto(const QString &codigo)
{
    Q_PesoBruto.close();
    Q_PesoBruto.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
    Q_PesoBruto.open();
    return Q_PesoBruto.isEmpty() ? 0 : comoReal(Q_PesoBruto.value(QStringLiteral("PESO_BRUTO")));
}

bool IdentificacaoProduto::localizarOrdemDoProduto(const QString &codigo)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    Query &q = j.dados().Q_OrdemProducao;
    if (!q.isOpen())
        return false;
    const QString tabela = textoDoValor(j.ordemCombo(QStringLiteral("ID_TABELA_PCP")));
    for (int i = 0; i < q.rowCount(); ++i) {
        if (textoDoValor(q.valueAt(i, QStringLiteral("ID_TABELA_PCP"))) == tabela
            && q.valueAt(i, QStringLiteral("CODIGO_PRODUTO")).toString().trimmed() == codigo) {
            q.moveTo(i);
            j.comboOrdem->irParaLinhaAtual();
            j.contexto().posicionarOrdem(q.value(QStringLiteral("ID_ORDEM_PRODUCAO")));
            return true;
        }
    }
    return false;
}

void IdentificacaoProduto::recusarProduto(const QString &mensagem)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    MostrarMensagem(mensagem, 20);
    j.Edit6->clear();
    e.CodBarra.clear();
    j.Edit6->setEnabled(true);
    j.LimpaDados();
    if (j.Edit3->isReadOnly())
        j.Edit3->clear();
    e.v_erro = true;
    e.ValidandoPallet = false;
    e.Nova_Pesagem = true;
}

void IdentificacaoProduto::Edit3Exit()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    const QString codigo = j.Edit3->text().trimmed();
    if (!codigo.isEmpty() && codigo != u"0") {
        e.vTaraBalancim = 0;
        e.v_erro = false;

        const QString loteDaOrdem = j.ordemLista(QStringLiteral("NUMERO_LOTE")).toString().trimmed();
        if (paraNumero(codigo) != e.codigoProdutoOld && !loteDaOrdem.isEmpty()) {
            e.codigoProdutoOld = paraNumero(codigo);
            j.Edit4->setText(loteDaOrdem);
            j.Label16->setText(j.ordemLista(QStringLiteral("DESCRICAO_LOTE")).toString());
        }

        j.tara().habilitaPaineisTara(codigo);
        j.tara().SugereRecipiente();
        j.tara().setTaraRecipiente();

        if (e.versaoControleEstoque == 2)
            localizarOrdemDoProduto(codigo);

        const QString tabela = textoDoValor(j.ordemCombo(QStringLiteral("ID_TABELA_PCP")));
        const SqlProdutos sql = sqlBuscaProduto(false);
        Query produtos(kAlias);
        produtos.setSql(sql.texto);
        for (auto it = sql.parametros.constBegin(); it != sql.parametros.constEnd(); ++it)
            produtos.bind(it.key(), it.value());
        produtos.open();

        if (!produtos.isEmpty()) {
            int achado = -1;
            for (int i = 0; i < produtos.rowCount() && achado < 0; ++i)
                if (produtos.valueAt(i, QStringLiteral("CODIGO_PRODUTO")).toString().trimmed() == codigo)
                    achado = i;
            if (achado < 0) {
                recusarProduto(QStringLiteral("O Produto ") + codigo
                               + QStringLiteral(" não está cadastrado como Matéria-Prima na OP ") + tabela
                               + QStringLiteral("! Verifique!"));
                return;
            }
            produtos.moveTo(achado);
            j.Label13->setText(produtos.asString(QStringLiteral("DESCRICAO")));
            e.vFormaMovimentacao = produtos.asString(QStringLiteral("FORMA_MOVIMENTACAO"));
            e.vTipoClassificacao = produtos.asString(QStringLiteral("TIPO_CLASSIFICACAO"));
            e.PesoMedioProduto = pesoBrutoProduto(codigo);
            const double limite = j.dados().Q_Parametros.isOpen() && !j.dados().Q_Parametros.isEmpty()
                ? comoReal(j.dados().Q_Parametros.value(QStringLiteral("LIMITE_PESO_MINIMO")))
                : 0;
            e.PesoMinimo = limite * e.PesoMedioProduto / 100;
            e.PesoMinimoBalanca = limite * e.PesoMedioProduto / 100;

            j.tara().aplicaTarasProduto(produtos);

            const int modo = j.formaEntrada();
            if (modo == feBalanca || modo == feManual) {
                if (e.id_parametro_lote > 0)
                    j.SpeedButton10->setEnabled(true);
                if (!j.pesagemAberta())
                    j.SpeedButton10Click();
            }
            if (e.versaoControleEstoque == 2 && j.acoes.AjustaFormaEntrada)
                j.acoes.AjustaFormaEntrada();
        } else {
            j.SpeedButton10->setEnabled(false);
            if (e.versaoControleEstoque == 2 && !e.erroUSB) {
                recusarProduto(QStringLiteral("Este Produto não está cadastrado como Matéria-Prima na OP ") + tabela
                               + QStringLiteral("! Verifique!"));
                return;
            }
            if (e.versaoControleEstoque == 1) {
                MostrarMensagem(QStringLiteral("Este Produto não pertence à Família ")
                                    + j.ordemLista(QStringLiteral("DESC_FAMILIA")).toString()
                                    + QStringLiteral(" ou não é o produto selecionado na Ordem de Produção!"),
                                20);
                j.Edit3->setFocus(Qt::OtherFocusReason);
                e.v_erro = true;
                return;
            }
            j.Label13->setText(QStringLiteral("-"));
        }

        const bool porLote = e.vFormaMovimentacao == u"L";
        j.btnOp->setVisible(porLote);
        if (j.Edit6->isEnabled() && visivel(j.Edit6) && j.Edit6->isVisibleTo(&j))
            j.Edit6->setFocus(Qt::OtherFocusReason);
    }
    j.tara().guardaTarasEmVigor();
    j.totais().AtualizaGrids();
}

void IdentificacaoProduto::SpeedButton1Click()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    const SqlProdutos sql = sqlBuscaProduto(true);
    std::unique_ptr<TF_PesquisaGlobal5> local;
    const QVariant escolhido
        = pesquisa(local).Open(sql.texto, 1, 2, 3, pgStyle::pgWordSearch, QString(), sql.parametros);
    if (!escolhido.isNull())
        j.Edit3->setText(escolhido.toString().trimmed());
    const QString codigo = j.Edit3->text().trimmed();
    if (codigo == u"0" || codigo.isEmpty())
        return;

    const QVariant familia = j.ordemLista(QStringLiteral("ID_FAMILIA"));
    Query q(kAlias);
    q.setSql(QString::fromUtf8(kSqlProdutoPesquisado));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
    q.bind(QStringLiteral("COM_FAMILIA"), j.estado().utiliza_rendimento == 1 && !familia.isNull() ? 1 : 0);
    q.bind(QStringLiteral("ID_FAMILIA"), familia);
    q.open();
    j.Label13->setText(q.isEmpty() ? QString() : q.asString(QStringLiteral("DESCRICAO")));
    Edit3Exit();
}

bool IdentificacaoProduto::MateriaPrimaSobra()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    const double codigo = paraNumero(j.Edit3->text().trimmed());
    Query q(kAlias);
    q.setSql(QString::fromUtf8(kSqlMateriaPrimaSobra));
    q.bind(QStringLiteral("ID_TABELA_PCP"), j.ordemLista(QStringLiteral("ID_TABELA_PCP")));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
    q.open();
    return q.asInteger(QStringLiteral("QUANTIDADE")) > 0;
}

bool IdentificacaoProduto::ProdutoPertenceFamilia(const QString &codigoProduto)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    const EstadoEstacao &e = j.estado();
    const QVariant familia = j.ordemLista(QStringLiteral("ID_FAMILIA"));
    if (e.versaoControleEstoque != 1)
        return true;
    const bool seAplica = (e.utiliza_rendimento == 1 && !familia.isNull()) || !MateriaPrimaSobra();
    // An order without a family restricts no product.
    if (!seAplica || familia.isNull())
        return true;
    Query q(kAlias);
    q.setSql(QString::fromUtf8(kSqlProdutoDaFamilia));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed());
    q.bind(QStringLiteral("ID_FAMILIA"), familia);
    q.open();
    if (q.asInteger(QStringLiteral("QUANTIDADE")) > 0)
        return true;
    MostrarMensagem(QStringLiteral("O Produto ") + codigoProduto.trimmed() + QStringLiteral(" não pertence à Família ")
                        + j.ordemLista(QStringLiteral("DESC_FAMILIA")).toString(),
                    27);
    return false;
}

void IdentificacaoProduto::SpeedButton12Click()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    j.Edit4->setFocus(Qt::OtherFocusReason);
    QHash<QString, QVariant> parametros;
    parametros.insert(QStringLiteral("CODIGO_EMPRESA"), j.codigoEmpresa());
    parametros.insert(QStringLiteral("USUARIO"), j.estado().Usuario_conectado.trimmed());
    parametros.insert(QStringLiteral("ID_ESPECIE_GADO"), j.comboEspecie->chave());
    parametros.insert(QStringLiteral("UTILIZA_RENDIMENTO"), j.estado().utiliza_rendimento);
    parametros.insert(QStringLiteral("ID_FAMILIA"), j.ordemLista(QStringLiteral("ID_FAMILIA")));
    std::unique_ptr<TF_PesquisaGlobal5> local;
    const QVariant escolhido = pesquisa(local).Open(QString::fromUtf8(kSqlPesquisaLote), 1, 2, 3,
                                                    pgStyle::pgWordSearch, QString(), parametros);
    if (escolhido.isNull())
        return;
    j.Edit4->setText(textoDoValor(escolhido));
    Edit4Exit();
}

void IdentificacaoProduto::Edit4Exit()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    const QString numero = j.Edit4->text().trimmed();
    if (numero.isEmpty() || e.versaoControleEstoque != 1)
        return;
    const QVariant familia = j.ordemLista(QStringLiteral("ID_FAMILIA"));
    const bool comRendimento = e.utiliza_rendimento == 1;
    Query q(kAlias);
    q.setSql(QString::fromUtf8(kSqlLoteDoNumero));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), j.codigoEmpresa());
    q.bind(QStringLiteral("NUMERO_LOTE"), paraNumero(numero));
    q.bind(QStringLiteral("COM_FAMILIA"), comRendimento ? 1 : 0);
    q.bind(QStringLiteral("ID_FAMILIA"), familia);
    q.open();

    const int modo = j.formaEntrada();
    if (comRendimento) {
        if (!q.isEmpty()) {
            e.id_parametro_lote = q.asFloat(QStringLiteral("ID_PARAMETRO_LOTE"));
            if (modo == feBalanca || modo == feManual)
                j.SpeedButton10->setEnabled(true);
            j.Label16->setText(q.asString(QStringLiteral("DESCRICAO")));
        } else {
            e.id_parametro_lote = 0;
            j.SpeedButton10->setEnabled(false);
            j.Label16->clear();
            throw ErroModulo(QStringLiteral("Este Lote não pertence à Família ")
                             + j.ordemLista(QStringLiteral("DESC_FAMILIA")).toString() + u'!');
        }
        return;
    }
    // Without yield control the lot must exist in the company; a missing one
    // is the conversion error of an empty id, and the description stays.
    if (q.isEmpty())
        throw ErroModulo(QStringLiteral("\"\" não é um valor numérico válido"));
    e.id_parametro_lote = q.asFloat(QStringLiteral("ID_PARAMETRO_LOTE"));
    j.Label16->setText(q.asString(QStringLiteral("DESCRICAO")));
}

void IdentificacaoProduto::DBLookupComboBox1Exit()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    if (!j.DBLookupComboBox1->isEnabled())
        return;
    Query q(kAlias);
    q.setSql(QString::fromUtf8(kSqlFaixaEspecie));
    q.bind(QStringLiteral("ID_ESPECIE_GADO"), j.comboEspecie->chave());
    q.open();
    if (q.asInteger(QStringLiteral("QUANTIDADE")) > 0)
        return;
    informar(QStringLiteral("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar "
                            "continuidade ao processo!"));
    j.DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

void IdentificacaoProduto::DBLookupComboBox1CloseUp()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    EstadoEstacao &e = j.estado();
    if (e.utiliza_rendimento != 1 || e.versaoControleEstoque != 1)
        return;
    Q_Lote.close();
    Q_Lote.bind(QStringLiteral("CODIGO_EMPRESA"), j.codigoEmpresa());
    Q_Lote.bind(QStringLiteral("ID_ESPECIE_GADO"), j.comboEspecie->chave());
    Q_Lote.bind(QStringLiteral("ID_PARAMETRO_LOTE"), e.id_parametro_lote > 0 ? e.id_parametro_lote : 0);
    Q_Lote.bind(QStringLiteral("USUARIO"), e.Usuario_conectado.trimmed());
    Q_Lote.bind(QStringLiteral("UTILIZA_RENDIMENTO"), e.utiliza_rendimento);
    Q_Lote.bind(QStringLiteral("ID_FAMILIA"), j.ordemLista(QStringLiteral("ID_FAMILIA")));
    Q_Lote.open();
    if (Q_Lote.isEmpty()) {
        j.Edit4->clear();
        j.Label16->clear();
        return;
    }
    const QString numero = textoDoValor(Q_Lote.value(QStringLiteral("NUMERO_LOTE")));
    if (numero != j.Edit4->text().trimmed()) {
        j.Edit4->setText(numero);
        Edit4Exit();
    }
}

} // namespace entrada
