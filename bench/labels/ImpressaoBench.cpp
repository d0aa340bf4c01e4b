// A 2 KB label from the moment its bytes are handed to the writer until
// printer-sim has stored its last byte (the job file renamed into place),
// through a file (a named pipe the simulator reads), a raw socket and the
// spooler (a raw queue whose device is the simulator; needs the private
// scheduler bench/run starts).
#include "labels/ConfiguracaoImpressao.h"
#include "labels/SaidaImpressora.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <chrono>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace entrada;

namespace {

QByteArray etiqueta2k()
{
    QByteArray e = "^XA^CI27^PW799^LL600^FO20,20^GB760,560,3^FS\r\n";
    for (int linha = 0; e.size() < 2048 - 64; ++linha)
        e += "^FO40," + QByteArray::number(40 + linha * 30) + "^A0N,24,24^FDLinha " + QByteArray::number(linha)
             + " Cox\xE3o mole^FS\r\n";
    e += "^XZ\r\n";
    e.append(QByteArray(2048 - e.size(), ' '));
    return e;
}

// The simulator, its job folder watched for finished jobs.
class Simulador {
public:
    Simulador()
    {
        m_fifo = m_pasta.filePath(QStringLiteral("zebra.fifo"));
        // Its lines go to a file: nobody here reads a pipe while measuring.
        const QString log = m_pasta.filePath(QStringLiteral("printer-sim.log"));
        m_processo.setStandardOutputFile(log);
        m_processo.start(QStringLiteral(ENTRADA_PRINTER_SIM),
                         {QStringLiteral("--dir"), m_pasta.path(), QStringLiteral("--tcp"), QStringLiteral("0"),
                          QStringLiteral("--fifo"), m_fifo});
        m_processo.waitForStarted();
        for (int i = 0; i < 500 && m_porta == 0; ++i) {
            QFile f(log);
            if (f.open(QIODevice::ReadOnly)) {
                for (const QByteArray &linha : f.readAll().split('\n')) {
                    const QList<QByteArray> partes = linha.trimmed().split(' ');
                    if (partes.value(0) == "tcp")
                        m_porta = partes.value(2).toUShort();
                }
            }
            if (m_porta == 0)
                QThread::msleep(10);
        }
        m_inotify = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(m_inotify, QFile::encodeName(m_pasta.path()).constData(), IN_MOVED_TO);
    }
    ~Simulador()
    {
        m_processo.terminate();
        m_processo.waitForFinished(3000);
        ::close(m_inotify);
    }
    quint16 porta() const { return m_porta; }
    const QString &fifo() const { return m_fifo; }

    // Waits for the next job stored.
    bool esperarTrabalho()
    {
        pollfd p {m_inotify, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1)
            return false;
        char buffer[4096];
        return ::read(m_inotify, buffer, sizeof buffer) > 0;
    }

private:
    QTemporaryDir m_pasta;
    QString m_fifo;
    QProcess m_processo;
    quint16 m_porta = 0;
    int m_inotify = -1;
};

Simulador &simulador()
{
    static Simulador s;
    return s;
}

void medir(benchmark::State &state, const DestinoPorta &destino)
{
    const QByteArray etiqueta = etiqueta2k();
    Simulador &sim = simulador();
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        try {
            enviarBytes(destino, etiqueta);
        } catch (const FalhaImpressora &f) {
            state.SkipWithError(qPrintable(f.mensagem()));
            return;
        }
        if (!sim.esperarTrabalho()) {
            state.SkipWithError("printer-sim stored nothing in 10 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
    state.SetBytesProcessed(state.iterations() * etiqueta.size());
}

void BM_EtiquetaArquivo(benchmark::State &state)
{
    DestinoPorta d;
    d.tipo = DestinoPorta::Tipo::Caminho;
    d.alvo = simulador().fifo();
    medir(state, d);
}
BENCHMARK(BM_EtiquetaArquivo)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EtiquetaSoqueteRaw(benchmark::State &state)
{
    DestinoPorta d;
    d.tipo = DestinoPorta::Tipo::Rede;
    d.alvo = QStringLiteral("127.0.0.1");
    d.portaRede = simulador().porta();
    medir(state, d);
}
BENCHMARK(BM_EtiquetaSoqueteRaw)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EtiquetaSpooler(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        state.SkipWithError("no private print scheduler (run through bench/run)");
        return;
    }
    static const bool fila = [] {
        QProcess lp;
        lp.start(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("Bench_Zebra"), QStringLiteral("-E"),
                                             QStringLiteral("-v"),
                                             QStringLiteral("socket://127.0.0.1:%1").arg(simulador().porta())});
        lp.waitForFinished(20000);
        return lp.exitCode() == 0;
    }();
    if (!fila) {
        state.SkipWithError("lpadmin could not create the queue");
        return;
    }
    DestinoPorta d;
    d.tipo = DestinoPorta::Tipo::Fila;
    d.alvo = QStringLiteral("Bench_Zebra");
    medir(state, d);
}
BENCHMARK(BM_EtiquetaSpooler)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ConfiguracaoImpressao c = configuracaoImpressao();
    c.esperaConexaoMs = c.esperaEscritaMs = c.esperaFechamentoMs = 10000;
    definirConfiguracaoImpressao(c);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
