#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace entrada {

class TDBGrid;

// The history's columns, read from a step away: each as wide as what it
// shows (its title, the rows in view), the product at least a 25-character
// description and, unless the operator sized it, taking what the others
// leave of the grid; the traceability label as wide as its codes, not half
// the grid. A width the operator drags is kept for the station (in
// COLUNASESTACAO.INI of the working folder, under the station's name) and
// used from then on.
class ColunasHistorico : public QObject {
    Q_OBJECT
public:
    ColunasHistorico(TDBGrid &grade, std::function<QString()> estacao, QObject *parent = nullptr);

    // Sizes the columns again (the rows or the grid's width changed).
    void ajustar();

    // The file the widths are kept in; tests point it elsewhere (empty: the
    // working folder's).
    static void definirArquivo(const QString &arquivo);
    static QString arquivo();

    // The field that gets the room left (the product's description).
    static constexpr const char *CampoElastico = "DESCRICAO_PRODUTO";

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString chave(int coluna) const;
    void guardar(int coluna, int largura);

    TDBGrid &m_grade;
    std::function<QString()> m_estacao;
    bool m_ajustando = false;
};

} // namespace entrada
