#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace entrada {

class Estacao;

// What the show sequence sets on screen that no other unit owns.
class VisaoAbertura {
public:
    virtual ~VisaoAbertura() = default;
    virtual void maximizar() = 0;
    virtual void mostrarTerminal(bool visivel, const QString &alias) = 0; // lblTerminal, txtTerminal
    virtual void esconderPesoConfirmado() = 0;                            // Label28
    virtual void habilitarModo(int modo, bool habilitado) = 0;            // an item of cxRadioGroup1
    virtual void esconderFormaEntrada() = 0;                              // lblFormaEntrada, cxRadioGroup1
    virtual void selecionarEndereco(const QVariant &idEndereco) = 0;      // DBLookupComboBox4
    virtual void habilitarClassificacao() = 0;                            // DBLookupComboBox1 to 3
    virtual void habilitarCampoLote(bool habilitado) = 0;                 // Edit4
    virtual void loteSomenteLeitura() = 0;
    // The cursor to the lot (yield control) or the product.
    virtual void focarInicio(bool lote) = 0;
    // DBGrid1's label column; the title in Portuguese, marked for translation
    // in the screen's context (entrada::TelaEstacao).
    virtual void tituloEtiquetaHistorico(const QString &titulo) = 0;
    virtual void mostrarMensagemLeitura(bool visivel) = 0;                // pnlMensagem
    virtual void mostrarParada(bool visivel) = 0;                         // pnlParar
    virtual void mostrarEspecie(bool visivel) = 0;                        // pnlDadosEspecie
    // The order combo on its list's current row.
    virtual void sincronizarOrdem() = 0;
    // Every data control off but "&Sair" (again, after steps that enabled some).
    virtual void congelar() = 0;
};

// The station's show sequence, in the order the station needs it: the
// order, the devices, the company's parameters, the entry mode, the tares,
// the history and totals, then the checks that may freeze the window.
class AberturaEstacao : public QObject {
    Q_OBJECT
public:
    AberturaEstacao(Estacao &estacao, VisaoAbertura &visao, QObject *parent = nullptr);

    void executar();

Q_SIGNALS:
    // The layouts' graphics may be loaded (the label units take it from here).
    void prepararGraficosEtiqueta();

private:
    void prepararJanela();
    void abrirOrdens();
    void lerConfiguracao();
    void abrirPerifericos();
    void abrirParametros();
    int escolherFormaEntrada();
    void aplicarDireitosDoOperador(int modo);
    void prepararTaras();
    void abrirListas();
    void prepararCampos();
    void aplicarLoteDaOrdem();
    void aplicarModo();
    void aplicarVersaoControleEstoque();
    void prepararHistorico();
    void mostrarOpcoesDaLinha();
    void conferirOrdem();

    Estacao &m_estacao;
    VisaoAbertura &m_visao;
    bool m_ordemForaDoCombo = false;
};

} // namespace entrada
