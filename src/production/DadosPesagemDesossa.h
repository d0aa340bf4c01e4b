#pragma once

#include "module/BancoModulo.h"

#include "module/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace entrada {

// What the order list asks of the order query: one line, one day, this
// station, the user's production place, and the optional process and
// situation filters.
struct FiltroOrdens {
    QVariant idLinhaProducao;
    QDate dataDesossa;
    int idLocalProducao = 0;
    QString terminal;
    int controlaProducaoTerminal = 0;
    qint64 idProcesso = 0;       // 0: every process
    bool filtraSituacao = false; // only lines of type I filter by situation
    bool programada = false;
    bool ativa = true;
    bool desativada = true;
};

// The data of the production order list, without any window: its queries on
// the module's connection and the station context the weighing station reads while the
// list is open (current order, current line, company parameters, the
// station's scale parameters, the production place).
class DadosPesagemDesossa {
    // First: every query below is made on it.
    Database &m_db;

public:
    explicit DadosPesagemDesossa(Database &db = bancoModulo());

    Database &banco() const { return m_db; }

    // Lines the connected user may work on; 2 leaves out lines whose entry
    // defaults to manual.
    void abrirLinhas(const QVariant &versaoControleEstoque);
    // Deboning lines of the company; its first row is the default line.
    void abrirLinhaPadrao(int empresa);
    // Moves Q_Linha to the line (false when the user does not have it).
    bool posicionarLinha(const QVariant &idLinhaProducao);

    bool temLinha() const { return Q_Linha.isOpen() && !Q_Linha.isEmpty(); }
    QVariant linha(const QString &campo) const;

    // The company of the current line records production per place. A
    // failing statement reads as "no".
    bool UtilizaProducaoPorLocal();
    // The user's production place in the current line's company; -1 when
    // none is registered or the statement fails.
    int LocalProducaoUsuario();

    void abrirParametros();
    void abrirProcessos();
    // Opens the station's scale parameters and derives parametro_balanca,
    // numero_decimais and AliasTerminal from them.
    void abrirParametroBalanca();
    void abrirOrdens(const FiltroOrdens &filtro);

    // The order's state word computed now on the server, by the list's rule.
    QString situacaoTabelaPcpNoServidor(const QVariant &idTabelaPcp);
    // Stops the production entry of an order (its clock, on the server),
    // provided it is still running once its row is locked: two stations
    // at once stop it once, and a later call never starts it again. False
    // when it was not running (anymore) or no longer exists.
    bool DesativaEntradaProducao(const QVariant &idTabelaPcp, const QString &motivo);

    enum class Encerramento {
        Encerrada,   // closed now
        JaEncerrada, // someone closed it first
        Inexistente, // the order is gone
    };
    // Closes an order by hand, in one transaction with the order's row
    // locked: the log row (the operator at the station as its user, the
    // state the order had, who released it), then the order's state. An
    // order already closed or gone is left alone, with no log row.
    Encerramento encerrarOrdem(const QVariant &idOrdemProducao, const QDateTime &data, const QString &usuario,
                               const QString &usuarioLiberacao);

    Query Q_Linha;
    Query Q_LinhaPadrao;
    Query Q_Parametros;
    Query Q_Processo;
    Query Q_Parametro_Balanca;
    Query Q_PesagemDesossa;
    Query Q_GravaLogEncerramento;
    Query Q_Encerramento;

    QString NomeTerminal;
    QString AliasTerminal;
    bool UsandoLocalProducao = false;
    int LocalProducao = 0;
    bool parametro_balanca = false;
    double numero_decimais = 2;
    QVariant v_utiliza_rendimento;
};

} // namespace entrada
