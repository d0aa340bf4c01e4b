#pragma once

#include "module/db/Query.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QTreeView>
#include <QVector>
#include <functional>

class QLabel;

namespace entrada {

// The order list's rows, read from the order query: flat, or grouped under
// one heading row per value of a field (all groups expanded). A grid row is
// always one query row; heading rows have none.
class ModeloOrdens : public QAbstractItemModel {
    Q_OBJECT
public:
    enum class Formato { Texto, Quantidade, Data };
    struct Coluna {
        QString campo;
        QString titulo;
        QString banda;
        Formato formato = Formato::Texto;
        bool soma = false; // summed in the footer
    };

    explicit ModeloOrdens(QObject *parent = nullptr);
    ~ModeloOrdens() override;

    void setQuery(Query *query);
    Query *query() const { return m_query; }
    void setColunas(const QVector<Coluna> &colunas);
    // New titles and bands for the same columns (a change of language):
    // rows, grouping and the view's hidden columns stay.
    void setTitulos(const QVector<Coluna> &colunas);
    const QVector<Coluna> &colunas() const { return m_colunas; }
    int colunaDoCampo(const QString &campo) const;

    // Empty: no grouping.
    void setCampoGrupo(const QString &campo);
    const QString &campoGrupo() const { return m_campoGrupo; }

    // Text colour of a query row (an invalid colour keeps the style's).
    using RegraCor = std::function<QColor(int linha)>;
    void setRegraCor(RegraCor regra) { m_regraCor = std::move(regra); }

    QModelIndex indiceDaLinha(int linhaQuery, int coluna = 0) const;
    int linhaDaQuery(const QModelIndex &indice) const; // -1 for a heading row
    int grupos() const { return int(m_grupos.size()); }

    // "##,###,##0": whole number with thousands separators.
    static QString formatarQuantidade(double valor);
    double soma(const QString &campo) const;
    // The footer of a summed column: one total per unit of measure of the
    // rows (pieces and kilograms are never added together), "20 UN  760 KG"
    // in the order the units first appear, units with nothing counted left
    // out; the plain total when every row has the same unit or the rows
    // tell none.
    QString totalPorUnidade(const QString &campo) const;
    // The field that holds each row's unit of measure (empty: none).
    void setCampoUnidade(const QString &campo) { m_campoUnidade = campo; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void linhaAtualMudou(int linha);
    void recarregado();

private:
    struct Grupo {
        QString titulo;
        QVector<int> linhas;
    };
    void recarregar();
    void soltar();
    QString texto(int linha, const Coluna &coluna) const;

    Query *m_query = nullptr;
    int m_observador = 0;
    QVector<Coluna> m_colunas;
    QString m_campoGrupo;
    QString m_campoUnidade;
    QVector<Grupo> m_grupos;
    QVector<int> m_grupoDaLinha;
    RegraCor m_regraCor;
};

// The order grid: a read-only tree over ModeloOrdens whose current row is the
// query's current row, both ways, with a band strip over the titles and a
// footer with the sums.
class GradeOrdens : public QWidget {
    Q_OBJECT
public:
    explicit GradeOrdens(QWidget *parent = nullptr);

    ModeloOrdens *modelo() const { return m_modelo; }
    QTreeView *visao() const { return m_visao; }

    void setColunaVisivel(const QString &campo, bool visivel);
    bool colunaVisivel(const QString &campo) const;
    void setAgrupamento(const QString &campo);
    // Text of the footer under a summed column.
    QString rodape(const QString &campo) const;

Q_SIGNALS:
    void duploClique();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void seguirQuery(int linha);
    void atualizarRodape();
    void legendarBandas();
    void posicionarFaixas();

    ModeloOrdens *m_modelo;
    QTreeView *m_visao;
    QWidget *m_bandas;
    QWidget *m_rodape;
    QVector<QLabel *> m_rotulosBanda;
    QVector<QLabel *> m_rotulosRodape;
    bool m_sincronizando = false;
};

} // namespace entrada
