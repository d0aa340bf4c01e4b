/*
 * Identifies the product and lot the station weighs against the production order. A typed or
 * searched product code is checked against the products the order accepts. If accepted, its
 * description, movement form, classification, average and minimum weights and tares go into the
 * model; if refused, they are emptied. sqlBuscaProduto builds the accepted-product query as a
 * UNION of branches chosen by the stock-control version, yield control, the order-product
 * requirement and the reclassification and substitution parameters. Lots are resolved by number
 * within the company and, with yield control, the order's family. m_produtoDasTaras records whose
 * tares are applied; it is cleared on refusal, mode change and order change.
 */
#include "production/estacao/IdentificacaoProduto.h"

#include "forms/BibliotecaFormularios.h"
#include "forms/RotinasMensagem.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "module/Excecoes.h"
#include "module/db/Erros.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/estacao/PesagemEstacao.h"
#include "production/estacao/TaraEstacao.h"

#include <QAction>
#include <memory>

namespace entrada {

namespace {

// An order of the station's production table makes this product.
const char *const kTabelaProduz = "EXISTS (SELECT 1 FROM KEVRA_PCP.ORDEM_PRODUCAO OPT "
                                  "WHERE OPT.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS BIGINT) "
                                  "AND OPT.SEQUENCIAL_PRODUTO = %1)";

// Several products may share a trimmed code; the one with the lowest SEQUENCIAL_PRODUTO gives the
// weight.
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

// An ID_PARAMETRO_LOTE of 0 lists every allowed lot kind. The window count repeats the total
// number of rows on each row.
const char *const kSqlLote =
    "SELECT /*PRG #5107*/ PL.NUMERO_LOTE, PL.DESCRICAO, PL.CODIGO_EMPRESA, PL.ORIGEM,\n"
    "       PL.OPERACAO, COUNT(*) OVER () AS QUANTIDADE\n" ENTRADA_LOTES_PERMITIDOS
    "   AND (CAST(:ID_PARAMETRO_LOTE AS BIGINT) = 0 OR PL.ID_PARAMETRO_LOTE = CAST(:ID_PARAMETRO_LOTE AS BIGINT))\n"
    " ORDER BY PL.NUMERO_LOTE";

// The same filter as kSqlLote, with the column aliases used as the search grid's headings and no
// lot-id filter.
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

// With COM_FAMILIA 0 any product with the code matches; with 1 its material must belong to the
// family.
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

// The regular expression keeps non-numeric codes out of the numeric cast, so the comparison is by
// number. For example, code "0012" matches the bound value 12.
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

// A global search form, when one exists, is reused. Otherwise one is created in the caller's
// pointer and destroyed when the caller returns.
TF_PesquisaGlobal5 &pesquisa(std::unique_ptr<TF_PesquisaGlobal5> &local)
{
    if (TF_PesquisaGlobal5 *global = F_PesquisaGlobal5())
        return *global;
    if (!local)
        local = std::make_unique<TF_PesquisaGlobal5>();
    return *local;
}

} // namespace

IdentificacaoProduto::IdentificacaoProduto(Database &db, ModeloEstacao &modelo, DadosEstacao &dados,
                                           OrdemEstacao &ordem, const ContextoOrdem &contexto, TaraEstacao &tara,
                                           PesagemEstacao &pesagem, EntradaEtiqueta &etiqueta,
                                           VisaoIdentificacao &visao, ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
    , Q_PesoBruto(db)
    , Q_Lote(db)
    , m_db(db)
    , m_modelo(modelo)
    , m_dados(dados)
    , m_ordem(ordem)
    , m_contexto(contexto)
    , m_tara(tara)
    , m_pesagem(pesagem)
    , m_etiqueta(etiqueta)
    , m_visao(visao)
{
    // The text of both member queries is set once; later calls only close, bind and open them.
    Q_PesoBruto.setSql(QString::fromUtf8(kSqlPesoBruto));
    Q_Lote.setSql(QString::fromUtf8(kSqlLote));
    // The tare panels depend on the mode: in another mode the product's tares
    // are applied again at its next identification.
    connect(&modelo, &ModeloEstacao::formaEntradaMudou, this, [this] { m_produtoDasTaras.clear(); });
    // Each command handler runs through executarProtegido, so an exception it throws is handed
    // there instead of leaving the Qt slot. An example is the ErroModulo from Edit4Exit, reached
    // from the lot search.
    const auto protegido = [](auto acao) { return [acao] { executarProtegido(acao); }; };
    m_pesquisarProduto = comandos.criar(Comando::PesquisarProduto, QStringLiteral("..."));
    connect(m_pesquisarProduto, &QAction::triggered, this, protegido([this] { SpeedButton1Click(); }));
    m_pesquisarLote = comandos.criar(Comando::PesquisarLote, QStringLiteral("..."));

    // The classification chosen is the lists' current rows.
    const auto seguir = [](Query &lista, const QString &chave, auto definir) {
        // The list is captured by reference, so each list in dados must outlive this observer. A
        // closed list or one with no current row (recNo below 0) gives a null QVariant, which
        // clears the model's value.
        lista.addObserver([&lista, chave, definir](Query::Change c) {
            if (c == Query::Change::Reset || c == Query::Change::Row)
                definir(lista.isOpen() && lista.recNo() >= 0 ? lista.value(chave) : QVariant());
        });
    };
    seguir(dados.Q_Especie, QStringLiteral("ID_ESPECIE_GADO"), [&modelo](const QVariant &v) { modelo.setEspecie(v); });
    seguir(dados.Q_SiglaTipificacao, QStringLiteral("ID_TIPIFICACAO_GADO"),
           [&modelo](const QVariant &v) { modelo.setTipificacao(v); });
    seguir(dados.Q_QualidadeCarcaca, QStringLiteral("ID_QUALIDADE_CARCACA"),
           [&modelo](const QVariant &v) { modelo.setQualidade(v); });
    // When the order picks the order for the product, its lot becomes the lot in hand.
    connect(&ordem, &OrdemEstacao::ordemDoProdutoEscolhida, this, [this] { aplicarLoteDaOrdem(); });
    connect(m_pesquisarLote, &QAction::triggered, this, protegido([this] { SpeedButton12Click(); }));
}

SqlProdutos IdentificacaoProduto::sqlBuscaProduto(bool FiltroPesquisa)
{
    const ConfiguracaoEstacao &c = m_modelo.configuracao;
    const QVariant familia = m_ordem.ordemLista(QStringLiteral("ID_FAMILIA"));
    const int versao = c.versaoControleEstoque;
    const bool exige = c.exigeMateriaPrimaOP == 1;
    const bool reclassifica = comoInteiro(m_contexto.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) == 1;
    const bool substitui = comoInteiro(m_contexto.linha(QStringLiteral("PERMITIR_SUBST_MP_ENT_PROD"))) == 1;
    const QString produzS = QString::fromLatin1(kTabelaProduz).arg(QStringLiteral("CAST(:SEQUENCIAL_PRODUTO AS BIGINT)"));
    const QString daFamilia = QStringLiteral(
        "P.CODIGO_MATERIAL IN (SELECT FMP.CODIGO_MATERIAL FROM KEVRA_PCP.FAMILIA_MATERIA_PRIMA FMP "
        "WHERE FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS BIGINT))");

    QStringList ramos;
    bool ramoFamilia = false;
    // Version 2 accepts any product an order of the table produces. Version 1 with yield control
    // and a family accepts the family's products, and when the order product is required narrows
    // them to that product, if the table produces it. Version 1 that requires the order product,
    // without a family, accepts only that product.
    if (versao == 2) {
        ramos << QStringLiteral("SELECT P.* FROM KEVRA_VEN.PRODUTO P WHERE ")
                + QString::fromLatin1(kTabelaProduz).arg(QStringLiteral("P.SEQUENCIAL_PRODUTO"));
    } else if (c.utiliza_rendimento == 1 && !familia.isNull()) {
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

    // Reclassification adds a branch only when some restricting branch exists; with none, every
    // product is accepted anyway.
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

    // The search form shows two columns and sorts by code. identificar needs the columns it reads
    // from the chosen row.
    const QString colunas = FiltroPesquisa
        ? QStringLiteral(R"(CODIGO_PRODUTO "Código", DESCRICAO "Descrição")")
        : QStringLiteral("FORMA_MOVIMENTACAO, SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_PRODUTO, TARA_CARRETILHA, "
                         "TARA_GANCHEIRA, APURACAO_QUANTIDADE_EXPEDIDA, TARA_BALANCIM, TIPO_CLASSIFICACAO");
    SqlProdutos r;
    // UNION and DISTINCT keep a product that several branches accept to a single row.
    r.texto = QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(" FROM(")
        + ramos.join(QStringLiteral("\nUNION\n")) + QStringLiteral(") TMP");
    if (FiltroPesquisa)
        r.texto += QStringLiteral(" ORDER BY 1");
    // A parameter is bound only if its placeholder appears in the text. For example, the
    // unrestricted fallback binds none.
    const auto usa = [&](const QString &nome) { return r.texto.contains(u':' + nome); };
    if (usa(QStringLiteral("ID_TABELA_PCP")))
        r.parametros.insert(QStringLiteral("ID_TABELA_PCP"), m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP")));
    if (usa(QStringLiteral("SEQUENCIAL_PRODUTO")))
        r.parametros.insert(QStringLiteral("SEQUENCIAL_PRODUTO"), m_ordem.ordemCombo(QStringLiteral("SEQUENCIAL_PRODUTO")));
    if (usa(QStringLiteral("ID_FAMILIA")))
        r.parametros.insert(QStringLiteral("ID_FAMILIA"), familia);
    return r;
}

double IdentificacaoProduto::pesoBrutoProduto(const QString &codigo)
{
    // Closed first so the new code is bound before reopening. A code with no product gives 0.
    Q_PesoBruto.close();
    Q_PesoBruto.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
    Q_PesoBruto.open();
    return Q_PesoBruto.isEmpty() ? 0 : comoReal(Q_PesoBruto.value(QStringLiteral("PESO_BRUTO")));
}

// A refused product leaves no trace of itself: the field, its description
// and data are emptied (its tares were never applied), the weighing is
// closed and the totals are those of the order again.
void IdentificacaoProduto::esquecerProduto()
{
    // Clearing this makes the next identification of the same code apply its tares again.
    // m_recusas counts the refusals.
    m_produtoDasTaras.clear();
    ModeloEstacao &m = m_modelo;
    ++m_recusas;
    m.setProduto(QString(), QString());
    m.PesoMedioProduto = 0;
    m.PesoMinimo = 0;
    m.PesoMinimoBalanca = 0;
    m.vTipoClassificacao.clear();
    m.desligarPesagem();
    m.v_erro = true;
}

void IdentificacaoProduto::recusarProduto(const QString &mensagem)
{
    ModeloEstacao &m = m_modelo;
    // The code field and the order's data are cleared before the product is forgotten. A new
    // weighing is then started and the grids are refreshed with the order's totals.
    MostrarMensagem(mensagem, 20);
    m_etiqueta.limparCodigo();
    m_ordem.LimpaDados();
    esquecerProduto();
    m.setNovaPesagem(true);
    m_ordem.AtualizaGrids();
}

void IdentificacaoProduto::Edit3Exit()
{
    identificar(m_visao.codigoDigitado().trimmed());
}

void IdentificacaoProduto::focarProduto()
{
    m_visao.focar(CampoIdentificacao::Produto);
}

void IdentificacaoProduto::identificar(const QString &codigo)
{
    ModeloEstacao &m = m_modelo;
    const ConfiguracaoEstacao &c = m.configuracao;
    // The code is written to the model first, even when empty or "0". Those two values skip
    // identification and only record the tares in force and refresh the grids.
    m.setProduto(codigo, m.descricaoProduto());
    if (!codigo.isEmpty() && codigo != u"0") {
        m.v_erro = false;

        // A product other than the last one starts on the order's lot.
        const QString loteDaOrdem = m_ordem.ordemLista(QStringLiteral("NUMERO_LOTE")).toString().trimmed();
        // Codes are compared as numbers, so "0012" after "12" is the same product and keeps the
        // lot the operator chose.
        if (paraNumero(codigo) != codigoProdutoOld && !loteDaOrdem.isEmpty()) {
            codigoProdutoOld = paraNumero(codigo);
            aplicarLoteDaOrdem();
        }

        // This runs before the product query, which reads ID_TABELA_PCP and SEQUENCIAL_PRODUTO
        // from the order combo.
        if (c.versaoControleEstoque == 2)
            m_ordem.localizarOrdemDoProduto(codigo);

        const QString tabela = textoDoValor(m_ordem.ordemCombo(QStringLiteral("ID_TABELA_PCP")));
        const SqlProdutos sql = sqlBuscaProduto(false);
        Query produtos(m_db);
        produtos.setSql(sql.texto);
        for (auto it = sql.parametros.constBegin(); it != sql.parametros.constEnd(); ++it)
            produtos.bind(it.key(), it.value());
        produtos.open();

        // The product is checked before anything of it is applied: a
        // refused product changes neither the tare panels nor the tares.
        const auto paineisTara = [&] {
            m_tara.habilitaPaineisTara(codigo);
            m_tara.SugereRecipiente();
            m_tara.setTaraRecipiente();
        };
        if (!produtos.isEmpty()) {
            // The query lists every accepted product, not only this code, so the rows are scanned
            // for an exact trimmed match. A code missing from a non-empty list is refused.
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
            // The product's tares are applied when it becomes the product
            // in hand, not each time the same product is taken again: a tare
            // the operator typed for it stands until another product comes.
            const bool outroProduto = codigo != m_produtoDasTaras;
            // Tares belong to the product in hand. The hoist tare of the previous product is
            // dropped and the panels are set up only when the code differs from m_produtoDasTaras.
            if (outroProduto) {
                m_tara.esquecerBalancimProduto();
                paineisTara();
            }
            m.setDescricaoProduto(produtos.asString(QStringLiteral("DESCRICAO")));
            m.vFormaMovimentacao = produtos.asString(QStringLiteral("FORMA_MOVIMENTACAO"));
            m.vTipoClassificacao = produtos.asString(QStringLiteral("TIPO_CLASSIFICACAO"));
            m.PesoMedioProduto = pesoBrutoProduto(codigo);
            const Query &parametros = m_dados.Q_Parametros;
            const double limite = parametros.isOpen() && !parametros.isEmpty()
                ? comoReal(parametros.value(QStringLiteral("LIMITE_PESO_MINIMO")))
                : 0;
            // The minimum is a percentage of the product's gross weight. For example,
            // LIMITE_PESO_MINIMO 80 and PESO_BRUTO 25 give 80 × 25 / 100 = 20. Closed or empty
            // parameters give 0.
            m.PesoMinimo = limite * m.PesoMedioProduto / 100;
            m.PesoMinimoBalanca = limite * m.PesoMedioProduto / 100;

            if (outroProduto) {
                // The product's tares are applied from its current row, after the panels are set.
                // The code is then recorded so a repeat keeps typed tares.
                m_tara.aplicaTarasProduto(produtos);
                m_produtoDasTaras = codigo;
            }

            const int modo = m.formaEntrada();
            // In feBalanca and feManual a lot with an id enables opening the weighing, and a
            // closed weighing is toggled through SpeedButton10Click.
            if (modo == feBalanca || modo == feManual) {
                if (m.idParametroLote() > 0)
                    m_pesagem.habilitarAbrir(true);
                if (!m.pesagemAberta())
                    m_pesagem.SpeedButton10Click();
            }
            if (c.versaoControleEstoque == 2)
                Q_EMIT produtoAceito();
        } else {
            // An empty list means no product is accepted at all, so the weighing cannot be opened.
            m_pesagem.habilitarAbrir(false);
            // Version 2 refuses the product unless erroUSB is set.
            if (c.versaoControleEstoque == 2 && !m.erroUSB) {
                recusarProduto(QStringLiteral("Este Produto não está cadastrado como Matéria-Prima na OP ") + tabela
                               + QStringLiteral("! Verifique!"));
                return;
            }
            // Version 1 shows the family message and forgets the product, but keeps the code field
            // and the order's data, unlike recusarProduto, and returns focus to the product field.
            if (c.versaoControleEstoque == 1) {
                MostrarMensagem(QStringLiteral("Este Produto não pertence à Família ")
                                    + m_ordem.ordemLista(QStringLiteral("DESC_FAMILIA")).toString()
                                    + QStringLiteral(" ou não é o produto selecionado na Ordem de Produção!"),
                                20);
                esquecerProduto();
                m_ordem.AtualizaGrids();
                m_visao.focar(CampoIdentificacao::Produto);
                return;
            }
            // Other versions accept the product with "-" as its description and the panels
            // refreshed, without the product's own tares.
            m_tara.esquecerBalancimProduto();
            paineisTara();
            m_produtoDasTaras.clear();
            m.setDescricaoProduto(QStringLiteral("-"));
        }

        // The lots-by-label panel follows the movement form of the product just accepted.
        m_etiqueta.mostrarLotesPorEtiqueta(m.vFormaMovimentacao == u"L");
        m_etiqueta.focarCodigo();
    }
    // Reached on every path that does not refuse, including an empty code.
    m_tara.guardaTarasEmVigor();
    m_ordem.AtualizaGrids();
}

void IdentificacaoProduto::aplicarLoteDaOrdem()
{
    const QVariant lote = m_ordem.ordemLista(QStringLiteral("NUMERO_LOTE"));
    // A null or zero lot number on the order leaves the model's lot untouched.
    if (lote.isNull() || comoReal(lote) == 0)
        return;
    m_modelo.setLote(textoDoValor(lote).trimmed(), m_ordem.ordemLista(QStringLiteral("DESCRICAO_LOTE")).toString(),
                     comoInteiro(m_ordem.ordemLista(QStringLiteral("ID_PARAMETRO_LOTE"))));
}

void IdentificacaoProduto::SpeedButton1Click()
{
    const SqlProdutos sql = sqlBuscaProduto(true);
    std::unique_ptr<TF_PesquisaGlobal5> local;
    const QVariant escolhido
        = pesquisa(local).Open(sql.texto, 1, 2, 3, pgStyle::pgWordSearch, QString(), sql.parametros);
    // A cancelled search falls back to the code already typed in the field.
    const QString codigo = escolhido.isNull() ? m_visao.codigoDigitado().trimmed() : escolhido.toString().trimmed();
    if (!escolhido.isNull())
        m_modelo.setProduto(codigo, m_modelo.descricaoProduto());
    if (codigo == u"0" || codigo.isEmpty())
        return;

    const QVariant familia = m_ordem.ordemLista(QStringLiteral("ID_FAMILIA"));
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlProdutoPesquisado));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
    // The family filter applies only with yield control and an order family.
    q.bind(QStringLiteral("COM_FAMILIA"), m_modelo.configuracao.utiliza_rendimento == 1 && !familia.isNull() ? 1 : 0);
    q.bind(QStringLiteral("ID_FAMILIA"), familia);
    q.open();
    // A code with no matching product gets an empty description; identificar then decides whether
    // it is accepted.
    m_modelo.setProduto(codigo, q.isEmpty() ? QString() : q.asString(QStringLiteral("DESCRICAO")));
    identificar(codigo);
}

bool IdentificacaoProduto::MateriaPrimaSobra()
{
    const double codigo = paraNumero(m_modelo.codigoProduto().trimmed());
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlMateriaPrimaSobra));
    q.bind(QStringLiteral("ID_TABELA_PCP"), m_ordem.ordemLista(QStringLiteral("ID_TABELA_PCP")));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
    q.open();
    return q.asInteger(QStringLiteral("QUANTIDADE")) > 0;
}

