/*
 * Reads a hook label. It looks up the hook number after the "G", refuses a hook that was already
 * dismantled or that holds an already weighed box, then reads every box still in stock on it as a
 * stock box inside one database transaction. The transaction is committed only if every box's
 * weighing is written. While it runs, the model is marked as reading a hook and the confirmation
 * collects labels instead of printing them; a guard undoes both on every exit. Refusals kept
 * during the hook are said after the transaction, the order screen is refreshed either way, and
 * the collected labels are printed only after a commit.
 */
#include "production/estacao/LeituraGancheira.h"

#include "forms/RotinasMensagem.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Transaction.h"
#include "production/estacao/ComandosSimplesEstacao.h"
#include "production/estacao/ConfirmacaoEstacao.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/EntradaEtiqueta.h"
#include "production/estacao/LeituraEtiquetaEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"

#include <QStringList>

namespace entrada {

namespace {

// Column 1 is the dismantling date and column 2 its user; a null date means the hook is still
// assembled.
const char *const kSqlGancheira = R"(SELECT G.ID_GANCHEIRA, G.DATA_DESMONTAGEM, G.USUARIO_DESMONTAGEM
  FROM KEVRA_PCP.GANCHEIRA G WHERE G.ID_GANCHEIRA = CAST(:ID_GANCHEIRA AS BIGINT))";

// Every box hung on the hook, with the weighing that consumed it, if any:
// a box weighed already refuses the whole hook, where leaving it out would
// weigh the rest as if the hook were whole.
const char *const kSqlEtiquetasGancheira = R"(SELECT LE.NUMERO_CAIXA, LE.CANCELADO, LE.EXPEDIDO,
       (SELECT MIN(PD.ID_PESAGEM_DESOSSA) FROM KEVRA_PEC.PESAGEM_DESOSSA PD
         WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA) AS ID_PESAGEM_DESOSSA
  FROM KEVRA_PCP.LOTE_ENTRADA LE
 WHERE LE.ID_GANCHEIRA = CAST(:ID_GANCHEIRA AS BIGINT)
 ORDER BY LE.ID_LOTE_ENTRADA)";

} // namespace

LeituraGancheira::LeituraGancheira(Database &db, ModeloEstacao &modelo, OrdemEstacao &ordem, EntradaEtiqueta &etiqueta,
                                   ConfirmacaoEstacao &confirmacao, ImpressoraEstacao &impressora,
                                   LeituraEtiquetaEstacao &leitura)
    : m_db(db)
    , m_modelo(modelo)
    , m_ordem(ordem)
    , m_etiqueta(etiqueta)
    , m_confirmacao(confirmacao)
    , m_impressora(impressora)
    , m_leitura(leitura)
{
}

bool LeituraGancheira::reivindica(const QString &codigo) const
{
    // Any code starting with "G" is claimed, with no further check on its form.
    return codigo.startsWith(u'G');
}

