#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QAbstractButton;
class QAction;
class QActionGroup;

namespace entrada {

// The station's commands, each the name of a place on the screen or a key.
enum class Comando {
    AbrirPesagem,         // F1, SpeedButton10
    Produto,              // F2, SpeedButton9
    Especie,              // F3, SpeedButton8
    Tipificacao,          // F4, SpeedButton7
    Confirmar,            // F5, B_Confirma
    Qualidade,            // F6, SpeedButton6
    Peso,                 // F7, SpeedButton5
    Gancheira,            // F8, SpeedButton4
    Tara,                 // F9, SpeedButton2
    EstornarUltima,       // F10, SpeedButton11
    EstornarEtiquetas,    // Alt+F10, btnEstornarEtiquetas
    Lote,                 // F11, SpeedButton13
    CodigoManual,         // F12, CheckBox2
    Parar,                // Alt+F12, b_parar
    DigitarCodigo,        // Ctrl+Shift+E
    PesquisarProduto,     // SpeedButton1
    PesquisarLote,        // SpeedButton12
    LotesPorEtiqueta,     // btnOp
    InterruptorBalanca,   // b_Liga
    MarcarGancheira,      // cbGancheira
    MarcarBalancim,       // chkBalancim
    ConfigurarLeitor,     // B_ConfLeitor
    Impressora,           // b_Impressora
    RetornarMateriaPrima, // btnRetornarMateriaPrima
    CarregarGRF,          // B_CarregarGRF
    UltimaEtiqueta,       // b_UltimaEtiqueta
};

// Where each command's action lives. Every unit creates the actions of the
// commands it carries out and puts them here; a command no unit has taken
// keeps a disabled stand-in, so its button shows disabled and its key does
// nothing. Freezing the station disables them all at once.
//
// Captions and hints are given in Portuguese, marked where they are written
// with QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "...") so that they reach
// the catalogue; each action shows them in the station's language and
// retraduzir() shows them again when the language changes.
class ComandosEstacao : public QObject {
    Q_OBJECT
public:
    explicit ComandosEstacao(QObject *parent = nullptr);

    // A new action of this command, owned here and given to the unit to
    // connect; replaces the stand-in (or a previous action).
    QAction *criar(Comando comando, const QString &legenda);
    // A new caption or hint for an action of the station.
    void legendar(QAction *acao, const QString &legenda);
    void dica(QAction *acao, const QString &dica);
    // Every caption and hint again, in the current language.
    void retraduzir();
    // The command's action: the unit's, or the disabled stand-in.
    QAction *acao(Comando comando);
    // A unit took the command.
    bool disponivel(Comando comando) const { return m_acoes.contains(comando); }
    // Runs the command as its key or button does: only when enabled, and
    // only when the preparation lets it; true when it ran.
    bool executar(Comando comando);
    // What must happen before the operator's command acts (the field being
    // typed is taken first); false drops the command.
    using Preparacao = std::function<bool(Comando)>;
    void definirPreparacao(Preparacao preparacao) { m_preparacao = std::move(preparacao); }
    // The same preparation for a command the station runs by itself
    // (automatic weighing); false drops it.
    bool preparar(Comando comando) { return !m_preparacao || m_preparacao(comando); }
    // The button shows the command's action (see mostrarAcao) and pressing
    // it runs the command as `executar` does.
    void mostrar(QAbstractButton *botao, Comando comando);

    // Every command off (or back on to its own state).
    void habilitarTodos(bool habilitar);

Q_SIGNALS:
    // A command's action was created or replaced (buttons rebind to it).
    void acaoDefinida(Comando comando);

private:
    struct Legendas {
        QString legenda;
        QString dica;
    };
    void traduzir(QAction *acao, const Legendas &fontes);

    QActionGroup *m_grupo;
    QHash<QAction *, Legendas> m_legendas;
    QHash<Comando, QAction *> m_acoes;
    QHash<Comando, QAction *> m_substitutos;
    Preparacao m_preparacao;
};

// The button shows the action: its caption, hint, whether it is enabled,
// visible, checkable and checked; pressing the button runs `aoPressionar`
// (by default, triggers the action).
void mostrarAcao(QAbstractButton *botao, QAction *acao, std::function<void()> aoPressionar = {});

} // namespace entrada
