// The station's barcode readers: a serial reader on a real pseudo-terminal
// and a network reader on a real socket both deliver each code once, however
// the bytes are cut; every code reaches the label reading through one door,
// one at a time, cleaned or refused.
#include "Pty.h"
#include "ReaderSim.h"
#include "VisoesFalsas.h"
#include "forms/RotinasMensagem.h"
#include "module/db/Database.h"
#include "support/MensagensRoteirizadas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

using namespace entrada;

namespace {

void deixarCorrer(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

enum class Transporte { Serial, Rede };

// The station on fake views with no database, its reader on a line the test
// writes to: a pseudo-terminal (type "S") or a socket the station connected
// to (type "I", a TCP server the test plays).
class LeitorNaEstacao : public ::testing::Test {
protected:
    void abrir(Transporte t, const QString &inicio, const QString &fim)
    {
        TParametrizacaoPeriferico &p = e.estacao.modelo.parametroPeriferico;
        p.Parametrizado = true;
        p.StringInicioLeitor = inicio;
        p.StringFimLeitor = fim;
        QObject::connect(&e.estacao.perifericos, &PerifericosEstacao::codigoLido,
                         [this](const QString &c) { lidos << c; });
        if (t == Transporte::Serial) {
            pty = std::make_unique<Pty>();
            p.TipoLeitor = QStringLiteral("S");
            p.PortaComunicacaoLeitor = pty->caminho();
            p.BitsSegundosLeitor = 9600;
            p.BitsDadosLeitor = 8;
            p.BitsParadaLeitor = 1;
            e.estacao.perifericos.AbreLeitorSerial();
            ASSERT_TRUE(e.estacao.perifericos.ComPortLeitor.conectado());
        } else {
            servidor = std::make_unique<QTcpServer>();
            ASSERT_TRUE(servidor->listen(QHostAddress::LocalHost, 0));
            p.TipoLeitor = QStringLiteral("I");
            p.PortaComunicacaoLeitor = QStringLiteral("127.0.0.1:%1").arg(servidor->serverPort());
            e.estacao.perifericos.AbreLeitorSerial();
            ASSERT_TRUE(esperarAte([&] { return servidor->hasPendingConnections(); }));
            par.reset(servidor->nextPendingConnection());
            ASSERT_TRUE(esperarAte([&] { return e.estacao.perifericos.ssClientLeitor.conectado(); }));
        }
    }
    void escrever(const QByteArray &dados)
    {
        if (pty) {
            pty->escrever(dados);
        } else {
            par->write(dados);
            par->flush();
        }
    }
    // Each piece in a read of its own.
    void escreverEmPedacos(const QList<QByteArray> &pedacos)
    {
        for (const QByteArray &p : pedacos) {
            escrever(p);
            deixarCorrer(15);
        }
    }

    teste::MensagensRoteirizadas mensagens;
    Database semBanco{QStringLiteral("SemBanco")};
    teste::EstacaoSemTela e{semBanco};
    std::unique_ptr<Pty> pty;
    std::unique_ptr<QTcpServer> servidor;
    std::unique_ptr<QTcpSocket> par;
    QStringList lidos;
};

struct Corte {
    const char *nome;
    QString inicio, fim;
    QList<QByteArray> pedacos;
    QStringList codigos;
};

QList<QByteArray> byteAByte(const QByteArray &dados)
{
    QList<QByteArray> r;
    for (char c : dados)
        r << QByteArray(1, c);
    return r;
}

const QList<Corte> &cortes()
{
    static const QList<Corte> lista = {
        {"byte a byte, CR LF", {}, QStringLiteral("\r\n"), byteAByte("7891234567890\r\n"), {"7891234567890"}},
        {"dois codigos numa escrita", {}, QStringLiteral("\r\n"), {"00000005001\r\nR0000000000002B1\r\n"},
         {"00000005001", "R0000000000002B1"}},
        {"STX/ETX cortados entre os codigos", QStringLiteral("\x02"), QStringLiteral("\x03"),
         {"\x02" "AB", "C\x03\x02", "DE", "F\x03"}, {"ABC", "DEF"}},
        {"fim de dois caracteres partido", {}, QStringLiteral("\r\n"), {"A1\r", "\nB2\r", "\n"}, {"A1", "B2"}},
        {"ruido e codigo longo descartados", {}, QStringLiteral("\r"),
         {"\x01\x7f\xfe\xff\r", QByteArray(200, 'A') + "\r", "OK1\r"}, {"OK1"}},
    };
    return lista;
}

class LeitorPorTransporte : public LeitorNaEstacao, public ::testing::WithParamInterface<Transporte> {
};

} // namespace

// Codes cut at odd places reach the label reading once each, in order; noise
// and a code longer than any label never do.
TEST_P(LeitorPorTransporte, CodigosCortadosChegamUmaVezCada)
{
    for (const Corte &c : cortes()) {
        SCOPED_TRACE(c.nome);
        lidos.clear();
        ASSERT_NO_FATAL_FAILURE(abrir(GetParam(), c.inicio, c.fim));
        escreverEmPedacos(c.pedacos);
        ASSERT_TRUE(esperarAte([&] { return lidos.size() >= c.codigos.size(); })) << qPrintable(lidos.join(u'|'));
        deixarCorrer(50);
        EXPECT_EQ(lidos, c.codigos);
        e.estacao.perifericos.FechaLeitor();
        QObject::disconnect(&e.estacao.perifericos, &PerifericosEstacao::codigoLido, nullptr, nullptr);
        par.reset();
        servidor.reset();
        pty.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Leitores, LeitorPorTransporte, ::testing::Values(Transporte::Serial, Transporte::Rede),
                         [](const auto &info) {
                             return std::string(info.param == Transporte::Serial ? "Serial" : "Rede");
                         });

// The network reader restarted (a reader power-cycled): the operator is told
// once, the station connects again by itself and reads on.
TEST_F(LeitorNaEstacao, LeitorDeRedeReconectaQuandoVolta)
{
    using readersim::ReaderSim;
    auto leitor = std::make_unique<ReaderSim>(readersim::Framer("", "\r\n"));
    QString erro;
    const quint16 porta = leitor->listenTcp(0, QStringLiteral("127.0.0.1"), &erro);
    ASSERT_NE(porta, 0) << qPrintable(erro);
    TParametrizacaoPeriferico &p = e.estacao.modelo.parametroPeriferico;
    p.Parametrizado = true;
    p.TipoLeitor = QStringLiteral("I");
    p.PortaComunicacaoLeitor = QStringLiteral("127.0.0.1:%1").arg(porta);
    p.StringFimLeitor = QStringLiteral("\r\n");
    QObject::connect(&e.estacao.perifericos, &PerifericosEstacao::codigoLido, [this](const QString &c) { lidos << c; });
    e.estacao.perifericos.AbreLeitorSerial();
    ASSERT_TRUE(esperarAte([&] { return leitor->stationConnected(); }));
    leitor->play({{readersim::Step::Kind::Code, "ANTES", 0}});
    ASSERT_TRUE(esperarAte([&] { return lidos.size() == 1; }));

    leitor.reset();
    const QString aviso = QStringLiteral("O leitor de rede \"127.0.0.1:%1\" não está respondendo").arg(porta);
    ASSERT_TRUE(esperarAte([&] { return !mensagens.textosComecandoCom(aviso).isEmpty(); }));
    ASSERT_TRUE(esperarAte([&] { return e.estacao.perifericos.reconexaoLeitor().tentativas() >= 3; }, 8000));

    leitor = std::make_unique<ReaderSim>(readersim::Framer("", "\r\n"));
    ASSERT_EQ(leitor->listenTcp(porta, QStringLiteral("127.0.0.1"), &erro), porta) << qPrintable(erro);
    ASSERT_TRUE(esperarAte([&] { return leitor->stationConnected(); }, 6000));
    leitor->play({{readersim::Step::Kind::Code, "DEPOIS", 0}});
    ASSERT_TRUE(esperarAte([&] { return lidos.size() == 2; }));
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("ANTES"), QStringLiteral("DEPOIS")}));
    EXPECT_EQ(mensagens.textos().size(), 1) << qPrintable(mensagens.textos().join(u'\n'));
}

