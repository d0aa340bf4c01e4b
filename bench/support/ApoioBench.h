#pragma once
// What every database benchmark program does before measuring: the
// offscreen platform and the demo station's name, the database to measure
// on and a connection to it as the demo operator, and the line and day
// measured on the demo plant or on the year-sized one.

#include "module/Mensagens.h"
#include "module/db/Query.h"

#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <cstdio>

namespace entrada::bench {

// A message a measured path raises is printed, answered with its default
// button and measured through: nobody is there to close a dialog.
class MensagensNoTerminal : public ApresentadorMensagens {
public:
    explicit MensagensNoTerminal(const char *programa)
        : m_programa(programa)
    {
    }
    int apresentar(const PedidoMensagem &pedido) override
    {
        std::fprintf(stderr, "%s: message: %s\n", m_programa, qUtf8Printable(pedido.texto));
        return pedido.botaoPadrao;
    }

private:
    const char *m_programa;
};

// Before the application object: no display needed, station DESOSSA01.
inline void prepararAmbiente()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ClientName"))
        qputenv("ClientName", "DESOSSA01");
}

// ENTRADA_BENCH_GRANDE_CONNINFO (a database filled by
// db/generate-production-data; `grande` set) or else ENTRADA_BENCH_CONNINFO
// (the demo plant, bench/run sets it). Empty, with the reason printed, when
// neither is set.
inline QString conninfo(const char *programa, bool *grande)
{
    QString c = qEnvironmentVariable("ENTRADA_BENCH_GRANDE_CONNINFO");
    *grande = !c.isEmpty();
    if (c.isEmpty())
        c = qEnvironmentVariable("ENTRADA_BENCH_CONNINFO");
    if (c.isEmpty())
        std::fprintf(stderr, "%s: set ENTRADA_BENCH_CONNINFO (bench/run does)\n", programa);
    return c;
}

// Connected as the demo operator (lines, companies and places are per
// user), or null with the reason printed.
inline PGconn *conectarOperador(const QString &conninfo, const char *programa)
{
    PGconn *c = PQconnectdb((conninfo + QStringLiteral(" user=operador")).toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s: %s\n", programa, PQerrorMessage(c));
        PQfinish(c);
        return nullptr;
    }
    return c;
}

// A working day some weeks back on the year-sized plant (a full day of
// orders and weighings); today on the demo.
inline QDate diaMedido(bool grande)
{
    if (!grande)
        return QDate::currentDate();
    QDate d = QDate::currentDate().addDays(-28);
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

// The busiest deboning room of the generated plant; line 1 on the demo.
inline int linhaMedida(bool grande)
{
    return grande ? 11 : 1;
}

// Moves the order list's rows to the first order production control has
// started (the only kind the list opens the station on); false when none.
inline bool irParaPrimeiraIniciada(Query &ordens)
{
    for (int i = 0; i < ordens.rowCount(); ++i) {
        if (ordens.valueAt(i, QStringLiteral("SITUACAO_TABELA_PCP")).toString() == u"Iniciada") {
            ordens.moveTo(i);
            return true;
        }
    }
    return false;
}

// Runs the benchmarks the command line asks for; a message raised on the
// way is printed (MensagensNoTerminal), never waited on.
inline void medir(int &argc, char **argv, const char *programa)
{
    MensagensNoTerminal mensagens(programa);
    ApresentadorMensagens *anterior = definirApresentadorMensagens(&mensagens);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    definirApresentadorMensagens(anterior);
}

} // namespace entrada::bench
