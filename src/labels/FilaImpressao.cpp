#include "labels/FilaImpressao.h"

#include "labels/ConfiguracaoImpressao.h"
#include "labels/SaidaImpressora.h"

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

namespace entrada {

namespace {

using Etapa = FalhaImpressora::Etapa;

const char *const kNomeDocumento = "Spooler Document Name";

QString ultimoErroCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Any wait on the spooler's connection past its time gives up.
int desistir(http_t *, void *)
{
    return 0;
}

// One connection to the spooler for one piece of work.
class ConexaoCups {
public:
    ConexaoCups()
    {
        const ConfiguracaoImpressao cfg = configuracaoImpressao();
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              cfg.esperaConexaoMs, nullptr);
        if (!m_http)
            throw FalhaImpressora(Etapa::Abrir, QStringLiteral("O spooler de impressão não responde (")
                                                    + QString::fromUtf8(cupsServer()) + QStringLiteral("): ")
                                                    + QString::fromLocal8Bit(std::strerror(errno)));
        httpSetTimeout(m_http, qMax(cfg.esperaEscritaMs, cfg.esperaFechamentoMs) / 1000.0, desistir, nullptr);
    }
    ~ConexaoCups() { httpClose(m_http); }
    ConexaoCups(const ConexaoCups &) = delete;
    ConexaoCups &operator=(const ConexaoCups &) = delete;
    http_t *http() const { return m_http; }

private:
    http_t *m_http = nullptr;
};

// The spooler's destinations (queues), freed with the object.
class Destinos {
public:
    explicit Destinos(http_t *http) { m_total = cupsGetDests2(http, &m_destinos); }
    ~Destinos() { cupsFreeDests(m_total, m_destinos); }
    Destinos(const Destinos &) = delete;
    Destinos &operator=(const Destinos &) = delete;

    int total() const { return m_total; }
    cups_dest_t *at(int i) const { return m_destinos + i; }
    cups_dest_t *padrao() const { return cupsGetDest(nullptr, nullptr, m_total, m_destinos); }
    cups_dest_t *chamado(const QString &nome) const
    {
        return cupsGetDest(nome.toUtf8().constData(), nullptr, m_total, m_destinos);
    }

private:
    cups_dest_t *m_destinos = nullptr;
    int m_total = 0;
};

QString opcao(const cups_dest_t *d, const char *nome)
{
    return QString::fromUtf8(cupsGetOption(nome, d->num_options, d->options));
}

// A queue that is stopped or refuses jobs would keep the label: the
// weighing must know now, not when someone looks at the printer.
void exigirAtiva(const cups_dest_t *d)
{
    const QString nome = QString::fromUtf8(d->name);
    if (opcao(d, "printer-state") == u"5")
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("A fila de impressão ") + nome
                                                + QStringLiteral(" está parada."));
    if (opcao(d, "printer-is-accepting-jobs") == u"false")
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("A fila de impressão ") + nome
                                                + QStringLiteral(" não está aceitando trabalhos."));
}

void enviarTrabalho(http_t *http, const cups_dest_t *destino, const QByteArray &documento, const char *formato)
{
    exigirAtiva(destino);
    const QByteArray nome = destino->name;
    const QString fila = QString::fromUtf8(nome);
    const int trabalho = cupsCreateJob(http, nome.constData(), kNomeDocumento, 0, nullptr);
    if (trabalho == 0)
        throw FalhaImpressora(Etapa::Abrir, fila + QStringLiteral(": ") + ultimoErroCups());
    const auto cancelar = [&] { cupsCancelJob2(http, nome.constData(), trabalho, 0); };
    if (cupsStartDocument(http, nome.constData(), trabalho, kNomeDocumento, formato, 1) != HTTP_STATUS_CONTINUE) {
        const QString motivo = ultimoErroCups();
        cancelar();
        throw FalhaImpressora(Etapa::Abrir, fila + QStringLiteral(": ") + motivo);
    }
    if (cupsWriteRequestData(http, documento.constData(), size_t(documento.size())) != HTTP_STATUS_CONTINUE) {
        const QString motivo = ultimoErroCups();
        cupsFinishDocument(http, nome.constData());
        cancelar();
        throw FalhaImpressora(Etapa::Enviar, fila + QStringLiteral(": ") + motivo);
    }
    if (cupsFinishDocument(http, nome.constData()) != IPP_STATUS_OK) {
        const QString motivo = ultimoErroCups();
        cancelar();
        throw FalhaImpressora(Etapa::Fechar, fila + QStringLiteral(": ") + motivo);
    }
}

cups_dest_t *exigirPadrao(const Destinos &destinos)
{
    cups_dest_t *d = destinos.padrao();
    if (!d)
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("Não há impressora padrão no spooler de impressão."));
    return d;
}

} // namespace

QString filaPadrao()
{
    try {
        ConexaoCups c;
        Destinos destinos(c.http());
        const cups_dest_t *d = destinos.padrao();
        return d ? QString::fromUtf8(d->name) : QString();
    } catch (const FalhaImpressora &) {
        return {};
    }
}

QString filaChamada(const QString &nome)
{
    try {
        ConexaoCups c;
        Destinos destinos(c.http());
        const cups_dest_t *d = destinos.chamado(nome);
        return d ? QString::fromUtf8(d->name) : QString();
    } catch (const FalhaImpressora &) {
        return {};
    }
}

void imprimirRawFila(const QString &fragmento, const QByteArray &bytes)
{
    ConexaoCups c;
    Destinos destinos(c.http());
    const QString procurado = fragmento.toUpper();
    cups_dest_t *escolhido = nullptr;
    for (int i = 0; i < destinos.total() && !escolhido; ++i) {
        cups_dest_t *d = destinos.at(i);
        if (!d->instance && QString::fromUtf8(d->name).toUpper().contains(procurado))
            escolhido = d;
    }
    if (!escolhido)
        escolhido = exigirPadrao(destinos);
    enviarTrabalho(c.http(), escolhido, bytes, CUPS_FORMAT_RAW);
}

void enviarTrabalhoFila(const QString &fila, const QByteArray &documento, const char *formato)
{
    ConexaoCups c;
    Destinos destinos(c.http());
    const cups_dest_t *d = destinos.chamado(fila);
    if (!d)
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("A fila de impressão ") + fila
                                                + QStringLiteral(" não existe."));
    enviarTrabalho(c.http(), d, documento, formato);
}

void imprimirTextoImpressoraAtual(const QString &texto)
{
    ConexaoCups c;
    Destinos destinos(c.http());
    const cups_dest_t *d = exigirPadrao(destinos);
    exigirAtiva(d);
    const QString fila = QString::fromUtf8(d->name);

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
    enviarTrabalho(c.http(), d, pdf.readAll(), CUPS_FORMAT_PDF);
}

} // namespace entrada
