#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace entrada {

// The label writers. A port is the text the station keeps (see
// resolverPorta for what it may name here); "GENERIC" (any letter case) is
// a raw spooler job to the queue whose name holds the word, "TSPRN" and,
// for the label files and GRF graphics, "PRN" a plain-text print on the
// current printer. Text goes in the configured code page (Windows-1252
// unless configured otherwise); a character it cannot hold fails the label
// instead of printing as something else.

// One label text. A text of nothing but blanks and line breaks is not sent.
// The text goes followed by CR LF (GENERIC: as it is). Any failure raises
// ErroModulo "Problemas ao abrir conexão com a porta <porta> da impressora !"
// with the reason on the next line. Returns the bytes that went to the
// printer (none for a plain-text print, which is no label language).
QByteArray EnviarImpressora(const QString &texto, const QString &porta);

// One raw spooler job to the first queue whose name holds the fragment (any
// letter case), else to the default queue. Raises FalhaImpressora.
void ImprimirRaw(const QString &fragmento, const QString &texto);

// Shows one printing failure to the operator; the label thread passes its
// call onto the window thread.
using ExibirMensagemImpressao = std::function<void(const QString &mensagem)>;

// A label file written by the layout engine, in the code page: its lines
// joined into one (no separator) and sent to the port followed by CR LF
// (GENERIC: as it is). Each failure is shown through `exibir` (by default
// the standard message box at 20 points with the error sound). Returns 0
// when the label went out (an empty file too), 1 otherwise; a missing file
// is 1 with no message.
int ImprimirArquivoPorta(const QString &arquivo, const QString &porta, const ExibirMensagemImpressao &exibir = {});

// One GRF graphic file, its content as it is (no line end). "PRN" and
// "TSPRN" print it as text; the caller refuses "GENERIC". Raises
// FalhaImpressora.
void enviarArquivoGrf(const QString &conteudo, const QString &porta);

} // namespace entrada
