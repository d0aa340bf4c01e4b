// From the order list to a weight ready to confirm, as the operator goes on
// the demo plant: the list on today's orders, "Iniciar" on a started order,
// the station opening in reader mode because the order has a slaughter date,
// "Balança" chosen, F1, a load settling on the simulated TCP scale.
#include "ApoioEstacao.h"

#include "forms/TNumEdit.h"
#include "forms/Janelas.h"
#include "production/TF_PesagemDesossa.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace entrada;
using entrada::teste::ctl;
using entrada::teste::EstacaoTeste;

namespace {

class DaListaABalanca : public EstacaoTeste {
protected:
    void TearDown() override
    {
        definirExecutorModal(nullptr);
        EstacaoTeste::TearDown();
    }
};

} // namespace

TEST_F(DaListaABalanca, CargaEstavelArmadaParaConfirmar)
{
    TF_PesagemDesossa lista;
    lista.show();
    ASSERT_TRUE(lista.Q_PesagemDesossa.locate(QStringLiteral("ID_TABELA_PCP"), 101));

    struct Visto {
        bool aberta = false;
        QString ordem;
        int modo = -1;
        int modoEscolhido = -1;
        bool confirmaAntes = true;
        QString bruto, liquido;
        double peso = 0;
        bool armada = false;
        bool confirmaDepois = false;
    } visto;
    definirExecutorModal([&](QDialog &d) {
        auto *j = qobject_cast<TF_PesagemDesossaDetalhe *>(&d);
        if (!j)
            return int(QDialog::Rejected);
        j->show();
        QCoreApplication::processEvents();
        visto.ordem = ctl<QLineEdit>(*j, "txtOrdemProducao")->text();
        visto.modo = j->estacao().modelo.formaEntrada();
        QTest::mouseClick(ctl<TRadioGroup>(*j, "cxRadioGroup1")->item(feBalanca), Qt::LeftButton);
        visto.modoEscolhido = j->estacao().modelo.formaEntrada();
        // Automatic weighing would press confirm at once: this operator
        // looks before confirming.
        ctl<QCheckBox>(*j, "CheckBox1")->setChecked(false);
        QTest::keyClick(j->focusWidget() ? j->focusWidget() : j, Qt::Key_F1);
        visto.aberta = j->estacao().modelo.pesando();
        visto.confirmaAntes = ctl<QPushButton>(*j, "B_Confirma")->isEnabled();

        if (!esperarAte([&] { return j->estacao().perifericos.ssClientBalanca.conectado(); }))
            return int(QDialog::Rejected);
        for (double kg : {12.0, 38.5, 51.2, 50.1})
            quadro(kg, false);
        quadro(50.0, true);
        visto.armada = esperarAte([&] { return ctl<QPushButton>(*j, "B_Confirma")->isEnabled(); });
        visto.bruto = ctl<QLabel>(*j, "Label8")->text();
        visto.liquido = ctl<QLabel>(*j, "Label22")->text();
        visto.peso = ctl<TNumEdit>(*j, "Edit2")->Value();
        visto.confirmaDepois = ctl<QPushButton>(*j, "B_Confirma")->isEnabled();
        return int(QDialog::Rejected);
    });
    lista.btnIniciar->click();

    EXPECT_EQ(visto.ordem, QStringLiteral("101"));
    EXPECT_EQ(visto.modo, feLeitor);
    EXPECT_EQ(visto.modoEscolhido, feBalanca);
    EXPECT_TRUE(visto.aberta);
    EXPECT_FALSE(visto.confirmaAntes);
    ASSERT_TRUE(visto.armada);
    EXPECT_EQ(visto.bruto, QStringLiteral("50.000"));
    EXPECT_EQ(visto.liquido, QStringLiteral("46.700")); // less the trolley's 3.3 kg
    EXPECT_DOUBLE_EQ(visto.peso, 46.7);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}
