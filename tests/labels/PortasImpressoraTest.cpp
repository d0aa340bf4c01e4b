// The label writers against real endpoints: files, folders, named pipes,
// pseudo-terminals and printer-sim on a real socket.
#include "ApoioImpressao.h"
#include "SimuladorImpressora.h"
#include "labels/PaginaCodigo.h"
#include "labels/PortasImpressora.h"
#include "labels/SaidaImpressora.h"
#include "module/Rotinas.h"
#include "module/db/Erros.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace entrada;
using namespace entrada::teste;

namespace {

// ImprimirArquivoPorta's result and the messages it showed.
struct ResultadoArquivo {
    int resultado = -1;
    QStringList mensagens;
};

ResultadoArquivo imprimirArquivo(const QString &arquivo, const QString &porta)
{
    ResultadoArquivo r;
    r.resultado = ImprimirArquivoPorta(arquivo, porta, [&](const QString &m) { r.mensagens << m; });
    return r;
}

QByteArray etiquetaDe(int tamanho)
{
    QByteArray e = "^XA^FO20,20^A0N,30,30^FD";
    while (e.size() < tamanho - 10)
        e += "ABCDEFGHIJ";
    e.truncate(tamanho - 8);
    return e + "^FS^XZ\r\n";
}

} // namespace

// One code page for every path: what Windows-1252 holds becomes its bytes,
// what it does not is named, never dropped or replaced.
TEST(PaginaCodigo, CodificaOuApontaOQueNaoCabe)
{
    struct Caso {
        const char *pagina;
        QString texto;
        bool ok;
        QByteArray bytes;
        QString fora;
    };
    const Caso casos[] = {
        {"WINDOWS-1252", kCoxao, true, kCoxao1252, {}},
        {"WINDOWS-1252", QStringLiteral("€ 10"), true, QByteArrayLiteral("\x80 10"), {}},
        {"WINDOWS-1252", QStringLiteral("a☃b✓c☃"), false, {}, QStringLiteral("☃✓")},
        {"ISO-8859-1", QStringLiteral("€ ã"), false, {}, QStringLiteral("€")},
        {"UTF-8", QStringLiteral("ã☃"), true, QStringLiteral("ã☃").toUtf8(), {}},
        {"NAO-EXISTE-9", QStringLiteral("a"), false, {}, {}},
        // Four hexadecimal digits decode to half a surrogate pair: it is no
        // character, so no page holds it (UTF-8 would have sent "?").
        {"UTF-8", QStringLiteral("a") + HexParaUnicode(QStringLiteral("00D8")), false, {}, QString(QChar(0xD800))},
        {"WINDOWS-1252", HexParaUnicode(QStringLiteral("00D8")), false, {}, QString(QChar(0xD800))},
        {"UTF-8", HexParaUnicode(QStringLiteral("D8003DD800DE")), true, QStringLiteral("Ø😀").toUtf8(), {}},
    };
    for (const Caso &c : casos) {
        QByteArray bytes;
        QString fora;
        EXPECT_EQ(PaginaCodigo(c.pagina).codificar(c.texto, bytes, fora), c.ok) << c.pagina << c.texto.toStdString();
        EXPECT_EQ(bytes, c.bytes) << c.pagina;
        EXPECT_EQ(fora, c.fora) << c.pagina;
    }
    EXPECT_EQ(PaginaCodigo("WINDOWS-1252").decodificar(kCoxao1252), kCoxao);
}

// A file port: the label in the code page followed by CR LF; a second
// label (another station) is appended, never truncating the first; a text of
// only blanks never goes out.
TEST(EnviarImpressora, ArquivoRecebeEtiquetasSemTruncar)
{
    ConfiguracaoDeTeste cfg;
    PastaCorrente pasta;
    const QString arquivo = pasta.caminho(QStringLiteral("etiquetas.zpl"));
    EXPECT_EQ(erroEnviar(kCoxao, arquivo), QString());
    EXPECT_EQ(erroEnviar(QStringLiteral("^XA^XZ"), arquivo), QString());
    EXPECT_EQ(lerArquivo(arquivo), kCoxao1252 + "\r\n" + "^XA^XZ\r\n");

    const QString outro = pasta.caminho(QStringLiteral("vazio.zpl"));
    EXPECT_EQ(erroEnviar(QStringLiteral("  \r\n\t \n"), outro), QString());
    EXPECT_FALSE(QFile::exists(outro));
}

