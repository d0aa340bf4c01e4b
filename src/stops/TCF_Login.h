#pragma once

#include "forms/CaixaTexto.h"
#include "forms/TFilter5.h"
#include "stops/ConexaoLogin.h"

class QLabel;
class QLineEdit;

namespace entrada {

class PreVisualizacaoTeclas;

// The base of the release login: a user name, a password that shows "*" and
// turns into lower case, and a second connection that only tests them. Enter
// anywhere runs OK, Esc runs Cancel.
class TCF_Login : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr; // user name
    QLineEdit *Edit2 = nullptr; // password
    ConexaoLogin Database_Login;

protected:
    void retraduzir() override;
    virtual void B_OkClick() = 0;
    virtual void B_CancelClick() = 0;
    bool FormKeyDown(QKeyEvent *evento);

private:
    PreVisualizacaoTeclas *m_teclasLogin = nullptr;
};

} // namespace entrada
