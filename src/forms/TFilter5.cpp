/*
 * Dialog with a content panel above an OK / Cancela row that accepts or rejects it. Enter moves
 * the focus to the next control through PreVisualizacaoTeclas and navegarComEnter instead of
 * pressing a button. The captions are set again both on the library's language signal and on Qt's
 * LanguageChange event.
 */
#include "forms/TFilter5.h"

#include "forms/Teclado.h"
#include "module/DataModuleLibrary.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace entrada {

TFilter5::TFilter5(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Panel_Client = new QWidget(this);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    SpeedButton2 = new QPushButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Neither button is default or auto-default, so Enter never presses OK or Cancela and is left
    // to the key handler below.
    for (QPushButton *b : {SpeedButton2, SpeedButton1}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel_Client, 1);
    layout->addLayout(botoes);

    // The filter is a child of this dialog and passes the handler only key presses headed for this
    // dialog's focused control.
    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) { return navegarComEnter(this, e); });
    // Without the data module instance, the dialog follows only Qt's LanguageChange events.
    if (auto *dm = TDataModule_Library::instancia())
        connect(&dm->siLangDispatcher_Main, &TsiLangDispatcher::languageChanged, this, [this] { retraduzir(); });
    retraduzir();
}

void TFilter5::retraduzir()
{
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

void TFilter5::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::LanguageChange)
        retraduzir();
    QDialog::changeEvent(evento);
}

} // namespace entrada
