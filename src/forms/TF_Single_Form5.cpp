/*
 * Base window whose exit button and Esc menu item both close it. It also keeps two file-level
 * records that other code reads: whether any single form has been built, and the object name of
 * the one shown last.
 */
#include "forms/TF_Single_Form5.h"

#include "forms/BarraFerramentas.h"

#include <QAction>
#include <QToolButton>

namespace entrada {

namespace {
QString g_ultimoSingleForm;
bool g_singleFormCriado = false;
} // namespace

QString nomeUltimoSingleForm() { return g_ultimoSingleForm; }
bool singleFormCriado() { return g_singleFormCriado; }

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
{
    // Set on every construction and never cleared, so singleFormCriado stays true after the window
    // is gone.
    g_singleFormCriado = true;
    setSizeGripEnabled(true);
    B_Sair = criarBotaoFerramenta(ToolBar1, QStringLiteral("B_Sair"));
    Sair1 = criarItemMenu(this, PopupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
    connect(Sair1, &QAction::triggered, this, &QWidget::close);
    legendas();
}

void TF_Single_Form5::legendas()
{
    legendarBotao(B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::retraduzir()
{
    TF_Global_Form5::retraduzir();
    legendas();
}

void TF_Single_Form5::showEvent(QShowEvent *evento)
{
    // Recorded on every show, so a window shown again becomes the last one; a derived window's
    // name set in its constructor is what gets recorded, since showing comes after construction.
    g_ultimoSingleForm = objectName();
    TF_Global_Form5::showEvent(evento);
}

} // namespace entrada
