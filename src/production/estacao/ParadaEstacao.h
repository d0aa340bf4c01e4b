#pragma once

#include <QObject>

class QAction;

namespace entrada {

class ComandosEstacao;
class ModeloEstacao;
class OrdemEstacao;
class PesagemEstacao;
struct ContextoOrdem;

// The station's part in production stop control, when the order list
// controls stops: "Alt+F12-Parar" starts a stop by hand with the list's stop
// window (the weighing open is closed first), and every confirmation asked
// for counts as the operator's activity for the idle watch, however it was
// asked (the scale settling a load included).
class ParadaEstacao : public QObject {
    Q_OBJECT
public:
    ParadaEstacao(ModeloEstacao &modelo, OrdemEstacao &ordem, PesagemEstacao &pesagem, const ContextoOrdem &contexto,
                  ComandosEstacao &comandos, QObject *parent = nullptr);

    void b_pararClick();

private:
    ModeloEstacao &m_modelo;
    OrdemEstacao &m_ordem;
    PesagemEstacao &m_pesagem;
    const ContextoOrdem &m_contexto;
    QAction *m_parar;
};

} // namespace entrada
