#include "production/estacao/ExigenciasPecaEstacao.h"

#include "module/db/Database.h"
#include "module/db/Valores.h"
#include "production/ContextoOrdem.h"
#include "production/estacao/ColecaoEtiquetas.h"
#include "production/estacao/DadosEstacao.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/OrdemEstacao.h"
#include "production/leitura/CaixaEstoque.h"
#include "production/leitura/EtiquetaRastreabilidade.h"
#include "production/leitura/RegistroAbate.h"
#include "production/leitura/ResumoDestino.h"

#include <QDateTime>

namespace entrada {

ExigenciasPecaEstacao::ExigenciasPecaEstacao(Database &db, ModeloEstacao &modelo, DadosEstacao &dados,
                                             const ContextoOrdem &contexto, OrdemEstacao &ordem,
                                             const ColecaoEtiquetas &colecao)
    : m_db(db)
    , m_modelo(modelo)
    , m_dados(dados)
    , m_contexto(contexto)
    , m_ordem(ordem)
    , m_colecao(colecao)
    , m_exigencias(db)
{
}

EntradaExigencias ExigenciasPecaEstacao::entradaExigencias() const
{
    const ModeloEstacao &m = m_modelo;
    EntradaExigencias e;
    e.idOrdemProducao = m.idOrdemProducao();
    e.operacaoOrdem = m_ordem.ordemLista(QStringLiteral("OPERACAO")).toString().trimmed();
    e.dataAbateOrdem = m_ordem.ordemLista(QStringLiteral("DATA_ABATE"));
    e.vFormaMovimentacao = m.vFormaMovimentacao;
    e.codigoEmpresa = m_contexto.linha(QStringLiteral("CODIGO_EMPRESA"));
    e.habilitadoUE = m.configuracao.habilitadoUE;
    e.modoLeitor = m.formaEntrada() == feLeitor;
    e.lendoGancheira = m.lendo_gancheira;
    if (m.pecaLida.caixa)
        e.caixa = lerCaixaEstoque(m_db, m.pecaLida.caixa->numeroCaixa, e.codigoEmpresa);
    e.id_registro_abate = m.pecaLida.idRegistroAbate;
    // A piece read by its carcass label is the carcass of its registry,
    // whatever carcass weighing it records (a carcass received with its
    // traceability records a stand-in one, which names another animal).
    e.id_carcaca_pesagem = m.pecaLida.LeuEtiquetaRastreabilidade && !m.pecaLida.caixa ? 0 : m.pecaLida.idCarcacaPesagem;
    e.minimoMesesCronologia = m.pecaLida.minimoMesesCronologia;
    e.maximoMesesCronologia = m.pecaLida.maximoMesesCronologia;
    return e;
}

std::optional<RecusaPeca> ExigenciasPecaEstacao::validarPeca()
{
    // A hook read label by label: each label passed them when it was read,
    // and each is checked again right before its piece is written (the
    // confirmation weighs the labels gathered in this mode only).
    if (m_colecao.quantidadeLida() > 0 && m_modelo.formaEntrada() == feLeitorEBalanca)
        return std::nullopt;
    EntradaExigencias e = entradaExigencias();
    if (std::optional<RecusaPeca> r = m_exigencias.validarExigenciasDestino(e, QString::number(m_modelo.pecaLida.banda)))
        return r;
    // Ids found through the box's quartering are what the weighing records
    // (a piece read by its carcass label brought its own).
    if (!(m_modelo.pecaLida.LeuEtiquetaRastreabilidade && !m_modelo.pecaLida.caixa)) {
        m_modelo.pecaLida.idRegistroAbate = e.id_registro_abate;
        m_modelo.pecaLida.idCarcacaPesagem = e.id_carcaca_pesagem;
    }
    return ValidaDataAbateMateriaPrima();
}

// A box without a slaughter registry of its own still carries its slaughter
// date: the order's must be the same when the destination asks for it.
std::optional<RecusaPeca> ExigenciasPecaEstacao::ValidaDataAbateMateriaPrima()
{
    const PecaLida &p = m_modelo.pecaLida;
    const QDateTime ordem = m_ordem.ordemLista(QStringLiteral("DATA_ABATE")).toDateTime();
    if (!ordem.isValid() || !p.caixa || !p.caixa->dataAbate.toDateTime().isValid())
        return std::nullopt;
    if (registroPorQuarteio(m_db, p.caixa->numeroCaixa))
        return std::nullopt;
    if (!ExigeMesmaDataAbate(m_db, m_modelo.idOrdemProducao(),
                             int(comoInteiro(m_dados.parametro(QStringLiteral("DATA_ABATE_MERCADO_DESTINO"))))))
        return std::nullopt;
    const QDateTime caixa = p.caixa->dataAbate.toDateTime();
    if (caixa.date() == ordem.date())
        return std::nullopt;
    RecusaPeca r;
    r.texto = QStringLiteral("Data de Abate lido(") + caixa.toString(QStringLiteral("dd/MM/yyyy"))
              + QStringLiteral(") diferente da Matéria-Prima Informada na OP!");
    r.tamanho = 15;
    return r;
}

std::optional<RecusaPeca> ExigenciasPecaEstacao::validarEtiqueta(const QString &etiqueta, qint64 idRegistroAbate,
                                                                const QString &banda, qint64 idCarcacaPesagem)
{
    EntradaExigencias e = entradaExigencias();
    // A carcass label names its registry: the carcass weighing it records
    // may be a stand-in (a carcass received with its traceability), and
    // must not lead the checks to another animal's registry.
    if (idRegistroAbate > 0 && pareceEtiquetaRastreabilidade(etiqueta) && etiqueta.size() == 16)
        idCarcacaPesagem = 0;
    return m_exigencias.validarExigenciasDestinoEtiqueta(e, etiqueta, idRegistroAbate, banda, idCarcacaPesagem);
}

} // namespace entrada
