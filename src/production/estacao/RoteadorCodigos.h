#pragma once

#include "production/estacao/EntradaEtiqueta.h"

#include <QObject>
#include <QString>

#include <vector>

namespace entrada {

class ColecaoEtiquetas;
class EntradaEtiqueta;
class ModeloEstacao;
class OrdemEstacao;

// A kind of code the station reads (a box, a hook, a carcass label, a
// pallet...). The router hands a code to the first reading that claims its
// shape; the reading checks it and, when it passes, fills the station.
class LeituraCodigo {
public:
    virtual ~LeituraCodigo() = default;
    // The code has this reading's shape.
    virtual bool reivindica(const QString &codigo) const = 0;
    // Before the checks every code passes (the order's and the lot's): what
    // the code's stock box says of the product and of the order that
    // consumes it. False when the reading ended here (refused and said).
    virtual bool preparar(const QString &codigo)
    {
        Q_UNUSED(codigo);
        return true;
    }
    // Reads the code; true when the piece (or the pieces) it stands for were
    // taken, false when refused (and said).
    virtual bool ler(const QString &codigo) = 0;
};

// Every code the station reads reaches here, one at a time, from the label
// row's door (serial or network reader, keyboard reader, the code field,
// the code box) and goes to the reading that claims its shape. The readings
// are registered, in order, by the station's assembly: the first that claims
// a code reads it. What every code goes through is here too: a code is
// judged on its own (nothing of an earlier reading is kept), the order must
// take labels, and a closed lot takes none.
class RoteadorCodigos : public QObject, public LeitorEtiquetas {
    Q_OBJECT
public:
    RoteadorCodigos(ModeloEstacao &modelo, OrdemEstacao &ordem, ColecaoEtiquetas &colecao, EntradaEtiqueta &etiqueta,
                    QObject *parent = nullptr);

    void registrar(LeituraCodigo &leitura);

    // A code read (or typed as if read).
    void processarCodigoLido(const QString &codigo) override;
    // The operator left the code field.
    void Edit6Exit() override;

    // How the last code ended: true when its reading took it.
    bool ultimoLido() const { return m_ultimoLido; }

private:
    LeituraCodigo *leituraDe(const QString &codigo) const;
    bool verificacoesComuns();

    ModeloEstacao &m_modelo;
    OrdemEstacao &m_ordem;
    ColecaoEtiquetas &m_colecao;
    EntradaEtiqueta &m_etiqueta;
    std::vector<LeituraCodigo *> m_leituras;
    bool m_ultimoLido = false;
};

} // namespace entrada
