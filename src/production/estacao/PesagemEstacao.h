#pragma once

#include <QObject>
#include <QString>

class QAction;
class QTimer;

namespace entrada {

class ComandosEstacao;
class DadosEstacao;
class LeituraBalanca;
class ModeloEstacao;
class OrdemEstacao;
class TaraEstacao;
struct ContextoOrdem;

// Fields the weighing's commands send the cursor to.
enum class CampoPesagem { Peso, Produto, Especie, Tipificacao, Qualidade, Lote };

class VisaoPesagem {
public:
    virtual ~VisaoPesagem() = default;
    virtual void mostrarPesos(bool visivel) = 0;    // Panel9: gross, tare and net
    virtual void pesoEditavel(bool editavel) = 0;   // Edit2 typed by the operator
    virtual double quantidadeDigitada() const = 0;  // nEdtQtdManual
    virtual void focar(CampoPesagem campo) = 0;
};

// The weighing's state: opening and closing it (F1), the scale switch,
// manual weighing inside a reader mode, the typed weight and quantity, and
// the scale file read while the switch is on. F1, F2, F3, F4, F6, F7 and
// F11 are its commands: each but F7 switches the weighing off first.
class PesagemEstacao : public QObject {
    Q_OBJECT
public:
    PesagemEstacao(ModeloEstacao &modelo, DadosEstacao &dados, OrdemEstacao &ordem, const ContextoOrdem &contexto,
                   LeituraBalanca &leitura, TaraEstacao &tara, VisaoPesagem &visao, ComandosEstacao &comandos,
                   QObject *parent = nullptr);

    static const QString &LegendaAbrir();
    static const QString &LegendaEncerrar();

    // The file another program writes the scale's weight to (empty: none).
    QString arquivo_balanca;

    // F1: opens the weighing, or closes it.
    void SpeedButton10Click();
    void fecharPesagem();
    // F2, F3, F4, F6, F11: the weighing off, then the cursor to a field.
    void desligarEFocar(CampoPesagem campo);
    void habilitarAbrir(bool habilitado);
    void mostrarPesos(bool visivel);
    void pesoEditavel(bool editavel);

    // The switch: changing its state runs b_LigaOn or b_LigaOff.
    void ligarBalanca(bool ligado);
    void mostrarInterruptor(bool visivel);
    void habilitarInterruptor(bool habilitado);
    void b_LigaOn();
    void b_LigaOff();

    void ChkPesagemManualClick();
    void aplicarPesagemManual();
    void Edit2Exit();
    void nEdtQtdManualExit();

    // Timer2, while the switch is on with a scale file: its newest reading.
    void lerArquivoBalanca();
    bool lendoArquivo() const;
    // The window closes: the scale file is no longer read.
    void pararArquivo();

Q_SIGNALS:
    // The label field is wanted (a code reader typing after a manual weight).
    void codigoPedido();

private:
    void interruptorMudou(bool ligado);

    ModeloEstacao &m_modelo;
    DadosEstacao &m_dados;
    OrdemEstacao &m_ordem;
    const ContextoOrdem &m_contexto;
    LeituraBalanca &m_leitura;
    TaraEstacao &m_tara;
    VisaoPesagem &m_visao;
    QAction *m_abrir;
    QAction *m_interruptor;
    QTimer *m_timerArquivo;
    // The switch set without running its handlers (manual weighing).
    bool m_semEfeito = false;
};

} // namespace entrada
