/*
 * Lays out a name box and a password box on TFilter5's Panel_Client, then checks the pair by
 * connecting Database_Login to the destination of Query1's database. A successful connection sets
 * Conectou and accepts the dialog. A failed one shows an error and leaves the dialog open for
 * another try. Query1 holds a constant statement that is opened only to bring up the module's
 * connection before the login attempt. A key preview routes Enter and Esc per box. An event filter
 * uppercases the name when its box loses focus.
 */
#include "stops/TF_VerificaSenha.h"

#include "module/BancoModulo.h"

#include "forms/Teclado.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "stops/TCF_Login.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace entrada {

TF_VerificaSenha::TF_VerificaSenha(QWidget *parent)
    : TFilter5(parent)
    , Query1(AliasBancoModulo)
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    Image1 = new QLabel(Panel_Client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardPixmap(QStyle::SP_DialogApplyButton).scaled(48, 48));
    Label1 = new QLabel(Panel_Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Panel_Client);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(Panel_Client);
    Label3->setObjectName(QStringLiteral("Label3"));
    Usuario = new QLineEdit(Panel_Client);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    converterCaixa(Usuario, CaixaTexto::Maiusculas);
    // The filter lets eventFilter see the name box's FocusOut and normalise the name there.
    Usuario->installEventFilter(this);
    Senha = new QLineEdit(Panel_Client);
    Senha->setObjectName(QStringLiteral("Senha"));
    caixaSenha(Senha);
    // The password box already lowercases as it is typed, and SpeedButton2Click lowercases it
    // again before connecting.
    converterCaixa(Senha, CaixaTexto::Minusculas);

    auto *grade = new QGridLayout(Panel_Client);
    grade->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grade->addWidget(Label1, 0, 1, 1, 2);
    grade->addWidget(Label2, 1, 1);
    grade->addWidget(Usuario, 1, 2);
    grade->addWidget(Label3, 2, 1);
    grade->addWidget(Senha, 2, 2);

    // The constant result of this statement is never read.
    Query1.setSql(QStringLiteral("SELECT /*PRG #4760*/ 1 AS DUMMY"));

    // OK is this dialog's own; Cancel stays the base dialog's.
    disconnect(SpeedButton2, &QPushButton::clicked, this, nullptr);
    // The OK button now runs the credential check through executarProtegido, as the key handlers
    // do.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { executarProtegido([this] { SpeedButton2Click(); }); });
    // The two boxes handle their own keys; this runs before the base
    // dialog's Enter navigation.
    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) {
        // Returning true consumes the key. Other keys, and keys while any other widget has the
        // focus, return false and reach the base dialog's handling.
        if (focusWidget() == Usuario)
            return UsuarioKeyDown(e);
        if (focusWidget() == Senha)
            return SenhaKeyDown(e);
        return false;
    });

    retraduzir();
    FormCreate();
}

void TF_VerificaSenha::retraduzir()
{
    TFilter5::retraduzir();
    // When retraduzir runs while Label1 is still null, only the base dialog's texts are set.
    if (!Label1)
        return;
    setWindowTitle(tr("Login"));
    Label1->setText(tr("Digite o nome do usuário e a senha"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
}

void TF_VerificaSenha::FormCreate()
{
    // encerra_item starts false each time the dialog is created.
    encerra_item = false;
}

void TF_VerificaSenha::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
    executarProtegido([this] { FormShow(); });
}

void TF_VerificaSenha::FormShow()
{
    Usuario->setText(UsuarioConectado());
    // Each showing clears Conectou, so a dialog shown again does not keep an earlier success.
    Conectou = false;
    // The focus moves only to an enabled password box.
    if (Senha->isEnabled())
        Senha->setFocus();
}

bool TF_VerificaSenha::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Usuario && evento->type() == QEvent::FocusOut)
        executarProtegido([this] { UsuarioExit(); });
    // The filter never consumes an event: FocusOut still reaches the box after the name is
    // uppercased.
    return TFilter5::eventFilter(objeto, evento);
}

void TF_VerificaSenha::UsuarioExit()
{
    Usuario->setText(Usuario->text().toUpper());
}

bool TF_VerificaSenha::UsuarioKeyDown(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the name box only moves to the password; it does not submit.
        Senha->setFocus();
        return true;
    case Qt::Key_Escape:
        executarProtegido([this] { SpeedButton2Click(); });
        return true;
    default:
        return false;
    }
}

bool TF_VerificaSenha::SenhaKeyDown(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // In the password box, Esc submits just as Enter does.
        executarProtegido([this] { SpeedButton2Click(); });
        return true;
    default:
        return false;
    }
}

void TF_VerificaSenha::SpeedButton2Click()
{
    bool conectou = false;
    try {
        // Opening the statement makes sure the module's connection is open
        // and its parameters are known.
        Query1.reopen();
        Query1.close();
        // Dropping the previous login before trying means a failed try leaves no earlier login
        // connection open.
        Database_Login.desconectar();
        conectou = Database_Login.conectar(destinoDoModulo(Query1.database()), Usuario->text(),
                                           Senha->text().toLower());
    } catch (const std::exception &) {
        // A thrown error is treated as a mismatch and gets the same message as wrong credentials.
        conectou = false;
    }
    Conectou = conectou;
    if (Conectou) {
        done(QDialog::Accepted);
        return;
    }
    PedidoMensagem m;
    m.dialogo = QStringLiteral("MessageDlg");
    m.titulo = QStringLiteral("Erro");
    m.texto = QStringLiteral("Senha e usuário não combinam !");
    m.icone = IconeMensagem::Erro;
    apresentarMensagem(m);
    // The dialog stays open with the focus back on the password for another try.
    Senha->setFocus();
}

} // namespace entrada
