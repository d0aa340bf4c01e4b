#pragma once

#include <QDialog>
#include <QVariant>
#include <memory>

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace entrada {

class Query;
class TDBGrid;

// The oldest search dialog: the caller's statement filters itself with the
// parameter :WordSearch (for instance "WHERE UPPER(NOME) LIKE :WordSearch").
// The search text, upper-cased and trimmed, is bound with "%" around it
// ("Conteúdo"), after it ("Iniciado por") or before it ("Terminado por");
// its own "%", "_" and "\" match literally. A title click swaps the
// statement's direction markers " ASC /* ORDER ASC */" and
// " DESC /* ORDER DESC */".
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    TDBGrid *DBGrid1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QRadioButton *RadioConteudo = nullptr;
    QRadioButton *RadioIniciado = nullptr;
    QRadioButton *RadioTerminado = nullptr;
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_Localiza = nullptr;

    // Every column of the row chosen by the last Open (empty after Cancel).
    QVariantList Linha;

    // Runs the statement with everything matching; returns column ResultField
    // (from 1) of the chosen row, or null when the operator cancels.
    QVariant Open(const QString &SQL, int ResultField);

    void B_LocalizaClick();
    void DBGrid1TitleClick(int coluna);

    // The swap of the direction markers; false when the text has none.
    static bool alternarOrdem(QStringList &sql);

protected:
    void changeEvent(QEvent *evento) override;

private:
    void legendar();

    std::unique_ptr<Query> m_query;
};

} // namespace entrada
