#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QPalette>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QVector>
#include <functional>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace entrada {

class Query;

// A group of radio buttons laid out in columns, with the selected item's
// index. Setting the index from code runs nothing; an item the operator
// clicks first tells `antesDeMudar` the index it leaves, then `clicado`.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString &titulo, const QStringList &itens, int colunas, QWidget *parent = nullptr);

    int ItemIndex() const { return m_indice; }
    void setItemIndex(int indice);
    QRadioButton *item(int indice) const;
    int count() const { return int(m_botoes.size()); }

Q_SIGNALS:
    void antesDeMudar(int anterior);
    void clicado();

private:
    void escolhido(int indice);

    QButtonGroup *m_grupo;
    QVector<QRadioButton *> m_botoes;
    int m_indice = -1;
};

// A combo box listing the rows of a query (one field shown, another as the
// key), filled again whenever the query opens or closes. With
// `segueConsulta` the query's current row and the combo's choice are one:
// choosing moves the query and moving the query moves the choice. Without
// it the combo only remembers what was chosen.
class ComboConsulta : public QObject {
    Q_OBJECT
public:
    ComboConsulta(QComboBox *combo, Query &query, const QString &campoTexto, const QString &campoChave,
                  bool segueConsulta);
    ~ComboConsulta() override;

    QComboBox *combo() const { return m_combo; }
    // Key of the chosen row; null when nothing is chosen.
    QVariant chave() const;
    // Chooses the row with this key; false (and nothing chosen) when absent.
    bool selecionarChave(const QVariant &chave);
    // Chooses the query's current row.
    void irParaLinhaAtual();

Q_SIGNALS:
    // The operator chose a row (the query already moved, when it follows).
    void escolhido();

private:
    void recarregar();

    QPointer<QComboBox> m_combo;
    Query *m_query;
    QString m_campoTexto;
    QString m_campoChave;
    bool m_segue;
    int m_observador = 0;
    bool m_movendo = false;
};

// Numbers as the station's masks show them, with "." for decimals and ","
// for thousands: "0000" (at least four digits, no decimals),
// "##,###,##0.00", "##,###,##0.000" and "0.000".
QString formataMascara(double valor, int casas, bool milhar, int digitosMinimos = 1);

// A grid delegate that shows chosen columns through a formatting function.
class DelegadoFormato : public QStyledItemDelegate {
public:
    using Formato = std::function<QString(const QVariant &)>;
    explicit DelegadoFormato(QObject *parent = nullptr)
        : QStyledItemDelegate(parent)
    {
    }
    void definir(int coluna, Formato formato);
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    QHash<int, Formato> m_formatos;
};

// The station's messages that are neither the large ones of the form
// library nor a warning: an information box and an error box, one OK button.
void informar(const QString &texto);
void mostrarErro(const QString &texto);
// The large message in one line (TF_Mensagem's Panel1 caption at
// `tamanhoFonte` points), with only its OK button.
void mensagemUmaLinha(const QString &texto, int tamanhoFonte);

// Text to number by the module's rule; raises the conversion error the
// operator sees when a field that must hold a number does not.
double paraNumero(const QString &texto);

// Whether a control is set to show (its own flag, whatever its parents).
bool visivel(const QWidget *controle);

// An edit's background in the colour of a palette role: Base for a field
// the operator types in, Button for one that is only shown.
void corDeFundo(QWidget *w, QPalette::ColorRole papel);

} // namespace entrada