// An address that is not "host:port" is named to the operator; nothing is
// connected or tried again.
TEST_F(LeitorNaEstacao, EnderecoDoLeitorDeRedeInvalido)
{
    for (const QString &endereco : {QStringLiteral("10.0.0.7"), QStringLiteral("fd00::7:51236"),
                                    QStringLiteral("leitor:0"), QStringLiteral("a b:51236"), QString()}) {
        SCOPED_TRACE(qPrintable(endereco));
        TParametrizacaoPeriferico &p = e.estacao.modelo.parametroPeriferico;
        p.Parametrizado = true;
        p.TipoLeitor = QStringLiteral("I");
        p.PortaComunicacaoLeitor = endereco;
        e.estacao.perifericos.AbreLeitorSerial();
        ASSERT_FALSE(mensagens.textos().isEmpty());
        EXPECT_TRUE(mensagens.textos().last().startsWith(
            QStringLiteral("Leitor de rede parametrizado \"%1\" inválido").arg(endereco)));
        EXPECT_FALSE(e.estacao.perifericos.reconexaoLeitor().mantendo());
    }
}

namespace {

// The label reading, played: it records each code and how deep the
// handling was when it came, and shows a message while handling it, as the
// real one does (refusals, confirmations).
struct LeituraQueMostraMensagem : LeitorEtiquetas {
    EntradaEtiqueta *entrada = nullptr;
    QStringList lidos;
    QStringList saidas;
    QList<bool> ocupadaAoLer;
    int profundidade = 0, maximo = 0;
    void processarCodigoLido(const QString &codigo) override
    {
        QScopedValueRollback<int> dentro(profundidade, profundidade + 1);
        maximo = std::max(maximo, profundidade);
        lidos << codigo;
        ocupadaAoLer << entrada->processando();
        MostrarMensagem(QStringLiteral("Lendo ") + codigo, 20);
    }
    void Edit6Exit() override { saidas << QStringLiteral("saida"); }
};

class LeituraUmaDeCadaVez : public LeitorNaEstacao {
protected:
    void SetUp() override
    {
        leitura.entrada = &e.estacao.etiqueta;
        e.estacao.etiqueta.instalarLeitor(&leitura);
        ASSERT_NO_FATAL_FAILURE(abrir(Transporte::Serial, {}, QStringLiteral("\r")));
    }
    void TearDown() override { e.estacao.etiqueta.instalarLeitor(nullptr); }
    QStringList descartes() const
    {
        return mensagens.textosComecandoCom(QStringLiteral("Leitura descartada"));
    }

