/*
 * Builds the login dialog on the TFilter5 base: an icon, a caption and the user and password
 * fields in a grid, with OK and Cancel moved from the base's handlers to the pure virtual
 * B_OkClick and B_CancelClick that subclasses supply. Enter and Esc reach the same handlers
 * through a key preview that sees them before the base's navigation does. The captions are set by
 * retraduzir, which the constructor calls last, once every control exists.
 */
#include "stops/TCF_Login.h"

#include "forms/Teclado.h"
#include "module/Excecoes.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace entrada {

TCF_Login::TCF_Login(QWidget *parent)
    : TFilter5(parent)
{
    setObjectName(QStringLiteral("CF_Login"));
    Image1 = new QLabel(Panel_Client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardPixmap(QStyle::SP_DialogApplyButton).scaled(48, 48));
    Label1 = new QLabel(Panel_Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Panel_Client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(Panel_Client);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(Panel_Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(Panel_Client);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The password field masks its text and converts what is typed to lower case.
    caixaSenha(Edit2);
    converterCaixa(Edit2, CaixaTexto::Minusculas);
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);

    auto *grade = new QGridLayout(Panel_Client);
    grade->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grade->addWidget(Label1, 0, 1, 1, 2);
    grade->addWidget(Label2, 1, 1);
    grade->addWidget(Edit1, 1, 2);
    grade->addWidget(Label3, 2, 1);
    grade->addWidget(Edit2, 2, 2);

    // OK and Cancel run the login's own handlers, not the base dialog's.
    disconnect(SpeedButton2, &QPushButton::clicked, this, nullptr);
    disconnect(SpeedButton1, &QPushButton::clicked, this, nullptr);
    // SpeedButton2 is OK and SpeedButton1 is Cancel; each handler runs inside executarProtegido.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { executarProtegido([this] { B_OkClick(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { executarProtegido([this] { B_CancelClick(); }); });
    // Created after the base's Enter navigation, so it sees the keys first.
    m_teclasLogin = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) { return FormKeyDown(e); });

    // Application modal: no other window of the program takes input while the login is up.
    setWindowModality(Qt::ApplicationModal);
    retraduzir();
}

void TCF_Login::retraduzir()
{
    TFilter5::retraduzir();
    // Returns when the labels do not exist yet; the base's texts are still set.
    if (!Label1)
        return;
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
}

// Returning true consumes the key; any key other than Return, keypad Enter or Esc returns false
// and goes on to the other handlers.
bool TCF_Login::FormKeyDown(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        executarProtegido([this] { B_OkClick(); });
        return true;
    case Qt::Key_Escape:
        executarProtegido([this] { B_CancelClick(); });
        return true;
    default:
        return false;
    }
}

} // namespace entrada
