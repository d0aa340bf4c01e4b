#pragma once

#include "forms/TF_Single_Form5.h"
#include "stops/DadosParada.h"
#include "stops/VigiaOciosidade.h"

#include <QDateTime>
#include <QTimer>
#include <QVector>
#include <functional>
#include <optional>

class QFrame;
class QGridLayout;
class QLabel;
class QScrollArea;

namespace entrada {

class Database;

// "Controle Parada Produção": a workstation that stands still says why.
//
// The order list creates one and, when the company controls stops, calls
// `gerenciarParada`: the idle watch starts, and a stop this workstation
// left open (the application ended during it) is taken up at once. A stop
// starts when the operator presses a stop button (`ativaParadaProducao`) or
// when nobody has touched the keyboard or mouse for the company's idle time;
// the row is written at once, with its start on the server's clock (an idle
// stop dates from the moment the station fell idle). The window then fills
// the screen, made for gloved fingers, and lets go only when a category and
// a reason are chosen and the stop's end is written.
//
// The database can fail while the window is up: the chronometer goes on by
// itself (the server's time is read once, then counted on this
// workstation's monotonic clock), and an end that cannot be written keeps
// the window up, says so once, and is tried again until it is written.
// "&Logoff" ends this application only (the stop stays open and is taken up
// at the next start).
class TF_ControleParadaProducao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ControleParadaProducao(QWidget *parent = nullptr);
    ~TF_ControleParadaProducao() override;

    void gerenciarParada(TPrograma programa, qint64 linhaProducaoDefault);
    void ativaParadaProducao();
    void atualizaLinhaProducao(qint64 novaLinha);
    void setIdTabelaPCP(qint64 idTabelaPCP) { vIdTabelaPCP = idTabelaPCP; }
    qint64 getIdTabelaPCP() const { return vIdTabelaPCP; }
    // The flash of a touched label or panel.
    void efeitoBotoes(QObject *botao);

    // True when the window may close: a category and a reason chosen and
    // the stop's end written.
    bool FormCloseQuery();
    void B_LogoffClick();
    // The idle watch fired.
    void TimerOciosoTimer();

    // The stop being shown; none between stops.
    const std::optional<ParadaProducao> &paradaAtual() const { return m_parada; }
    bool emParada() const { return m_emParada; }
    VigiaOciosidade &vigia() { return m_vigia; }
    RelogioServidor &relogio() { return m_relogio; }
    // The idle time in force instead of the company's (0: the company's);
    // and how long an unwritten end waits before it is tried again.
    void definirIntervaloOciosoMs(int ms) { m_intervaloOciosoMs = ms; }
    void definirIntervaloNovaTentativaMs(int ms) { m_novaTentativa.setInterval(ms); }

    // Ends this application, cleanly: its event loops return and the host
    // goes on to unload the module. Tests put their own in place.
    using Encerramento = std::function<void()>;
    static Encerramento definirEncerramentoAplicacao(Encerramento encerramento);

    // Controls, as the window names them.
    QFrame *pnlFerramentas = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *B_Logoff = nullptr;
    QLabel *lblTitulo = nullptr;
    QLabel *lblParadoDesde = nullptr;
    QLabel *txtParadoDesde = nullptr;
    QScrollArea *DBCtrlGrid1 = nullptr;
    QScrollArea *DBCtrlGrid2 = nullptr;
    QLabel *lblCronometro = nullptr;
    QLabel *lblSituacaoGravacao = nullptr;
    QLabel *lblLinhaProducao = nullptr;
    QLabel *txtLinhaProducao = nullptr;
    QLabel *lblEstacaoTrabalho = nullptr;
    QLabel *txtEstacaoTrabalho = nullptr;
    QLabel *lblOperador = nullptr;
    QLabel *txtOperador = nullptr;

    qint64 vUltimaCategoriaParadaSelecionada = 0;
    qint64 vUltimoMotivoParadaSelecioado = 0;
    TPrograma programaAtivo = TPrograma::EntradaProducao;
    QString nomeTerminal;
    qint64 vIdLinhaProducaoAtiva = 0;
    qint64 vIdTabelaPCP = 0;
    QDateTime dataInicial;

public Q_SLOTS:
    void done(int resultado) override;

protected:
    void retraduzir() override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void criarControles();
    void registrarParadaEntradaProducao(bool avisar);
    void registrarParadaSaidaProducao(bool avisar);
    void registrar(bool avisar);
    void mostrarParada();
    void FormShow();
    void carregarCategorias();
    QLabel *painelDeToque(QWidget *pai, int largura, const ItemParada &item, const QString &nome);
    void carregarMotivos(qlonglong idCategoria);
    void escolherCategoria(QLabel *rotulo);
    void escolherMotivo(QLabel *rotulo);
    void pintarSelecao();
    void cronoTimerTimer();
    bool gravarFim();
    void tentarDeNovo();
    void fechar();

    // The module's connection as it is now (the host may hand another).
    DadosParada dados() const;
    VigiaOciosidade m_vigia;
    RelogioServidor m_relogio;
    QTimer cronoTimer;
    QTimer m_novaTentativa;
    int m_intervaloOciosoMs = 0;
    std::optional<ParadaProducao> m_parada;
    bool m_emParada = false;
    bool m_liberada = false;
    // The end waiting to be written: its moment and reason, kept from the
    // operator's first attempt to close.
    bool m_fimPendente = false;
    QDateTime m_fim;
    QString m_erroGravacao;
    qlonglong m_motivoPendente = 0;
    QWidget *m_categorias = nullptr;
    QWidget *m_painelMotivos = nullptr;
    QGridLayout *m_gradeCategorias = nullptr;
    QGridLayout *m_gradeMotivos = nullptr;
    QVector<QLabel *> m_rotulosCategoria;
    QVector<QLabel *> m_rotulosMotivo;
    // The catalogue, read when the window shows: choosing needs the server
    // no more.
    QHash<qlonglong, QVector<ItemParada>> m_motivos;
};

} // namespace entrada
