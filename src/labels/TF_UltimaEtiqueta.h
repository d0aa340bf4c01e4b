#pragma once

#include "forms/TF_Single_Form5.h"

#include <QImage>
#include <QStringList>

class QLabel;
class QScrollArea;

namespace entrada {

// "Última Etiqueta": the labels the station sent last, drawn as the printer
// got them, and what the drawing could not show.
class TF_UltimaEtiqueta : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_UltimaEtiqueta(QWidget *parent = nullptr);

    // The labels (one under the other) at the printer's resolution, and
    // the notes under them (empty: none).
    void mostrar(const QImage &etiquetas, int dpi, const QStringList &avisos);
    const QImage &etiquetas() const { return m_etiquetas; }

    QScrollArea *scrEtiqueta = nullptr;
    QLabel *imgEtiqueta = nullptr;
    QLabel *lblAvisos = nullptr;

protected:
    void retraduzir() override;

private:
    void legendas();
    QImage m_etiquetas;
};

} // namespace entrada
