/*
 * Builds record-layout labels for a station. The destination and line entry points first check the
 * layout number and its active flag. A refusal shows a notice, marks the weighing failure and
 * returns false. Otherwise imprimir reads the layout, checks the caller's values against its SQL,
 * and builds one statement in TempSQL field by field. It runs that statement and queues the joined
 * text. Queued labels stay in m_etiquetas until enviar takes them all and sends them as one text.
 * Any failure while building or sending marks m_falha and rethrows, and TempSQL is emptied on
 * every way out.
 */
#include "labels/ImpressaoEtiquetaEstacao.h"

#include "forms/RotinasMensagem.h"
#include "labels/PortasImpressora.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Valores.h"

#include <QStringList>
#include <utility>

namespace entrada {

namespace {

// Empties the statement being built on every way out of a print.
class EsvaziarAoSair {
public:
    explicit EsvaziarAoSair(QString &texto)
        : m_texto(texto)
    {
        // Clearing on entry keeps leftover text from prefixing this statement; the destructor
        // clears it again on both return and exception.
        m_texto.clear();
    }
    ~EsvaziarAoSair() { m_texto.clear(); }
    EsvaziarAoSair(const EsvaziarAoSair &) = delete;
    EsvaziarAoSair &operator=(const EsvaziarAoSair &) = delete;

private:
    QString &m_texto;
};

// A layout number as the station holds it: null (or 0, which the
// destination summary gives for "none") means no layout.
qint64 numeroLayout(const QVariant &valor)
{
    // The value goes through comoReal, so 12.0 becomes layout 12.
    return valor.isNull() ? 0 : qint64(comoReal(valor));
}

bool inativo(const QVariant &ativo)
{
    // A null flag counts as active; only a value equal to zero is inactive.
    return !ativo.isNull() && comoReal(ativo) == 0;
}

QString mensagemInativo(const QString &layout)
{
    return QStringLiteral("O Layout (") + layout + QStringLiteral(") encontra-se inativo! Por favor, verifique! ");
}

} // namespace

ImpressaoEtiquetaEstacao::ImpressaoEtiquetaEstacao(Database &banco, FalhaPesagem falha)
    : m_banco(banco)
    , m_falha(falha)
{
}

void ImpressaoEtiquetaEstacao::recusar(const QString &mensagem)
{
    // The notice goes to the installed callback when there is one. Either way the failure is
    // marked, and the caller returns false without throwing.
    if (m_aviso)
        m_aviso(mensagem);
    else
        MensagemUmaLinha(mensagem, 15);
    m_falha.marcar();
}

bool ImpressaoEtiquetaEstacao::ImprimirEtiquetaDestino(const LayoutDestino &destino,
                                                       const ParametrosEtiquetaDestino &parametros)
{
    const qint64 layout = numeroLayout(destino.layout);
    if (layout == 0) {
        recusar(QStringLiteral("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!"));
        return false;
    }
    // A missing layout is reported before an inactive one.
    if (inativo(destino.ativo)) {
        recusar(mensagemInativo(QString::number(layout)));
        return false;
    }
    // imprimir rejects any name the layout's SQL does not declare, so a destination layout must
    // declare all four.
    imprimir(layout, {{QStringLiteral("LOTE"), parametros.LOTE},
                      {QStringLiteral("DATA_PRODUCAO"), parametros.DATA_PRODUCAO},
                      {QStringLiteral("DATA_ABATE"), parametros.DATA_ABATE},
                      {QStringLiteral("DIA"), parametros.DIA}});
    return true;
}

bool ImpressaoEtiquetaEstacao::ImprimirEtiquetaLinha(const LayoutLinha &linha, const QVariant &idOrdemProducao)
{
    const qint64 layout = numeroLayout(linha.idLayout);
    if (layout == 0) {
        recusar(QStringLiteral("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!"));
        return false;
    }
    if (inativo(linha.etiquetaAtiva)) {
        recusar(mensagemInativo(linha.descricaoEtiqueta));
        return false;
    }
    // A line layout receives ID_ORDEM_PRODUCAO alone.
    imprimir(layout, {{QStringLiteral("ID_ORDEM_PRODUCAO"), comoReal(idOrdemProducao)}});
    return true;
}

void ImpressaoEtiquetaEstacao::MontarCampoLayout(const CampoLayout &campo, const ColunasOrigem &colunas,
                                                 qint64 idLayout)
{
    // Appends the field's station-variant expression to TempSQL and records the column in
    // m_colunas.
    acrescentarColuna(TempSQL, expressaoCampo(campo, colunas, VarianteImpressao::Estacao, idLayout), m_colunas);
}

void ImpressaoEtiquetaEstacao::imprimir(qint64 idLayout, const Parametros &parametros)
{
    const EsvaziarAoSair esvaziar(TempSQL);
    try {
        const std::optional<LayoutEtiqueta> layout = lerLayoutEtiqueta(m_banco, idLayout);
        if (!layout)
            throw ErroModulo(MensagensLayout::naoLocalizado(idLayout));
        // The station writes record layouts only: a template layout here
        // would come out as empty lines and pass for printed.
        if (layout->modelo)
            throw ErroModulo(QStringLiteral("O Layout Etiqueta (%1) é um layout modelo (ZPL); a estação imprime "
                                            "somente layouts por registros. Por favor verifique.")
                                 .arg(idLayout));
        if (layout->sql.trimmed().isEmpty())
            throw ErroModulo(MensagensLayout::sqlVazio(idLayout));
        const QStringList declarados = converterParametros(layout->sql).nomes;
        // Each value the routine passes must be declared in the layout's SQL, otherwise it raises
        // before anything runs.
        for (const auto &[nome, valor] : parametros)
            if (!declarados.contains(nome))
                throw ErroModulo(QStringLiteral("Parâmetro (%1) da Rotina de Impressão não declarado no SQL do "
                                                "Layout de Etiqueta (%2). Por favor verifique.")
                                     .arg(nome)
                                     .arg(idLayout));

        const ColunasOrigem colunas = abrirColunasOrigem(m_banco, layout->sql, parametros);
        // Columns are reset for this layout before the fields append to them.
        m_colunas = ColunasEtiqueta{idLayout, {}};
        for (const CampoLayout &campo : layout->campos)
            MontarCampoLayout(campo, colunas, idLayout);
        TempSQL = fecharInstrucaoEtiqueta(TempSQL, layout->sql);
        const Resultado linhas = m_banco.exec(TempSQL, parametros);
        // No row is no label: the weighing must not pass for labelled.
        if (linhas.isEmpty())
            throw ErroModulo(QStringLiteral("Etiqueta não impressa: o Comando SQL do Layout Etiqueta (%1) não "
                                            "retornou dados. Por favor verifique.")
                                 .arg(idLayout));
        // The label is only queued here; enviar sends it.
        m_etiquetas.push_back({idLayout, juntarLinhasEtiqueta(linhasEtiqueta(linhas, m_colunas))});
    } catch (...) {
        m_falha.marcar();
        throw;
    }
}

QString ImpressaoEtiquetaEstacao::retirarTexto()
{
    // The queue is emptied before sending, so a failed send does not leave those labels to go out
    // again on a later call.
    const std::vector<EtiquetaEstacao> etiquetas = std::exchange(m_etiquetas, {});
    QStringList textos;
    for (const EtiquetaEstacao &e : etiquetas)
        textos << e.texto;
    // Labels are joined by CRLF into one text.
    return textos.join(QLatin1String("\r\n"));
}

QByteArray ImpressaoEtiquetaEstacao::enviar(const QString &porta)
{
    const QString texto = retirarTexto();
    // With nothing queued, nothing is sent and no failure is marked.
    if (texto.isEmpty())
        return {};
    try {
        return EnviarImpressora(texto, porta);
    } catch (...) {
        m_falha.marcar();
        throw;
    }
}

} // namespace entrada
