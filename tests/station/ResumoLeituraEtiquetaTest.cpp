// The summary of labels read for one hook, on its own: the station is played
// by the two functions the dialog calls (its state and its reading of a
// typed code). No database.

#include "forms/ApoioFormularios.h"
#include "forms/RotinasMensagem.h"
#include "production/estacao/ModeloEstacao.h"
#include "production/estacao/ResumoLeituraEtiqueta.h"
#include "support/MensagensRoteirizadas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace entrada;
using namespace entrada::teste;

namespace {

using Estado = TF_PesagemDesossaLeituraEtiqueta::EstadoEstacao;
using Resultado = TF_PesagemDesossaLeituraEtiqueta::Resultado;

const QString MensagemFechar = QStringLiteral(
    "Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para sair desse tela!");

PecaResumo peca(const QString &codbar)
{
    PecaResumo p;
    p.codbarEtiqueta = codbar;
    return p;
}

class ResumoLeitura : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(erros.erros.isEmpty()) << erros.erros.join(u'\n').toStdString(); }

    // The station's reading as the dialog calls it: a code starting with "A"
    // is accepted (a row is appended), anything else refused.
    void estacaoAceitaCodigosComA(TF_PesagemDesossaLeituraEtiqueta &d)
    {
        d.LerCodigoBarraAcumulado = [this](const QString &codigo) {
            lidos << codigo;
            if (codigo.startsWith(u'A'))
                colecao.acrescentar(peca(codigo));
        };
    }
    void mostrar(TF_PesagemDesossaLeituraEtiqueta &d)
    {
        d.show();
        QApplication::setActiveWindow(&d);
    }
    // Keys as the operator presses them: to whatever has the focus.
    static void tecla(TF_PesagemDesossaLeituraEtiqueta &d, Qt::Key k)
    {
        QWidget *foco = d.focusWidget();
        QTest::keyClick(foco ? foco : &d, k);
    }
    // A code typed into the edit by a wedge reader, which ends it with Enter.
    static void lerPeloTeclado(TF_PesagemDesossaLeituraEtiqueta &d, const QString &codigo)
    {
        QTest::keyClicks(d.edtCodBarManual, codigo);
        QTest::keyClick(d.edtCodBarManual, Qt::Key_Return);
    }

    MensagensRoteirizadas mensagens;
    ErrosGravados erros;
    QStringList lidos;
    // What the dialog shows: the station's labels gathered for one hook.
    ColecaoEtiquetas colecao;
};

