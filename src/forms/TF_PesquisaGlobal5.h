#pragma once

#include <QDialog>
#include <QHash>
#include <QVariant>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace entrada {

class Query;
class TDBGrid;

enum class pgStyle { pgSingle, pgWordSearch };

// The search dialog the station opens: any SELECT shown in a read-only grid,
// a filter on one column with a simple operator and a letter-case mode,
// ordering by a column title, and one column of the chosen row returned.
// The statement is the caller's wrapped as
//   SELECT * FROM ( <caller's text> ) pesquisa
//   /* Clausula WHERE */        <- the filter line goes after it
//   /* Clausula ORDER BY */     <- the ordering line goes after it
// The search text always travels as a bound value.
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    TDBGrid *DBGrid1 = nullptr;
    QFrame *Panel1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QComboBox *ComboBox1 = nullptr; // column
    QComboBox *ComboBox2 = nullptr; // operator
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_Localiza = nullptr;
    QToolButton *B_Tabela = nullptr;
    QMenu *PopupMenu1 = nullptr; // grid
    QAction *Pesquisar1 = nullptr;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;
    QMenu *PopupMenu2 = nullptr; // search text
    QAction *Localizar1 = nullptr;
    int Tag = 0;

    // The dialog's statement on "Data_Base" (made on first use).
    entrada::Query &Query();

    // ResultField, DefaultField and DefaultOperator count from 1. Returns the
    // chosen row's ResultField column, or null when the operator cancels.
    // `OrderField`: the result columns to order by, comma-separated.
    // `Parametros` are the values of the caller's ":NAME" parameters.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField = {}, const QHash<QString, QVariant> &Parametros = {});

    void B_LocalizaClick();
    void DBGrid1TitleClick(int coluna);

protected:
    void changeEvent(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void legendar();
    void abrir();
    void ocultarRowId();

    std::unique_ptr<entrada::Query> m_query;
};

} // namespace entrada
