/*
 * Tests the message routines and dialogs. MostrarMensagem and ExibeMensagemPadrao are checked
 * through MensagensRoteirizadas, which records each request with its dialog name, text, font size,
 * buttons and sound, and returns scripted answers. The dialogs TF_Mensagem,
 * TF_ImpressaoEtiquetasMensagem and TF_MensagemPadrao are shown directly to test their keys,
 * results and sounds, with SonsGravados recording the sounds instead of playing them. With
 * ApresentadorFormularios installed and the modal runner replaced, the real dialog is measured on
 * screen to check that long text fits the box and the box fits the screen. A last case checks
 * where the sound files are looked for.
 */
#include "ApoioFormularios.h"

#include "forms/ExibicaoMensagem.h"
#include "forms/RotinasMensagem.h"
#include "forms/Sons.h"
#include "forms/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_MensagemPadrao.h"
#include "forms/TPanel.h"
#include "forms/TextoMensagem.h"
#include "support/MensagensRoteirizadas.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace entrada;
using namespace entrada::teste;

TEST(MostrarMensagem, PassaPeloApresentadorComTextoFonteBotaoESom)
{
    MensagensRoteirizadas mensagens;
    // The carriage return is passed through unchanged in the recorded text; 20 is the font size.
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
    // After the call, the shared message dialog is released again.
    EXPECT_TRUE(F_Mensagem().isNull()) << "the dialog is released afterwards";
}

