/*
 * Reads and writes the production stops of a workstation through the module's Database, and keeps
 * the server's clock for timing them. A stop starts with an insert that the unique index of open
 * stops lets through only once per workstation; a caller that loses that race gets the stop
 * already open. A stop is taken up by rewriting its operator and ends with an update that touches
 * only an open row. The category and reason lists feed the choice of a reason. RelogioServidor
 * turns one server reading into a running clock that formatarCronometro shows as hours, minutes
 * and seconds.
 */
#include "stops/DadosParada.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Linha.h"
#include "module/db/Transaction.h"
#include "module/db/Valores.h"

#include <QElapsedTimer>

namespace entrada {

namespace {

// The workstation's open stop; the line joins as an outer join so a stop
// without a line is found too.
constexpr char kSqlParadaAberta[] = R"(
SELECT CPP.ID_CONTROLE_PARADA_PRODUCAO, CPP.ID_LINHA_PRODUCAO, CPP.ID_TABELA_PCP, CPP.DATA_HORA_INICIO,
       CPP.OPERADOR, LP.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO,
       (SELECT MAX(PB.NOME_ALIAS) FROM KEVRA_PCP.PARAMETRO_BALANCA PB
         WHERE PB.ESTACAO = :ESTACAO_TRABALHO AND PB.CODIGO_EMPRESA = LP.CODIGO_EMPRESA) AS DESCRICAO_ESTACAO_TRABALHO
  FROM KEVRA_PCP.CONTROLE_PARADA_PRODUCAO CPP
  LEFT JOIN KEVRA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = CPP.ID_LINHA_PRODUCAO
 WHERE CPP.ESTACAO_TRABALHO = :ESTACAO_TRABALHO
   AND CPP.DATA_HORA_FINAL IS NULL
 ORDER BY CPP.DATA_HORA_INICIO, CPP.ID_CONTROLE_PARADA_PRODUCAO
 LIMIT 1)";

// Finds the newest weighing of the terminal on the given line whose PCP table is still open. An
// ID_TABELA_PCP of 0 takes any table but only weighings dated today; a positive id takes only that
// table, whatever the date.
constexpr char kSqlOrdemAtivaEntrada[] = R"(
SELECT L.CODIGO_EMPRESA, T.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP, L.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO
  FROM KEVRA_PEC.PESAGEM_DESOSSA PD
  JOIN KEVRA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN KEVRA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP
  JOIN KEVRA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
 WHERE PD.NOME_TERMINAL = :NOME_TERMINAL
   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND T.DATA_ENCERRAMENTO IS NULL
   AND ((CAST(:ID_TABELA_PCP AS NUMERIC) = 0 AND CAST(PD.DATA_MOVIMENTO AS DATE) = CURRENT_DATE)
     OR (CAST(:ID_TABELA_PCP AS NUMERIC) > 0 AND T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS NUMERIC)))
 ORDER BY PD.DATA_MOVIMENTO DESC, PD.ID_PESAGEM_DESOSSA DESC
 LIMIT 1)";

// One open stop per workstation, whoever starts it: the unique index of open
// stops decides between two instances inserting at once (the later one waits
// for the earlier, then inserts nothing and takes the earlier's stop up).
constexpr char kSqlInsereParada[] = R"(
INSERT INTO KEVRA_PCP.CONTROLE_PARADA_PRODUCAO
  (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR,
   ORIGEM_PARADA)
VALUES (NEXTVAL('KEVRA_PCP.SQ_CONTROLE_PARADA_PRODUCAO'), :ID_LINHA_PRODUCAO, :ID_TABELA_PCP,
        CAST(:ESTACAO_TRABALHO AS VARCHAR), :DATA_HORA_INICIO, UPPER(SESSION_USER), :ORIGEM_PARADA)
ON CONFLICT (ESTACAO_TRABALHO) WHERE DATA_HORA_FINAL IS NULL DO NOTHING
RETURNING ID_CONTROLE_PARADA_PRODUCAO, OPERADOR,
          (SELECT MAX(PB.NOME_ALIAS) FROM KEVRA_PCP.PARAMETRO_BALANCA PB
            WHERE PB.ESTACAO = :ESTACAO_TRABALHO AND PB.CODIGO_EMPRESA = :CODIGO_EMPRESA) AS DESCRICAO_ESTACAO_TRABALHO)";