    LeituraQueMostraMensagem leitura;
};

} // namespace

// The reader sends a code twice, and a third half-way, and a code comes
// from the box, while the first is handled (its message up): none runs
// inside it. The operator is told once, after the first code; the half code
// is not glued to the next, which is read normally.
TEST_F(LeituraUmaDeCadaVez, CodigoQueChegaDuranteOutroNaoRodaDentroDele)
{
    int mostradas = 0;
    mensagens.enquantoMostra = [&](const PedidoMensagem &) {
        if (++mostradas == 2) {
            // Read while the notice asks for a new reading: dropped as well.
            pty->escrever("DURANTE\r");
            deixarCorrer(100);
        }
        if (mostradas != 1)
            return;
        pty->escrever("00000005001\r00000005001\rMEIO");
        deixarCorrer(100);
        // A code typed in the box gets in at once, where the reader's waits.
        e.estacao.etiqueta.processarCodigo(QStringLiteral("00000004001"));
    };
    pty->escrever("00000005001\r");
    ASSERT_TRUE(esperarAte([&] { return !descartes().isEmpty(); }));
    deixarCorrer(50);
    EXPECT_EQ(leitura.lidos, QStringList{QStringLiteral("00000005001")});
    EXPECT_EQ(leitura.maximo, 1);
    EXPECT_EQ(leitura.ocupadaAoLer, QList<bool>{true});
    EXPECT_EQ(descartes(), QStringList{QStringLiteral("Leitura descartada: o código \"00000004001\" chegou enquanto "
                                                      "outro código era processado (e mais 2 leituras).\rLeia a "
                                                      "etiqueta novamente.")});
    EXPECT_EQ(mensagens.textos().indexOf(descartes().first()), 1) << "told after the code in hand";
    EXPECT_FALSE(e.estacao.etiqueta.processando());

    pty->escrever("R0000000000002B1\r");
    ASSERT_TRUE(esperarAte([&] { return leitura.lidos.size() == 2; }));
    deixarCorrer(50);
    EXPECT_EQ(leitura.lidos.last(), QStringLiteral("R0000000000002B1"));
    EXPECT_EQ(leitura.lidos.size(), 2);
    EXPECT_EQ(descartes().size(), 1);
}

