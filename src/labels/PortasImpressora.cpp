/*
 * Sends label text, label files and GRF graphics to the port text the station keeps. Each entry
 * point except ImprimirRaw holds travarPorta's lock while it sends, then picks a path by the port
 * name: "GENERIC" (a raw spooler job), "TSPRN" or "PRN" (plain text on the current printer), or
 * any other name, which resolverPorta turns into a destination for enviarBytes. Text is turned
 * into bytes by codificarEtiqueta; label files are already bytes and go as read. A FalhaImpressora
 * becomes an ErroModulo (EnviarImpressora), a message and the result 1 (ImprimirArquivoPorta), or
 * passes to the caller (ImprimirRaw, enviarArquivoGrf).
 */
#include "labels/PortasImpressora.h"

#include "forms/RotinasMensagem.h"
#include "labels/ConfiguracaoImpressao.h"
#include "labels/FilaImpressao.h"
#include "labels/PaginaCodigo.h"
#include "labels/SaidaImpressora.h"
#include "labels/TravaPorta.h"

#include <QFile>
#include <QFileInfo>

namespace entrada {

namespace {

using Etapa = FalhaImpressora::Etapa;

// Appended after the label text and the joined file lines for a port; GENERIC jobs and GRF
// graphics go without it.
const QByteArray kFimDeLinha = QByteArrayLiteral("\r\n");

// Any letter case matches, so "generic" and "Generic" take the spooler path too.
bool ehGeneric(const QString &porta)
{
    return porta.toUpper() == u"GENERIC";
}

// Bytes to a port that is not one of the special names.
void enviarParaPorta(const QString &porta, const QByteArray &bytes)
{
    // No special name reaches here: callers have already taken GENERIC, TSPRN and PRN.
    enviarBytes(resolverPorta(porta), bytes);
}

// The caller's sentence, then the failure's own reason after a CR, which the message box shows as
// a second line.
QString comMotivo(const QString &mensagem, const FalhaImpressora &falha)
{
    return mensagem + u'\r' + falha.mensagem();
}

// Splits at CR LF, LF or CR and joins the lines with nothing between.
QByteArray juntarLinhas(const QByteArray &conteudo)
{
    // Every CR and LF is dropped, whatever the mix: "A\r\nB\nC" becomes "ABC", so the whole file
    // goes as one line.
    QByteArray texto;
    texto.reserve(conteudo.size());
    for (const char c : conteudo)
        if (c != '\r' && c != '\n')
            texto.append(c);
    return texto;
}

} // namespace

QByteArray EnviarImpressora(const QString &texto, const QString &porta)
{
    // A text of only blanks and line breaks returns before the lock is taken, so nothing is sent
    // and an empty array comes back.
    if (texto.trimmed().isEmpty())
        return {};
    // The lock lives until the function leaves, by return or by exception, so two labels never
    // interleave on one port.
    const auto trava = travarPorta(porta);
    try {
        if (ehGeneric(porta)) {
            // The bytes go to the queue matched by "Generic" exactly as encoded, with no CR LF.
            const QByteArray bytes = codificarEtiqueta(texto);
            imprimirRawFila(QStringLiteral("Generic"), bytes);
            return bytes;
        } else if (porta == u"TSPRN") {
            // A plain-text print takes the QString itself, so no code page applies and no bytes
            // are returned.
            imprimirTextoImpressoraAtual(texto);
            return {};
        } else {
            // The CR LF is added after encoding, so it is never subject to the code page.
            const QByteArray bytes = codificarEtiqueta(texto) + kFimDeLinha;
            enviarParaPorta(porta, bytes);
            return bytes;
        }
    } catch (const FalhaImpressora &falha) {
        // A FalhaImpressora from any branch, whatever its stage, becomes one ErroModulo naming the
        // port; other exceptions pass through unchanged.
        throw ErroModulo(comMotivo(
            QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !"),
            falha));
    }
}

// Takes no port lock, unlike the other writers; encoding failures surface to the caller.
void ImprimirRaw(const QString &fragmento, const QString &texto)
{
    imprimirRawFila(fragmento, codificarEtiqueta(texto));
}

int ImprimirArquivoPorta(const QString &arquivo, const QString &porta, const ExibirMensagemImpressao &exibir)
{
    // Set by every message shown, so the result is 1 exactly when the operator saw a failure.
    bool disparaSomErro = false;
    const auto mostrar = [&](const QString &mensagem) {
        if (exibir)
            exibir(mensagem);
        else
            ExibeMensagemPadrao(mensagem, 20, true);
        // The flag is set whether the message went through the caller's callback or the standard
        // box.
        disparaSomErro = true;
    };
    // A missing file is reported only by the result: no message, no error sound.
    if (!QFileInfo::exists(arquivo))
        return 1;

    QByteArray texto;
    {
        // The file is read as bytes: it is already in the printer's code page and is not encoded
        // again.
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            mostrar(QStringLiteral("Problemas ao acessar o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
        } else {
            const QByteArray conteudo = f.readAll();
            if (f.error() != QFileDevice::NoError)
                mostrar(QStringLiteral("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
            else
                texto = juntarLinhas(conteudo);
        }
    }
    // An empty file, or one of only line breaks, sends nothing and returns 0; after a read failure
    // the text is also empty, and the flag makes it 1.
    if (texto.isEmpty())
        return disparaSomErro ? 1 : 0;

    try {
        // The lock is taken inside the try, so an exception while taking it is shown like a send
        // failure.
        const auto trava = travarPorta(porta);
        if (ehGeneric(porta)) {
            // Unlike EnviarImpressora, the queue fragment here is the port text as written, and no
            // CR LF is added.
            imprimirRawFila(porta, texto);
        } else if (porta == u"TSPRN" || porta == u"PRN") {
            // A plain-text print needs characters, so the file's bytes are decoded back with the
            // configured code page first.
            imprimirTextoImpressoraAtual(PaginaCodigo(configuracaoImpressao().paginaCodigo).decodificar(texto));
        } else {
            enviarParaPorta(porta, texto + kFimDeLinha);
        }
    } catch (const FalhaImpressora &falha) {
        // One message per failure: what follows a failed step (closing what
        // could not be written) is done, but its echo of the same failure
        // is not shown again.
        switch (falha.etapa()) {
        // The send itself failed; a later failure on closing is not reported on top of it.
        case Etapa::Enviar:
            mostrar(comMotivo(QStringLiteral("Problemas ao enviar dados para a impressora !"), falha));
            break;
        // The data went out but the connection could not be closed.
        case Etapa::Fechar:
            mostrar(comMotivo(QStringLiteral("Problemas ao fechar a conexão com a impressora !"), falha));
            break;
        // The port could not be opened: nothing was sent.
        case Etapa::Abrir:
            mostrar(comMotivo(QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !"),
                              falha));
            break;
        // Any other stage gets the same wording EnviarImpressora uses.
        case Etapa::Outra:
            mostrar(comMotivo(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta
                                  + QStringLiteral(" da impressora !"),
                              falha));
            break;
        }
    } catch (const std::exception &e) {
        // Not a printer failure: the exception's own text, read as UTF-8, is the second line.
        mostrar(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !")
                + u'\r' + QString::fromUtf8(e.what()));
    }
    // Reached after success and after a shown failure alike; the flag decides.
    return disparaSomErro ? 1 : 0;
}

// Unlike ImprimirArquivoPorta, failures are not caught: the lock is released and the
// FalhaImpressora goes to the caller.
void enviarArquivoGrf(const QString &conteudo, const QString &porta)
{
    const auto trava = travarPorta(porta);
    // The graphic's text goes as it is to the current printer; the code page is not applied.
    if (porta == u"TSPRN" || porta == u"PRN") {
        imprimirTextoImpressoraAtual(conteudo);
        return;
    }
    const QByteArray bytes = codificarEtiqueta(conteudo);
    // "GENERIC" is not treated specially here and goes through resolverPorta like any other name.
    const DestinoPorta destino = resolverPorta(porta);
    // A port that names no destination fails at the opening stage instead of writing anywhere.
    if (destino.tipo == DestinoPorta::Tipo::Nenhum)
        throw FalhaImpressora(Etapa::Abrir, QStringLiteral("A porta ") + porta
                                                + QStringLiteral(" não existe neste computador."));
    // No CR LF follows a GRF graphic.
    enviarBytes(destino, bytes);
}

} // namespace entrada
