#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace entrada {

class Database;

// Which kind of production station reports a stop (ORIGEM_PARADA).
enum class TPrograma { EntradaProducao = 0, SaidaProducao = 1 };

// One stop of a workstation (KEVRA_PCP.CONTROLE_PARADA_PRODUCAO), with the
// line's and the station's descriptions shown beside it. Ids are 64-bit
// integers; the QVariant ones hold qlonglong, or null where the row has none.
struct ParadaProducao {
    qlonglong id = 0;
    QDateTime inicio;
    QVariant idLinhaProducao;
    QVariant idTabelaPcp;
    QString descricaoLinha;
    QString descricaoEstacao;
    QString operador;
};

// The order a stop refers to: the newest weighing of this workstation on the
// line whose production table is still open.
struct OrdemAtivaParada {
    QVariant codigoEmpresa;
    QVariant idLinhaProducao;
    QVariant idTabelaPcp;
    QString descricaoLinha;
};

// How closing a stop ended: written, or found closed already by another
// instance of the program on the same workstation (whose end and reason
// stay).
enum class FimParada { Gravado, EncerradaPorOutra };

// A stop category or a reason of one category.
struct ItemParada {
    qlonglong id = 0;
    QString descricao;
};

// The statements of production stop control. A workstation has at most one
// open stop (a null DATA_HORA_FINAL), which the database guarantees: starting
// one while another is open gives the open one back.
class DadosParada {
public:
    explicit DadosParada(Database &db);

    // The idle time of the company's stop control: TEMPO_OCIOSO_CTRL_PARADAS
    // whole minutes; 30 seconds when missing, null or not above 0.
    int intervaloOciosoMs(int empresa);
    std::optional<ParadaProducao> paradaAberta(const QString &estacao);
    // The operator of a stop taken up is the user now connected.
    void assumir(ParadaProducao &parada);
    // `idTabelaPcp` 0: today's weighings; otherwise that order's at any date.
    std::optional<OrdemAtivaParada> ordemAtiva(const QString &terminal, qint64 idLinhaProducao, qint64 idTabelaPcp);
    // Writes the stop's start; the workstation's open stop when it has one.
    ParadaProducao iniciar(const OrdemAtivaParada &ordem, const QString &estacao, const QDateTime &inicio,
                           TPrograma programa, int empresa);
    // Writes the end and the reason, and the user now connected as operator,
    // of the stop if it is still open; raises when no such stop is there to end.
    FimParada encerrar(const ParadaProducao &parada, const QDateTime &fim, qlonglong idMotivo);
    QVector<ItemParada> categorias();
    // The reasons of every category, each category's by description.
    QHash<qlonglong, QVector<ItemParada>> motivosPorCategoria();

private:
    Database &m_db;
};

// The server's clock as a stop counts it: read once from the server, then
// carried on by a monotonic clock of this workstation, so the chronometer
// and a stop's end need the server no more (and a lost connection does not
// stop the count).
class RelogioServidor {
public:
    // Milliseconds of a clock that never goes back.
    using Monotonico = std::function<qint64()>;

    RelogioServidor();
    void definirMonotonico(Monotonico monotonico);
    void acertar(const QDateTime &servidor);
    bool acertado() const { return m_servidor.isValid(); }
    QDateTime agora() const;

private:
    Monotonico m_monotonico;
    QDateTime m_servidor;
    qint64 m_marca = 0;
};

// "hh:nn:ss" from the start to now; the hours wrap at 24.
QString formatarCronometro(const QDateTime &inicio, const QDateTime &agora);

} // namespace entrada
