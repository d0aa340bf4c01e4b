#pragma once

#include "stops/TCF_Login.h"

namespace entrada {

// "Login para Liberação": a person proves a database user name and password
// to release an operation at the deboning station (closing an order by hand,
// a weighing its confirmation holds back). One OK ends it, accepted or not.
//
// By default only staff allowed to release (KEVRA_RH.FUNCIONARIO
// .PERMITE_LIBERACAO_DESOSSA = 1) are accepted; with KEVRA.CONFIG_KEVRA
// .LIBERACAO_DESOSSA_RESTRITA = 0 any database user with valid credentials
// releases, the operator at the station included. A name without the right
// gets its message before any password is tried; every other refusal closes
// without a message, whatever was typed.
class TF_LoginLiberacaoPesagemDesossa : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget *parent = nullptr);

    bool Conected = false;
    QString Username;
    int UserCode = 0;

protected:
    void retraduzir() override;
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void FormActivate();
    void B_OkClick() override;
    void B_CancelClick() override;

private:
    bool podeLiberar(const QString &usuario);
};

} // namespace entrada
