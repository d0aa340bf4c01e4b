#pragma once

#include "ApoioEstacao.h"
#include "SimuladorImpressora.h"
#include "module/db/Database.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"

#include <QComboBox>

#include <memory>

namespace entrada::teste {

// Station DESOSSA01 of the demo plant on order 1001 (raw material 2001),
// its labels going to printer-sim. `primeiraPesagem` is the newest weighing
// before the test: what lies above it the test recorded.
class EstacaoComImpressora : public EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        if (HasFatalFailure())
            return;
        impressora = std::make_unique<SimuladorImpressora>();
        ASSERT_TRUE(impressora->iniciado());
        primeiraPesagem = valor(QStringLiteral("select coalesce(max(id_pesagem_desossa), 0) from kevra_pec.pesagem_desossa")).toLongLong();
    }
    void TearDown() override
    {
        estacao.reset();
        impressora.reset();
        EstacaoTeste::TearDown();
    }

    // The station in a mode ("B" scale, "M" manual, "L" reader, "A" reader
    // and scale).
    TF_PesagemDesossaDetalhe &abrir(const QString &modo)
    {
        sql(QStringLiteral("update kevra_pcp.linha_producao set forma_entrada_padrao = '%1' where id_linha_producao = 1").arg(modo));
        TF_PesagemDesossaDetalhe &j = abrirEstacao();
        j.activateWindow();
        j.estacao().impressora.dialogo()->ComboBox1->setEditText(impressora->enderecoRede());
        return j;
    }
    // A code as the serial reader hands it over.
    void ler(const QString &codigo) { estacao->estacao().etiqueta.processarCodigo(codigo); }

    QVariant valor(const QString &consulta) { return database->exec(consulta).value(0, 0); }

    std::unique_ptr<SimuladorImpressora> impressora;
    qint64 primeiraPesagem = 0;
};

} // namespace entrada::teste
