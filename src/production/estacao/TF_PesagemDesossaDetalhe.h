#pragma once

#include "production/ContextoOrdem.h"
#include "production/estacao/TCF_PesagemDesossaDetalhe.h"

#include <memory>

namespace entrada {

class Database;
class Estacao;
class TelaEstacao;

// The weighing station, "Detalhes Entrada Produção": one started production
// order, its scale, its reader and the operator's function keys. The window
// holds the controls (TelaEstacao) and the assembled station (Estacao); the
// station's units do the work.
class TF_PesagemDesossaDetalhe : public TCF_PesagemDesossaDetalhe {
    Q_OBJECT
public:
    // The station works on `db`, the module's connection unless told otherwise.
    explicit TF_PesagemDesossaDetalhe(const ContextoOrdem &contexto, QWidget *parent = nullptr,
                                      Database *db = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    const ContextoOrdem &contexto() const { return m_contexto; }
    Estacao &estacao() { return *m_estacao; }

    // The show sequence (run when the window is first shown).
    void FormShow() override;

protected:
    bool teclaPressionada(QKeyEvent *evento) override;
    void done(int resultado) override;
    void retraduzir() override;

private:
    ContextoOrdem m_contexto;
    TelaEstacao *m_tela = nullptr;
    std::unique_ptr<Estacao> m_estacao;
    bool m_mostrado = false;
};

} // namespace entrada