// Two stations on one file at the same time: every label lands whole.
TEST(EnviarImpressora, DuasEstacoesNoMesmoArquivoNaoSeMisturam)
{
    ConfiguracaoDeTeste cfg(5000);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("compartilhado.zpl"));
    const QByteArray a = etiquetaDe(3000).replace('A', 'a'), b = etiquetaDe(3000).replace('A', 'b');
    auto estacao = [&](const QByteArray &etiqueta) {
        return QThread::create([&arquivo, etiqueta] {
            for (int i = 0; i < 100; ++i)
                enviarBytes(resolverPorta(arquivo), etiqueta);
        });
    };
    std::unique_ptr<QThread> t1(estacao(a)), t2(estacao(b));
    t1->start();
    t2->start();
    t1->wait();
    t2->wait();
    const QByteArray tudo = lerArquivo(arquivo);
    ASSERT_EQ(tudo.size(), 200 * 3000);
    for (qsizetype i = 0; i < tudo.size(); i += 3000) {
        const QByteArray e = tudo.mid(i, 3000);
        EXPECT_TRUE(e == a || e == b) << "label " << i / 3000 << " is mixed";
    }
}

// A folder port: one file per label, whole when it appears.
TEST(EnviarImpressora, PastaRecebeUmArquivoPorEtiqueta)
{
    ConfiguracaoDeTeste cfg;
    QTemporaryDir pasta;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(erroEnviar(QStringLiteral("^XA^FD%1^FS^XZ").arg(i), pasta.path()), QString());
    const QStringList nomes = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(nomes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(nomes[i].startsWith(QStringLiteral("etiqueta-")) && nomes[i].endsWith(QStringLiteral(".prn")));
        EXPECT_EQ(lerArquivo(QDir(pasta.path()).filePath(nomes[i])), QStringLiteral("^XA^FD%1^FS^XZ\r\n").arg(i).toLatin1());
    }
}

// Windows device names and bare names are never created as files here: they
// fail with the message, unless the station maps them to a device; a
// missing device is not created either.
TEST(EnviarImpressora, NomesDeDispositivoNaoViramArquivo)
{
    ConfiguracaoDeTeste cfg;
    PastaCorrente pasta;
    for (const QString &porta : {QStringLiteral("PRN"), QStringLiteral("LPT1"), QStringLiteral("COM1"),
                                 QStringLiteral("etiquetas.txt"), QStringLiteral("/dev/entrada-lp-inexistente")}) {
        const QString erro = erroEnviar(kCoxao, porta);
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta
                                    + QStringLiteral(" da impressora !\r")))
            << erro.toStdString();
    }
    EXPECT_TRUE(pasta.arquivos().isEmpty()) << pasta.arquivos().join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/entrada-lp-inexistente")));

    const QString dispositivo = pasta.caminho(QStringLiteral("lp0"));
    cfg.alterar([&](ConfiguracaoImpressao &c) { c.dispositivos.insert(QStringLiteral("LPT1"), dispositivo); });
    EXPECT_EQ(erroEnviar(kCoxao, QStringLiteral("lpt1")), QString());
    EXPECT_EQ(lerArquivo(dispositivo), kCoxao1252 + "\r\n");
}

// A character the code page cannot hold fails the label, names the
// character and sends nothing.
TEST(EnviarImpressora, CaractereForaDaPaginaDeCodigoFalhaSemEnviar)
{
    ConfiguracaoDeTeste cfg;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("a.zpl"));
    const QString erro = erroEnviar(QStringLiteral("^XA^FDCoxão ☃^FS^XZ"), arquivo);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Problemas ao abrir conexão com a porta ")));
    EXPECT_TRUE(erro.contains(QStringLiteral("\"☃\""))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("WINDOWS-1252")));
    EXPECT_FALSE(QFile::exists(arquivo));

    cfg.alterar([](ConfiguracaoImpressao &c) { c.paginaCodigo = "UTF-8"; });
    const QString metade = erroEnviar(QStringLiteral("^XA^FD") + HexParaUnicode(QStringLiteral("00D8")) + u'x'
                                          + QStringLiteral("^FS^XZ"),
                                      arquivo);
    EXPECT_TRUE(metade.endsWith(QStringLiteral("página de código UTF-8: U+D800."))) << metade.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
}