TEST_F(ResumoLeitura, ContadoresEGradeNaOrdemDeLeitura)
{
    TF_PesagemDesossaLeituraEtiqueta d(colecao);
    colecao.setEsperadas(3);
    d.AtualizaResumoEtiquetas();
    EXPECT_EQ(d.lblGancheira->text(), QStringLiteral("003"));
    EXPECT_EQ(d.lblRestantes->text(), QStringLiteral("003"));

    colecao.acrescentar(peca(QStringLiteral("0107891234")));
    EXPECT_EQ(d.lblGancheira->text(), QStringLiteral("003"));
    EXPECT_EQ(d.lblLidas->text(), QStringLiteral("001"));
    EXPECT_EQ(d.lblRestantes->text(), QStringLiteral("002"));

    colecao.acrescentar(peca(QStringLiteral("0107895678")));
    EXPECT_EQ(d.lblLidas->text(), QStringLiteral("002"));
    EXPECT_EQ(d.lblRestantes->text(), QStringLiteral("001"));
    ASSERT_EQ(colecao.linhas().size(), 2u);
    EXPECT_EQ(colecao.linhas()[0].idEtiqueta, 1);
    EXPECT_EQ(colecao.linhas()[1].idEtiqueta, 2);
    EXPECT_TRUE(colecao.contem(QStringLiteral("0107895678")));
    EXPECT_FALSE(colecao.contem(QStringLiteral("0107899999")));

    const QAbstractItemModel *grade = d.grdEtq->model();
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ordem"));
    EXPECT_EQ(grade->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código de Barras"));
    EXPECT_EQ(grade->index(1, 0).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(grade->index(1, 1).data().toString(), QStringLiteral("0107895678"));
    EXPECT_EQ(d.grdEtq->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// On top of the station, centred, with a caption and no title-bar buttons,
// and modeless: the station keeps reading while it is up.
TEST_F(ResumoLeitura, JanelaSobreTudoSemBotoesNaBarraCentralizada)
{
    TF_PesagemDesossaLeituraEtiqueta d(colecao);
    mostrar(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Etiquetas Lidas"));
    const Qt::WindowFlags f = d.windowFlags();
    EXPECT_TRUE(f & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f & Qt::CustomizeWindowHint);
    EXPECT_FALSE(f & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.SpeedButton2->text(), QStringLiteral("&OK"));
    EXPECT_EQ(d.SpeedButton1->text(), QStringLiteral("&Cancela"));
    const QPoint centro = d.screen()->availableGeometry().center();
    EXPECT_LE((d.frameGeometry().center() - centro).manhattanLength(), 1);
}

TEST_F(ResumoLeitura, OkSoComTodasAsPecasLidas)
{
    TF_PesagemDesossaLeituraEtiqueta d(colecao);
    colecao.setEsperadas(3);
    colecao.acrescentar(peca(QStringLiteral("A1")));
    colecao.acrescentar(peca(QStringLiteral("A2")));
    mostrar(d);

    d.SpeedButton2->click();
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas()[0].dialogo, QStringLiteral("MostrarMensagem"));
    EXPECT_EQ(mensagens.mostradas()[0].texto,
              QStringLiteral("Foram lidas 2 etiquetas. Porém foi informado 3 peças na gancheira!\r"
                             "Cancele a operação ou complete a leitura!"));
    EXPECT_EQ(mensagens.mostradas()[0].tamanhoFonte, 20);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(colecao.resultado(), Resultado::Nenhum);
    EXPECT_EQ(colecao.quantidadeLida(), 2) << "nothing changes";

    colecao.acrescentar(peca(QStringLiteral("A3")));
    d.SpeedButton2->click();
    EXPECT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(colecao.resultado(), Resultado::OK);
    EXPECT_EQ(colecao.quantidadeLida(), 3) << "the rows stay for the weighing";
}

// The window manager's close (Alt+F4), a close from code and Esc all keep
// the dialog until OK or Cancela gave a result.
TEST_F(ResumoLeitura, SoSaiPorOkOuCancela)
{
    TF_PesagemDesossaLeituraEtiqueta d(colecao);
    mostrar(d);
    const std::pair<const char *, std::function<void()>> tentativas[] = {
        {"Alt+F4", [&] { d.windowHandle()->close(); }},
        {"close()", [&] { d.close(); }},
        {"Esc", [&] { tecla(d, Qt::Key_Escape); }},
    };
    for (const auto &[nome, fechar] : tentativas) {
        SCOPED_TRACE(nome);
        mensagens.limpar();
        fechar();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.mostradas()[0].texto, MensagemFechar);
        EXPECT_EQ(mensagens.mostradas()[0].tamanhoFonte, 20);
    }
    EXPECT_EQ(colecao.resultado(), Resultado::Nenhum);
}

// Cancela ends the gathering without reading what was half-typed; the
// collection, ended by the station, is empty again.
TEST_F(ResumoLeitura, CancelaEncerraALeituraEOColecaoSeEsvazia)
{
    EXPECT_FALSE(colecao.emAndamento());
    auto d = std::make_unique<TF_PesagemDesossaLeituraEtiqueta>(colecao);
    estacaoAceitaCodigosComA(*d);
    colecao.iniciar();
    colecao.setEsperadas(2);
    mostrar(*d);
    EXPECT_TRUE(colecao.emAndamento());

    d->cbCodBarManual->click();
    ASSERT_TRUE(d->edtCodBarManual->hasFocus());
    QTest::keyClicks(d->edtCodBarManual, QStringLiteral("A12"));
    QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(colecao.resultado(), Resultado::Cancela);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_TRUE(lidos.isEmpty());
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    EXPECT_FALSE(colecao.emAndamento());

    colecao.encerrar();
    EXPECT_FALSE(colecao.ativa());
    EXPECT_EQ(colecao.resultado(), Resultado::Nenhum);
    EXPECT_EQ(d->lblLidas->text(), QStringLiteral("000"));
}

// Manual entry is forced on only when the station's reader types into the
// focused field (a wedge reader, "L") in a reading mode with manual labels on.
TEST_F(ResumoLeitura, ManualTravadoSoComLeitorDeTecladoEmModoDeLeitura)
{
    struct Caso {
        const char *nome;
        std::optional<Estado> estado;
        bool travado;
    };
    const Caso casos[] = {
        {"leitor e balança, L", Estado{true, feLeitorEBalanca, QStringLiteral("L")}, true},
        {"leitor, L", Estado{true, feLeitor, QStringLiteral("L")}, true},
        {"manual desligado", Estado{false, feLeitorEBalanca, QStringLiteral("L")}, false},
        {"leitor serial", Estado{true, feLeitorEBalanca, QStringLiteral("S")}, false},
        {"modo balança", Estado{true, feBalanca, QStringLiteral("L")}, false},
        {"modo manual", Estado{true, feManual, QStringLiteral("L")}, false},
        {"sem estação", std::nullopt, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TF_PesagemDesossaLeituraEtiqueta d(colecao);
        if (c.estado)
            d.estadoEstacao = [e = *c.estado] { return e; };
        mostrar(d);
        EXPECT_EQ(d.cbCodBarManual->isChecked(), c.travado);
        EXPECT_EQ(d.cbCodBarManual->isEnabled(), !c.travado);
        EXPECT_EQ(d.edtCodBarManual->isEnabled(), c.travado);
        EXPECT_EQ(d.edtCodBarManual->hasFocus(), c.travado);
    }
}

// A wedge reader types each label into the edit and ends it with Enter: an
// accepted label clears the edit and keeps the focus there for the next; a
// refused one stays for correction. F12 turns the locked entry off.
TEST_F(ResumoLeitura, LeitorDeTecladoLeCadaEtiquetaEF12DesligaOManual)
{
    TF_PesagemDesossaLeituraEtiqueta d(colecao);
    d.estadoEstacao = [] { return Estado{true, feLeitorEBalanca, QStringLiteral("L")}; };
    estacaoAceitaCodigosComA(d);
    colecao.setEsperadas(3);
    mostrar(d);
    ASSERT_TRUE(d.edtCodBarManual->hasFocus());

    lerPeloTeclado(d, QStringLiteral("a0107891234"));
    lerPeloTeclado(d, QStringLiteral("  A0107895678 "));
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("A0107891234"), QStringLiteral("A0107895678")}))
        << "upper case, trimmed";
    EXPECT_EQ(d.edtCodBarManual->text(), QString());
    EXPECT_TRUE(d.edtCodBarManual->hasFocus());
    EXPECT_EQ(d.lblLidas->text(), QStringLiteral("002"));
    EXPECT_EQ(d.lblRestantes->text(), QStringLiteral("001"));

    // OK before the hook is complete: the edit keeps the focus for the reader.
    QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_TRUE(d.edtCodBarManual->hasFocus());

    lerPeloTeclado(d, QStringLiteral("X999"));
    EXPECT_EQ(lidos.size(), 3);
    EXPECT_EQ(lidos.last(), QStringLiteral("X999"));
    EXPECT_EQ(d.edtCodBarManual->text(), QStringLiteral("X999")) << "a refused label stays in the edit";
    EXPECT_EQ(colecao.quantidadeLida(), 2);

    // Enter on an empty edit reads nothing.
    d.edtCodBarManual->clear();
    d.edtCodBarManual->setFocus();
    QTest::keyClick(d.edtCodBarManual, Qt::Key_Return);
    EXPECT_EQ(lidos.size(), 3);

    d.edtCodBarManual->setFocus();
    QTest::keyClicks(d.edtCodBarManual, QStringLiteral("A77"));
    tecla(d, Qt::Key_F12);
    EXPECT_FALSE(d.cbCodBarManual->isChecked());
    EXPECT_FALSE(d.cbCodBarManual->isEnabled()) << "still locked: F12 works without the box";
    EXPECT_FALSE(d.edtCodBarManual->isEnabled());
    EXPECT_EQ(d.edtCodBarManual->text(), QString());
    EXPECT_EQ(lidos.size(), 3) << "the half-typed label is dropped, not read";

    tecla(d, Qt::Key_F12);
    EXPECT_TRUE(d.cbCodBarManual->isChecked());
    EXPECT_TRUE(d.edtCodBarManual->isEnabled());
    EXPECT_TRUE(d.edtCodBarManual->hasFocus());
}

// Typing by hand with a serial reader: the box turns the edit on and off;
// an accepted label clears the edit but the focus moves on as Enter said.
TEST_F(ResumoLeitura, ManualDigitadoSemLeitorDeTeclado)
{
    TF_PesagemDesossaLeituraEtiqueta d(colecao);
    d.estadoEstacao = [] { return Estado{true, feLeitorEBalanca, QStringLiteral("S")}; };
    estacaoAceitaCodigosComA(d);
    mostrar(d);
    ASSERT_FALSE(d.edtCodBarManual->isEnabled());

    QTest::mouseClick(d.cbCodBarManual, Qt::LeftButton);
    EXPECT_TRUE(d.edtCodBarManual->isEnabled());
    EXPECT_TRUE(d.edtCodBarManual->hasFocus());
    lerPeloTeclado(d, QStringLiteral("A5"));
    EXPECT_EQ(lidos, QStringList{QStringLiteral("A5")});
    EXPECT_EQ(d.edtCodBarManual->text(), QString());
    EXPECT_EQ(d.focusWidget(), d.cbCodBarManual);

    d.edtCodBarManual->setText(QStringLiteral("A6"));
    QTest::mouseClick(d.cbCodBarManual, Qt::LeftButton);
    EXPECT_FALSE(d.edtCodBarManual->isEnabled());
    EXPECT_EQ(d.edtCodBarManual->text(), QString());
    EXPECT_EQ(lidos.size(), 1);
}

// The station's refusal is a modal message; the focus moving meanwhile must
// not read the same code a second time.
TEST_F(ResumoLeitura, MensagemDaEstacaoNaoLeOCodigoDeNovo)
{
    TF_PesagemDesossaLeituraEtiqueta d(colecao);
    d.estadoEstacao = [] { return Estado{true, feLeitor, QStringLiteral("L")}; };
    d.LerCodigoBarraAcumulado = [&](const QString &codigo) {
        lidos << codigo;
        MostrarMensagem(QStringLiteral("Etiqueta já lida!"), 20);
    };
    mensagens.enquantoMostra = [&](const PedidoMensagem &) {
        d.edtCodBarManual->setFocus(Qt::TabFocusReason);
        d.grdEtq->setFocus(Qt::TabFocusReason);
    };
    mostrar(d);
    lerPeloTeclado(d, QStringLiteral("A1"));
    EXPECT_EQ(lidos, QStringList{QStringLiteral("A1")});
    EXPECT_EQ(d.edtCodBarManual->text(), QStringLiteral("A1"));
}

} // namespace
