#pragma once

#include <QObject>

namespace entrada {

class DadosEstacao;
class EntradaEtiqueta;
class IdentificacaoProduto;
class ModeloEstacao;
class OrdemEstacao;
class PerifericosEstacao;
class PesagemEstacao;
class TaraEstacao;
struct ContextoOrdem;

class VisaoFormaEntrada {
public:
    virtual ~VisaoFormaEntrada() = default;
    virtual void mostrarPesagemManual(bool visivel) = 0;     // ChkPesagemManual
    virtual void mostrarQuantidadeManual(bool visivel) = 0;  // pnlQtdManual
    virtual void mostrarPainelTaras(bool visivel) = 0;       // Panel3
    virtual void mostrarEnderecamento(bool visivel) = 0;     // Panel_Enderecamento
    virtual void habilitarPesagemAutomatica(bool habilitada) = 0; // CheckBox1
};

// The station's entry modes: a mode applied to the whole station, with the
// checks that the station's parameters name the scale or reader it needs.
class FormaEntradaEstacao : public QObject {
    Q_OBJECT
public:
    FormaEntradaEstacao(ModeloEstacao &modelo, DadosEstacao &dados, OrdemEstacao &ordem,
                        const ContextoOrdem &contexto, PerifericosEstacao &perifericos, PesagemEstacao &pesagem,
                        TaraEstacao &tara, IdentificacaoProduto &identificacao, EntradaEtiqueta &etiqueta,
                        VisaoFormaEntrada &visao, QObject *parent = nullptr);

    // "Terminal: ... É necessário configurar ..." when the mode needs a
    // scale or reader the station's parameters do not name.
    bool configuracaoEstacaoOk(int modo);
    // The mode in the model, applied to the whole station.
    void cxRadioGroup1Click();
    // The operator chose a mode (the mode the station left, then the new one).
    void escolher(int anterior, int modo);
    void ExibeEnderecamento();

    // The mode in force before the operator's last choice (-1 at first).
    int indexFormaEntradaAntigo = -1;

private:
    ModeloEstacao &m_modelo;
    DadosEstacao &m_dados;
    OrdemEstacao &m_ordem;
    const ContextoOrdem &m_contexto;
    PerifericosEstacao &m_perifericos;
    PesagemEstacao &m_pesagem;
    TaraEstacao &m_tara;
    IdentificacaoProduto &m_identificacao;
    EntradaEtiqueta &m_etiqueta;
    VisaoFormaEntrada &m_visao;
};

} // namespace entrada
