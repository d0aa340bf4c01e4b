#pragma once

#include "production/leitura/ExigenciasDestino.h"
#include "production/leitura/ValidacaoCaixa.h"

#include <QObject>
#include <QString>

#include <optional>
#include <utility>

namespace entrada {

class ConfirmacaoEstacao;
class DadosEstacao;
class Database;
class EntradaEtiqueta;
class IdentificacaoProduto;
class ModeloEstacao;
class OrdemEstacao;
class PesagemEstacao;
class TaraEstacao;
struct ContextoOrdem;

class VisaoLeituraEtiqueta {
public:
    virtual ~VisaoLeituraEtiqueta() = default;
    // The species, typification and quality came from the carcass's
    // registry: shown locked.
    virtual void travarClassificacao(bool travada) = 0;
    // "Aguardando pesagem": the box is read, the scale weighs it (pnlMensagem).
    virtual void mostrarMensagemLeitura(bool visivel) = 0;
};

// What the station's label readings share (the box, the hook, the carcass
// label): a box label checked against stock, order and market and taken into
// the station (weighed at once in "Leitor", on the scale's next settled load
// in "Leitor e Balança"), the carcass's origin, the order that consumes the
// raw material, and how a refusal is said and what it resets. The readings
// themselves, one per kind of code, are registered with the code router.
class LeituraEtiquetaEstacao : public QObject {
    Q_OBJECT
public:
    LeituraEtiquetaEstacao(Database &db, ModeloEstacao &modelo, DadosEstacao &dados, const ContextoOrdem &contexto,
                           OrdemEstacao &ordem, PesagemEstacao &pesagem, IdentificacaoProduto &identificacao,
                           TaraEstacao &tara, EntradaEtiqueta &etiqueta, ConfirmacaoEstacao &confirmacao,
                           VisaoLeituraEtiqueta &visao, QObject *parent = nullptr);

    // What a box read now would be checked against.
    ContextoLeitura contextoLeitura() const;
    // The order's raw material (its SEQUENCIAL_PRODUTO).
    QVariant sequencialProdutoOrdem() const;

    // Validates and takes the box of `codigo` (a number from stock when
    // `numeroDoEstoque`: not cut again); false when refused.
    bool LerEtiquetaCaixa(const QString &codigo, bool numeroDoEstoque);
    // The box of the quartered piece a carcass label names, read as a box
    // label; the weighing records the label.
    bool LerEtiquetaCaixaTraduzida(const QString &numeroCaixa, const QString &etiqueta);

    // The order that consumes the box's raw material, where the line looks
    // for it; false when the reading ends (said).
    bool LocalizaMateriaPrima(const CaixaEstoque &caixa);
    // The carcass's origin is not one the order takes: said, true.
    bool ProcedenciaBloqueada(qint64 idLoteEntrada, const QVariant &procedenciaCaixa, int banda,
                              qint64 idRegistroAbate = 0);

    // A refusal of the reading: said, the piece forgotten, the reading
    // failed. Inside a hook it is kept (the first one) and said once the
    // hook's transaction is over.
    void recusar(const RecusaLeitura &recusa);
    void recusarTexto(const QString &texto, int tamanho, RecusaLeitura::Limpeza limpeza, bool som = true);
    // The refusal kept while a hook was read, taken.
    std::optional<RecusaLeitura> tomarRecusaAdiada() { return std::exchange(m_recusaAdiada, std::nullopt); }

    void travarClassificacao(bool travada);
    // "Aguardando pesagem": the piece is read, the scale weighs it.
    void mostrarAguardandoPesagem();
    // The code field emptied and ready for the next code.
    void resetCodigo();

private:
    void resetDados();
    void aplicar(const CaixaValidada &v, const QString &etiquetaTraduzida);
    void continuar();
    void AjustaFormaEntrada();

    Database &m_db;
    ModeloEstacao &m_modelo;
    DadosEstacao &m_dados;
    const ContextoOrdem &m_contexto;
    OrdemEstacao &m_ordem;
    PesagemEstacao &m_pesagem;
    IdentificacaoProduto &m_identificacao;
    TaraEstacao &m_tara;
    EntradaEtiqueta &m_etiqueta;
    ConfirmacaoEstacao &m_confirmacao;
    VisaoLeituraEtiqueta &m_visao;
    ValidacaoCaixa m_validacao;
    std::optional<RecusaLeitura> m_recusaAdiada;
    // The carcass label a box is being read for (translated into its box).
    QString m_etiquetaTraduzida;
};

} // namespace entrada
