#pragma once

#include "production/estacao/EntradaEtiqueta.h"
#include "production/leitura/ExigenciasDestino.h"
#include "production/leitura/ValidacaoCaixa.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace entrada {

class ConfirmacaoEstacao;
class DadosEstacao;
class Database;
class IdentificacaoProduto;
class ImpressoraEstacao;
class ModeloEstacao;
class OrdemEstacao;
class PesagemEstacao;
struct ContextoOrdem;

class VisaoLeituraEtiqueta {
public:
    virtual ~VisaoLeituraEtiqueta() = default;
    // The pieces of the box on the hook (SpinGancheira), and the hook box
    // ticked when there is more than one (cbGancheira).
    virtual void definirPecasGancheira(int quantidade) = 0;
    // The species, typification and quality came from the carcass's
    // registry: shown locked.
    virtual void travarClassificacao(bool travada) = 0;
    // "Aguardando pesagem": the box is read, the scale weighs it (pnlMensagem).
    virtual void mostrarMensagemLeitura(bool visivel) = 0;
};

// The reading of labels at the station: every code read or typed (serial,
// network or keyboard reader, the code field, the code box) comes here one
// at a time, is told apart by its shape, and a box label that passes every
// stock, order and market check fills the station and is weighed: at once
// in "Leitor", on the scale's load in "Leitor e Balança". A hook label
// weighs every box of its hook in one transaction, all of them or none.
class LeituraEtiquetaEstacao : public QObject, public LeitorEtiquetas {
    Q_OBJECT
public:
    LeituraEtiquetaEstacao(Database &db, ModeloEstacao &modelo, DadosEstacao &dados, const ContextoOrdem &contexto,
                           OrdemEstacao &ordem, PesagemEstacao &pesagem, IdentificacaoProduto &identificacao,
                           EntradaEtiqueta &etiqueta, ConfirmacaoEstacao &confirmacao, ImpressoraEstacao &impressora,
                           VisaoLeituraEtiqueta &visao, QObject *parent = nullptr);

    void processarCodigoLido(const QString &codigo) override { DataPacketLeitorPacket(codigo); }
    void Edit6Exit() override;

    void DataPacketLeitorPacket(const QString &texto);
    void ProcessaCodigoBarra();

    // What a box read now would be checked against.
    ContextoLeitura contextoLeitura() const;
    // What the destination checks read of the station now.
    EntradaExigencias entradaExigencias() const;
    ExigenciasDestino &exigencias() { return m_exigencias; }
    // The order's raw material (its SEQUENCIAL_PRODUTO).
    QVariant sequencialProdutoOrdem() const;

    // Who reads carcass traceability labels, with the stock box their code
    // found (none until that reading is installed: such labels are refused).
    // `idLoteEntrada`: the stock row the code stands for (0: none).
    using LeitorRastreabilidade = std::function<void(const std::optional<CaixaEstoque> &, qint64 idLoteEntrada)>;
    void instalarRastreabilidade(LeitorRastreabilidade leitor) { m_rastreabilidade = std::move(leitor); }

    // Validates and loads the box of CodBarra; false when refused.
    bool LerEtiquetaCaixa(bool numeroDoEstoque);
    // The box of the quartered piece a carcass label names, read as a box
    // label; the weighing records the label.
    bool LerEtiquetaCaixaTraduzida(const QString &numeroCaixa, const QString &etiqueta);
    // A refusal of the reading: said, the piece forgotten, the reading failed.
    void recusar(const RecusaLeitura &recusa);
    void travarClassificacao(bool travada);
    // "Aguardando pesagem": the piece is read, the scale weighs it.
    void mostrarAguardandoPesagem();

private:
    std::optional<RecusaPeca> exigenciasDaPeca();
    std::optional<RecusaPeca> ValidaDataAbateMateriaPrima();
    enum class Fim { Segue, Encerra };
    Fim preRoteamento();
    Fim preRoteamentoR();
    void lerGancheira();
    void caminhoCaixa();
    void caminhoCaixaR();
    bool VerificaOrdemTendal();
    // The order's raw material is quartered automatically: its product in
    // hand and the running tendal order found. False when the reading ends.
    bool aplicarQuarteioAutomatico();
    bool LocalizaOrdemPorLoteAbate(qint64 sequencialProduto, qint64 idRegistroAbate);
    bool ProcedenciaBloqueada(qint64 idLoteEntrada, const QVariant &procedenciaCaixa, int banda,
                              qint64 idRegistroAbate = 0);
    bool LocalizaMateriaPrima(const CaixaEstoque &caixa);
    void recusarTexto(const QString &texto, int tamanho, RecusaLeitura::Limpeza limpeza, bool som = true);
    void resetCodigo();
    void resetDados();
    void limparPeca();
    void aplicar(const CaixaValidada &v);
    void continuar();
    void AjustaFormaEntrada();

    Database &m_db;
    ModeloEstacao &m_modelo;
    DadosEstacao &m_dados;
    const ContextoOrdem &m_contexto;
    OrdemEstacao &m_ordem;
    PesagemEstacao &m_pesagem;
    IdentificacaoProduto &m_identificacao;
    EntradaEtiqueta &m_etiqueta;
    ConfirmacaoEstacao &m_confirmacao;
    ImpressoraEstacao &m_impressora;
    VisaoLeituraEtiqueta &m_visao;
    ValidacaoCaixa m_validacao;
    ExigenciasDestino m_exigencias;
    // A refusal inside a hook, said once the hook's transaction is over.
    std::optional<RecusaLeitura> m_recusaAdiada;
    LeitorRastreabilidade m_rastreabilidade;
    QString m_etiquetaTraduzida;
    // This packet's look-ups of an "R" code: its stock box and whether the
    // order's raw material is quartered automatically.
    std::optional<CaixaEstoque> m_caixaR;
    bool m_quarteioAutomatico = false;
    qint64 m_sequencialQuarteio = 0;
};

} // namespace entrada
