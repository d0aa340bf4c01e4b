/*
 * Checks that a person may release, then tries the typed name and password on the Database_Login
 * connection against the current module's database destination. A refused right gets a message and
 * closes at once. A failed connection closes silently. A successful one records the name and the
 * role's OID, read from pg_roles. Showing or reactivating the window refills the name with the
 * connected user and moves the focus to the password. Callers read Conected, Username and UserCode
 * after the dialog ends.
 */
#include "stops/TF_LoginLiberacaoPesagemDesossa.h"

#include "module/BancoModulo.h"

#include "module/DataModuleLibrary.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "module/db/Query.h"

#include <QEvent>
#include <QLineEdit>

namespace entrada {

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget *parent)
    : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    retraduzir();
}

void TF_LoginLiberacaoPesagemDesossa::retraduzir()
{
    TCF_Login::retraduzir();
    setWindowTitle(tr("Login para Liberação"));
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent *evento)
{
    TCF_Login::showEvent(evento);
    executarProtegido([this] { FormActivate(); });
}

void TF_LoginLiberacaoPesagemDesossa::changeEvent(QEvent *evento)
{
    TCF_Login::changeEvent(evento);
    // Regaining activation also refills the name, so a name typed before switching away is
    // replaced by the connected user.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        executarProtegido([this] { FormActivate(); });
}

void TF_LoginLiberacaoPesagemDesossa::FormActivate()
{
    Edit1->setText(UsuarioConectado());
    Edit2->setFocus();
}

void TF_LoginLiberacaoPesagemDesossa::B_OkClick()
{
    // Resetting first means that every early return below leaves Conected false and no login
    // connection open.
    Conected = false;
    Database_Login.desconectar();
    // A blank or spaces-only name skips the right check and goes straight to the connection
    // attempt.
    const QString usuario = Edit1->text();
    // The right is read before the password is tried: whether the message
    // shows depends on the name alone, so it never tells that a guessed
    // password was right.
    if (!usuario.trimmed().isEmpty() && !podeLiberar(usuario)) {
        PedidoMensagem m;
        m.dialogo = QStringLiteral("MessageDlg");
        m.titulo = QStringLiteral("Atenção");
        m.texto = QStringLiteral("O usuário ") + usuario.trimmed().toUpper()
            + QStringLiteral(" não tem permissão para liberar operações na Entrada da Produção.");
        m.icone = IconeMensagem::Aviso;
        apresentarMensagem(m);
        done(QDialog::Rejected);
        return;
    }

    bool conectou = false;
    try {
        // With no current module, no connection is tried: conectou stays false and the dialog
        // rejects. The password is lowercased, so "ABC" and "abc" are tried alike.
        if (Database *modulo = bancoModuloAtual())
            conectou = Database_Login.conectar(destinoDoModulo(*modulo), usuario, Edit2->text().toLower());
    } catch (const std::exception &) {
        // Any std::exception from the attempt counts as a failed login, with no message shown.
        conectou = false;
    }
    if (conectou) {
        Conected = true;
        Username = usuario;
        Query q(bancoModulo());
        q.setSql(QStringLiteral(" SELECT CAST(OID AS BIGINT) AS ID FROM PG_CATALOG.PG_ROLES "));
        q.addLine(QStringLiteral("  WHERE UPPER(ROLNAME) = :USUARIO "));
        q.bind(QStringLiteral("USUARIO"), Username);
        q.open();
        // When no role matches, UserCode stays 0.
        UserCode = q.isEmpty() ? 0 : int(q.asInteger(QStringLiteral("ID")));
    }
    done(Conected ? QDialog::Accepted : QDialog::Rejected);
}

bool TF_LoginLiberacaoPesagemDesossa::podeLiberar(const QString &usuario)
{
    const QVariant restrita = ConfigKevra(QStringLiteral("LIBERACAO_DESOSSA_RESTRITA"));
    // Only an explicit 0 lifts the restriction; an absent setting (null) or any other value falls
    // through to the per-person lookup.
    if (!restrita.isNull() && restrita.toInt() == 0)
        return true;
    Query q(bancoModulo());
    q.setSql(QStringLiteral("SELECT PERMITE_LIBERACAO_DESOSSA FROM KEVRA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
    // The name is trimmed and uppercased before the lookup, so " joao " is looked up as "JOAO".
    q.bind(QStringLiteral("USUARIO"), usuario.trimmed().toUpper());
    q.open();
    // No row for the name, or any value other than 1, denies the release.
    return !q.isEmpty() && q.asInteger(QStringLiteral("PERMITE_LIBERACAO_DESOSSA")) == 1;
}

void TF_LoginLiberacaoPesagemDesossa::B_CancelClick()
{
    Database_Login.desconectar();
    done(QDialog::Rejected);
}

} // namespace entrada
