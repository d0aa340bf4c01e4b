#pragma once

#include <QDialog>
#include <QFocusEvent>
#include <QHash>
#include <QPointer>
#include <QVector>
#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QToolButton;

namespace entrada {

// A focus change the operator made inside the window: not a combo's popup
// list opening or closing, nor another window (a dialog, a message) being
// activated over this one and closed again.
bool focoDoOperador(const QFocusEvent *evento);


class PreVisualizacaoTeclas;
class Query;
class TDBGrid;

// The record editor. It edits the current record of MainTable, a query whose
// changes stay in its cache until Grava writes them out in one transaction:
// AplicaAtualizacoes writes them (derived forms write their tables there),
// then OnCommit runs, then the transaction commits. The user's denials come
// from the server (PKG_KEVRA.get_NO_INSERT/UPDATE/DELETE). Closing with
// unsaved changes asks "Dados alterados. Deseja gravar o registro?".
class TF_DetailGrid5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);
    ~TF_DetailGrid5() override;

    QWidget *ToolBar1 = nullptr;
    QWidget *Panel_Client = nullptr;
    QToolButton *B_Novo = nullptr;
    QToolButton *B_Grava = nullptr;
    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr;
    QAction *Grava1 = nullptr;
    QAction *Sair1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Adiciona1 = nullptr;
    QAction *Modifica1 = nullptr;
    QAction *Exclui1 = nullptr;

    Query *MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    struct TSavedObject {
        QPointer<QObject> Component;
        QString ClassName;
        bool Enabled = true;
    };
    static constexpr int MaxSavedObjects = 513;
    QVector<TSavedObject> SavedObjects;
    int SavedObjectsCount() const { return int(SavedObjects.size()); }
    // When set, the next showing disables every button and menu item but the
    // exit ones and makes every grid read-only, remembering their state.
    bool SaveObjectsNow = false;
    // The control focused on show (the focused one at the first showing when
    // the derived form names none).
    QPointer<QWidget> FirstTabField;

    // Reads the three denials of the connected user.
    void LePermissoes();

    int NovoRegistro(Query &query);
    int AlteraRegistro(Query &query);
    // With `perguntar`, asks "Deseja excluir registro?"; otherwise `resposta`
    // decides. True when the record was deleted.
    bool ExcluiRegistro(Query &query, bool perguntar, bool resposta = true);
    int ConsultaRegistro(Query &query);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();

    // Exit handlers: what runs when the focus leaves a control for another
    // control (not for a popup list or another window: see focoDoOperador).
    void AoSair(QWidget *controle, std::function<void()> tratador);
    // Runs the focused control's exit handler now, once: the focus leaving it
    // afterwards does not run it again.
    void ExecutaOnExit();

    void CliqueTitulo(TDBGrid &grade, int coluna);

    void B_NovoClick();
    void B_GravaClick();

protected:
    // Write MainTable's cached changes (or, `excluindo`, delete its current
    // record) inside the saving transaction. Nothing by default.
    virtual void AplicaAtualizacoes(Query &tabela, bool excluindo);
    virtual void OnCommit(bool excluindo);
    // Runs inside the saving transaction when saving fails, before it rolls back.
    virtual void OnCancel();
    virtual void FormShow();
    virtual void retraduzir();
    virtual bool teclaPressionada(QKeyEvent *evento);

    void done(int resultado) override;
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    bool podeFechar();
    void salvarObjetos();
    void restaurarObjetos();
    void legendas();

    PreVisualizacaoTeclas *m_teclas = nullptr;
    QHash<QWidget *, std::function<void()>> m_aoSair;
    QPointer<QWidget> m_saidaJaExecutada;
    bool m_fechando = false;
};

} // namespace entrada
