#pragma once

#include "labels/LayoutEtiqueta.h"
#include "production/leitura/ResumoDestino.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace entrada {

class Database;

// The weighing's failure flags as the station keeps them (v_erro, erroUSB),
// and whether the reader flag goes with them: the code is typed by hand
// ("F12 - Manual " ticked) in the Leitor or Leitor e Balança mode with a
// reader of type "L".
struct FalhaPesagem {
    bool &v_erro;
    bool &erroUSB;
    bool leitorManual = false;

    void marcar() const
    {
        v_erro = true;
        if (leitorManual)
            erroUSB = true;
    }
};

// The production line's label layout (ID_LAYOUT_ETQ_ENTRADA_DESOSSA,
// ETIQUETA_ATIVA and DESCRICAO_ETIQUETA of the line's row).
struct LayoutLinha {
    QVariant idLayout;
    QVariant etiquetaAtiva;
    QString descricaoEtiqueta;
};

// What the destination label's SQL is given; it must declare all four.
struct ParametrosEtiquetaDestino {
    QVariant LOTE;          // the slaughter record's LOTE_ETIQUETA ("0000")
    QVariant DATA_PRODUCAO; // the production date chosen in the order list
    QVariant DATA_ABATE;    // DATA_ABATE of the order list's weighing-order row
    QVariant DIA;           // the slaughter record's DIA
};

// A label built at the station and not sent yet.
struct EtiquetaEstacao {
    qint64 idLayout = 0;
    QString texto; // its lines joined by CR LF
};

// The labels of one weighing at the station, from the record layouts of
// the slaughter destination and of the production line.
//
// Printing has two steps, so that nothing reaches the printer unless all of
// it is right and the weighing is stored: ImprimirEtiquetaDestino and
// ImprimirEtiquetaLinha build a label each, whole, in memory (they run the
// layout's statements on the given connection, inside the confirmation's
// transaction); `enviar` writes every label built to the port in one go,
// and the confirmation calls it once it has committed. A label that fails
// to build adds nothing, so half a label never reaches the printer or the
// next label.
//
// Every failure marks the weighing failed. A layout not configured or
// inactive shows its message (one line, 15 points, Ok only) and the routine
// returns false; any other error (of the layout, the database or the
// printer, and a layout statement that returns no row) is raised with its
// own text. TempSQL, the statement being built, is empty again on every way
// out.
class ImpressaoEtiquetaEstacao {
public:
    ImpressaoEtiquetaEstacao(Database &banco, FalhaPesagem falha);

    QString TempSQL;

    // The destination's layout with LOTE, DATA_PRODUCAO, DATA_ABATE and DIA.
    bool ImprimirEtiquetaDestino(const LayoutDestino &destino, const ParametrosEtiquetaDestino &parametros);
    // The line's layout with ID_ORDEM_PRODUCAO.
    bool ImprimirEtiquetaLinha(const LayoutLinha &linha, const QVariant &idOrdemProducao);

    // The labels built and not sent yet, in the order they were built.
    const std::vector<EtiquetaEstacao> &etiquetas() const { return m_etiquetas; }
    // Writes them all, in order, to the port chosen at the station, in one
    // write (EnviarImpressora), and forgets them whatever happens. A failure
    // marks the weighing failed and is raised with the writer's message.
    // Returns the bytes as they went (empty when nothing was to be sent, or
    // for a plain-text print).
    QByteArray enviar(const QString &porta);
    // Their text as one job (as `enviar` would write it), forgotten here:
    // for a print worker to send. Empty when nothing was built.
    QString retirarTexto();
    // Forgets them (the weighing was not stored).
    void descartar() { m_etiquetas.clear(); }
    // Where the refusals of a layout not configured or inactive go (by
    // default, straight to the screen). The confirmation keeps them until
    // its transaction has ended: nothing waits for the operator while it
    // is open.
    void definirAviso(std::function<void(const QString &)> aviso) { m_aviso = std::move(aviso); }

private:
    // One field's column expression appended to TempSQL.
    void MontarCampoLayout(const CampoLayout &campo, const ColunasOrigem &colunas, qint64 idLayout);
    void imprimir(qint64 idLayout, const Parametros &parametros);
    void recusar(const QString &mensagem);

    Database &m_banco;
    FalhaPesagem m_falha;
    std::vector<EtiquetaEstacao> m_etiquetas;
    ColunasEtiqueta m_colunas; // what each column of TempSQL prints
    std::function<void(const QString &)> m_aviso;
};

} // namespace entrada