bool IdentificacaoProduto::ProdutoPertenceFamilia(const QString &codigoProduto)
{
    const ConfiguracaoEstacao &c = m_modelo.configuracao;
    const QVariant familia = m_ordem.ordemLista(QStringLiteral("ID_FAMILIA"));
    // Only stock control version 1 restricts products to the family.
    if (c.versaoControleEstoque != 1)
        return true;
    // The check applies with yield control and a family, or when the product is not a leftover raw
    // material of the table. A null family then accepts any product.
    const bool seAplica = (c.utiliza_rendimento == 1 && !familia.isNull()) || !MateriaPrimaSobra();
    // An order without a family restricts no product.
    if (!seAplica || familia.isNull())
        return true;
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlProdutoDaFamilia));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed());
    q.bind(QStringLiteral("ID_FAMILIA"), familia);
    q.open();
    // A count above 0 means the product's material is in the family.
    if (q.asInteger(QStringLiteral("QUANTIDADE")) > 0)
        return true;
    MostrarMensagem(QStringLiteral("O Produto ") + codigoProduto.trimmed() + QStringLiteral(" não pertence à Família ")
                        + m_ordem.ordemLista(QStringLiteral("DESC_FAMILIA")).toString(),
                    27);
    return false;
}

void IdentificacaoProduto::SpeedButton12Click()
{
    const ModeloEstacao &m = m_modelo;
    // Focus goes to the lot field before the search, so it stays there whether or not a lot is
    // chosen.
    m_visao.focar(CampoIdentificacao::Lote);
    QHash<QString, QVariant> parametros;
    parametros.insert(QStringLiteral("CODIGO_EMPRESA"), m_contexto.linha(QStringLiteral("CODIGO_EMPRESA")));
    parametros.insert(QStringLiteral("USUARIO"), m.configuracao.Usuario_conectado.trimmed());
    parametros.insert(QStringLiteral("ID_ESPECIE_GADO"), m_visao.especieEscolhida());
    parametros.insert(QStringLiteral("UTILIZA_RENDIMENTO"), m.configuracao.utiliza_rendimento);
    parametros.insert(QStringLiteral("ID_FAMILIA"), m_ordem.ordemLista(QStringLiteral("ID_FAMILIA")));
    std::unique_ptr<TF_PesquisaGlobal5> local;
    const QVariant escolhido = pesquisa(local).Open(QString::fromUtf8(kSqlPesquisaLote), 1, 2, 3,
                                                    pgStyle::pgWordSearch, QString(), parametros);
    if (escolhido.isNull())
        return;
    // The chosen number replaces the lot while the description and id are kept; Edit4Exit then
    // resolves both for the new number.
    m_modelo.setLote(textoDoValor(escolhido), m.descricaoLote(), m.idParametroLote());
    Edit4Exit();
}