// A weighing being recorded counts as a code in hand: a code read meanwhile
// is dropped and told once afterwards, also when the recording fails.
TEST_F(LeituraUmaDeCadaVez, CodigoDuranteGravacaoDescartado)
{
    EntradaEtiqueta &etiqueta = e.estacao.etiqueta;
    EXPECT_THROW(etiqueta.executarSemLeituras([&] {
        EXPECT_TRUE(etiqueta.processando());
        etiqueta.processarCodigo(QStringLiteral("00000004001"));
        throw std::runtime_error("falhou");
    }),
                 std::runtime_error);
    EXPECT_TRUE(leitura.lidos.isEmpty());
    ASSERT_EQ(descartes().size(), 1);
    EXPECT_TRUE(descartes().first().contains(QStringLiteral("\"00000004001\"")));
    EXPECT_FALSE(etiqueta.processando());
}

// Every way in (reader, box, code field) cleans a code or refuses it before
// the label reading sees it; text that only looks dangerous goes as it is.
TEST_F(LeituraUmaDeCadaVez, CodigoLimpoOuRecusado)
{
    const QString longo(4096, u'9');
    const QString comNulo = QStringLiteral("0000") + QChar(u'\0') + QStringLiteral("0005001");
    struct Caso {
        QString recebido;
        QString lido; // empty: nothing reaches the label reading
        QString mensagem; // the refusal's start; empty: no message
    };
    const QList<Caso> casos = {
        {QStringLiteral("  00000005001 \r\n"), QStringLiteral("00000005001"), {}},
        {comNulo, QStringLiteral("00000005001"), {}},
        {QStringLiteral("   "), {}, {}},
        {QString(), {}, {}},
        {QStringLiteral("AB\x1b" "CD"), {}, QStringLiteral("Código recusado: \"ABCD\" tem caracteres de controle")},
        {QStringLiteral("AB\tCD"), {}, QStringLiteral("Código recusado: \"ABCD\" tem caracteres de controle")},
        {longo, {}, QStringLiteral("Código recusado: \"%1…\" tem 4096 caracteres").arg(QString(40, u'9'))},
        {QStringLiteral("1' OR '1'='1; --"), QStringLiteral("1' OR '1'='1; --"), {}},
        {QStringLiteral("%_ÇÃO"), QStringLiteral("%_ÇÃO"), {}},
    };
    for (const bool campo : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(qPrintable((campo ? QStringLiteral("campo ") : QStringLiteral("caixa ")) + c.recebido.left(20)));
            leitura.lidos.clear();
            leitura.saidas.clear();
            const qsizetype antes = mensagens.textos().size();
            if (campo) {
                e.visoes.codigo = c.recebido;
                e.estacao.etiqueta.Edit6Exit();
            } else {
                e.estacao.etiqueta.processarCodigo(c.recebido);
            }
            const QStringList novas = mensagens.textos().mid(antes);
            if (c.mensagem.isEmpty()) {
                if (campo)
                    EXPECT_EQ(leitura.saidas.size(), 1);
                else
                    EXPECT_EQ(leitura.lidos, c.lido.isEmpty() ? QStringList() : QStringList{c.lido});
            } else {
                EXPECT_TRUE(leitura.lidos.isEmpty());
                EXPECT_TRUE(leitura.saidas.isEmpty());
                ASSERT_EQ(novas.size(), 1);
                EXPECT_TRUE(novas.first().startsWith(c.mensagem)) << qPrintable(novas.first());
                if (campo) {
                    EXPECT_TRUE(e.visoes.codigo.isEmpty());
                    EXPECT_TRUE(e.visoes.codigoHabilitado);
                }
            }
        }
    }
    // A null in the field is dropped there before the label reading reads it.
    e.visoes.codigo = comNulo;
    e.estacao.etiqueta.Edit6Exit();
    EXPECT_EQ(e.visoes.codigo, QStringLiteral("00000005001"));
}

