#pragma once

#include "labels/EtiquetaProducao.h"

#include <QString>
#include <functional>

namespace entrada {

class Database;

// A message of the label thread: shown on the window thread with
// ExibeMensagemPadrao, the thread waiting for the Ok.
struct MensagemThread {
    QString texto;
    int tamanhoFonte = 20;
    bool disparaSomErro = true;
};
using ExibirMensagemSincronizada = std::function<void(const MensagemThread &mensagem)>;

// Prints the label production thread's label with its layout
// (`idLayoutImpressao`) and returns whether it was printed (the thread's
// `etiquetaImpressa`).
//
// Everything runs on `banco`, the thread's own connection: never the
// window's, whose transaction the thread must neither join nor wait on, so
// the label's box must be committed before the thread prints it. Messages go
// through `exibir` (by default shown here, for callers on the window
// thread).
//
// - No such layout: "Verifique a existência do Layout Informado(n)!", then
//   AbortoSilencioso out of here.
// - A template layout: ImprimirEtiquetaZPL with the label's values (its
//   failure is shown, the result is false).
// - A record layout: the label statement runs with the label's values; its
//   lines go to a temporary file ("etiqueta_" + box number, in the KEVRA
//   folder of the temporary folder), which is closed and then sent with
//   ImprimirArquivoPorta; a layout with "U" fields sends its text straight
//   with EnviarImpressora instead. After any error, or when the statement
//   returns no row, nothing is sent: the message says why and the result is
//   false. The temporary file never outlives the call, and the layout's use
//   date is recorded whatever happened.
bool ImprimirLayout(const geracao_etiqueta::TEtiqueta &etiqueta, Database &banco,
                    const ExibirMensagemSincronizada &exibir = {});

} // namespace entrada
