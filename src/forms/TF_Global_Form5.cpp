/*
 * Builds the shared layout of the module's base dialog: a framed tool bar strip on top, with
 * ToolBar1's button row held to the left, and Panel_Client filling the rest. Key presses go
 * through a PreVisualizacaoTeclas preview to the virtual teclaPressionada, whose default passes
 * them to navegarComEnter. retraduzir is called on Qt's LanguageChange event and also on the
 * library data module's languageChanged signal.
 */
#include "forms/TF_Global_Form5.h"

#include "forms/Teclado.h"
#include "module/DataModuleLibrary.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace entrada {

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : QDialog(parent)
{
    // Removes the context-help button that QDialog can add to the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFrameShape(QFrame::StyledPanel);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    ToolBar1 = new QWidget(Panel_TopToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *botoes = new QHBoxLayout(ToolBar1);
    botoes->setContentsMargins(2, 2, 2, 2);
    botoes->setSpacing(2);
    auto *topo = new QHBoxLayout(Panel_TopToolBar);
    topo->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(ToolBar1);
    // The stretch keeps ToolBar1 at its natural width on the left.
    topo->addStretch();
    auto *faixa = new QVBoxLayout(Panel_ToolBar);
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->addWidget(Panel_TopToolBar);

    Panel_Client = new QWidget(this);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    // Stretch factor 1 gives Panel_Client all the extra height, so the tool bar keeps its
    // preferred height.
    layout->addWidget(Panel_Client, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    // The lambda calls the virtual method at key time, so a subclass's override is reached.
    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) { return teclaPressionada(e); });
    // When instancia() returns null, no connection is made, and only changeEvent triggers
    // retranslation.
    if (auto *dm = TDataModule_Library::instancia())
        connect(&dm->siLangDispatcher_Main, &TsiLangDispatcher::languageChanged, this, [this] { retraduzir(); });
}

bool TF_Global_Form5::teclaPressionada(QKeyEvent *evento)
{
    return navegarComEnter(this, evento);
}

void TF_Global_Form5::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        retraduzir();
    QDialog::changeEvent(evento);
}

} // namespace entrada
