#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <ostream>

namespace entrada::teste {

// A barcode read back from a drawn label, as a scanner would read it.
struct CodigoLido {
    QString tipo; // "CODE-128", "I2/5", "EAN-13", "QR-Code", "DataMatrix"
    QByteArray dados;
    bool operator==(const CodigoLido &) const = default;
};

// For test failures: the type and the data.
inline void PrintTo(const CodigoLido &c, std::ostream *os)
{
    *os << c.tipo.toStdString() << " " << c.dados.toStdString();
}

// Every linear and QR code in the picture (zbar), in any orientation.
QList<CodigoLido> lerCodigos(const QImage &imagem);
// The Data Matrix symbols in the picture (libdmtx: zbar does not read them).
QList<CodigoLido> lerDataMatrix(const QImage &imagem);

// The data of every code read, sorted.
QList<QByteArray> dadosLidos(const QList<CodigoLido> &codigos);

} // namespace entrada::teste
