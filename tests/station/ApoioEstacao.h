#pragma once

#include "forms/ApoioFormularios.h"
#include "production/ContextoOrdem.h"
#include "production/DadosPesagemDesossa.h"
#include "production/FixtureListaOrdens.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/Estacao.h"
#include "production/estacao/ResumoLeituraEtiqueta.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"
#include "support/MensagensRoteirizadas.h"

#include "Simulator.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QAbstractButton;
class QLineEdit;

namespace entrada::teste {

// A control of the station window by its name, as the operator's
// documentation names it.
template <typename T>
T *ctl(QWidget &janela, const char *nome)
{
    T *c = janela.findChild<T *>(QLatin1String(nome));
    if (!c)
        throw std::runtime_error(std::string("controle ausente: ") + nome);
    return c;
}

// The label reading, as far as the station hands it codes.
struct LeitorGravado : LeitorEtiquetas {
    QStringList lidos;
    int saidas = 0;
    void processarCodigoLido(const QString &codigo) override { lidos << codigo; }
    void Edit6Exit() override { ++saidas; }
};

// The demo plant, with yield control, as the operator sees it from the order
// list of line 1 today at station DESOSSA01, whose TCP scale is a simulator
// on a free port.
// Messages are answered and recorded, sounds recorded, and errors that reach
// an event guard recorded.
class EstacaoTeste : public BancoComOperador {
protected:
    void SetUp() override;
    void TearDown() override;

    // SQL as the database owner (the demo's rights are the operator's).
    void sql(const QString &texto) { banco->executar(texto); }

    // The list's data on a line and day, positioned on an order.
    void abrirLista(const QVariant &idOrdem = 1001, int idLinha = 1);
    // The station window on the list's current order, shown.
    TF_PesagemDesossaDetalhe &abrirEstacao(const QVariant &idOrdem = 1001, int idLinha = 1);
    // The station window created but not shown (statements only).
    TF_PesagemDesossaDetalhe &criarEstacao();

    // A key as the operator presses it: to the control that has the focus.
    void tecla(int codigo, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    // A box ticked or cleared as the operator does it: by a click, when it
    // is not as wanted.
    static void marcar(QAbstractButton *caixa, bool marcada);
    // Text typed into a field, replacing what it held.
    static void digitar(QLineEdit *campo, const QString &texto);
    // A frame of the simulated scale, in the demo station's layout.
    void quadro(double peso, bool estavel);
    // Lets the event loop run until the condition holds (or the time ends).
    static bool esperarAte(const std::function<bool()> &condicao, int ms = 3000);
    QStringList textos() const { return mensagens->textos(); }

    std::unique_ptr<MensagensRoteirizadas> mensagens;
    std::unique_ptr<SonsGravados> sons;
    std::unique_ptr<ErrosGravados> erros;
    std::unique_ptr<scalesim::Simulator> balanca;
    scalesim::FrameLayout layout;
    std::unique_ptr<DadosPesagemDesossa> lista;
    ContextoOrdem contexto;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
    // Confirmations the station asked for, by sender object name.
    QStringList confirmacoes;
};

} // namespace entrada::teste