void IdentificacaoProduto::Edit4Exit()
{
    ModeloEstacao &m = m_modelo;
    const QString numero = m_visao.loteDigitado().trimmed();
    if (numero != m.numeroLote())
        m.setLote(numero, m.descricaoLote(), m.idParametroLote());
    // An empty number, or a version other than 1, keeps the typed number without looking it up.
    if (numero.isEmpty() || m.configuracao.versaoControleEstoque != 1)
        return;
    const QVariant familia = m_ordem.ordemLista(QStringLiteral("ID_FAMILIA"));
    const bool comRendimento = m.configuracao.utiliza_rendimento == 1;
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlLoteDoNumero));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), m_contexto.linha(QStringLiteral("CODIGO_EMPRESA")));
    q.bind(QStringLiteral("NUMERO_LOTE"), paraNumero(numero));
    q.bind(QStringLiteral("COM_FAMILIA"), comRendimento ? 1 : 0);
    q.bind(QStringLiteral("ID_FAMILIA"), familia);
    q.open();

    const int modo = m.formaEntrada();
    // With yield control the lot must be linked to the order's family. A lot found there sets its
    // description and id, and in feBalanca and feManual lets the weighing open.
    if (comRendimento) {
        if (!q.isEmpty()) {
            m.setLote(numero, q.asString(QStringLiteral("DESCRICAO")), q.asInteger(QStringLiteral("ID_PARAMETRO_LOTE")));
            if (modo == feBalanca || modo == feManual)
                m_pesagem.habilitarAbrir(true);
        } else {
            // A refused lot leaves the weighing closed: nothing weighs on
            // until a lot the order takes is given.
            m.setLote(numero, QString(), 0);
            // The weighing is closed and locked before the throw, so it stays closed after the
            // error is shown.
            m_pesagem.fecharPesagem();
            m_pesagem.habilitarAbrir(false);
            throw ErroModulo(QStringLiteral("Este Lote não pertence à Família ")
                             + m_ordem.ordemLista(QStringLiteral("DESC_FAMILIA")).toString() + u'!');
        }
        return;
    }
    // Without yield control the lot must exist in the company; a missing one
    // is the conversion error of an empty id, and the description stays.
    if (q.isEmpty())
        throw ErroModulo(QStringLiteral("\"\" não é um valor numérico válido"));
    // A lot found in the company gives its description and id.
    m.setLote(numero, q.asString(QStringLiteral("DESCRICAO")), q.asInteger(QStringLiteral("ID_PARAMETRO_LOTE")));
}