TEST(ExibeMensagemPadrao, TextoAparadoSoOkESomQuandoPedido)
{
    MensagensRoteirizadas mensagens;
    // The surrounding spaces are trimmed; true asks for the error sound, while the second call
    // with false asks for none.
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
    // Builds a fresh question dialog per call, with the Ok button hidden, and scripts the button
    // index before Executar.
    const auto perguntar = [](int resposta, MensagensRoteirizadas &m) {
        TF_Mensagem d;
        d.Panel1->setCaption(QStringLiteral("Confirma a pesagem?"));
        d.SpeedButton1->setVisible(false);
        m.responder(resposta);
        return d.Executar();
    };
    // Answer 0 (&Sim) gives mrOk and answer 1 (&Não) gives mrCancel.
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
    // A caption of spaces only does not switch to one-line mode: the labels set by the caller stay
    // visible, and the shown text is built from them.
    d.Panel1->setCaption(QStringLiteral("   "));
    d.Label2->setVisible(true);
    d.Label5->setText(QStringLiteral("PICANHA"));
    d.Label5->setVisible(true);
    d.Executar();
    EXPECT_FALSE(d.Label2->isHidden()) << "the caller's labels stand";
    EXPECT_EQ(mensagens.mostradas().at(0).texto, QStringLiteral("Produto: PICANHA"));

    TF_Mensagem umaLinha;
    umaLinha.Label2->setVisible(true);
    // A real caption switches to one-line mode, which hides Label2 and shows only the caption.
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
    // Showing the dialog plays the error sound once and keeps the window on top.
    pergunta.show();
    EXPECT_TRUE(pergunta.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(sons.tocados, QList<SomMensagem>{SomMensagem::Erro});
    QTest::keyClick(&pergunta, Qt::Key_Escape);
    EXPECT_TRUE(pergunta.isVisible()) << "Esc does nothing in TF_Mensagem";
    // F5 confirms with mrOk even though the Ok button is hidden.
    QTest::keyClick(&pergunta, Qt::Key_F5);
    EXPECT_FALSE(pergunta.isVisible());
    EXPECT_EQ(pergunta.result(), mrOk);

    TF_Mensagem nao;
    nao.Panel1->setCaption(QStringLiteral("Deseja continuar?"));
    nao.show();
    // The third button answers with mrCancel.
    nao.SpeedButton3->click();
    EXPECT_EQ(nao.result(), mrCancel);
}

TEST(TF_ImpressaoEtiquetasMensagem, EscRespondeNao)
{
    SonsGravados sons;
    int limpezas = 0;
    // The cleanup hook throws, to check that the dialog ignores its failure. It is cleared at the
    // end of the test, because the lambda refers to a local variable.
    TF_ImpressaoEtiquetasMensagem::definirLimpezaLeitorPallet([&] {
        ++limpezas;
        throw std::runtime_error("porta fechada"); // ignored
    });
    TF_ImpressaoEtiquetasMensagem d;
    d.montagem_pallet = true;
    d.Panel1->setCaption(QStringLiteral("Imprimir as etiquetas?"));
    d.show();
    // Esc answers no: resultado is mrNo while the dialog's result is mrCancel, and with
    // montagem_pallet set the cleanup runs once.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.resultado, mrNo);
    EXPECT_EQ(d.result(), mrCancel);
    EXPECT_EQ(limpezas, 1);

    TF_ImpressaoEtiquetasMensagem sim;
    sim.show();
    // F5 does not close this dialog, unlike TF_Mensagem.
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
    // Scripted answers: 1 (&Não) and -1 (Esc) both set mrNo, and 0 sets mrYes with the dialog
    // returning mrOk.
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
    // The sound is played only when DisparaSomErro is set before show; the second dialog, left
    // without it, adds no sound.
    d.DisparaSomErro = true;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Mensagem"));
    EXPECT_EQ(sons.tocados, QList<SomMensagem>{SomMensagem::Erro});
    // Neither Esc nor F5 closes this dialog; only Return confirms it with mrOk.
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
    // The no button gives mrNo.
    semSom.btnNao->click();
    EXPECT_EQ(semSom.result(), mrNo);
}

TEST(ApresentadorFormularios, MostraODialogoDeVerdadeGrandeENoTopo)
{
    ApresentadorFormularios apresentador;
    // The real presenter is installed for this test, and the previous one is restored before the
    // checks so that a failing check leaves no presenter behind.
    ApresentadorMensagens *anterior = definirApresentadorMensagens(&apresentador);
    SonsGravados sons;
    QString texto;
    int fonte = 0;
    bool noTopo = false;
    ExecutorDeTeste executor([&](QDialog &d) {
        auto &m = dynamic_cast<TF_Mensagem &>(d);
        // Read inside the runner, before the dialog closes: the carriage return in the text
        // becomes a newline, and the requested size becomes the label's point size.
        texto = m.lblPnlMsg->texto();
        fonte = m.lblPnlMsg->font().pointSize();
        noTopo = m.windowFlags() & Qt::WindowStaysOnTopHint;
        m.show();
        // F5 closes the real dialog, so the runner returns its result as the operator would.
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

namespace {

// Where the last line of a message's text is drawn, in its window's
// coordinates, with the window shown as the operator sees it.
struct Exibicao {
    // Window geometry, in screen coordinates.
    QRect janela;
    // The screen's available area, without the parts the system reserves.
    QRect tela;
    // Cursor rectangle at the end of the text, in window coordinates.
    QRect ultimaLinha;
    QRect primeiraLinha;
    // The text's visible viewport, in window coordinates.
    QRect areaTexto;
    // True when the text needs its vertical scroll bar.
    bool rola = false;
    // Used in failure messages to print the window and screen rectangles as x,y wxh.
    std::string descricao() const
    {
        const auto r = [](const QRect &q) {
            return QStringLiteral("%1,%2 %3x%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height());
        };
        return QStringLiteral("window %1 on screen %2").arg(r(janela), r(tela)).toStdString();
    }
};

Exibicao exibir(QWidget &janela, TextoMensagem &texto)
{
    janela.show();
    // Lets the pending layout and resize events run, so the geometry read below is the one on
    // screen.
    QCoreApplication::processEvents();
    Exibicao e;
    e.janela = janela.geometry();
    e.tela = janela.screen()->availableGeometry();
    // The viewport's origin in window coordinates; the cursor rectangles are relative to the
    // viewport and are moved by it.
    const QPoint origem = texto.viewport()->mapTo(&janela, QPoint(0, 0));
    e.areaTexto = QRect(origem, texto.viewport()->size());
    QTextCursor fim(texto.document());
    fim.movePosition(QTextCursor::End);
    e.ultimaLinha = texto.cursorRect(fim).translated(origem);
    QTextCursor inicio(texto.document());
    e.primeiraLinha = texto.cursorRect(inicio).translated(origem);
    // A maximum above zero means the document is taller than the viewport.
    e.rola = texto.verticalScrollBar()->maximum() > 0;
    return e;
}

// Three paragraphs split by carriage returns, with a long unbroken path in the middle; the last
// paragraph is the advice that must stay visible.
const QString kFalhaImpressora = QStringLiteral(
    "A pesagem foi gravada, mas a etiqueta não foi impressa:\rNão foi possível enviar a etiqueta para "
    "\\\\SERVIDOR-EXPEDICAO-02\\ZEBRA_ZT410_DESOSSA_LINHA_01_ETIQUETAS_CAIXAS_TERMICAS (tcp://192.168.100.217:9100/"
    "spool/etiquetas/desossa): a impressora recusou a conexão depois de 3 tentativas.\rVerifique a impressora e "
    "reimprima a etiqueta (segunda via).");

} // namespace

// The printer's failure after a stored weighing, with a long address: the
// advice, its last line, is inside the box and the box inside the screen.
TEST(MostrarMensagem, TextoLongoCabeInteiroComOConselhoVisivel)
{
    ApresentadorFormularios apresentador;
    ApresentadorMensagens *anterior = definirApresentadorMensagens(&apresentador);
    SonsGravados sons;
    Exibicao e;
    int resultado = -1;
    ExecutorDeTeste executor([&](QDialog &d) {
        auto &m = dynamic_cast<TF_Mensagem &>(d);
        // Measures the dialog while it is open, then closes it with Return.
        e = exibir(m, *m.lblPnlMsg);
        QTest::keyClick(&m, Qt::Key_Return);
        resultado = m.result();
        return m.result();
    });
    MostrarMensagem(kFalhaImpressora, 20);
    definirApresentadorMensagens(anterior);
    // The box fits the screen, both the first and last lines lie inside the text area, and no
    // scroll bar is needed.
    EXPECT_TRUE(e.tela.contains(e.janela)) << "the box fits its screen: " << e.descricao();
    EXPECT_TRUE(e.areaTexto.contains(e.primeiraLinha)) << "what happened is shown first";
    EXPECT_TRUE(e.areaTexto.contains(e.ultimaLinha)) << "the advice is not cut off";
    EXPECT_FALSE(e.rola);
    EXPECT_EQ(resultado, mrOk) << "Enter closes it as F5 does";
}

// A text taller than the screen: the box stays on the screen and its text
// scrolls; one-line and standard boxes grow to their text too.
TEST(MostrarMensagem, TextoMaiorQueATelaRolaDentroDela)
{
    QStringList linhas;
    // 80 lines at 20 points, more than a screen holds, so the text must scroll.
    for (int i = 1; i <= 80; ++i)
        linhas << QStringLiteral("Linha %1 da mensagem").arg(i);
    TF_Mensagem d;
    d.Panel1->setCaption({});
    // The caption panel is hidden and the multi-line panel shown, so the text is laid out in
    // lblPnlMsg.
    d.Panel1->setVisible(false);
    d.pnlMsgLinhas->setVisible(true);
    QFont f = d.lblPnlMsg->font();
    f.setPointSize(20);
    d.lblPnlMsg->setFont(f);
    d.definirTextoLinhas(linhas.join(u'\r'));
    const Exibicao e = exibir(d, *d.lblPnlMsg);
    EXPECT_TRUE(e.tela.contains(e.janela)) << e.descricao();
    EXPECT_TRUE(e.rola);
    EXPECT_TRUE(e.areaTexto.contains(e.primeiraLinha));

    TF_Mensagem umaLinha;
    // A long caption in one-line mode is measured in txtLegenda.
    umaLinha.Panel1->setCaption(kFalhaImpressora);
    const Exibicao u = exibir(umaLinha, *umaLinha.txtLegenda);
    EXPECT_TRUE(u.tela.contains(u.janela)) << u.descricao();
    EXPECT_TRUE(u.areaTexto.contains(u.ultimaLinha));

    TF_MensagemPadrao padrao;
    padrao.definirTexto(kFalhaImpressora);
    QFont fp = padrao.lblMsg->font();
    fp.setPointSize(24);
    padrao.lblMsg->setFont(fp);
    const Exibicao p = exibir(padrao, *padrao.lblMsg);
    EXPECT_TRUE(p.tela.contains(p.janela)) << p.descricao();
    EXPECT_TRUE(p.areaTexto.contains(p.ultimaLinha));
}

// Enter closes a message as its own key does; a question waits for its
// answer.
TEST(TF_Mensagem, EnterFechaAMensagemMasNaoResponde)
{
    SonsGravados sons;
    TF_Mensagem umaLinha;
    umaLinha.Panel1->setCaption(QStringLiteral("Caixa já lida."));
    umaLinha.SpeedButton2->setVisible(false);
    umaLinha.SpeedButton3->setVisible(false);
    umaLinha.show();
    // The keypad Enter closes a plain message as F5 would, giving mrOk.
    QTest::keyClick(&umaLinha, Qt::Key_Enter);
    EXPECT_FALSE(umaLinha.isVisible());
    EXPECT_EQ(umaLinha.result(), mrOk);

    TF_Mensagem pergunta;
    pergunta.Panel1->setCaption(QStringLiteral("Deseja continuar?"));
    pergunta.SpeedButton1->setVisible(false);
    pergunta.show();
    // With the Ok button hidden, the dialog is a question, so Return leaves it open.
    QTest::keyClick(&pergunta, Qt::Key_Return);
    EXPECT_TRUE(pergunta.isVisible()) << "a question is not answered by Enter";
}

TEST(Sons, PastaDefinidaArquivosEFaltaDeArquivoSilenciosa)
{
    QTemporaryDir vazia;
    // An empty folder: the file names are still built from it, and the Nenhum sound has no file.
    definirPastaSons(vazia.path());
    EXPECT_EQ(arquivoSom(SomMensagem::Erro), QDir(vazia.path()).filePath(QStringLiteral("Erro.wav")));
    EXPECT_EQ(arquivoSom(SomMensagem::Ok), QDir(vazia.path()).filePath(QStringLiteral("Ok.wav")));
    EXPECT_TRUE(arquivoSom(SomMensagem::Nenhum).isEmpty());
    // Playing with no file present must not throw.
    EXPECT_NO_THROW(tocarSom(SomMensagem::Erro)); // no file: the beep, nothing else
    // Clearing the folder goes back to the default one, where both files are expected to exist; on
    // failure the folder is printed.
    definirPastaSons({});
    EXPECT_TRUE(QFileInfo::exists(arquivoSom(SomMensagem::Erro))) << qPrintable(pastaSons());
    EXPECT_TRUE(QFileInfo::exists(arquivoSom(SomMensagem::Ok)));
}
