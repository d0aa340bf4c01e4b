// The printer destinations offered at the station, from a device folder and
// a queue list of the test's own.
#include "labels/DestinosImpressao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace entrada;

namespace {

QStringList portas(const QList<DestinoImpressao> &destinos)
{
    QStringList r;
    for (const DestinoImpressao &d : destinos)
        r << d.porta;
    return r;
}

void criar(const QString &caminho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
}

} // namespace

// Printer devices in natural order, then queues, then the network printers
// of the station's parameters; consoles and plain serial ports are left out,
// a port named twice appears once, and malformed network ports are dropped.
TEST(DestinosImpressao, DispositivosFilasERedeSemRepetir)
{
    QTemporaryDir dev;
    ASSERT_TRUE(dev.isValid());
    ASSERT_TRUE(QDir(dev.path()).mkdir(QStringLiteral("usb")));
    for (const char *nome : {"usb/lp10", "usb/lp2", "lp0", "ttyUSB0", "ttyACM1", "ttyS0", "tty1", "lpx", "null"})
        criar(dev.filePath(QString::fromLatin1(nome)));

    OrigemDestinos origem;
    origem.pastaDispositivos = dev.path();
    origem.filas = [] { return QStringList{QStringLiteral("ZEBRA_DESOSSA"), QStringLiteral("ZEBRA_DESOSSA")}; };
    const QList<DestinoImpressao> d = destinosImpressao(
        {QStringLiteral("10.0.0.5:9100"), QStringLiteral(" 10.0.0.5:9100 "), QStringLiteral("zebra-02:9100"),
         QStringLiteral("[::1]:9100"), QStringLiteral("10.0.0.6"), QStringLiteral("10.0.0.6:0"),
         QStringLiteral("10.0.0.6:70000"), QStringLiteral("a b:9100"), QString()},
        origem);

    const QString p = dev.path();
    EXPECT_EQ(portas(d), (QStringList{p + QStringLiteral("/usb/lp2"), p + QStringLiteral("/usb/lp10"),
                                      p + QStringLiteral("/lp0"), p + QStringLiteral("/ttyACM1"),
                                      p + QStringLiteral("/ttyUSB0"), QStringLiteral("ZEBRA_DESOSSA"),
                                      QStringLiteral("10.0.0.5:9100"), QStringLiteral("zebra-02:9100"),
                                      QStringLiteral("[::1]:9100")}));
    EXPECT_EQ(d[0].tipo, DestinoImpressao::Tipo::Dispositivo);
    EXPECT_EQ(d[5].tipo, DestinoImpressao::Tipo::Fila);
    EXPECT_EQ(d[6].tipo, DestinoImpressao::Tipo::Rede);
    EXPECT_EQ(d[6].descricao, QStringLiteral("Impressora de rede"));
}

// A machine without printer devices or a print system offers nothing of its
// own; no device folder lists no devices at all (not the current folder).
TEST(DestinosImpressao, SemDispositivosNemFilas)
{
    QTemporaryDir vazio;
    OrigemDestinos origem;
    origem.pastaDispositivos = vazio.path() + QStringLiteral("/nao-existe");
    origem.filas = [] { return QStringList(); };
    EXPECT_TRUE(destinosImpressao({}, origem).isEmpty());

    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(vazio.path()));
    criar(QStringLiteral("lp0"));
    origem.pastaDispositivos.clear();
    EXPECT_TRUE(destinosImpressao({}, origem).isEmpty());
    QDir::setCurrent(antes);
}
