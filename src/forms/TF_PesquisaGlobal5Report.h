#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

class QCheckBox;
class QToolButton;

namespace entrada {

class Query;
class TDBGrid;

struct TParametrosPesquisa {
    QString SQL;
    // The column telling active rows ("S" or "1") from inactive ones; found
    // by itself when empty and the statement mentions ATIVO.
    QString CampoAtivo;
    bool MultiplaSelecao = true;
    bool OcultarAtivos = false; // hides the active/inactive check boxes
    int CampoRetorno = 1;       // column returned, from 1
};

// The reports' search: several rows chosen at once (select all, clear,
// invert), optionally only the active or only the inactive ones; returns
// the chosen rows' CampoRetorno column as texts (empty when cancelled).
class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TDBGrid *DBGrid1 = nullptr;
    QCheckBox *chkAtivos = nullptr;
    QCheckBox *chkInativos = nullptr;
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_SelecionaTodos = nullptr;
    QToolButton *B_Limpa = nullptr;
    QToolButton *B_Inverte = nullptr;

    QStringList Open(const TParametrosPesquisa &parametros);

    void filtrarAtivos();
    QStringList selecionados() const;

protected:
    void changeEvent(QEvent *evento) override;

private:
    void legendar();

    std::unique_ptr<Query> m_query;
    TParametrosPesquisa m_parametros;
};

} // namespace entrada
