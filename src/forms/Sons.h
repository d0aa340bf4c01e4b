#pragma once

#include "module/Mensagens.h"

#include <QString>
#include <functional>

namespace entrada {

// The two sounds of the station: "Ok.wav" and "Erro.wav", WAV files in one
// folder. The folder is, in order: the one given to definirPastaSons, the
// environment variable ENTRADA_PASTA_SONS, a "sons" folder beside the host
// program, and the folder shipped with the sources. A missing file or a
// machine without audio falls back to the system beep, silently.
QString pastaSons();
void definirPastaSons(const QString &pasta); // empty: back to the default
QString arquivoSom(SomMensagem som);         // empty for SomMensagem::Nenhum

void tocarSom(SomMensagem som);

// Replaces what tocarSom does (tests record the sounds instead of playing
// them); returns the previous one. Null restores the player.
using TocadorSom = std::function<void(SomMensagem)>;
TocadorSom definirTocadorSom(TocadorSom tocador);

} // namespace entrada
