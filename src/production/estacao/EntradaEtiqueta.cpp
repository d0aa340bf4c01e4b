/*
 * Sends each label code to the installed reader, one at a time. processarCodigo strips nulls and
 * surrounding whitespace. A code that arrives while m_ocupado is above zero is counted for a
 * single later notice instead of being run. A code with control characters or over the maximum
 * length is refused. Any other code runs inside executarSemLeituras, which holds the peripheral
 * reader locked until it returns. The constructor ties the manual, typed-code and lot-search
 * actions to the model and peripherals, and Edit6Exit and btnOpClick pass the code field's text
 * through the same checks.
 */
#include "production/estacao/EntradaEtiqueta.h"

#include "forms/BibliotecaFormularios.h"
#include "forms/RotinasMensagem.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/PerifericosEstacao.h"

#include <QAction>
#include <QScopedValueRollback>
#include <memory>

namespace entrada {

namespace {

// Grouped lots of a product not yet weighed, by production table ("OP")
// or receipt ("RP"), and the label that stands for each.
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

// Readers on a noisy line send null characters: they are no part of a code.
QString semNulos(const QString &texto)
{
    QString t = texto;
    // This removes every null in the string, not only the ones at its ends.
    t.remove(QChar(u'\0'));
    return t;
}

bool temControle(const QString &texto)
{
    // Callers trim first, so a CR or LF the reader appends is already gone. Only one inside the
    // code, as in "AB\rC", is caught here.
    for (QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// A code as the operator is shown it: no control characters, and short
// enough to read in a message.
QString codigoParaMensagem(const QString &codigo)
{
    constexpr qsizetype Maximo = 40;
    QString t;
    for (QChar c : codigo)
        if (c.category() != QChar::Other_Control)
            t.append(c);
    // A 50-character code becomes its first 40 characters plus an ellipsis, 41 in all.
    if (t.size() > Maximo)
        t = t.left(Maximo) + QChar(0x2026);
    return t;
}

// Passed with every refusal and every discard notice shown in this file.
constexpr int FonteRecusa = 20;

} // namespace

EntradaEtiqueta::EntradaEtiqueta(ModeloEstacao &modelo, PerifericosEstacao &perifericos, VisaoEtiqueta &visao,
                                 ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
    , m_perifericos(perifericos)
    , m_visao(visao)
{
    // Each action's handler runs through executarProtegido, and the wrapper keeps its own copy of
    // the action.
    const auto protegido = [](auto acao) { return [acao] { executarProtegido(acao); }; };

    m_codigoManual = comandos.criar(Comando::CodigoManual, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "F12 - Manual "));
    m_codigoManual->setCheckable(true);
    // Triggering only changes the model. The field itself is updated by the codigoManualMudou
    // handler below, so a change made through the model elsewhere lands in the same place.
    connect(m_codigoManual, &QAction::triggered, this,
            protegido([this] { m_modelo.setCodigoManual(m_codigoManual->isChecked()); }));
    connect(&modelo, &ModeloEstacao::codigoManualMudou, this, [this](bool ligado) {
        // setChecked does not emit triggered, so this does not feed back into setCodigoManual.
        m_codigoManual->setChecked(ligado);
        executarProtegido([this] { CheckBox2Click(); });
    });

    m_digitar = comandos.criar(Comando::DigitarCodigo, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Código de Barras"));
    connect(m_digitar, &QAction::triggered, this, protegido([this] { entrarCodigoManual(); }));
    connect(&modelo, &ModeloEstacao::formaEntradaMudou, this, [this] { atualizarDigitacao(); });
    // m_leitor is still null here, so typing stays disabled until instalarLeitor.
    atualizarDigitacao();

    m_lotes = comandos.criar(Comando::LotesPorEtiqueta, QStringLiteral("..."));
    m_lotes->setVisible(false);
    connect(m_lotes, &QAction::triggered, this, protegido([this] { btnOpClick(); }));

    connect(&perifericos, &PerifericosEstacao::codigoLido, this, &EntradaEtiqueta::processarCodigo);
    connect(&perifericos, &PerifericosEstacao::codigoDescartado, this, [this](const QString &codigo) {
        // A discarded code is counted only while a code is in hand; at other times nothing is
        // said.
        if (processando())
            descartar(semNulos(codigo).trimmed());
    });
}

void EntradaEtiqueta::instalarLeitor(LeitorEtiquetas *leitor)
{
    m_leitor = leitor;
    atualizarDigitacao();
}

// A code can be typed as if read only in a reader mode, and only when
// something takes the codes.
void EntradaEtiqueta::atualizarDigitacao()
{
    m_digitar->setEnabled(m_leitor && m_modelo.modoLeitor());
}

void EntradaEtiqueta::mostrarPainel(bool visivel)
{
    m_visao.mostrarPainel(visivel);
}

void EntradaEtiqueta::mostrarCodigoManual(bool visivel)
{
    m_codigoManual->setVisible(visivel);
}

void EntradaEtiqueta::mostrarLotesPorEtiqueta(bool visivel)
{
    m_lotes->setVisible(visivel);
}

void EntradaEtiqueta::CheckBox2Click()
{
    if (m_modelo.codigoManual()) {
        m_visao.habilitarCodigo(true);
        m_visao.focarCodigo();
    } else {
        m_visao.definirCodigo(QString());
        m_visao.habilitarCodigo(false);
    }
}

void EntradaEtiqueta::limparCodigo()
{
    m_visao.definirCodigo(QString());
    m_modelo.setCodigoLido(QString());
    m_visao.habilitarCodigo(true);
}

void EntradaEtiqueta::pedirCodigo()
{
    m_visao.habilitarCodigo(true);
    m_visao.focarCodigo();
}

void EntradaEtiqueta::focarCodigo()
{
    m_visao.focarCodigo();
}

void EntradaEtiqueta::BloqueiaLeitor()
{
    m_perifericos.BloqueiaLeitor();
}

void EntradaEtiqueta::LiberaLeitor()
{
    m_perifericos.LiberaLeitor();
    // The field is reopened and emptied only in reader mode with the box cleared. The model's read
    // code is forgotten in every case.
    if (!m_modelo.codigoManual() && m_modelo.formaEntrada() == feLeitor) {
        m_visao.habilitarCodigo(true);
        m_visao.definirCodigo(QString());
    }
    m_modelo.setCodigoLido(QString());
}

void EntradaEtiqueta::processarCodigo(const QString &recebido)
{
    const QString codigo = semNulos(recebido).trimmed();
    // An empty code, or one with no reader installed, is dropped without being counted.
    if (codigo.isEmpty() || !m_leitor)
        return;
    // The busy test comes before validation, so a bad code arriving mid-handling is counted as
    // discarded, not refused.
    if (processando()) {
        descartar(codigo);
        return;
    }
    if (!codigoAceito(codigo))
        return;
    // Capturing by reference holds because acao runs before this call returns.
    executarSemLeituras([&] { m_leitor->processarCodigoLido(codigo); });
}

bool EntradaEtiqueta::codigoAceito(const QString &codigo)
{
    if (temControle(codigo)) {
        MostrarMensagem(QStringLiteral("Código recusado: \"%1\" tem caracteres de controle, não é um código de "
                                       "barras.\rLeia a etiqueta novamente.")
                            .arg(codigoParaMensagem(codigo)),
                        FonteRecusa);
        return false;
    }
    if (codigo.size() > PerifericosEstacao::TamanhoMaximoCodigo) {
        MostrarMensagem(QStringLiteral("Código recusado: \"%1\" tem %2 caracteres; uma etiqueta tem no máximo "
                                       "%3.\rLeia a etiqueta novamente.")
                            .arg(codigoParaMensagem(codigo))
                            .arg(codigo.size())
                            .arg(PerifericosEstacao::TamanhoMaximoCodigo),
                        FonteRecusa);
        return false;
    }
    return true;
}

void EntradaEtiqueta::executarSemLeituras(const std::function<void()> &acao)
{
    if (processando()) {
        // A nested call only raises the count. The outer call owns the lock, its release and the
        // notice, and the rollback restores the count even if acao throws.
        QScopedValueRollback<int> ocupado(m_ocupado, m_ocupado + 1);
        acao();
        return;
    }
    {
        QScopedValueRollback<int> ocupado(m_ocupado, 1);
        // The reader is locked only after m_ocupado is 1, so nothing is run between the two steps.
        m_perifericos.BloqueiaLeitor();
        try {
            acao();
        } catch (...) {
            // On an exception the reader is released and the notice shown before rethrowing.
            // m_ocupado is still 1 then, so codes arriving during that notice are also ignored.
            m_perifericos.LiberaLeitor();
            avisarDescartes();
            throw;
        }
        m_perifericos.LiberaLeitor();
    }
    // By now m_ocupado is back to its prior value; avisarDescartes raises it again while its
    // message is shown.
    avisarDescartes();
}

void EntradaEtiqueta::descartar(const QString &codigo)
{
    // The notice asks for the label to be read again: what arrives while
    // the operator reads it goes the same way, without another notice.
    if (m_avisandoDescartes)
        return;
    // Post-increment: only the first drop stores its code. With three drops the count is 3 and the
    // notice adds " (e mais 2 leituras)".
    if (m_descartados++ == 0)
        m_primeiroDescartado = codigoParaMensagem(codigo);
}

void EntradaEtiqueta::avisarDescartes()
{
    if (m_descartados == 0)
        return;
    QString texto = QStringLiteral("Leitura descartada: o código \"%1\" chegou enquanto outro código era processado")
                        .arg(m_primeiroDescartado);
    if (m_descartados > 1)
        texto += QStringLiteral(" (e mais %1 leituras)").arg(m_descartados - 1);
    texto += QStringLiteral(".\rLeia a etiqueta novamente.");
    // The count is reset before the message, and descartar ignores calls while avisando is set, so
    // what comes in during the message is never counted.
    m_descartados = 0;
    m_primeiroDescartado.clear();
    // Raising m_ocupado sends codes that arrive during the modal message to descartar instead of
    // the reader.
    QScopedValueRollback<int> ocupado(m_ocupado, m_ocupado + 1);
    QScopedValueRollback<bool> avisando(m_avisandoDescartes, true);
    MostrarMensagem(texto, FonteRecusa);
    // Else what the reader sent while the notice was up would wait unread
    // and come in with the next code read.
    m_perifericos.LiberaLeitor();
}

void EntradaEtiqueta::entrarCodigoManual()
{
    const std::optional<QString> codigo = m_visao.pedirCodigo();
    // A cancelled or blank entry does nothing. Otherwise the text is passed as typed, and
    // processarCodigo does the cleaning.
    if (codigo && !codigo->trimmed().isEmpty())
        processarCodigo(*codigo);
}

void EntradaEtiqueta::Edit6Exit()
{
    if (!m_leitor)
        return;
    // Handling a code moves the cursor out of the field, which still shows
    // the code in hand: that is no new code.
    if (processando())
        return;
    const QString texto = m_visao.textoCodigo();
    const QString codigo = semNulos(texto).trimmed();
    // An empty field skips these checks but still reaches the reader's Edit6Exit.
    if (!codigo.isEmpty() && !codigoAceito(codigo)) {
        limparCodigo();
        return;
    }
    // The field is rewritten only to drop nulls, so the reader reads the cleaned text; the
    // trimming is not written back.
    if (texto.contains(QChar(u'\0')))
        m_visao.definirCodigo(semNulos(texto));
    executarSemLeituras([this] { m_leitor->Edit6Exit(); });
}

void EntradaEtiqueta::btnOpClick()
{
    // The search runs only while its action is shown, whatever triggered it.
    if (!m_lotes->isVisible())
        return;
    const QString produto = m_modelo.codigoProduto().trimmed();
    if (produto.isEmpty()) {
        avisar(QStringLiteral("Atenção! É necessário informar o produto. "));
        return;
    }
    m_visao.focarCodigo();
    // The shared dialog is used when F_PesquisaGlobal5 returns one. Otherwise a local one is made
    // and destroyed on return.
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
    // A null result means nothing was chosen, and the field is left as it was.
    if (etiqueta.isNull())
        return;
    // The chosen label goes into the field and then takes the same path as leaving it, checks and
    // lock included.
    m_visao.definirCodigo(etiqueta.toString());
    Edit6Exit();
}

} // namespace entrada
