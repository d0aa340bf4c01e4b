#include "ApoioFormularios.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/RotinasMensagem.h"
#include "forms/Sons.h"
#include "forms/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_MensagemPadrao.h"
#include "forms/TPanel.h"
#include "support/MensagensRoteirizadas.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

TEST(MostrarMensagem, PassaPeloApresentadorComTextoFonteBotaoESom)
{
    MensagensRoteirizadas mensagens;
    MostrarMensagem(QStringLiteral("\rProduto não encontrado!"), 20);
    MostrarMensagem(QString(), 16);

    ASSERT_EQ(mensagens.mostradas().size(), 2);
    const PedidoMensagem &p = mensagens.mostradas()[0];
    EXPECT_EQ(p.dialogo, QStringLiteral("MostrarMensagem"));
    EXPECT_EQ(p.texto, QStringLiteral("\rProduto não encontrado!"));
    EXPECT_EQ(p.tamanhoFonte, 20);
    EXPECT_EQ(p.botoes, QStringList{QStringLiteral("&Ok <F5>")});
    EXPECT_EQ(p.som, SomMensagem::Erro);

    const PedidoMensagem &vazia = mensagens.mostradas()[1];
    EXPECT_EQ(vazia.texto, QString());
    EXPECT_EQ(vazia.botoes, QStringList{QStringLiteral("&Ok <F5>")}) << "an empty text still shows the Ok button";
    EXPECT_TRUE(F_Mensagem().isNull()) << "the dialog is released afterwards";
}