// A hook: every box hung on it weighed in one transaction, all or none.
bool LeituraGancheira::ler(const QString &codigo)
{
    ModeloEstacao &m = m_modelo;
    if (m.formaEntrada() != feLeitor) {
        m_leitura.recusarTexto(QStringLiteral("É Necessário informar a Forma de Entrada Leitor para a leitura de "
                                              "Etiqueta de Gancheira! "),
                               20, RecusaLeitura::Limpeza::Codigo);
        return false;
    }
    // Up to 15 characters after the "G" form the id, e.g. "G000123" gives 123; a non-numeric id
    // skips the query and is refused as not found.
    const QString id = codigo.mid(1, 15).trimmed();
    bool numero = false;
    const qlonglong idGancheira = id.toLongLong(&numero);
    const Resultado g = numero ? m_db.exec(QString::fromUtf8(kSqlGancheira), {{QStringLiteral("ID_GANCHEIRA"), idGancheira}})
                               : Resultado();
    if (g.isEmpty()) {
        m_leitura.recusarTexto(QStringLiteral("A Etiqueta de Gancheira não Encontrada no Sistema! "), 20, RecusaLeitura::Limpeza::Codigo);
        return false;
    }
    if (!g.value(0, 1).isNull()) {
        m_leitura.recusarTexto(QStringLiteral("Etiqueta da Gancheira já foi desmontada em ")
                         + g.value(0, 1).toDateTime().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" pelo usuário ")
                         + g.value(0, 2).toString().trimmed() + QStringLiteral("! "),
                     18, RecusaLeitura::Limpeza::Codigo);
        return false;
    }
    const Resultado naGancheira = m_db.exec(QString::fromUtf8(kSqlEtiquetasGancheira), {{QStringLiteral("ID_GANCHEIRA"), idGancheira}});
    QStringList caixas;
    for (int i = 0; i < naGancheira.rowCount(); ++i) {
        const QString numeroCaixa = naGancheira.value(i, 0).toString();
        // Checked before any transaction is opened, so one weighed box refuses the hook without
        // touching the others.
        if (!naGancheira.value(i, 3).isNull()) {
            m_leitura.recusarTexto(QStringLiteral("Etiqueta já lida na Desossa!\rCaixa ") + numeroCaixa
                                       + QStringLiteral(" da Gancheira ") + id + QStringLiteral("."),
                                   20, RecusaLeitura::Limpeza::Codigo);
            return false;
        }
        // A box taken out of stock otherwise (cancelled, shipped) is no
        // longer on the hook.
        if (naGancheira.value(i, 1).toInt() == 0 && naGancheira.value(i, 2).toInt() == 0)
            caixas << numeroCaixa;
    }
    if (caixas.isEmpty()) {
        m_leitura.recusarTexto(QStringLiteral("A Gancheira ") + id + QStringLiteral(" não possui etiquetas em estoque! "), 20,
                     RecusaLeitura::Limpeza::Codigo);
        return false;
    }

    // Filled by the confirmation while deferral is on, and printed only after the commit.
    QStringList etiquetas;
    bool gravou = false;
    bool incerto = false;
    {
        // Its destructor runs on every exit from the block, exceptions included, after the
        // transaction object is gone, so the hook flag and label deferral never outlive the hook
        // reading.
        struct Fim {
            LeituraGancheira &l;
            ~Fim()
            {
                l.m_modelo.lendo_gancheira = false;
                l.m_confirmacao.adiarEtiquetas(nullptr);
            }
        } fim{*this};
        try {
            Transaction t(m_db);
            m.lendo_gancheira = true;
            m_confirmacao.adiarEtiquetas(&etiquetas);
            bool todas = true;
            // Stops at the first box that fails; each box becomes the code read and is shown, and
            // the previous piece is forgotten before it is read as a stock number.
            for (int i = 0; i < caixas.size() && todas; ++i) {
                const QString &numeroCaixa = caixas[i];
                m.setCodigoLido(numeroCaixa);
                m_etiqueta.mostrarCodigo(numeroCaixa);
                m.esquecerPeca();
                // A box counts only once its weighing is written.
                todas = m_leitura.LerEtiquetaCaixa(numeroCaixa, true)
                    && m_confirmacao.ultimoResultado() == ResultadoConfirmacao::Gravada;
            }
            // All or none: a single failed box rolls back the weighings of the boxes before it.
            if (todas) {
                t.commit();
                gravou = true;
            } else {
                t.rollback();
            }
        } catch (const ErroBanco &e) {
            // When the database cannot tell whether the write happened, `incerto` suppresses the
            // "none recorded" message below, which might be false.
            if (e.gravacaoIncerta()) {
                incerto = true;
                mostrarErro(e.mensagem());
            } else {
                mostrarErro(e.mensagem() + QStringLiteral("\rProblemas ao confirmar processo. Processo cancelado!"));
            }
        } catch (const ErroModulo &e) {
            mostrarErro(e.mensagem() + QStringLiteral("\rProblemas ao confirmar processo. Processo cancelado!"));
        }
    }
    // What was refused inside the hook is said once its transaction is
    // over: no station waits on this one's locks while the message is up.
    if (const std::optional<RecusaLeitura> r = m_leitura.tomarRecusaAdiada())
        m_leitura.recusar(*r);
    // The grids, carcass number and data are refreshed whether the hook was recorded or not.
    m.esquecerPeca();
    executarProtegido([this] {
        m_ordem.AtualizaGrids();
        m_ordem.AtualizaNumeroCarcaca();
        m_ordem.LimpaDados();
    });
    // Any outcome without a commit fails the reading through the model's error flag.
    if (!gravou) {
        m.v_erro = true;
        if (!incerto)
            MostrarMensagem(QStringLiteral("Nenhuma caixa da Gancheira ") + id + QStringLiteral(" foi gravada."), 20);
        return false;
    }
    // The labels go to the port's print worker, after the commit.
    m_impressora.imprimir(etiquetas.join(QLatin1String("\r\n")),
                          QStringLiteral("A gancheira foi gravada, mas as etiquetas não foram impressas:\r%1"
                                         "\rVerifique a impressora e reimprima as etiquetas (segunda via)."));
    m_confirmacao.mostrarConfirmado();
    return true;
}

} // namespace entrada
