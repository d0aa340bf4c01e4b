#pragma once

#include "forms/TFilter5.h"
#include "module/db/Query.h"
#include "stops/ConexaoLogin.h"

class QLabel;
class QLineEdit;

namespace entrada {

class PreVisualizacaoTeclas;

// "Login": checks a user name and password before a protected action (the
// second copy of a label in the return window). It repeats until the
// credentials are accepted or the operator presses Cancel; Esc in the boxes
// tries the credentials, it never cancels.
class TF_VerificaSenha : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Usuario = nullptr;
    QLineEdit *Senha = nullptr;
    ConexaoLogin Database_Login;
    Query Query1;

    bool Conectou = false;
    bool encerra_item = false;

protected:
    void retraduzir() override;
    void showEvent(QShowEvent *evento) override;
    void FormCreate();
    void FormShow();
    void UsuarioExit();
    bool UsuarioKeyDown(QKeyEvent *evento);
    bool SenhaKeyDown(QKeyEvent *evento);
    void SpeedButton2Click();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    PreVisualizacaoTeclas *m_teclas = nullptr;
};

} // namespace entrada