void IdentificacaoProduto::DBLookupComboBox1Exit()
{
    // A disabled species field is not checked.
    if (!m_visao.especieHabilitada())
        return;
    Query q(m_db);
    q.setSql(QString::fromUtf8(kSqlFaixaEspecie));
    q.bind(QStringLiteral("ID_ESPECIE_GADO"), m_visao.especieEscolhida());
    q.open();
    // At least one classification range for the species lets the process go on.
    if (q.asInteger(QStringLiteral("QUANTIDADE")) > 0)
        return;
    informar(QStringLiteral("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar "
                            "continuidade ao processo!"));
    m_visao.focar(CampoIdentificacao::Especie);
}

void IdentificacaoProduto::DBLookupComboBox1CloseUp()
{
    ModeloEstacao &m = m_modelo;
    const ConfiguracaoEstacao &c = m.configuracao;
    // Only version 1 with yield control ties the species to a lot.
    if (c.utiliza_rendimento != 1 || c.versaoControleEstoque != 1)
        return;
    abrirLote();
    if (Q_Lote.isEmpty()) {
        // The species takes no lot of the order: number and id go together.
        m.setLote(QString(), QString(), 0);
        return;
    }
    // The first row has the lowest allowed lot number. When the model already holds a lot id, the
    // query returns only that lot.
    const QString numero = textoDoValor(Q_Lote.value(QStringLiteral("NUMERO_LOTE")));
    if (numero != m.numeroLote().trimmed()) {
        m.setLote(numero, m.descricaoLote(), m.idParametroLote());
        // A different number is applied and resolved through Edit4Exit, which may throw when the
        // family refuses it.
        Edit4Exit();
    }
}