// An id as the stop records carry it: a 64-bit integer, or null.
QVariant idOuNulo(const Linha &l, const char *coluna)
{
    // A null column gives an invalid QVariant, which binds as SQL null when the stop is written
    // back.
    const std::optional<qint64> id = l.inteiroOuNulo(QString::fromLatin1(coluna));
    return id ? QVariant(qlonglong(*id)) : QVariant();
}

} // namespace

DadosParada::DadosParada(Database &db)
    : m_db(db)
{
}

// Idle minutes come per company from the parameters table. No row, or zero or fewer minutes, gives
// 30000 ms. For example, 45 minutes gives 2,700,000 ms, and 2000 minutes is capped at 1440, which
// gives 86,400,000 ms and still fits an int.
int DadosParada::intervaloOciosoMs(int empresa)
{
    const Resultado r = m_db.exec(QStringLiteral("SELECT TEMPO_OCIOSO_CTRL_PARADAS FROM KEVRA_PCP.PARAMETROS "
                                                 "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                  {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    // A fractional value is cut toward zero, so 1.5 minutes counts as 1.
    const qlonglong minutos = r.isEmpty() ? 0 : qlonglong(comoReal(r.value(0, 0)));
    // A day is more than any shift stands still unnoticed; it also keeps the
    // timer's interval in range.
    if (minutos <= 0)
        return 30000;
    return int(qMin<qlonglong>(minutos, 24 * 60) * 60000);
}

// LIMIT 1 with the earliest start first picks one row if several open stops exist. Nullable texts
// become empty strings, while the id and the start must be present.
std::optional<ParadaProducao> DadosParada::paradaAberta(const QString &estacao)
{
    const std::optional<Linha> l =
        m_db.umaOuNenhuma(QString::fromUtf8(kSqlParadaAberta), {{QStringLiteral("ESTACAO_TRABALHO"), estacao}});
    if (!l)
        return std::nullopt;
    ParadaProducao p;
    p.id = l->inteiro(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"));
    p.inicio = l->dataHora(QStringLiteral("DATA_HORA_INICIO"));
    p.idLinhaProducao = idOuNulo(*l, "ID_LINHA_PRODUCAO");
    p.idTabelaPcp = idOuNulo(*l, "ID_TABELA_PCP");
    p.descricaoLinha = l->textoOuNulo(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")).value_or(QString());
    p.descricaoEstacao = l->textoOuNulo(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO")).value_or(QString());
    p.operador = l->textoOuNulo(QStringLiteral("OPERADOR")).value_or(QString());
    return p;
}

// The row is rewritten only while it is still open. When no row returns, parada.operador keeps the
// value it already had.
void DadosParada::assumir(ParadaProducao &parada)
{
    Transaction t(m_db);
    // A stop another instance closed meanwhile keeps the operator who closed it.
    const Resultado r = t.exec(QStringLiteral("UPDATE KEVRA_PCP.CONTROLE_PARADA_PRODUCAO SET OPERADOR = UPPER(SESSION_USER) "
                                              "WHERE ID_CONTROLE_PARADA_PRODUCAO = :ID AND DATA_HORA_FINAL IS NULL "
                                              "RETURNING OPERADOR"),
                               {{QStringLiteral("ID"), parada.id}});
    t.commit();
    if (!r.isEmpty())
        parada.operador = r.value(0, 0).toString();
}

// The order may belong to any company; its company code comes back with the line so that a stop
// can be started for it.
std::optional<OrdemAtivaParada> DadosParada::ordemAtiva(const QString &terminal, qint64 idLinhaProducao,
                                                        qint64 idTabelaPcp)
{
    const Resultado r = m_db.exec(QString::fromUtf8(kSqlOrdemAtivaEntrada),
                                  {{QStringLiteral("NOME_TERMINAL"), terminal},
                                   {QStringLiteral("ID_LINHA_PRODUCAO"), qlonglong(idLinhaProducao)},
                                   {QStringLiteral("ID_TABELA_PCP"), qlonglong(idTabelaPcp)}});
    const std::optional<Linha> l = umaOuNenhuma(r);
    if (!l)
        return std::nullopt;
    OrdemAtivaParada o;
    o.codigoEmpresa = idOuNulo(*l, "CODIGO_EMPRESA");
    o.idLinhaProducao = idOuNulo(*l, "ID_LINHA_PRODUCAO");
    o.idTabelaPcp = idOuNulo(*l, "ID_TABELA_PCP");
    o.descricaoLinha = l->textoOuNulo(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")).value_or(QString());
    return o;
}

// ORIGEM_PARADA is 1 for SaidaProducao and 0 for every other program. On a conflict the insert
// returns no row, and the already open stop is read after the commit.
ParadaProducao DadosParada::iniciar(const OrdemAtivaParada &ordem, const QString &estacao, const QDateTime &inicio,
                                    TPrograma programa, int empresa)
{
    Transaction t(m_db);
    const Resultado r = t.exec(QString::fromUtf8(kSqlInsereParada),
                               {{QStringLiteral("ID_LINHA_PRODUCAO"), ordem.idLinhaProducao},
                                {QStringLiteral("ID_TABELA_PCP"), ordem.idTabelaPcp},
                                {QStringLiteral("ESTACAO_TRABALHO"), estacao},
                                {QStringLiteral("DATA_HORA_INICIO"), inicio},
                                {QStringLiteral("ORIGEM_PARADA"), programa == TPrograma::SaidaProducao ? 1 : 0},
                                {QStringLiteral("CODIGO_EMPRESA"), empresa}});
    t.commit();
    if (r.isEmpty()) {
        // Another stop of this workstation is open: that one goes on.
        if (std::optional<ParadaProducao> aberta = paradaAberta(estacao))
            return *aberta;
        // Reached when the conflicting stop closed between the insert and this read.
        throw ErroModulo(QStringLiteral("A parada aberta desta estação não foi encontrada."));
    }
    const Linha l = umaLinha(r);
    ParadaProducao p;
    p.id = l.inteiro(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"));
    // The start is the caller's time and is not read back from the row.
    p.inicio = inicio;
    p.idLinhaProducao = ordem.idLinhaProducao;
    p.idTabelaPcp = ordem.idTabelaPcp;
    p.descricaoLinha = ordem.descricaoLinha;
    p.descricaoEstacao = l.textoOuNulo(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO")).value_or(QString());
    p.operador = l.textoOuNulo(QStringLiteral("OPERADOR")).value_or(QString());
    return p;
}

// Returns Gravado when this call closed the stop, or when the stored end and reason match this
// one. It returns EncerradaPorOutra when another end stands, and throws when the stop no longer
// exists.
FimParada DadosParada::encerrar(const ParadaProducao &parada, const QDateTime &fim, qlonglong idMotivo)
{
    Transaction t(m_db);
    // Only a stop still open: the end and reason another instance wrote first
    // are never overwritten.
    const Resultado r = t.exec(QStringLiteral("UPDATE KEVRA_PCP.CONTROLE_PARADA_PRODUCAO "
                                              "SET OPERADOR = UPPER(SESSION_USER), DATA_HORA_FINAL = :DATA_HORA_FINAL, "
                                              "ID_CATEGORIA_PARADA_MOTIVO = :ID_CATEGORIA_PARADA_MOTIVO "
                                              "WHERE ID_CONTROLE_PARADA_PRODUCAO = :ID_CONTROLE_PARADA_PRODUCAO "
                                              "AND DATA_HORA_FINAL IS NULL "
                                              "RETURNING ID_CONTROLE_PARADA_PRODUCAO"),
                               {{QStringLiteral("DATA_HORA_FINAL"), fim},
                                {QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"), idMotivo},
                                {QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), parada.id}});
    // A returned id means this call wrote the end, so nothing more needs checking.
    if (!r.isEmpty()) {
        t.commit();
        return FimParada::Gravado;
    }
    // Already closed. An earlier try of ours whose answer the connection lost
    // has left exactly this end (to the second the column keeps) and reason.
    const Resultado gravado = t.exec(QStringLiteral("SELECT DATA_HORA_FINAL, ID_CATEGORIA_PARADA_MOTIVO "
                                                    "FROM KEVRA_PCP.CONTROLE_PARADA_PRODUCAO "
                                                    "WHERE ID_CONTROLE_PARADA_PRODUCAO = :ID"),
                                     {{QStringLiteral("ID"), parada.id}});
    // An end written to no stop is no end: the window must stay up.
    if (gravado.isEmpty())
        throw ErroModulo(QStringLiteral("A parada %1 não foi encontrada: o fim da parada não foi gravado.").arg(parada.id));
    // The read needs no lock, so the commit only ends the transaction. Ends within a second count
    // as equal: a stored 10:00:00 against a fim of 10:00:00.400 differs by 400 ms and gives
    // Gravado. A null stored end gives EncerradaPorOutra.
    t.commit();
    if (!gravado.value(0, 0).isNull()
        && qAbs(gravado.value(0, 0).toDateTime().msecsTo(fim)) < 1000
        && comoInteiro(gravado.value(0, 1)) == idMotivo)
        return FimParada::Gravado;
    return FimParada::EncerradaPorOutra;
}

// Categories come in description order, with the id breaking ties between equal descriptions.
QVector<ItemParada> DadosParada::categorias()
{
    const Resultado r = m_db.exec(QStringLiteral("SELECT ID_CATEGORIA_PARADA, DESCRICAO FROM KEVRA_PCP.CATEGORIA_PARADA "
                                                 "ORDER BY DESCRICAO ASC, ID_CATEGORIA_PARADA"));
    QVector<ItemParada> itens;
    for (int i = 0; i < r.rowCount(); ++i)
        itens.append({comoInteiro(r.value(i, 0)), r.value(i, 1).toString()});
    return itens;
}

// Reasons are grouped by category id. Sorting by category first leaves each group in description
// order as rows are appended.
QHash<qlonglong, QVector<ItemParada>> DadosParada::motivosPorCategoria()
{
    const Resultado r = m_db.exec(QStringLiteral("SELECT ID_CATEGORIA_PARADA, ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO "
                                                 "FROM KEVRA_PCP.CATEGORIA_PARADA_MOTIVO "
                                                 "ORDER BY ID_CATEGORIA_PARADA, DESCRICAO ASC, ID_CATEGORIA_PARADA_MOTIVO"));
    QHash<qlonglong, QVector<ItemParada>> motivos;
    for (int i = 0; i < r.rowCount(); ++i)
        motivos[comoInteiro(r.value(i, 0))].append({comoInteiro(r.value(i, 1)), r.value(i, 2).toString()});
    return motivos;
}

// The lambda shares the timer through a shared_ptr, so copies of the clock read the same running
// timer.
RelogioServidor::RelogioServidor()
{
    auto marcador = std::make_shared<QElapsedTimer>();
    marcador->start();
    m_monotonico = [marcador] { return marcador->elapsed(); };
}

// When a server time is already set, the mark is taken again from the new source, so agora never
// subtracts readings of two different clocks. Time that passed on the old source since acertar is
// then no longer counted.
void RelogioServidor::definirMonotonico(Monotonico monotonico)
{
    m_monotonico = std::move(monotonico);
    if (m_servidor.isValid())
        m_marca = m_monotonico();
}

// The server time and the monotonic reading taken here are the pair that agora measures from.
void RelogioServidor::acertar(const QDateTime &servidor)
{
    m_servidor = servidor;
    m_marca = m_monotonico();
}

// Adds the monotonic time elapsed since acertar to the server time. For example, a time set to
// 08:00:00 and read 90,000 ms later gives 08:01:30.
QDateTime RelogioServidor::agora() const
{
    return m_servidor.addMSecs(m_monotonico() - m_marca);
}

// A start later than agora shows 00:00:00. Hours wrap at 24: 90061 seconds is 25 h 1 min 1 s and
// shows as "01:01:01".
QString formatarCronometro(const QDateTime &inicio, const QDateTime &agora)
{
    const qint64 segundos = qMax<qint64>(0, inicio.secsTo(agora));
    return QStringLiteral("%1:%2:%3")
        .arg((segundos / 3600) % 24, 2, 10, QLatin1Char('0'))
        .arg((segundos / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace entrada
