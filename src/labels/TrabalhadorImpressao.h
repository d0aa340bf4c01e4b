#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

namespace entrada {

// Labels built and stored, on their way to a port.
struct EtiquetaPendente {
    quint64 id = 0;         // given by the worker that took it
    QString porta;
    QString texto;          // the labels' text, as EnviarImpressora sends it
    QString descricao;      // what they belong to, for the operator
    // What the operator is told when they could not be sent: "%1" is the
    // writer's message.
    QString mensagemFalha;
    QDateTime quando;       // when they were handed over
    QString falha;          // why they were not sent (empty until then)
};

// The print worker of one port: its own thread sends the labels handed to
// it, in order, one job at a time, each under the port's lock
// (TravaPorta.h), so the window thread never waits on a printer (a printer
// that accepts and never reads holds only this thread). The queue is
// bounded: a port whose printer does not take labels refuses more instead
// of piling them up. Results come back on the thread that owns the worker,
// as signals.
class TrabalhadorImpressao : public QObject {
    Q_OBJECT
public:
    static constexpr int kCapacidade = 64;

    explicit TrabalhadorImpressao(const QString &porta, int capacidade = kCapacidade, QObject *parent = nullptr);
    // Ends as encerrar() with the default wait; what was not sent is lost
    // unless encerrar() was called first.
    ~TrabalhadorImpressao() override;

    const QString &porta() const { return m_porta; }

    // Queues the labels; false when the queue is full or the worker is
    // ending (nothing was queued: the caller keeps them as not sent).
    bool enviar(EtiquetaPendente etiqueta);
    // Labels queued or being sent, whose results have not come back yet.
    int pendentes() const;

    // Stops the worker: labels still queued are sent while `esperaMs`
    // lasts, the one being sent always ends (every printer wait is bounded
    // by the printing configuration, see esperaMaximaEnvio), and the thread
    // is joined. Returns the labels not printed (with their reason); no
    // signal is emitted for them, nor after this call.
    QList<EtiquetaPendente> encerrar(int esperaMs);

    // The longest one send can take with the configuration in force: the
    // bound of encerrar's wait for the label in flight.
    static int esperaMaximaEnvio();

Q_SIGNALS:
    // The labels went out whole; `bytes` as they went.
    void enviada(const entrada::EtiquetaPendente &etiqueta, const QByteArray &bytes);
    // They did not; `etiqueta.falha` says why.
    void falhou(const entrada::EtiquetaPendente &etiqueta);

private:
    struct Estado;
    void entregar();

    QString m_porta;
    std::shared_ptr<Estado> m_estado;
};

// The workers of the ports one owner prints to, created on first use and
// ended together (at station close, or module unload).
class TrabalhadoresImpressao : public QObject {
    Q_OBJECT
public:
    explicit TrabalhadoresImpressao(QObject *parent = nullptr);
    ~TrabalhadoresImpressao() override;

    TrabalhadorImpressao &para(const QString &porta);
    int pendentes() const;
    // Ends every worker (TrabalhadorImpressao::encerrar); the labels not
    // printed, of every port.
    QList<EtiquetaPendente> encerrar(int esperaMs);

Q_SIGNALS:
    void enviada(const entrada::EtiquetaPendente &etiqueta, const QByteArray &bytes);
    void falhou(const entrada::EtiquetaPendente &etiqueta);

private:
    std::map<QString, std::unique_ptr<TrabalhadorImpressao>> m_trabalhadores;
};

// The labels that could not be sent, kept for a second copy: the station
// shows them and sends them again. A small model, owned by whoever prints.
class EtiquetasNaoEnviadas : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QList<EtiquetaPendente> &itens() const { return m_itens; }
    void acrescentar(const EtiquetaPendente &etiqueta);
    // Takes one out (to send it again); false when it is not there.
    bool retirar(quint64 id, EtiquetaPendente &etiqueta);

Q_SIGNALS:
    void mudou();

private:
    QList<EtiquetaPendente> m_itens;
};

} // namespace entrada

Q_DECLARE_METATYPE(entrada::EtiquetaPendente)