// The lot kinds the user may weigh with the chosen species and the order's
// family, with the lot in hand.
void IdentificacaoProduto::abrirLote()
{
    const ModeloEstacao &m = m_modelo;
    const ConfiguracaoEstacao &c = m.configuracao;
    Q_Lote.close();
    Q_Lote.bind(QStringLiteral("CODIGO_EMPRESA"), m_contexto.linha(QStringLiteral("CODIGO_EMPRESA")));
    Q_Lote.bind(QStringLiteral("ID_ESPECIE_GADO"), m_visao.especieEscolhida());
    // A zero or negative id binds 0, which lists every allowed lot kind.
    Q_Lote.bind(QStringLiteral("ID_PARAMETRO_LOTE"), m.idParametroLote() > 0 ? m.idParametroLote() : 0);
    Q_Lote.bind(QStringLiteral("USUARIO"), c.Usuario_conectado.trimmed());
    Q_Lote.bind(QStringLiteral("UTILIZA_RENDIMENTO"), c.utiliza_rendimento);
    Q_Lote.bind(QStringLiteral("ID_FAMILIA"), m_ordem.ordemLista(QStringLiteral("ID_FAMILIA")));
    Q_Lote.open();
}

bool IdentificacaoProduto::loteDisponivel()
{
    abrirLote();
    return !Q_Lote.isEmpty();
}