// The cursor leaving the code field while a code is handled (the handling
// moves it) is no new code: the label reading's exit does not run inside.
TEST_F(LeituraUmaDeCadaVez, SaidaDoCampoDuranteLeituraIgnorada)
{
    mensagens.enquantoMostra = [&](const PedidoMensagem &) { e.estacao.etiqueta.Edit6Exit(); };
    e.estacao.etiqueta.processarCodigo(QStringLiteral("00000005001"));
    EXPECT_EQ(leitura.lidos, QStringList{QStringLiteral("00000005001")});
    EXPECT_TRUE(leitura.saidas.isEmpty());
    EXPECT_TRUE(descartes().isEmpty());
}

namespace {

// The label reading, played, whose first code blocks the window thread as a
// recording waiting on another station's row lock does: no event is handled
// while the reader sends the next box's label and half of another code.
struct LeituraQueEsperaOBanco : LeitorEtiquetas {
    std::function<void()> duranteAEspera;
    QStringList lidos;
    void processarCodigoLido(const QString &codigo) override
    {
        lidos << codigo;
        if (lidos.size() == 1 && duranteAEspera) {
            duranteAEspera();
            QThread::msleep(300);
        }
    }
    void Edit6Exit() override {}
};

class LeituraDuranteEspera : public LeitorNaEstacao, public ::testing::WithParamInterface<Transporte> {
protected:
    void TearDown() override { e.estacao.etiqueta.instalarLeitor(nullptr); }
};

} // namespace

// Whatever the reader, a code that arrived while the window thread was busy
// is neither lost unseen nor run afterwards on its own: it is named to the
// operator once the code in hand is done, and the next code read is read.
TEST_P(LeituraDuranteEspera, CodigoQueChegaDuranteAEsperaNomeadoUmaVez)
{
    LeituraQueEsperaOBanco leitura;
    e.estacao.etiqueta.instalarLeitor(&leitura);
    ASSERT_NO_FATAL_FAILURE(abrir(GetParam(), {}, QStringLiteral("\r")));
    leitura.duranteAEspera = [this] {
        escrever("00000010001\rMEIO");
        if (par)
            par->waitForBytesWritten(100);
    };
    escrever("00000009001\r");
    ASSERT_TRUE(esperarAte([&] {
        return !mensagens.textosComecandoCom(QStringLiteral("Leitura descartada")).isEmpty();
    })) << qPrintable(mensagens.textos().join(u'\n'));
    deixarCorrer(100);
    EXPECT_EQ(leitura.lidos, QStringList{QStringLiteral("00000009001")});
    const QStringList avisos = mensagens.textosComecandoCom(QStringLiteral("Leitura descartada"));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("\"00000010001\""))) << qPrintable(avisos.first());

    escrever("00000011001\r");
    ASSERT_TRUE(esperarAte([&] { return leitura.lidos.size() == 2; })) << qPrintable(leitura.lidos.join(u'|'));
    EXPECT_EQ(leitura.lidos.last(), QStringLiteral("00000011001"));
}

INSTANTIATE_TEST_SUITE_P(Leitores, LeituraDuranteEspera, ::testing::Values(Transporte::Serial, Transporte::Rede),
                         [](const auto &info) {
                             return std::string(info.param == Transporte::Serial ? "Serial" : "Rede");
                         });
