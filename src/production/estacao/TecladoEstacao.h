#pragma once

class QKeyEvent;

namespace entrada {

class TF_PesagemDesossaDetalhe;

// The station's keyboard: function keys, their Ctrl and Alt combinations
// and Ctrl+Shift+E, none of them while the order is closed.
class TecladoEstacao {
public:
    explicit TecladoEstacao(TF_PesagemDesossaDetalhe &janela);

    // True when the key is one of the station's commands (done, or refused
    // on a closed order); other keys are left to the form.
    bool comando(QKeyEvent *evento);
    // Ctrl+Shift+E: a code typed by hand as if it had been read.
    void entrarCodigoManual();

private:
    TF_PesagemDesossaDetalhe &m_janela;
};

} // namespace entrada
