// The order list's part in production stop control, on the demo plant at
// the demo station: the stop panel, the idle watch, a stop left open taken
// up when the list opens, and "Parar" on the selected order.
#include "FixtureListaOrdens.h"
#include "forms/Janelas.h"
#include "production/TF_PesagemDesossa.h"
#include "stops/TF_ControleParadaProducao.h"
#include "support/MensagensRoteirizadas.h"

#include <QFrame>
#include <QToolButton>
#include <memory>

using namespace entrada;
using entrada::teste::BancoComOperador;
using entrada::teste::MensagensRoteirizadas;

namespace {

// Checks how the order-list window drives production stop control when opened for station
// DESOSSA01. The fixture plants one open stop, opens the window, and records which stop each
// stop-control dialog showed, while its modal executor rejects every dialog so no test blocks on a
// modal loop. The first test expects the stop panel, the vigia at 60000 ms, and the open stop
// shown once at opening, then a second dialog for order 103 on "Parar". The second test turns stop
// control off in the parameters and expects none of this.
class ParadaLista : public BancoComOperador {
protected:
    void SetUp() override
    {
        // Set before the base SetUp so the window opened later sees this station, the same one the
        // inserted stop names.
        qputenv("ClientName", "DESOSSA01");
        BancoComOperador::SetUp();
        if (HasFatalFailure())
            return;
        banco->executar(QStringLiteral(
            "insert into kevra_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao, "
            "id_tabela_pcp, data_hora_inicio, origem_parada, estacao_trabalho, operador) "
            "values (50, 1, 102, localtimestamp(0) - interval '1 hour', 0, 'DESOSSA01', 'SUPERVISOR')"));
        // Every dialog is rejected without running; only stop-control dialogs add their current
        // stop's id, in the order they were shown.
        definirExecutorModal([this](QDialog &d) {
            if (auto *p = qobject_cast<TF_ControleParadaProducao *>(&d))
                paradasMostradas << p->paradaAtual()->id;
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The window is destroyed before the executor is cleared, so any dialog it raises while
        // closing still goes through the recording executor.
        janela.reset();
        definirExecutorModal(nullptr);
        BancoComOperador::TearDown();
    }
    TF_PesagemDesossa &abrir()
    {
        janela = std::make_unique<TF_PesagemDesossa>();
        janela->show();
        return *janela;
    }

    MensagensRoteirizadas mensagens;
    std::unique_ptr<TF_PesagemDesossa> janela;
    QList<qlonglong> paradasMostradas;
};

} // namespace

TEST_F(ParadaLista, ComControleDeParadas)
{
    TF_PesagemDesossa &j = abrir();
    EXPECT_TRUE(j.pnlParar->isVisible());
    EXPECT_TRUE(j.F_ControleParadaProducao->vigia().instalada());
    EXPECT_EQ(j.F_ControleParadaProducao->vigia().intervaloMs(), 60000);
    EXPECT_EQ(paradasMostradas, QList<qlonglong>{50}); // taken up at once

    // "Parar" on order 103, with the stop left open closed meanwhile.
    banco->executar(QStringLiteral("update kevra_pcp.controle_parada_producao set data_hora_final = localtimestamp(0), "
                                   "id_categoria_parada_motivo = 1 where id_controle_parada_producao = 50"));
    banco->executar(QStringLiteral("update kevra_pec.pesagem_desossa set id_ordem_producao = 1003 where id_pesagem_desossa = 4"));
    // The locate must succeed for the click to act on order 103; stop 50 now has an end time and a
    // reason category.
    ASSERT_TRUE(j.Q_PesagemDesossa.locate(QStringLiteral("ID_TABELA_PCP"), 103));
    j.btnParar->click();
    EXPECT_EQ(j.F_ControleParadaProducao->getIdTabelaPCP(), 103);
    // Two: the stop taken up at opening, plus the one opened by the click.
    ASSERT_EQ(paradasMostradas.size(), 2);
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'\n').toStdString();
    // The new stop carries order 103's table id, and no message was shown on the way.
    EXPECT_EQ(j.F_ControleParadaProducao->paradaAtual()->idTabelaPcp.toLongLong(), 103);
}

TEST_F(ParadaLista, SemControleDeParadasNadaDissoExiste)
{
    // Set to 0 on every parameter row, so the window opens with the stop panel hidden and no vigia
    // installed.
    banco->executar(QStringLiteral("update kevra_pcp.parametros set utiliza_controle_paradas = 0"));
    TF_PesagemDesossa &j = abrir();
    EXPECT_FALSE(j.pnlParar->isVisible());
    EXPECT_FALSE(j.F_ControleParadaProducao->vigia().instalada());
    EXPECT_TRUE(paradasMostradas.isEmpty());
    // A click on the hidden button still opens no dialog and shows no message.
    j.btnParar->click();
    EXPECT_TRUE(paradasMostradas.isEmpty());
    EXPECT_TRUE(mensagens.textos().isEmpty());
}
