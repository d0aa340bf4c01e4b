#include "production/estacao/TecladoEstacao.h"

#include "module/Excecoes.h"
#include "module/Janelas.h"
#include "production/estacao/ControlesEstacao.h"
#include "production/estacao/TF_PesagemDesossaDetalhe.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace entrada {

TecladoEstacao::TecladoEstacao(TF_PesagemDesossaDetalhe &janela)
    : m_janela(janela)
{
}

bool TecladoEstacao::comando(QKeyEvent *evento)
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    const int tecla = evento->key();
    const Qt::KeyboardModifiers mod = evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool funcao = tecla >= Qt::Key_F1 && tecla <= Qt::Key_F12;
    const bool ctrlShiftE = tecla == Qt::Key_E && mod == (Qt::ControlModifier | Qt::ShiftModifier);
    if (!funcao && !ctrlShiftE)
        return false;
    // A closed order takes no command.
    if (j.ordemEncerrada())
        return true;

    QWidget *foco = j.focusWidget();
    const auto clicar = [](QAbstractButton *b) {
        if (b->isEnabled())
            b->click();
    };
    executarProtegido([&] {
        if (ctrlShiftE) {
            const int modo = j.formaEntrada();
            if ((modo == feLeitor || modo == feLeitorEBalanca) && j.acoes.processarCodigoLido)
                entrarCodigoManual();
            return;
        }
        if (mod == Qt::ControlModifier) {
            if (tecla == Qt::Key_F2)
                j.Edit4->setFocus(Qt::ShortcutFocusReason);
            else if (tecla == Qt::Key_F3)
                j.Edit3->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        if (mod == Qt::AltModifier) {
            if (tecla == Qt::Key_F10)
                clicar(j.btnEstornarEtiquetas);
            else if (tecla == Qt::Key_F12 && visivel(j.pnlParar) && visivel(j.b_parar))
                clicar(j.b_parar);
            return;
        }
        if (mod != Qt::NoModifier)
            return;
        switch (tecla) {
        case Qt::Key_F1:
            j.SpeedButton10Click();
            break;
        case Qt::Key_F2:
            clicar(j.SpeedButton9);
            break;
        case Qt::Key_F3:
            if (foco == j.Edit3)
                clicar(j.SpeedButton1);
            else if (foco == j.Edit4)
                clicar(j.SpeedButton12);
            else
                clicar(j.SpeedButton8);
            break;
        case Qt::Key_F4:
            clicar(j.SpeedButton7);
            break;
        case Qt::Key_F5:
            clicar(j.B_Confirma);
            break;
        case Qt::Key_F6:
            clicar(j.SpeedButton6);
            break;
        case Qt::Key_F7:
            clicar(j.SpeedButton5);
            break;
        case Qt::Key_F8:
            clicar(j.SpeedButton4);
            break;
        case Qt::Key_F9:
            clicar(j.SpeedButton2);
            break;
        case Qt::Key_F10:
            clicar(j.SpeedButton11);
            break;
        case Qt::Key_F11:
            clicar(j.SpeedButton13);
            break;
        case Qt::Key_F12:
            j.CheckBox2->setChecked(!j.CheckBox2->isChecked());
            break;
        default:
            break;
        }
    });
    return true;
}

void TecladoEstacao::entrarCodigoManual()
{
    TF_PesagemDesossaDetalhe &j = m_janela;
    QInputDialog caixa(&j);
    caixa.setObjectName(QStringLiteral("InputBox"));
    caixa.setWindowTitle(QStringLiteral("Entrada da Desossa - Código de Barras"));
    caixa.setLabelText(QStringLiteral("Código de Barras:"));
    caixa.setInputMode(QInputDialog::TextInput);
    if (executarModal(caixa) != QDialog::Accepted)
        return;
    const QString codigo = caixa.textValue();
    if (!codigo.trimmed().isEmpty() && j.acoes.processarCodigoLido)
        j.acoes.processarCodigoLido(codigo);
}

} // namespace entrada
