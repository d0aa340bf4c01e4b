/*
 * Turns a key press into a station command. F1 to F12 (with no modifier, with Ctrl or with Alt)
 * and Ctrl+Shift+E are claimed, and every other key is returned to the caller untouched. The order
 * is checked first, so on a closed order a claimed key is swallowed without running anything.
 * Ctrl+F2 and Ctrl+F3 only move the cursor through the view. Every other claimed key runs, inside
 * executarProtegido, the command a fixed key table gives it on the commands object.
 */
#include "production/estacao/TecladoEstacao.h"

#include "module/Excecoes.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/OrdemEstacao.h"

#include <QKeyEvent>

namespace entrada {

TecladoEstacao::TecladoEstacao(ComandosEstacao &comandos, const OrdemEstacao &ordem, VisaoTeclado &visao)
    : m_comandos(comandos)
    , m_ordem(ordem)
    , m_visao(visao)
{
}

bool TecladoEstacao::comando(QKeyEvent *evento)
{
    const int tecla = evento->key();
    // Only Shift, Ctrl and Alt are kept, so other modifier flags that come with the key (the
    // keypad one, for instance) cannot spoil the exact comparisons below.
    const Qt::KeyboardModifiers mod = evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool funcao = tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12;
    const bool ctrlShiftE = tecla == Qt::Key_E && mod == (Qt::ControlModifier | Qt::ShiftModifier);
    if (!funcao && !ctrlShiftE)
        return false;
    // A closed order takes no command.
    if (m_ordem.ordemEncerrada())
        return true;

    // Read once, before anything runs; only the plain F3 branch uses it.
    const CampoTeclado foco = m_visao.campoComFoco();
    executarProtegido([&] {
        if (ctrlShiftE) {
            m_comandos.executar(Comando::DigitarCodigo);
            return;
        }
        // With Ctrl, only F2 and F3 do anything, and they move the cursor; Ctrl with any other
        // function key is claimed but runs nothing.
        if (mod == Qt::ControlModifier) {
            if (tecla == Qt::Key_F2)
                m_visao.focar(CampoTeclado::Lote);
            else if (tecla == Qt::Key_F3)
                m_visao.focar(CampoTeclado::Produto);
            return;
        }
        // Alt acts only on F10 and F12; Alt with another function key is claimed and ignored.
        if (mod == Qt::AltModifier) {
            if (tecla == Qt::Key_F10)
                m_comandos.executar(Comando::EstornarEtiquetas);
            else if (tecla == Qt::Key_F12)
                m_comandos.executar(Comando::Parar);
            return;
        }
        // Any other mix, such as Shift+F5 or Ctrl+Alt+F1, runs nothing but is still reported as
        // handled by the true returned below.
        if (mod != Qt::NoModifier)
            return;
        switch (tecla) {
        case Qt::Key_F1: m_comandos.executar(Comando::AbrirPesagem); break;
        case Qt::Key_F2: m_comandos.executar(Comando::Produto); break;
        case Qt::Key_F3:
            // F3 searches the field the cursor is in, else goes to the species.
            if (foco == CampoTeclado::Produto)
                m_comandos.executar(Comando::PesquisarProduto);
            else if (foco == CampoTeclado::Lote)
                m_comandos.executar(Comando::PesquisarLote);
            else
                m_comandos.executar(Comando::Especie);
            break;
        case Qt::Key_F4: m_comandos.executar(Comando::Tipificacao); break;
        case Qt::Key_F5: m_comandos.executar(Comando::Confirmar); break;
        case Qt::Key_F6: m_comandos.executar(Comando::Qualidade); break;
        case Qt::Key_F7: m_comandos.executar(Comando::Peso); break;
        case Qt::Key_F8: m_comandos.executar(Comando::Gancheira); break;
        case Qt::Key_F9: m_comandos.executar(Comando::Tara); break;
        case Qt::Key_F10: m_comandos.executar(Comando::EstornarUltima); break;
        case Qt::Key_F11: m_comandos.executar(Comando::Lote); break;
        case Qt::Key_F12: m_comandos.executar(Comando::CodigoManual); break;
        default: break;
        }
    });
    return true;
}

} // namespace entrada
