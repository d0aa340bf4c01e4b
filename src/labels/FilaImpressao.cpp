#include "labels/FilaImpressao.h"

#include "labels/ConfiguracaoImpressao.h"
#include "labels/SaidaImpressora.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <vector>

namespace entrada {

namespace {

using Etapa = FalhaImpressora::Etapa;

const char *const kNomeDocumento = "Spooler Document Name";

QString ultimoErroCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// The spooler as the operator's messages name it: its socket, or its
// address and port.
QString nomeSpooler()
{
    const QString servidor = QString::fromUtf8(cupsServer());
    return QStringLiteral("O spooler de impressão (")
           + (servidor.startsWith(u'/') ? servidor : servidor + u':' + QString::number(ippPort())) + u')';
}

QString segundos(int ms)
{
    return QString::number(ms / 1000.0) + QStringLiteral(" s");
}

// One connection to the spooler for one piece of work. Each step (listing
// the queues, creating the job, sending it, ending it) gets the configured
// wait as a whole: the library's own waits (a second for a "continue", its
// retries) never stretch it. A spooler that is not running, or does not
// answer in time, fails with its name and state: never taken for "no such
// queue" or "no default printer".
class ConexaoCups {
public:
    ConexaoCups()
    {
        const ConfiguracaoImpressao cfg = configuracaoImpressao();
        m_esperaMs = qMax(cfg.esperaEscritaMs, cfg.esperaFechamentoMs);
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              cfg.esperaConexaoMs, nullptr);
        if (!m_http)
            throw FalhaImpressora(Etapa::Abrir, nomeSpooler() + QStringLiteral(" não está em execução: não aceitou "
                                                                               "a conexão em ")
                                                    + segundos(cfg.esperaConexaoMs) + u'.');
        // Short slices, each asking whether the step's time is up.
        httpSetTimeout(m_http, 0.1, &ConexaoCups::continuar, this);
        renovarPrazo();
    }
    ~ConexaoCups() { httpClose(m_http); }
    ConexaoCups(const ConexaoCups &) = delete;
    ConexaoCups &operator=(const ConexaoCups &) = delete;
    http_t *http() const { return m_http; }

    // A new step: the whole wait again.
    void renovarPrazo() { m_prazo = QDeadlineTimer(m_esperaMs); }

    // The spooler did not answer the step, or refused it.
    [[noreturn]] void falhar(Etapa etapa) const
    {
        const ipp_status_t status = cupsLastError();
        if (m_prazo.hasExpired() || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            throw FalhaImpressora(etapa, nomeSpooler() + QStringLiteral(" não respondeu em ") + segundos(m_esperaMs)
                                             + u'.');
        throw FalhaImpressora(etapa, nomeSpooler() + QStringLiteral(" recusou o pedido: ") + ultimoErroCups()
                                         + u'.');
    }

private:
    static int continuar(http_t *, void *dados)
    {
        return static_cast<ConexaoCups *>(dados)->m_prazo.hasExpired() ? 0 : 1;
    }

    http_t *m_http = nullptr;
    int m_esperaMs = 0;
    QDeadlineTimer m_prazo;
};

// A queue as the spooler lists it.
struct Fila {
    QString nome;
    bool parada = false;   // printer-state stopped
    bool recusando = false; // not accepting jobs
};

// The spooler's queues and its default, asked on the step's connection (so
// its wait holds). A spooler that cannot list them raises.
class Destinos {
public:
    explicit Destinos(ConexaoCups &conexao)
    {
        conexao.renovarPrazo();
        ipp_t *pedido = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        static const char *const atributos[] = {"printer-name", "printer-state", "printer-is-accepting-jobs"};
        ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, atributos);
        ipp_t *resposta = cupsDoRequest(conexao.http(), pedido, "/");
        // No queue at all is an answer too.
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
            ippDelete(resposta);
            conexao.falhar(Etapa::Abrir);
        }
        Fila fila;
        for (ipp_attribute_t *a = ippFirstAttribute(resposta); a; a = ippNextAttribute(resposta)) {
            const char *nome = ippGetName(a);
            if (!nome) { // the end of one queue's attributes
                acrescentar(fila);
                continue;
            }
            if (!std::strcmp(nome, "printer-name"))
                fila.nome = QString::fromUtf8(ippGetString(a, 0, nullptr));
            else if (!std::strcmp(nome, "printer-state"))
                fila.parada = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
            else if (!std::strcmp(nome, "printer-is-accepting-jobs"))
                fila.recusando = !ippGetBoolean(a, 0);
        }
        acrescentar(fila);
        ippDelete(resposta);

