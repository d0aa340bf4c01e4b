#pragma once

#include "module/db/Query.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace entrada {

class Database;

// The weighing station's own statements: its order combo,
// the operator's rights, the company's parameters the station Parts read,
// the lists of its combos and the next piece number of an order.
class DadosEstacao {
public:
    explicit DadosEstacao(Database &db);

    // Orders of the line and day (ORDEM_PRODUCAO.DATA) that production
    // control has started, for the order combo.
    void abrirOrdens(const QVariant &idLinhaProducao, const QDate &data, const QString &terminal,
                     const QVariant &controlaProducaoTerminal, qint64 idProcesso);
    void abrirFuncionario(const QString &usuario);
    void abrirParametros(const QVariant &codigoEmpresa);
    void abrirParametrosVendas(const QVariant &codigoEmpresa);
    void abrirParametroNumeroEtiqueta(const QVariant &codigoEmpresa);
    void abrirParametroConfigKevra();
    void abrirEnderecamento(const QVariant &codigoAlmoxarifado);
    // Species of the company's lot kinds assigned to the user; unless yield
    // control is off or the order comes from a hanging rail (origin T), only
    // those of lot kinds linked to the order's family.
    void abrirEspecies(const QVariant &codigoEmpresa, const QString &usuario, const QVariant &idFamilia,
                       const QVariant &origem, int utilizaRendimento);
    void abrirTipificacoes();
    void abrirQualidades();

    // The operator's rights; 0 when the user has no staff row.
    int funcionario(const QString &campo) const;
    // A column of the company's production parameters; null when the
    // company has no parameter row.
    QVariant parametro(const QString &campo) const;

    // MAX(NUMERO) + 1 of the order's weighings; 1 when it has none.
    qint64 proximoNumero(const QVariant &idOrdemProducao);

    Query Q_OrdemProducao;
    Query Q_Funcionario;
    Query Q_Parametros;
    Query Q_ParametrosVendas;
    Query Q_ParametroNumeroEtiqueta;
    Query Q_ParametroConfigKevra;
    Query Q_Enderecamento;
    Query Q_Especie;
    Query Q_SiglaTipificacao;
    Query Q_QualidadeCarcaca;
    Query Q_NumeroPesagem;
};

// The company's value of `habilitado_ue` (KEVRA_PEC.PARAMETROS) is 1.
bool habilitadoUniaoEuropeia(Database &db, const QVariant &codigoEmpresa);

} // namespace entrada