void IdentificacaoProduto::aplicarProdutoVersao2(bool limparSomenteLeitura)
{
    // The product field is read-only unless the order's operation is "R", its movement form is
    // "S", or reclassification on entry is on.
    const bool somenteLeitura = m_ordem.ordemLista(QStringLiteral("OPERACAO")).toString() != u"R"
        && m_ordem.ordemLista(QStringLiteral("FORMA_MOVIMENTACAO")).toString() != u"S"
        && comoInteiro(m_contexto.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"))) != 1;
    if (somenteLeitura) {
        m_visao.produtoSomenteLeitura(true);
        m_pesquisarProduto->setEnabled(false);
        // Clearing keeps the description and shows the label panel, so the product comes from a
        // label.
        if (limparSomenteLeitura) {
            m_modelo.setProduto(QString(), m_modelo.descricaoProduto());
            m_etiqueta.mostrarPainel(true);
        }
    } else {
        liberarProduto();
    }
}

void IdentificacaoProduto::liberarProduto()
{
    m_visao.produtoSomenteLeitura(false);
    m_pesquisarProduto->setEnabled(true);
    m_visao.liberarPesagemAutomatica();
}

void IdentificacaoProduto::habilitarLote(bool habilitado)
{
    // The lot search follows the lot field's state.
    m_pesquisarLote->setEnabled(habilitado);
}

// Another order: its product is identified anew, on its own lot.
void IdentificacaoProduto::ordemTrocada()
{
    // Forgetting the last code and its tares makes the new order's first product apply its lot and
    // tares.
    m_produtoDasTaras.clear();
    codigoProdutoOld = 0;
    if (m_modelo.configuracao.versaoControleEstoque == 2) {
        // In version 2 the product is emptied either way: the read-only case keeps the
        // description, the editable case clears both.
        aplicarProdutoVersao2(true);
        // A product the operator may reclassify was identified for the
        // other order: it is identified again for this one, or not at all.
        if (!m_visao.produtoEhSomenteLeitura())
            m_modelo.setProduto(QString(), QString());
    } else {
        m_modelo.setProduto(QString(), QString());
    }
    // The new order's lot becomes the lot in hand, if it has one.
    aplicarLoteDaOrdem();
}

} // namespace entrada
