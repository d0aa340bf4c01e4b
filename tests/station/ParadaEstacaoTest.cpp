// The station's part in production stop control: "Alt+F12-Parar" with the
// list's stop window, and confirmations counted as the operator's activity.
#include "ApoioEstacao.h"

#include "stops/VigiaOciosidade.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>

using namespace entrada;
using namespace entrada::teste;

namespace {

// Counts the activity the station posts, as the idle watch hears it.
struct ContaAtividade : QObject {
    int atividades = 0;
    ContaAtividade() { QCoreApplication::instance()->installEventFilter(this); }
    ~ContaAtividade() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == VigiaOciosidade::eventoAtividade())
            ++atividades;
        return false;
    }
};

class ParadaNaEstacao : public EstacaoTeste {
protected:
    // The list's stop window, as the station sees it: what it was told.
    void comParadas()
    {
        contexto.setIdTabelaPCP = [this](const QVariant &id) { chamadas << QStringLiteral("ordem %1").arg(id.toString()); };
        contexto.ativaParadaProducao = [this] {
            chamadas << (estacao->estacao().modelo.pesagemAberta() ? QStringLiteral("parar com a pesagem aberta")
                                                                    : QStringLiteral("parar"));
        };
    }
    QStringList chamadas;
};

} // namespace

// Alt+F12 and b_parar close the open weighing, give the stop window the
// station's order and start a stop; a confirmation asked for, however it
// is asked, is activity.
TEST_F(ParadaNaEstacao, PararFechaAPesagemEDaAOrdem)
{
    sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null"));
    abrirLista();
    comParadas();
    TF_PesagemDesossaDetalhe &j = criarEstacao();
    j.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ctl<QToolButton>(j, "b_parar")->isEnabled());
    EXPECT_TRUE(ctl<QFrame>(j, "pnlParar")->isVisible());
    ctl<QLineEdit>(j, "Edit3")->setText(QStringLiteral("2001"));
    j.estacao().identificacao.Edit3Exit();
    ASSERT_TRUE(j.estacao().modelo.pesagemAberta());
    chamadas.clear();

    tecla(Qt::Key_F12, Qt::AltModifier);
    EXPECT_FALSE(j.estacao().modelo.pesagemAberta());
    ctl<QToolButton>(j, "b_parar")->click();
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("ordem 101"), QStringLiteral("parar"), QStringLiteral("ordem 101"),
                                     QStringLiteral("parar")}));

    ContaAtividade conta;
    j.estacao().modelo.pedirConfirmacao(OrigemConfirmacao::Automatica);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(conta.atividades, 1);
}

// A company without stop control: no stop command and no activity posted.
TEST_F(ParadaNaEstacao, SemControleDeParadas)
{
    sql(QStringLiteral("update kevra_pcp.parametros set utiliza_controle_paradas = 0"));
    abrirLista();
    comParadas();
    TF_PesagemDesossaDetalhe &j = criarEstacao();
    j.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ctl<QFrame>(j, "pnlParar")->isVisible());
    tecla(Qt::Key_F12, Qt::AltModifier);
    ContaAtividade conta;
    j.estacao().modelo.pedirConfirmacao(OrigemConfirmacao::Botao);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(conta.atividades, 0);
    EXPECT_FALSE(chamadas.contains(QStringLiteral("parar")));
}
