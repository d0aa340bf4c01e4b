#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace entrada {

// Every modal message of the module goes through here. The dialogs of the
// form library register themselves as the presenter (until then a message
// is only logged); tests register one that
// answers from a script and records what was asked.

enum class IconeMensagem { Nenhum, Informacao, Aviso, Erro, Pergunta };
enum class SomMensagem { Nenhum, Ok, Erro };

struct PedidoMensagem {
    QString dialogo;          // which routine asked: "MostrarMensagem", "TF_Mensagem", ...
    QString titulo;
    QString texto;
    int tamanhoFonte = 0;     // 0: the dialog's own size
    IconeMensagem icone = IconeMensagem::Nenhum;
    QStringList botoes;       // captions, in order; empty means a single OK
    int botaoPadrao = 0;
    SomMensagem som = SomMensagem::Nenhum;
};

// Index of the chosen button in `botoes` (0 for the lone OK), or -1 when the
// dialog was closed without choosing (Esc).
class ApresentadorMensagens {
public:
    virtual ~ApresentadorMensagens() = default;
    virtual int apresentar(const PedidoMensagem &pedido) = 0;
};

// Replaces the presenter; returns the previous one. Null restores the
// built-in one. The caller keeps ownership.
ApresentadorMensagens *definirApresentadorMensagens(ApresentadorMensagens *apresentador);
ApresentadorMensagens &apresentadorMensagens();

int apresentarMensagem(const PedidoMensagem &pedido);

// A warning with one OK button (the ERP's MessageDlg with mtWarning).
void avisar(const QString &texto, const QString &titulo = QStringLiteral("Aviso"));
// A question with "Sim"/"Não"; true for "Sim".
bool perguntar(const QString &texto, const QString &titulo = QStringLiteral("Confirmação"));

} // namespace entrada
