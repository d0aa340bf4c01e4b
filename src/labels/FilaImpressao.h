#pragma once

#include <QByteArray>
#include <QString>

namespace entrada {

// The print spooler (CUPS, through its own library), as label printing
// uses it. Every call is checked and bounded by the configured times; a
// failure raises FalhaImpressora (SaidaImpressora.h) with the spooler's
// reason.

// The spooler's default queue, or empty (none, or no spooler running).
// This is the process's "current printer": raw label jobs choose their
// queue per job and never change it.
QString filaPadrao();

// The queue of that name in any letter case, as the spooler spells it; empty
// when there is none. A spooler that is not running or does not answer
// raises FalhaImpressora naming it and its state.
QString filaChamada(const QString &nome);

// One raw job to the first queue, in the spooler's order, whose name
// contains the fragment (any letter case); to the default queue when none
// does. A stopped queue, or one refusing jobs, is a failure: its label would
// not come out.
void imprimirRawFila(const QString &fragmento, const QByteArray &bytes);

// One job of that document format ("application/vnd.cups-raw",
// "application/pdf") to the queue.
void enviarTrabalhoFila(const QString &fila, const QByteArray &documento, const char *formato);

// A plain-text print on the current printer: the text laid out line by line
// by Qt's print support, in the default font and the queue's page size, and
// sent to the default queue as one document.
void imprimirTextoImpressoraAtual(const QString &texto);

} // namespace entrada