        conexao.renovarPrazo();
        ipp_t *padrao = cupsDoRequest(conexao.http(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        // No default is an answer too; no answer is the spooler's failure.
        if (!padrao && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            conexao.falhar(Etapa::Abrir);
        if (ipp_attribute_t *a = ippFindAttribute(padrao, "printer-name", IPP_TAG_NAME))
            m_padrao = QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(padrao);
    }

    const std::vector<Fila> &filas() const { return m_filas; }
    const Fila *padrao() const { return chamado(m_padrao); }
    const Fila *chamado(const QString &nome) const
    {
        if (nome.isEmpty())
            return nullptr;
        for (const Fila &f : m_filas)
            if (f.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }

private:
    void acrescentar(Fila &fila)
    {
        if (!fila.nome.isEmpty())
            m_filas.push_back(fila);
        fila = Fila{};
    }

    std::vector<Fila> m_filas;
    QString m_padrao;
};

// A queue that is stopped or refuses jobs would keep the label: the
// weighing must know now, not when someone looks at the printer.
void exigirAtiva(const Fila &d)
{
    if (d.parada)
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("A fila de impressão ") + d.nome
                                                + QStringLiteral(" está parada."));
    if (d.recusando)
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("A fila de impressão ") + d.nome
                                                + QStringLiteral(" não está aceitando trabalhos."));
}

void enviarTrabalho(ConexaoCups &c, const Fila &destino, const QByteArray &documento, const char *formato)
{
    exigirAtiva(destino);
    http_t *http = c.http();
    const QByteArray nome = destino.nome.toUtf8();
    const QString &fila = destino.nome;
    c.renovarPrazo();
    const int trabalho = cupsCreateJob(http, nome.constData(), kNomeDocumento, 0, nullptr);
    if (trabalho == 0) {
        if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            c.falhar(Etapa::Abrir);
        throw FalhaImpressora(Etapa::Abrir, fila + QStringLiteral(": ") + ultimoErroCups());
    }
    const auto cancelar = [&] {
        c.renovarPrazo();
        cupsCancelJob2(http, nome.constData(), trabalho, 0);
    };
    c.renovarPrazo();
    if (cupsStartDocument(http, nome.constData(), trabalho, kNomeDocumento, formato, 1) != HTTP_STATUS_CONTINUE) {
        const QString motivo = ultimoErroCups();
        cancelar();
        throw FalhaImpressora(Etapa::Abrir, fila + QStringLiteral(": ") + motivo);
    }
    c.renovarPrazo();
    if (cupsWriteRequestData(http, documento.constData(), size_t(documento.size())) != HTTP_STATUS_CONTINUE) {
        const QString motivo = ultimoErroCups();
        cupsFinishDocument(http, nome.constData());
        cancelar();
        throw FalhaImpressora(Etapa::Enviar, fila + QStringLiteral(": ") + motivo);
    }
    c.renovarPrazo();
    if (cupsFinishDocument(http, nome.constData()) != IPP_STATUS_OK) {
        const QString motivo = ultimoErroCups();
        cancelar();
        throw FalhaImpressora(Etapa::Fechar, fila + QStringLiteral(": ") + motivo);
    }
}

const Fila &exigirPadrao(const Destinos &destinos)
{
    const Fila *d = destinos.padrao();
    if (!d)
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("Não há impressora padrão no spooler de impressão."));
    return *d;
}

} // namespace

QString filaPadrao()
{
    try {
        ConexaoCups c;
        Destinos destinos(c);
        const Fila *d = destinos.padrao();
        return d ? d->nome : QString();
    } catch (const FalhaImpressora &) {
        return {};
    }
}

QString filaChamada(const QString &nome)
{
    ConexaoCups c;
    Destinos destinos(c);
    const Fila *d = destinos.chamado(nome);
    return d ? d->nome : QString();
}

void imprimirRawFila(const QString &fragmento, const QByteArray &bytes)
{
    ConexaoCups c;
    Destinos destinos(c);
    const QString procurado = fragmento.toUpper();
    const Fila *escolhido = nullptr;
    for (const Fila &d : destinos.filas())
        if (!escolhido && d.nome.toUpper().contains(procurado))
            escolhido = &d;
    enviarTrabalho(c, escolhido ? *escolhido : exigirPadrao(destinos), bytes, CUPS_FORMAT_RAW);
}

void enviarTrabalhoFila(const QString &fila, const QByteArray &documento, const char *formato)
{
    ConexaoCups c;
    Destinos destinos(c);
    const Fila *d = destinos.chamado(fila);
    if (!d)
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("A fila de impressão ") + fila
                                                + QStringLiteral(" não existe."));
    enviarTrabalho(c, *d, documento, formato);
}

void imprimirTextoImpressoraAtual(const QString &texto)
{
    ConexaoCups c;
    Destinos destinos(c);
    const Fila &d = exigirPadrao(destinos);
    exigirAtiva(d);
    const QString fila = d.nome;

    // Qt lays the page out into a PDF document; the spooler gets it through
    // the same checked calls as a raw label.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("Pasta temporária indisponível: ") + pasta.errorString());
    const QString arquivo = pasta.filePath(QStringLiteral("texto.pdf"));
    {
        QPrinter impressora;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        impressora.setDocName(QString::fromLatin1(kNomeDocumento));
        const QPrinterInfo info = QPrinterInfo::printerInfo(fila);
        if (!info.isNull() && info.defaultPageSize().isValid())
            impressora.setPageSize(info.defaultPageSize());
        QTextDocument documento;
        documento.setPlainText(texto);
        documento.print(&impressora);
        if (impressora.printerState() == QPrinter::Error)
            throw FalhaImpressora(Etapa::Abrir, fila + QStringLiteral(": o texto não pôde ser paginado."));
    }
    QFile pdf(arquivo);
    if (!pdf.open(QIODevice::ReadOnly))
        throw FalhaImpressora(Etapa::Abrir, fila + QStringLiteral(": ") + pdf.errorString());
    enviarTrabalho(c, d, pdf.readAll(), CUPS_FORMAT_PDF);
}

} // namespace entrada
