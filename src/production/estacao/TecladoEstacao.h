#pragma once

class QKeyEvent;

namespace entrada {

class ComandosEstacao;
class OrdemEstacao;

// Where the keyboard unit asks the cursor to be, or finds it.
enum class CampoTeclado { Produto, Lote, Outro };

class VisaoTeclado {
public:
    virtual ~VisaoTeclado() = default;
    virtual CampoTeclado campoComFoco() const = 0;
    virtual void focar(CampoTeclado campo) = 0;
    // The field being typed is left, as if the cursor went elsewhere: its
    // exit check runs now (and not again when it really leaves).
    virtual void concluirEdicao() = 0;
};

// The station's keyboard: each function key, its Ctrl and Alt
// combinations and Ctrl+Shift+E run a command, none of them while the
// order is closed. A command that is disabled, or that no unit took, does
// nothing.
class TecladoEstacao {
public:
    TecladoEstacao(ComandosEstacao &comandos, const OrdemEstacao &ordem, VisaoTeclado &visao);

    // True when the key is one of the station's (done, or refused on a
    // closed order); other keys are left to the form.
    bool comando(QKeyEvent *evento);

private:
    ComandosEstacao &m_comandos;
    const OrdemEstacao &m_ordem;
    VisaoTeclado &m_visao;
};

} // namespace entrada