// Two writers on one named pipe (two stations, or two print workers): each
// label of 100 KB arrives whole, one after the other, never cut into the
// other.
TEST(EnviarImpressora, DoisEscritoresNoMesmoPipeNaoSeMisturam)
{
    ConfiguracaoDeTeste cfg(5000);
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath(QStringLiteral("zebra.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader: slow, so both writers find the pipe full and wait.
    QByteArray lido;
    std::thread leitor([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
            if (n > 0)
                lido.append(buffer, n);
            QThread::usleep(200);
        }
        ::close(fd);
    });
    QThread::msleep(100);
    const QByteArray a = QByteArray(100 * 1024, 'A');
    const QByteArray b = QByteArray(100 * 1024, 'B');
    std::thread outro([&] { enviarBytes(resolverPorta(fifo), b); });
    enviarBytes(resolverPorta(fifo), a);
    outro.join();
    leitor.join(); // both writers closed: the reader sees the end
    ASSERT_EQ(lido.size(), a.size() + b.size());
    EXPECT_TRUE(lido == a + b || lido == b + a) << "interleaved";
}

// A label file's lines reach the port joined, followed by CR LF: through a
// named pipe the simulator reads, and through a pseudo-terminal.
TEST(ImprimirArquivoPorta, LinhasJuntasPorPipeEPorTerminal)
{
    ConfiguracaoDeTeste cfg(3000);
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath(QStringLiteral("zebra.fifo"));
    SimuladorImpressora sim({QStringLiteral("--fifo"), fifo, QStringLiteral("--pty"), QStringLiteral("--gap"),
                             QStringLiteral("200")});
    ASSERT_TRUE(sim.iniciado()) << sim.saida().toStdString();
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta_000123"));
    gravarArquivo(arquivo, "^XA^FDCox\xE3o\r\nA\nB^FS\r\n^XZ\n");

    ResultadoArquivo r = imprimirArquivo(arquivo, fifo);
    EXPECT_EQ(r.resultado, 0);
    EXPECT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join(u'|').toStdString();
    ASSERT_TRUE(sim.esperarTrabalhos(1));

    r = imprimirArquivo(arquivo, sim.pty());
    EXPECT_EQ(r.resultado, 0);
    ASSERT_TRUE(sim.esperarTrabalhos(2));
    EXPECT_EQ(sim.trabalhos(), (QList<QByteArray>{"^XA^FDCox\xE3oAB^FS^XZ\r\n", "^XA^FDCox\xE3oAB^FS^XZ\r\n"}));
}

// The file's own edge cases: a missing file fails silently, an empty one
// counts as printed and sends nothing; a pipe nobody reads fails at opening.
TEST(ImprimirArquivoPorta, ArquivoAusenteVazioEPipeSemLeitor)
{
    ConfiguracaoDeTeste cfg;
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("saida.zpl"));
    ResultadoArquivo r = imprimirArquivo(pasta.filePath(QStringLiteral("nao-existe")), saida);
    EXPECT_EQ(r.resultado, 1);
    EXPECT_TRUE(r.mensagens.isEmpty());

    const QString vazio = pasta.filePath(QStringLiteral("vazio"));
    gravarArquivo(vazio, "\r\n\n");
    r = imprimirArquivo(vazio, saida);
    EXPECT_EQ(r.resultado, 0);
    EXPECT_FALSE(QFile::exists(saida));

    const QString fifo = pasta.filePath(QStringLiteral("sem-leitor"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString etiqueta = pasta.filePath(QStringLiteral("etiqueta"));
    gravarArquivo(etiqueta, "^XA^XZ");
    r = imprimirArquivo(etiqueta, fifo);
    EXPECT_EQ(r.resultado, 1);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens[0].startsWith(QStringLiteral("Problemas ao abrir a porta ") + fifo
                                          + QStringLiteral(" da impressora !\r")))
        << r.mensagens[0].toStdString();
}

// A raw network printer takes the label whole; the simulator answers the
// host-status query with its ready status, or paper out.
TEST(ImpressoraRede, EtiquetaInteiraEStatus)
{
    ConfiguracaoDeTeste cfg(3000);
    SimuladorImpressora sim;
    ASSERT_TRUE(sim.iniciado());
    const QByteArray grande = etiquetaDe(256 * 1024);
    EXPECT_EQ(erroEnviar(kCoxao, sim.enderecoRede()), QString());
    EXPECT_NO_THROW(enviarBytes(resolverPorta(sim.enderecoRede()), grande));
    ASSERT_TRUE(sim.esperarTrabalhos(2));
    EXPECT_EQ(sim.trabalhos(), (QList<QByteArray>{kCoxao1252 + "\r\n", grande}));

    for (const bool semPapel : {false, true}) {
        SimuladorImpressora s(semPapel ? QStringList{QStringLiteral("--tcp"), QStringLiteral("0"),
                                                     QStringLiteral("--paper-out")}
                                       : QStringList{QStringLiteral("--tcp"), QStringLiteral("0")});
        QTcpSocket sock;
        sock.connectToHost(QStringLiteral("127.0.0.1"), s.porta());
        ASSERT_TRUE(sock.waitForConnected(3000));
        sock.write("~HS");
        QByteArray resposta;
        while (resposta.count('\x03') < 3 && sock.waitForReadyRead(3000))
            resposta += sock.readAll();
        const QList<QByteArray> linhas = resposta.split('\n');
        ASSERT_GE(linhas.size(), 3) << resposta.toStdString();
        EXPECT_TRUE(linhas[0].startsWith(semPapel ? "\x02" "030,1,1," : "\x02" "030,0,0,")) << resposta.toStdString();
        sock.disconnectFromHost();
    }
}

// After a Zebra label a network or serial printer is asked its status: out
// of paper, head open or paused, the label fails with the printer's reason
// (the printer keeps it, and prints it when it is ready again); a ready
// printer, or a text that is no Zebra label (nothing is asked), prints.
TEST(ImpressoraRede, StatusDaImpressoraDepoisDaEtiqueta)
{
    ConfiguracaoDeTeste cfg(3000);
    struct Caso {
        QString opcao;
        QString motivo;
    };
    const Caso casos[] = {
        {QStringLiteral("--paper-out"), QStringLiteral("a impressora está sem papel, em pausa: a etiqueta não foi "
                                                       "impressa")},
        {QStringLiteral("--head-open"), QStringLiteral("a impressora está com a cabeça aberta, em pausa: a etiqueta "
                                                       "não foi impressa")},
        {QStringLiteral("--pause"), QStringLiteral("a impressora está em pausa: a etiqueta não foi impressa")},
    };
    for (const Caso &c : casos) {
        SimuladorImpressora sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pty"), c.opcao});
        ASSERT_TRUE(sim.iniciado());
        for (const QString &porta : {sim.enderecoRede(), sim.pty()}) {
            EXPECT_EQ(erroEnviar(kCoxao, porta), QStringLiteral("Problemas ao abrir conexão com a porta ") + porta
                                                     + QStringLiteral(" da impressora !\r") + porta
                                                     + QStringLiteral(": ") + c.motivo)
                << c.opcao.toStdString();
        }
        EXPECT_EQ(erroEnviar(QStringLiteral("texto simples"), sim.enderecoRede()), QString());
        ASSERT_TRUE(sim.esperarTrabalhos(3));
        // What the printer keeps is the label, never the question.
        for (const QByteArray &t : sim.trabalhos())
            EXPECT_FALSE(t.contains("~HS")) << t.toStdString();
    }
    SimuladorImpressora pronta({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--pty")});
    EXPECT_EQ(erroEnviar(kCoxao, pronta.enderecoRede()), QString());
    EXPECT_EQ(erroEnviar(kCoxao, pronta.pty()), QString());
    ASSERT_TRUE(pronta.esperarTrabalhos(2));
    EXPECT_EQ(pronta.trabalhos(), (QList<QByteArray>{kCoxao1252 + "\r\n", kCoxao1252 + "\r\n"}));
}

// A printer that refuses, stalls or drops the connection mid-label ends in
// the step's message within the configured time, and nothing counts as
// printed.
TEST(ImpressoraRede, RecusadaParadaOuDerrubadaFalhaNoPrazo)
{
    ConfiguracaoDeTeste cfg(500);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta"));
    gravarArquivo(arquivo, etiquetaDe(2048));
    struct Caso {
        QStringList opcoes;
        QString mensagem;
    };
    const Caso casos[] = {
        {{QStringLiteral("--refuse")}, QStringLiteral("Problemas ao abrir a porta %1 da impressora !")},
        {{QStringLiteral("--stall")}, QStringLiteral("Problemas ao fechar a conexão com a impressora !")},
        {{QStringLiteral("--drop-after"), QStringLiteral("100")},
         QStringLiteral("Problemas ao enviar dados para a impressora !")},
    };
    for (const Caso &c : casos) {
        SimuladorImpressora sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("0")} + c.opcoes);
        ASSERT_TRUE(sim.iniciado());
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoArquivo r = imprimirArquivo(arquivo, sim.enderecoRede());
        EXPECT_LT(relogio.elapsed(), 4000) << c.opcoes.join(u' ').toStdString();
        EXPECT_EQ(r.resultado, 1);
        ASSERT_EQ(r.mensagens.size(), 1) << r.mensagens.join(u'|').toStdString();
        EXPECT_TRUE(r.mensagens[0].startsWith(c.mensagem.arg(sim.enderecoRede()) + u'\r'))
            << r.mensagens[0].toStdString();
        EXPECT_TRUE(sim.trabalhos().isEmpty());
    }

    // A stalled printer and a label larger than its buffers: the write
    // itself runs out of time.
    SimuladorImpressora parada({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--stall")});
    try {
        enviarBytes(resolverPorta(parada.enderecoRede()), etiquetaDe(32 * 1024 * 1024));
        ADD_FAILURE() << "a stalled printer took 32 MB";
    } catch (const FalhaImpressora &f) {
        EXPECT_EQ(f.etapa(), FalhaImpressora::Etapa::Enviar) << f.mensagem().toStdString();
    }
}
