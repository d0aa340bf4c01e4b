#pragma once

#include "production/leitura/CaixaEstoque.h"

#include <QObject>
#include <optional>

class QWidget;

namespace entrada {

class ColecaoEtiquetas;
class ConfirmacaoEstacao;
class Database;
class EntradaEtiqueta;
class ExigenciasPecaEstacao;
class LeituraEtiquetaEstacao;
class ModeloEstacao;
class PesagemEstacao;
class TaraEstacao;
struct RecusaLeitura;

class VisaoLeituraRastreabilidade {
public:
    virtual ~VisaoLeituraRastreabilidade() = default;
    // The typed weight (Edit2) takes the cursor.
    virtual void focarPeso() = 0;
};

// The carcass traceability labels printed at slaughter ("R", the registry,
// the side, the part), read at the station.
//
// In "Leitor e Balança" a label is a piece weighed directly: its species,
// typification, quality, age class and origin come from the slaughter
// registry and the order's market rules are checked. Several pieces on one
// hook are read label by label into the summary of labels read, and the
// hook's one load is recorded as one weighing per label. Where the company
// prints quartering labels of its own, a label read in a reader mode is
// instead the stock box of its quartered piece, read as a box label.
//
// A piece whose label a standing weighing already carries is never weighed
// again, in this order or any other.
class LeituraRastreabilidadeEstacao : public QObject {
    Q_OBJECT
public:
    LeituraRastreabilidadeEstacao(Database &db, ModeloEstacao &modelo, TaraEstacao &tara, PesagemEstacao &pesagem,
                                  EntradaEtiqueta &etiqueta, LeituraEtiquetaEstacao &leitura,
                                  ExigenciasPecaEstacao &exigencias,
                                  ConfirmacaoEstacao &confirmacao, ColecaoEtiquetas &colecao,
                                  VisaoLeituraRastreabilidade &visao, QObject *parent = nullptr);

    // The label `codigo`, with the stock box its code found (if any) and the
    // stock row it stands for (0: none).
    void LerEtiquetaRastreabilidade(const QString &codigo, const std::optional<CaixaEstoque> &caixa,
                                    qint64 idLoteEntrada = 0);
    // The pieces are complete: the scale is opened (or the typed weight
    // asked for) to weigh them.
    void LiberaPesagem();

private:
    void recusar(const QString &texto, int tamanho, bool umaLinha, bool limparCodigo = true);
    void rearmarSeCompleta();

    Database &m_db;
    ModeloEstacao &m_modelo;
    TaraEstacao &m_tara;
    PesagemEstacao &m_pesagem;
    EntradaEtiqueta &m_etiqueta;
    LeituraEtiquetaEstacao &m_leitura;
    ExigenciasPecaEstacao &m_exigencias;
    ConfirmacaoEstacao &m_confirmacao;
    ColecaoEtiquetas &m_colecao;
    VisaoLeituraRastreabilidade &m_visao;
};

} // namespace entrada