TEST(ExibeMensagemPadrao, TextoAparadoSoOkESomQuandoPedido)
{
    MensagensRoteirizadas mensagens;
    ExibeMensagemPadrao(QStringLiteral("  Lote bloqueado.  "), 24, true);
    ExibeMensagemPadrao(QStringLiteral("Aviso"), 12, false);
    ASSERT_EQ(mensagens.mostradas().size(), 2);
    EXPECT_EQ(mensagens.mostradas()[0].dialogo, QStringLiteral("ExibeMensagemPadrao"));
    EXPECT_EQ(mensagens.mostradas()[0].texto, QStringLiteral("Lote bloqueado."));
    EXPECT_EQ(mensagens.mostradas()[0].tamanhoFonte, 24);
    EXPECT_EQ(mensagens.mostradas()[0].botoes, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(mensagens.mostradas()[0].som, SomMensagem::Erro);
    EXPECT_EQ(mensagens.mostradas()[1].som, SomMensagem::Nenhum);
}

TEST(TF_Mensagem, PerguntaSimNaoPeloApresentador)
{
    MensagensRoteirizadas mensagens;
    const auto perguntar = [](int resposta, MensagensRoteirizadas &m) {
        TF_Mensagem d;
        d.Panel1->setCaption(QStringLiteral("Confirma a pesagem?"));
        d.SpeedButton1->setVisible(false);
        m.responder(resposta);
        return d.Executar();
    };
    EXPECT_EQ(perguntar(0, mensagens), mrOk);     // &Sim
    EXPECT_EQ(perguntar(1, mensagens), mrCancel); // &Não
    ASSERT_EQ(mensagens.mostradas().size(), 2);
    EXPECT_EQ(mensagens.mostradas()[0].texto, QStringLiteral("Confirma a pesagem?"));
    EXPECT_EQ(mensagens.mostradas()[0].botoes, (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não")}));
}

TEST(TF_Mensagem, LegendaEmBrancoNaoEhModoDeUmaLinha)
{
    MensagensRoteirizadas mensagens;
    TF_Mensagem d;
    d.Panel1->setCaption(QStringLiteral("   "));
    d.Label2->setVisible(true);
    d.Label5->setText(QStringLiteral("PICANHA"));
    d.Label5->setVisible(true);
    d.Executar();
    EXPECT_FALSE(d.Label2->isHidden()) << "the caller's labels stand";
    EXPECT_EQ(mensagens.mostradas().at(0).texto, QStringLiteral("Produto: PICANHA"));

    TF_Mensagem umaLinha;
    umaLinha.Label2->setVisible(true);
    umaLinha.Panel1->setCaption(QStringLiteral("Caixa já lida."));
    umaLinha.Executar();
    EXPECT_TRUE(umaLinha.Label2->isHidden()) << "one-line mode hides the summary";
    EXPECT_EQ(mensagens.mostradas().at(1).texto, QStringLiteral("Caixa já lida."));
}

TEST(TF_Mensagem, F5ConfirmaMesmoComOkOcultoEEscNaoFazNada)
{
    SonsGravados sons;
    TF_Mensagem pergunta;
    pergunta.Panel1->setCaption(QStringLiteral("Deseja continuar?"));
    pergunta.SpeedButton1->setVisible(false);
    pergunta.show();
    EXPECT_TRUE(pergunta.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(sons.tocados, QList<SomMensagem>{SomMensagem::Erro});
    QTest::keyClick(&pergunta, Qt::Key_Escape);
    EXPECT_TRUE(pergunta.isVisible()) << "Esc does nothing in TF_Mensagem";
    QTest::keyClick(&pergunta, Qt::Key_F5);
    EXPECT_FALSE(pergunta.isVisible());
    EXPECT_EQ(pergunta.result(), mrOk);

    TF_Mensagem nao;
    nao.Panel1->setCaption(QStringLiteral("Deseja continuar?"));
    nao.show();
    nao.SpeedButton3->click();
    EXPECT_EQ(nao.result(), mrCancel);
}

TEST(TF_ImpressaoEtiquetasMensagem, EscRespondeNao)
{
    SonsGravados sons;
    int limpezas = 0;
    TF_ImpressaoEtiquetasMensagem::definirLimpezaLeitorPallet([&] {
        ++limpezas;
        throw std::runtime_error("porta fechada"); // ignored
    });
    TF_ImpressaoEtiquetasMensagem d;
    d.montagem_pallet = true;
    d.Panel1->setCaption(QStringLiteral("Imprimir as etiquetas?"));
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.resultado, mrNo);
    EXPECT_EQ(d.result(), mrCancel);
    EXPECT_EQ(limpezas, 1);

    TF_ImpressaoEtiquetasMensagem sim;
    sim.show();
    QTest::keyClick(&sim, Qt::Key_F5);
    EXPECT_TRUE(sim.isVisible()) << "F5 is not an answer here";
    sim.SpeedButton2->click();
    EXPECT_EQ(sim.resultado, mrYes);
    EXPECT_EQ(limpezas, 1) << "nothing to clear without montagem_pallet";
    TF_ImpressaoEtiquetasMensagem::definirLimpezaLeitorPallet(nullptr);
}

TEST(TF_ImpressaoEtiquetasMensagem, RespostaRoteirizadaDefineResultado)
{
    MensagensRoteirizadas mensagens;
    TF_ImpressaoEtiquetasMensagem d;
    d.Panel1->setCaption(QStringLiteral("Etiqueta impressa?"));
    d.SpeedButton1->setVisible(false);
    mensagens.responder(1); // &Não
    EXPECT_EQ(d.Executar(), mrCancel);
    EXPECT_EQ(d.resultado, mrNo);
    mensagens.responder(-1); // Esc
    d.Executar();
    EXPECT_EQ(d.resultado, mrNo);
    mensagens.responder(0);
    EXPECT_EQ(d.Executar(), mrOk);
    EXPECT_EQ(d.resultado, mrYes);
    EXPECT_EQ(mensagens.mostradas()[0].botoes, (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não")}));
}

TEST(TF_MensagemPadrao, EnterConfirmaOkEEscNaoFecha)
{
    SonsGravados sons;
    TF_MensagemPadrao d;
    d.definirTexto(QStringLiteral("Pesagem gravada."));
    d.DisparaSomErro = true;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Mensagem"));
    EXPECT_EQ(sons.tocados, QList<SomMensagem>{SomMensagem::Erro});
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), mrOk);

    TF_MensagemPadrao semSom;
    semSom.show();
    EXPECT_EQ(sons.tocados.size(), 1);
    semSom.btnNao->click();
    EXPECT_EQ(semSom.result(), mrNo);
}

TEST(ApresentadorFormularios, MostraODialogoDeVerdadeGrandeENoTopo)
{
    ApresentadorFormularios apresentador;
    ApresentadorMensagens *anterior = definirApresentadorMensagens(&apresentador);
    SonsGravados sons;
    QString texto;
    int fonte = 0;
    bool noTopo = false;
    ExecutorDeTeste executor([&](QDialog &d) {
        auto &m = dynamic_cast<TF_Mensagem &>(d);
        texto = m.lblPnlMsg->text();
        fonte = m.lblPnlMsg->font().pointSize();
        noTopo = m.windowFlags() & Qt::WindowStaysOnTopHint;
        m.show();
        QTest::keyClick(&m, Qt::Key_F5);
        return m.result();
    });
    MostrarMensagem(QStringLiteral("Linha 1\rLinha 2"), 30);
    definirApresentadorMensagens(anterior);
    EXPECT_EQ(texto, QStringLiteral("Linha 1\nLinha 2"));
    EXPECT_EQ(fonte, 30);
    EXPECT_TRUE(noTopo);
    EXPECT_EQ(sons.tocados, QList<SomMensagem>{SomMensagem::Erro});
}

TEST(Sons, PastaDefinidaArquivosEFaltaDeArquivoSilenciosa)
{
    QTemporaryDir vazia;
    definirPastaSons(vazia.path());
    EXPECT_EQ(arquivoSom(SomMensagem::Erro), QDir(vazia.path()).filePath(QStringLiteral("Erro.wav")));
    EXPECT_EQ(arquivoSom(SomMensagem::Ok), QDir(vazia.path()).filePath(QStringLiteral("Ok.wav")));
    EXPECT_TRUE(arquivoSom(SomMensagem::Nenhum).isEmpty());
    EXPECT_NO_THROW(tocarSom(SomMensagem::Erro)); // no file: the beep, nothing else
    definirPastaSons({});
    EXPECT_TRUE(QFileInfo::exists(arquivoSom(SomMensagem::Erro))) << qPrintable(pastaSons());
    EXPECT_TRUE(QFileInfo::exists(arquivoSom(SomMensagem::Ok)));
}
