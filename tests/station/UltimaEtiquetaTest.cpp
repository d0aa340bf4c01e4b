// "&Última Etiqueta" at the station: after a weighing printed, the labels
// that went to the printer drawn as they went, their box numbers readable.
#include "ApoioEstacao.h"
#include "LeituraCodigos.h"
#include "SimuladorImpressora.h"

#include "forms/Janelas.h"
#include "forms/TNumEdit.h"
#include "labels/TF_UltimaEtiqueta.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"
#include "production/estacao/TF_PesagemQuarteioImpressora.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;

namespace {

class UltimaEtiqueta : public EstacaoTeste {
protected:
    void TearDown() override
    {
        definirExecutorModal(nullptr);
        estacao.reset();
        EstacaoTeste::TearDown();
    }
};

} // namespace

// Disabled until a weighing prints; then the button shows both labels of
// the job as printer-sim got them, the line label's graphics taken from
// the GRF packages, and the Code 128s read back to the box numbers.
TEST_F(UltimaEtiqueta, MostraAEtiquetaEnviada)
{
    SimuladorImpressora impressora;
    ASSERT_TRUE(impressora.iniciado());
    // Manual entry: an order without a slaughter date does not open in the reader mode.
    sql(QStringLiteral("update kevra_pcp.ordem_producao set data_abate = null where id_ordem_producao = 1001"));
    sql(QStringLiteral("update kevra_pcp.linha_producao set forma_entrada_padrao = 'M' where id_linha_producao = 1"));
    TF_PesagemDesossaDetalhe &j = abrirEstacao();
    j.estacao().impressora.dialogo()->ComboBox1->setEditText(impressora.enderecoRede());
    QToolButton *botao = ctl<QToolButton>(j, "b_UltimaEtiqueta");
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_EQ(botao->text(), QStringLiteral("&Última Etiqueta"));

    digitar(ctl<QLineEdit>(j, "Edit3"), QStringLiteral("2001"));
    j.estacao().identificacao.Edit3Exit();
    digitar(ctl<TNumEdit>(j, "Edit2"), QStringLiteral("12.500"));
    j.estacao().modelo.pedirConfirmacao(OrigemConfirmacao::Botao);
    ASSERT_TRUE(impressora.esperarTrabalhos(1)) << textos().join(u'\n').toStdString();
    ASSERT_TRUE(j.estacao().impressora.aguardarEnvios(10000));
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_EQ(j.estacao().modelo.ultimaEtiqueta(), impressora.trabalhos().first());

    // The new weighing's box, as its labels print it.
    const QByteArray caixa = database
                                 ->exec(QStringLiteral(
                                     "select coalesce(le.numero_caixa, to_char(pd.id_pesagem_desossa, 'FM00000000000')) "
                                     "from kevra_pec.pesagem_desossa pd "
                                     "left join kevra_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada "
                                     "order by pd.id_pesagem_desossa desc fetch first 1 row only"))
                                 .value(0, 0)
                                 .toString()
                                 .toLatin1();
    QImage vista;
    QString avisos;
    bool avisosVisiveis = true;
    definirExecutorModal([&](QDialog &d) {
        if (auto *t = qobject_cast<TF_UltimaEtiqueta *>(&d)) {
            EXPECT_EQ(t->windowTitle(), QStringLiteral("Última Etiqueta"));
            vista = t->etiquetas();
            avisos = t->lblAvisos->text();
            avisosVisiveis = !t->lblAvisos->isHidden();
        }
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_FALSE(vista.isNull()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(vista.width(), 799);
    EXPECT_GT(vista.height(), 2 * 600);
    EXPECT_FALSE(avisosVisiveis) << avisos.toStdString();
    // The destination's label and the line's, both of this weighing's box
    // (read one at a time: a scanner reports the same code once).
    const int segunda = vista.height() - 600;
    EXPECT_EQ(teste::dadosLidos(teste::lerCodigos(vista.copy(0, 0, 799, 600))), QList<QByteArray>{caixa});
    EXPECT_EQ(teste::dadosLidos(teste::lerCodigos(vista.copy(0, segunda, 799, 600))), QList<QByteArray>{caixa});
    // The line label recalls BOVINO.GRF at 640,30: its frame is drawn.
    EXPECT_LT(qGray(vista.pixel(640, segunda + 30)), 128);
}
