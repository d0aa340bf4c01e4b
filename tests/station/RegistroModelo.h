#pragma once

#include "production/estacao/ModeloEstacao.h"

#include <QObject>
#include <QStringList>

namespace entrada::teste {

// What the station asked of its model that a test wants to count: the
// confirmations by origin and each time the label box was set.
struct RegistroModelo {
    explicit RegistroModelo(ModeloEstacao &m)
        : modelo(m)
    {
        QObject::connect(&m, &ModeloEstacao::confirmacaoPedida, &m, [this](OrigemConfirmacao o) {
            origens << nomeOrigem(o);
            if (o == OrigemConfirmacao::Balanca)
                ++confirmacoesBalanca;
            else
                ++confirmacoes;
        });
        QObject::connect(&m, &ModeloEstacao::codigoManualMudou, &m, [this] { ++cliquesCodigo; });
    }
    QString bruto() const { return formataPeso(modelo.pesoBruto()); }
    QString liquido() const { return formataPeso(modelo.pesoLiquido()); }

    ModeloEstacao &modelo;
    QStringList origens;
    int confirmacoes = 0;
    int confirmacoesBalanca = 0;
    int cliquesCodigo = 0;
};

// The simulator's generic frame as a station's scale item reads it:
// stability at 2 ("S"), seven weight digits from 4, three decimals, framed
// by STX and CR.
inline TParametrizacaoPeriferico balancaGenerica()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("S");
    p.PosicoesInicioPeso = 4;
    p.TamanhoString = 7;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    return p;
}

// The demo station's network scale frame: no start character, stability at
// 1 ("S"), nine weight digits from 3, three decimals, a line feed at the end.
inline TParametrizacaoPeriferico balancaDaDemonstracao()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.PosicoesInicioEstab = 1;
    p.CaracterEstab = QStringLiteral("S");
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 9;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.CaracterFim = 10;
    return p;
}

} // namespace entrada::teste
