#pragma once

#include "devices/Conexao.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

namespace entrada {

// Keeps one connection up in the background. A connection that fails while
// kept (a cable pulled, a peer restarted, a device that is not there yet) is
// tried again, soon at first and then less often, until it is up again or
// keeping stops; nothing here waits, so the window never freezes. Scales get
// power-cycled and cables pulled during every shift: the station must come
// back to them without the operator's help.
class ReconexaoAutomatica : public QObject {
    Q_OBJECT
public:
    static constexpr int EsperaInicialMs = 200;
    static constexpr int EsperaMaximaMs = 2000;

    explicit ReconexaoAutomatica(QObject *parent = nullptr);

    // Keeps `conexao` up from now on; `abrir` opens it again quietly (true
    // when it opened or, for TCP, when connecting started). A connection not
    // up now is tried after the first wait.
    void manter(Conexao *conexao, std::function<bool()> abrir);
    // Stops keeping it (closing it is the caller's business).
    void parar();
    bool mantendo() const { return !m_conexao.isNull(); }
    Conexao *conexao() const { return m_conexao; }

    // The owner found the connection useless though open (a scale silent
    // for too long): it is closed and tried again.
    void derrubar();
    // Opening attempts since the connection was last up.
    int tentativas() const { return m_tentativas; }

Q_SIGNALS:
    // The kept connection failed, with its reason.
    void caiu(const QString &motivo);
    // The kept connection is up (again).
    void restabelecida();

private:
    void agendar();
    void tentar();
    void aoFalhar(const QString &motivo);
    void aoConectar();

    QPointer<Conexao> m_conexao;
    std::function<bool()> m_abrir;
    QMetaObject::Connection m_falha;
    QMetaObject::Connection m_conexaoFeita;
    QTimer m_timer;
    int m_espera = EsperaInicialMs;
    int m_tentativas = 0;
};

} // namespace entrada
