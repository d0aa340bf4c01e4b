#pragma once

#include "labels/RenderizadorZpl.h"

#include <QObject>

class QAction;
class QWidget;

namespace entrada {

class ComandosEstacao;
class Database;
class ModeloEstacao;

// "&Última Etiqueta": the labels the station sent last, drawn as they went
// to the printer, at the printer resolution set for the station. A stored
// graphic a label recalls is taken from the GRF package file of that name,
// as "&Carregar GRF" would have loaded it. Enabled once a weighing has
// printed.
class UltimaEtiquetaEstacao : public QObject {
    Q_OBJECT
public:
    UltimaEtiquetaEstacao(Database &db, ModeloEstacao &modelo, QWidget *janela, ComandosEstacao &comandos,
                          QObject *parent = nullptr);

    // The station's printer resolution in dots per inch (203, 300, 600).
    int dpi();
    // The last labels sent, drawn at `dpi`.
    DesenhoZpl desenhar(int dpi);
    void b_UltimaEtiquetaClick();

private:
    Database &m_db;
    ModeloEstacao &m_modelo;
    QWidget *m_janela;
    QAction *m_acao;
};

} // namespace entrada
