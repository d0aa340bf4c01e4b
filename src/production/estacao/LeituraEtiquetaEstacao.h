#pragma once

#include "production/estacao/EntradaEtiqueta.h"
#include "production/leitura/ExigenciasDestino.h"
#include "production/leitura/ValidacaoCaixa.h"

#include <QObject>
#include <QStringList>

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

private:
    // What the destination checks read of the station now.
    EntradaExigencias entradaExigencias() const;
    std::optional<RecusaPeca> exigenciasDaPeca();
    std::optional<RecusaPeca> ValidaDataAbateMateriaPrima();
    enum class Fim { Segue, Encerra };
    Fim preRoteamento();
    void lerGancheira();
    void caminhoCaixa();
    // Validates and loads the box of CodBarra; false when refused.
    bool LerEtiquetaCaixa(bool numeroDoEstoque);
    bool ProcedenciaBloqueada(const CaixaValidada &v);
    bool LocalizaMateriaPrima(const CaixaEstoque &caixa);
    void recusar(const RecusaLeitura &recusa);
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
};

} // namespace entrada
